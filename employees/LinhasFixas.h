#pragma once
// An employee's standing pay lines, as the card's two grids edit them: the
// standing remunerations (Remuneracoes rows with TipoRem 0) and the standing
// deductions that are not official (Descontos rows with Tipo 1). The card
// reads an employee's lines into its grid (Carrega), inserts and removes lines
// in it (InsereLinha, RemoveLinha) and, inside the employee save's transaction
// and on its connection, replaces the stored lines by the grid's
// (GravarRemuneracoesFixas, GravarDescontosFixos). A line without a code is a
// line not filled in: it is neither checked nor written.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class DbConnection;

namespace LinhasFixas {

enum class Grelha { Remuneracoes, Descontos };

// A pay code the grid's picker offers.
struct CodigoPagamento {
  int id = 0;
  QString codigo, designacao;
};
// The pay codes of a grid, by code: remuneration codes (TipoCodRem 0) for the
// remunerations, deduction codes (1) for the deductions.
bool CodigosPagamento(DbConnection &cn, Grelha g, QVector<CodigoPagamento> &codigos, QString &erro);

// One line of a grid (the hidden columns of the grid are the last five members).
struct Linha {
  int idCodRem = 0; // 0: no code chosen
  QString codigo, designacao;
  Money quantidade;      // remunerations: QtRem
  int tipoDesconto = 0;  // deductions: QtDesconto, the item of TiposDesconto()
  Money percentagem;     // PercRem / PercDesconto
  Money valor;           // ValorRem / ValorDesconto
  QDate registo;         // Registo
  QString utilizador;    // ControloUser
  QDate ultimaAlteracao; // ControloData
  bool lida = false;     // EST: read from the database
  bool alterada = false; // ALT: changed on the card
  int linha = 0;         // the line's number, from 1
};

// The kinds of a standing deduction, by the number stored in QtDesconto.
QStringList TiposDesconto();

// The employee's lines of the grid, in their order on the card, numbered from 1.
bool Carrega(DbConnection &cn, Grelha g, int idPessoa, QVector<Linha> &linhas, QString &erro);

// An empty line before the line at index `antes` (at the end when outside the
// grid); the lines are numbered again. Returns the new line's index.
int InsereLinha(QVector<Linha> &linhas, int antes);
// Removes the line numbered `numero`; the lines below move up and are
// numbered again. True when the removed line had a code (the card is then changed).
bool RemoveLinha(QVector<Linha> &linhas, int numero);

// Checks the lines with a code: the code exists, nothing negative, a deduction
// of a known kind and a percentage up to 100. False with a message naming the
// grid and the line.
bool Valida(DbConnection &cn, Grelha g, const QVector<Linha> &linhas, QString &erro);

// Who writes and when: the stamps of new and changed lines.
struct Carimbo {
  QString utilizador;
  QDate hoje; // null: today by the clock below
  // The caller's, outliving the stamp: the card gives its record context's; the
  // system's stands only for a stamp made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
};

// When `alterada` (the grid was changed on the card), checks the lines and
// replaces the employee's stored lines of the grid by those with a code,
// numbered in their order, inside the caller's transaction when there is one
// (a savepoint of it), all or nothing. Lines read and not changed keep their
// stamps. False with the message: "Falhar ao gravar detalhes de
// remunerações." or "Falhar ao gravar descontos não Oficiais.", a line break
// and the reason in parentheses. Nothing is written when not `alterada`.
bool GravarRemuneracoesFixas(DbConnection &cn, int idPessoa, const QVector<Linha> &linhas, bool alterada,
                             const Carimbo &carimbo, QString &erro);
bool GravarDescontosFixos(DbConnection &cn, int idPessoa, const QVector<Linha> &linhas, bool alterada,
                          const Carimbo &carimbo, QString &erro);

} // namespace LinhasFixas
