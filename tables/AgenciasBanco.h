#pragma once
// The branches of a bank (AgenciaBanco) as the bank's card keeps them: the
// clerk edits them in the card's grid, and the save of the bank writes them
// with the bank's row in one transaction - the branches removed from the
// grid, the stored ones changed and the new ones. A branch code is unique
// within its bank; a branch an employee uses is not removed; a branch removed
// meanwhile on another workstation is reported, not written again. Deleting a
// bank deletes its branches in the delete's transaction, and a bank is kept
// while an employee, one of its branches' employees or an account uses it.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class DbConnection;

namespace AgenciasBanco {

// One line of the card's grid.
struct Agencia {
  int linha = 0; // its row in the grid, from 1: the row the messages name
  int id = 0;    // IdAgenciaBanco of a stored branch; 0 for a new one
  QString codigo;
  QString designacao;
  QDate registo; // the creation date of a new branch (the working date when null)
  bool alterada = false;
};

QString TextoCodigoRepetido();
// The refusal of a bank's delete while employees (its own or its branches')
// or accounts use it.
QString TextoBancoEmUso();
// The refusal of a branch's removal.
QString TextoAgenciaEmUso(const QString &codigo);

// The save's rule, before anything is written (idBanco 0: a new bank): every
// line's code and designation within their widths, no code twice among the
// lines or beside a stored branch of the bank left out of them, every changed
// stored line still there and no removed branch used by an employee. False
// with a message naming the row; nothing is written then.
bool Verifica(DbConnection &cn, int idBanco, const QVector<Agencia> &linhas, const QList<int> &removidas,
              QString &erro);
// The save's step after the bank's row: removes, changes and adds the
// branches, each written line stamped with the user and the date (the
// caller's working date).
bool Grava(DbConnection &cn, int idBanco, const QVector<Agencia> &linhas, const QList<int> &removidas,
           const QString &utilizador, const QDate &data, QString &erro);

// Deletes the stored branch at once (the grid's removal of a stored line, confirmed).
bool EliminaAgencia(DbConnection &cn, int idAgencia, QString &erro);
// Whether an employee has the branch: 1 yes, 0 no, -1 the read failed (erro).
int EmUso(DbConnection &cn, int idAgencia, QString &erro);
// The bank's delete check: false, naming what uses it, while an employee, an
// employee of one of its branches or a bank account refers to the bank.
bool PodeEliminarBanco(DbConnection &cn, const QString &codigo, QString &motivo);
// The bank's delete step: its branches go in the delete's transaction.
bool EliminaDoBanco(DbConnection &cn, const QString &codigo, QString &erro);

} // namespace AgenciasBanco
