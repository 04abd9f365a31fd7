#pragma once
// Rules moved between databases. The program's own exchange file is a
// versioned JSON document ("Quorvent.Regras", version 1) holding the rules
// with every column of Regra but their ids, written under a temporary name and
// renamed when whole. A legacy Access exchange file (.mdb, one table Regra)
// is read through mdb-export; writing an Access file is not possible here, so
// an export always writes the program's own file.
//
// A rule is known across databases by its location and order: an imported
// rule replaces the rule of the same location and order, one rule per
// transaction, and the run stops at the first that fails.
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <functional>

class DbConnection;

namespace TrocaRegras {

inline constexpr int Versao = 1;

// The progress of one rule's copy: its rows, those done, and whether it is
// still running (false once the rule is done).
using Progresso = std::function<void(int linhas, int feitas, bool emCurso)>;
QString TipoFicheiro();

// One rule: its columns by name (LocalRegra, OrdemRegra, DescRegra ...).
struct Regra {
  QVariantMap colunas;
  // The location and the order as the lists show them: the text read as a
  // number and rounded, 0 when empty or no number.
  int local() const;
  int ordem() const;
  QString descricao() const { return colunas.value(QStringLiteral("DescRegra")).toString().trimmed(); }
};

// The columns an exchange carries, in the table's order (no IdRegra), the
// rule's own stamps (Registo, ControloUser, ControloData) included.
QStringList Colunas();

// The line of a rule in the exchange lists: the location's name (or its
// number in four digits), "/", the order in four digits, " - ", the title.
QString Linha(const Regra &r);

// The rules of the database, by location and order.
bool LeBase(DbConnection &cn, QVector<Regra> &regras, QString &erro);
// The rules of an exchange file: the program's own, or an Access file (.mdb,
// .accdb) through mdb-export. False with a Portuguese message on a file of
// another kind or version, damaged or truncated; `semTabela` tells an Access
// file that holds no table Regra. A rule's values are checked only when it is
// imported, so one bad row does not keep the others from the list.
bool LeFicheiro(const QString &caminho, QVector<Regra> &regras, QString &erro, bool *semTabela = nullptr);
// A new exchange file at `caminho`, holding no rules: a file of that name is
// deleted first. False with the reason.
bool CriaFicheiro(const QString &caminho, QString &erro);
// The failure of one rule's copy: "FALHA COPIAR DADOS DE Regra PARA Regra",
// a carriage return and the reason.
QString FalhaCopia(const QString &descricao);
// Writes the rules as the program's own file at `caminho` (temporary name and
// rename): the file then holds these rules only. `barra`, when given, is set
// for each rule to its rows (0 to 1, shown) and hidden when it is written.
// On failure `semDestino` tells a destination that could not be made at all
// (nothing written; "FALHA CRIAR TABELA Regra", a carriage return and the
// reason) from rules that could not be written into it (FalhaCopia).
bool Exporta(const QString &caminho, const QVector<Regra> &regras, QString &erro, const Progresso &barra = {},
             bool *semDestino = nullptr);
// Copies the chosen rules into the database, each in a transaction of its
// own: the rule of its location and order is deleted and every rule of the
// file with that location and order inserted, with the columns the file holds
// (its stamps included); a number the file holds twice therefore fails. Stops
// at the first failure, told by FalhaCopia. `feitas` counts those copied.
// `barra`, when given, is set for each rule to the file's rows of it (from 0,
// shown), advanced by one per row inserted and hidden after the last.
bool Importa(DbConnection &cn, const QVector<Regra> &ficheiro, const QVector<Regra> &escolhidas, int &feitas,
             QString &erro, const Progresso &barra = {});
// The same with every rule of the file chosen.
bool Importa(DbConnection &cn, const QVector<Regra> &regras, int &feitas, QString &erro);

} // namespace TrocaRegras
