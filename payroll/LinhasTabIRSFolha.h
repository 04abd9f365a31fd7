#pragma once
// The bracket lines of one older IRS table (TabelaIRS: a rate per number of
// dependants) read from a spreadsheet the user hands in (.xlsx, .ods or
// .csv): one row per bracket with a control cell, the remuneration limit and
// the rates for 0, 1, 2, 3, 4 and 5 or more dependants. The reading starts at
// a given row and ends at the row whose control cell holds the end text
// (that row is the last bracket, its limit "any pay"); a sheet whose rows
// run out first (an empty row, its end) is refused, since its last bracket
// would keep a finite limit. The whole sheet is checked before anything is
// written; a fault refuses it with the row and the column (a number no
// amount can hold among them), and the import replaces the table's lines in
// one transaction.
#include "FolhaCalculo.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QList>
#include <QString>
#include <array>

class DbConnection;

namespace LinhasTabIRSFolha {

struct Opcoes {
  QString folha;         // the sheet's name; empty: the first sheet
  int primeiraLinha = 2; // below a heading row
  // Sheet columns (from 1) of the control cell, the limit and the six rates;
  // 0 leaves a value out (the control cell, or a rate read as 0).
  std::array<int, 8> colunas{1, 2, 3, 4, 5, 6, 7, 8};
  QString fim = QStringLiteral("Text1"); // end text of the control cell, any case
  // The decimal separator texts use ("," for a Portuguese sheet): the other
  // one may only group thousands ("1.234,5"), so "11.5" is refused, never 115.
  QChar decimal = QLatin1Char(',');
};

struct Linha {
  Money limite;
  std::array<Money, 6> taxas{};
  int linhaFolha = 0;
};

// The limit of the last bracket.
Money LimiteFinal();

// Reads and checks the rows.
bool LeLinhas(const FolhaCalculo::Folha &folha, const Opcoes &o, QList<Linha> &linhas, QString &erro);

// The id under which the table's lines are stored: its own, or with Proc2018
// rows the set the mapping names, moved by the year's offset (what the
// withholding and the tables window read).
int IdLinhas(DbConnection &c, int idTabIRS, int ano);
// The offset of the Proc2018 mapping in a working year.
int DesvioProc2018(int ano);

// The file read and checked, then the table's lines replaced in one
// transaction (the caller checks the tables right: the windows' commands).
// When other tables read the same lines (Proc2018), the user is asked first
// through the dialog service, naming them; No writes nothing. `linhas` gets
// the number written.
bool Importa(DbConnection &c, int idTabIRS, int ano, const QString &caminho, const Opcoes &o, const QString &utilizador,
             QString &erro, int *linhas, const Relogio &relogio);

} // namespace LinhasTabIRSFolha
