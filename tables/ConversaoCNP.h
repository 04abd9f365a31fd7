#pragma once
// The change of the professions table from the 1994 national classification
// of professions (CNP 94) to the 2010 one: the CNP 2010 professions are
// added (one whose code the table holds already takes the list's texts and
// the run's stamps, keeping its identity), and every CNP 94 profession that has an equivalent among them is
// replaced by it, every row that pointed to the old one (employees, pay
// slips) moved to the new one before the old row goes. Professions a user
// made (codes the equivalence list does not know) and CNP 94 professions
// whose equivalent is not in the list stay as they are. One transaction on
// the caller's connection: any failure leaves the tables as they were.

#include "platform/sys/Relogio.h"
#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;

namespace ConversaoCNP {

// A profession of the CNP 2010 list.
struct Profissao {
  QString codigo;
  QString descricao;
};

// A CNP 94 code and the CNP 2010 code that replaces it.
struct Equivalencia {
  QString antigo;
  QString novo;
};

struct Resultado {
  int inseridas = 0;    // CNP 2010 professions added
  int existentes = 0;   // CNP 2010 professions the table had already, rewritten from the list
  int substituidas = 0; // CNP 94 professions replaced and removed
  // Rows moved to the new professions, per referring table, in the order of the references.
  struct Movidas {
    QString tabela, descricao;
    int linhas = 0;
  };
  QList<Movidas> movidas;
  QStringList mantidas;       // codes kept: not in the equivalence list (made by a user)
  QStringList semEquivalente; // CNP 94 codes kept: their equivalent is not in the CNP 2010 list
  // What the run changed, in lines the user reads.
  QString Texto() const;
};

// The reference lists, in the program folder `pasta`: the Access file
// BDQP2010.mdb (its tables Z_CNP2010, columns CodP and DescP, and
// Z_EQ_94_2010, columns OldP and CodP, read through mdb-export), or else the
// text files Z_CNP2010.csv (Codigo;Descricao: the CNP 2010 code and its
// text) and Z_EQ_94_2010.csv (Codigo;Descricao: a CNP 94 code and the CNP
// 2010 code that replaces it; a CNP 94 code may repeat). Each read and
// checked whole; false with the reason (the file and the line) in erro, and
// *emFalta, when given, set when neither the Access file nor the two text
// files are in the folder (a failure to reach the source, not a bad list).
QString FicheiroMdb();
QStringList FicheirosTexto();
bool LeReferencia(const QString &pasta, QList<Profissao> &cnp2010, QList<Equivalencia> &equivalencias, QString &erro,
                  bool *emFalta = nullptr);

// Both lists checked whole: codes present, no CNP 2010 code twice, no code
// wider than the table's. False with the reason in erro.
bool Verifica(const QList<Profissao> &cnp2010, const QList<Equivalencia> &equivalencias, QString &erro);

// The number of professions whose code, trimmed, has the 10 characters of a
// CNP 94 code; -1 with the engine's error in erro when it cannot be read.
// Given the lists, only those the conversion replaces count (their first
// equivalent a CNP 2010 code of the list or of the table): the CNP 94
// professions a conversion keeps leave a converted table counted as done.
int PorConverter(DbConnection &cn, QString &erro, const QList<Profissao> *cnp2010 = nullptr,
                 const QList<Equivalencia> *equivalencias = nullptr);

// Checks both lists (Verifica), then converts in one transaction, stamping the new
// rows with `utilizador` and today: the database server's date, read in the
// transaction (with doServidor, as the program's saves), else the clock's. An
// old code listed twice in the equivalences takes its first equivalent. False
// with the reason in erro and nothing written.
bool Converte(DbConnection &cn, const QList<Profissao> &cnp2010, const QList<Equivalencia> &equivalencias,
              const QString &utilizador, Resultado &r, QString &erro, const Relogio &relogio, bool doServidor = false);

} // namespace ConversaoCNP
