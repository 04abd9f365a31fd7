#pragma once
// The yearly file of the older IRS tables (in force up to June 2023): a file
// database in the program folder, one a year ("TabIRS2017.mdb",
// "TabeIRS2022.mdb", "TabeIRS2023a.mdb" ...), holding TabelaIRS, LinhasTabIRS
// and, from 2018 on, Proc2018. Some files carry a password; the passwords are
// installation keys (settings) whose defaults are the ones the files were
// always made with, read by the caller (frmImportarIRS::Senha) and handed in.
//
// The file is read and checked whole before anything is written: a bad row
// refuses the whole file with the table, the row and the column. The import
// then runs in one transaction on the year database: from 2018 on it replaces
// the three tables with the file's rows (ids and stamps kept); before 2018 it
// updates or inserts each table of the file by its id, with its lines, and
// leaves the tables the file lacks as they were.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class DbConnection;

namespace TabelasIRSAnuais {

// The file of a working year (2023: the half-year's file). An empty name:
// the older tables are not imported for that year (2024 and later).
struct Ficheiro {
  QString nome;  // "TabeIRS2022.mdb"
  int senha = 0; // 0 none, 1 the first password, 2 the second
};
Ficheiro FicheiroDoAno(int ano, bool segundoSemestre = false);

// The installation keys of the two passwords.
inline constexpr const char *ChaveSenha1 = "SenhaTabelasIRS1";
inline constexpr const char *ChaveSenha2 = "SenhaTabelasIRS2";

// The connection string of a year's file in `pasta` (empty: no file that
// year); `senha` is the password of that file (its Ficheiro::senha), used
// only when the file has one.
QString Ligacao(const QString &pasta, int ano, bool segundoSemestre, const QString &senha);

// Opens the year's file in `pasta` with its password. nullptr with the text
// of the error label: "Ficheiro Inválido (1)..." when it cannot be opened,
// "Ficheiro Inválido (2)..." when a file of 2018 or later has no Proc2018.
std::unique_ptr<DbConnection> Liga(const QString &pasta, int ano, bool segundoSemestre, const QString &senha,
                                   QString &erro);

struct Tabela {
  int id = 0;
  QString codigo, descricao;
  int titulares = 0;
  QVariant registo, controloData, controloUser;
};
struct Linha {
  int id = 0; // IdLinhaTabIRS of the file
  int idTabela = 0;
  int titulares = 0;
  int numero = 0;
  Money limite;
  std::array<Money, 6> taxas{};
  QVariant registo, controloData, controloUser;
};
struct Conteudo {
  QList<Tabela> tabelas;
  QList<Linha> linhas;                       // by table and line number
  QList<std::pair<QVariant, QVariant>> mapa; // Proc2018: Id1, Id2
};

// Reads and checks the file's tables (the mapping from 2018 on).
bool Le(DbConnection &ficheiro, int ano, Conteudo &c, QString &erro);

// Creates Proc2018 in the year database when it is missing.
bool CriaProc2018(DbConnection &c, QString &erro);

// The table copier's failure texts: a row of the table that could not be
// written, or a table that could not be read; a line break, then why.
QString TextoFalhaCopia(const QString &tabela, const QString &descricao);
QString TextoFalhaPesquisa(const QString &tabela, const QString &descricao);
// Writes the file's content into the year database in one transaction. The
// caller checks the tables right. `progresso` (may be empty) is told the
// table being written and how many there are; before 2018 `progressoLinhas`
// (may be empty) the line of its table being written and how many it has.
bool Importa(DbConnection &c, const Conteudo &conteudo, int ano, bool segundoSemestre, QString &erro,
             const std::function<void(int, int)> &progresso, const Relogio &relogio,
             const std::function<void(int, int)> &progressoLinhas = {});

} // namespace TabelasIRSAnuais
