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
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QVector>

class DbConnection;

namespace TrocaRegras {

inline constexpr int Versao = 1;
QString TipoFicheiro();

// One rule: its columns by name (LocalRegra, OrdemRegra, DescRegra ...).
struct Regra {
  QVariantMap colunas;
  int local() const { return colunas.value(QStringLiteral("LocalRegra")).toInt(); }
  int ordem() const { return colunas.value(QStringLiteral("OrdemRegra")).toInt(); }
  QString descricao() const { return colunas.value(QStringLiteral("DescRegra")).toString().trimmed(); }
};

// The columns an exchange carries, in the table's order (no IdRegra).
QStringList Colunas();

// The line of a rule in the exchange lists: the location's name (or its
// number in four digits), "/", the order in four digits, " - ", the title.
QString Linha(const Regra &r);

// The rules of the database, by location and order.
bool LeBase(DbConnection &cn, QVector<Regra> &regras, QString &erro);
// The rules of an exchange file: the program's own, or an Access file (.mdb,
// .accdb) through mdb-export. False with a Portuguese message on a file of
// another kind or version, damaged or truncated.
bool LeFicheiro(const QString &caminho, QVector<Regra> &regras, QString &erro);
// Writes the rules as the program's own file at `caminho` (temporary name and
// rename): the file then holds these rules only.
bool Exporta(const QString &caminho, const QVector<Regra> &regras, QString &erro);
// Copies the rules into the database, each replacing the rule of its location
// and order in a transaction of its own; stops at the first failure, naming
// the rule. `feitas` counts those copied.
bool Importa(DbConnection &cn, const QVector<Regra> &regras, const QString &utilizador, const QDate &hoje, int &feitas,
             QString &erro);

} // namespace TrocaRegras
