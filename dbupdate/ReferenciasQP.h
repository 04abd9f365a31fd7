#pragma once
// The staff-census reference lists of 2003 and 2006 merged into the year's
// reference tables (activity codes, professions, associations, countries,
// legal natures, parishes, education levels). Each list is a table of the
// lists' Access file (TabQP2003.mdb, DadosQP2006.mdb) read through mdb-export,
// or the same table exported as a text file `<TABELA>.csv` beside it (UTF-8,
// fields split by ';', a first line naming the columns). Every list is read
// and checked before anything is written: a damaged or missing list leaves
// the year as it was. The 2006 merge runs in one transaction; the 2003 one
// commits each statement as it runs. Nothing of a file reaches an SQL text
// but as a bound value.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

namespace ReferenciasQP {

// One list as read: its columns (the file's names, in the file's order) and rows.
struct Lista {
  QString tabela;
  QStringList colunas;
  QList<QStringList> linhas;
  // The field of `coluna` in a row; empty when the list has no such column.
  QString campo(const QStringList &linha, const QString &coluna) const;
};

// The bar of the window a list is read in: its length (the list's rows),
// shown at 0; one more per row taken; hidden once the list is read.
struct BarraLeitura {
  std::function<void(int)> inicia;
  std::function<void()> avanca;
  std::function<void()> termina;
};

// Reads the list `tabela` from `pasta`: the Access file `mdb` there when it
// exists, else `<tabela>.csv`. Every column of `colunas` must be there, every
// row must have a code. False with a Portuguese message naming the file, the
// table and the line. `barra`, when given, shows the rows as they are taken.
// `semLeitor`, when given, is set when the Access file could not be read at
// all (mdb-export missing, not starting or not answering in time).
bool LeLista(const QString &pasta, const QString &mdb, const QString &tabela, const QStringList &colunas, Lista &l,
             QString &erro, const BarraLeitura *barra = nullptr, bool *semLeitor = nullptr);

// The 2003 lists: every code a table lacks is added (the activity codes
// marked in force, stamped 'SYS' on 2003-11-01), the parishes found take the
// list's names, and the worker type and contract of code '0' are made when
// missing. "FIM DE IMPORTAÇÃO DE DADOS PARA TABELAS NOVAS" or the failure in
// `mensagem`. `barra`, when given, shows each list's rows as it is read.
bool ImportaQP2003(DbConnection &c, const QString &pasta, QString &mensagem, const BarraLeitura *barra = nullptr);

// How many countries the 2006 update marked already (ask before a second
// run); -1 when it cannot be told (the year lacks the update's columns).
int PaisesActualizados2006(DbConnection &c);

// The 2006 lists: the rows of each code updated and the codes missing added,
// stamped 'SYS06' on `hoje` and marked 2006; the activity codes not in the
// list no longer in force; the education levels no employee uses removed and
// the others recoded from their former code; a list's code is taken as it
// stands, and one longer than its table's code column fails the run. The
// log's lines in `log`, each table's text there before its statements run
// (" Ok!" added once they did). With
// the census file or any of its lists there, a list missing or damaged is
// told under the title "Falha a Importar os dados" (in `titulo`); with
// neither, where to look, and the log holds no line of the import; `naCopia`
// tells a list that could not be read (nothing written) from a merge that
// failed. `progresso` shows each list's rows as it is read; `escrita`, when
// given, writes the log's text as it goes: a table's or a list's text before
// its work, what ends its line after it. `falhaCopia`, when given, shows a
// list's failure or the missing file (the message and its title, empty for
// the missing file) before the closing line is logged.
bool ActualizaQP2006(DbConnection &c, const QString &pasta, const QDate &hoje, QStringList &log, QString &mensagem,
                     QString *titulo = nullptr, bool *naCopia = nullptr, const BarraLeitura *progresso = nullptr,
                     const std::function<void(const QString &)> &escrita = {},
                     const std::function<void(const QString &mensagem, const QString &titulo)> &falhaCopia = {});

// The database password of the 2006 lists' Access file, an installation
// setting (mdb-export reads the file without it).
QString SenhaFicheiroQP2006();

} // namespace ReferenciasQP
