/*
 * Keeps, for each kind of database, the declared tables and the steps between schema versions, and
 * turns both into SQL. Modules fill the shared catalogues by registering. After that
 * createDatabase() writes every table in its present form, while upgrade() takes an existing
 * database through the steps above its stored version, one operation at a time in applyStep().
 * Both write the version in InfoEsquema within the transaction that changes the tables. Table,
 * column and index names are matched without regard to case.
 */
#include "SchemaCatalogue.h"

#include "DbConnection.h"

#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>

// Appends without looking for a column of that name, and returns the definition so that calls
// chain.
TableDef &TableDef::col(const QString &n, ColumnType t, int size, const QString &def, bool notNull) {
  ColumnDef c;
  c.name = n;
  c.type = t;
  c.size = size;
  c.defaultSql = def;
  c.notNull = notNull;
  columns << c;
  return *this;
}

TableDef &TableDef::control() {
  return control({QStringLiteral("Registo"), QStringLiteral("ControloUser"), QStringLiteral("ControloData")});
}

// The order given is the order of the columns in the table. Each is a text of 10, the shape
// stampsStep() looks for.
TableDef &TableDef::control(const QStringList &order) {
  for (const QString &c : order)
    col(c, ColumnType::Text, 10);
  return *this;
}

// Acts on the last column appended, so it must follow that column's col() directly. For a column
// Nome the condition is Nome <> '', which a null still passes, and semVazio() later knows such a
// column by that ending.
TableDef &TableDef::notEmpty() {
  if (!columns.isEmpty())
    columns.last().checkSql = columns.last().name + QStringLiteral(" <> ''");
  return *this;
}

TableDef &TableDef::index(const QString &n, const QStringList &cols, bool unique, int fillFactor) {
  indexes << IndexDef{n, cols, unique, false, fillFactor};
  return *this;
}

// The fourth field set makes indexSql() write each column through the dialect's
// listOrderIndexColumn() instead of by its plain name.
TableDef &TableDef::listIndex(const QString &n, const QStringList &cols) {
  indexes << IndexDef{n, cols, false, true};
  return *this;
}

// The pointer is into the column list and holds only until that list changes.
const ColumnDef *TableDef::column(const QString &n) const {
  for (const ColumnDef &c : columns)
    if (c.name.compare(n, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

namespace {
struct ModuloOferecido {
  QString nome;
  int ordem = 0;
  SchemaCatalogue::Registo registo = nullptr;
};
// A static inside the function is made at its first use, so a module may offer itself while other
// files' globals are still being initialised.
QList<ModuloOferecido> &oferecidos() {
  static QList<ModuloOferecido> m;
  return m;
}
QStringList &registados() {
  static QStringList m;
  return m;
}
} // namespace

void SchemaCatalogue::registerModule(const QString &module, Registo registo) {
  if (registados().contains(module))
    return;
  registados() << module; // first, so a module that asks for another's runs once
  registo();
}

// The first offer of a name stands. A later one is dropped, even with another order or function.
void SchemaCatalogue::addModule(const QString &module, int order, Registo registo) {
  for (const ModuloOferecido &m : oferecidos())
    if (m.nome == module)
      return;
  oferecidos().append({module, order, registo});
}

// Works on a copy, so a registration that offers a further module does not change the list being
// walked. The stable sort keeps the order of offering among equals: orders 20, 10, 10 run as the
// two tens as offered, then the 20.
void SchemaCatalogue::registerModules() {
  QList<ModuloOferecido> m = oferecidos();
  std::stable_sort(m.begin(), m.end(), [](const auto &a, const auto &b) { return a.ordem < b.ordem; });
  for (const ModuloOferecido &o : m)
    o.registo(); // the module's own registration, which runs once
}

QStringList SchemaCatalogue::registeredModules() {
  return registados();
}

// One catalogue for each kind, made at the first call and kept for the whole run, so registration
// and later use reach the same object.
SchemaCatalogue &SchemaCatalogue::of(DatabaseKind kind) {
  static SchemaCatalogue mainCat(DatabaseKind::Main);
  static SchemaCatalogue yearCat(DatabaseKind::CompanyYear);
  static SchemaCatalogue docCat(DatabaseKind::Documents);
  switch (kind) {
  case DatabaseKind::Main:
    return mainCat;
  case DatabaseKind::CompanyYear:
    return yearCat;
  case DatabaseKind::Documents:
    return docCat;
  }
  return mainCat;
}

namespace {
// The file is the path the compiler gives for the place of the call, noted once for each table.
// stampsStep() compares against this same path.
void anota(QMap<QString, QStringList> &declarados, const QString &tabela, const std::source_location &onde) {
  QStringList &ficheiros = declarados[tabela.toLower()];
  const QString f = QString::fromUtf8(onde.file_name());
  if (!ficheiros.contains(f))
    ficheiros << f;
}
// The columns and indexes the table lacks, by name.
void acrescenta(TableDef &e, const QList<ColumnDef> &colunas, const QList<IndexDef> &indices) {
  // A column already there keeps its type, size and default even where the new declaration
  // differs. The list is searched again for each column, so one given twice is added once.
  for (const ColumnDef &c : colunas)
    if (!e.column(c.name))
      e.columns << c;
  // Indexes are matched by name alone, not by the columns they cover.
  for (const IndexDef &i : indices) {
    bool have = false;
    for (const IndexDef &x : e.indexes)
      have = have || x.name.compare(i.name, Qt::CaseInsensitive) == 0;
    if (!have)
      e.indexes << i;
  }
}
} // namespace

QStringList SchemaCatalogue::declaredIn(const QString &table) const {
  return declaredIn_.value(table.toLower());
}

// Replaces a definition whole, with whatever declare() or extend() had added to it, but keeps its
// place in the list, which is the order createDatabase() follows. The files noted for the table
// earlier stay noted.
void SchemaCatalogue::add(const TableDef &t, const std::source_location &onde) {
  anota(declaredIn_, t.name, onde);
  for (TableDef &e : tables_) {
    if (e.name.compare(t.name, Qt::CaseInsensitive) == 0) {
      e = t;
      return;
    }
  }
  tables_ << t;
}

// Merges with a definition already there instead of replacing it: the first declaration of each
// column, index, key or fill wins, and later ones only supply what is lacking.
void SchemaCatalogue::declare(const TableDef &t, const std::source_location &onde) {
  anota(declaredIn_, t.name, onde);
  for (TableDef &e : tables_) {
    if (e.name.compare(t.name, Qt::CaseInsensitive) != 0)
      continue;
    acrescenta(e, t.columns, t.indexes);
    if (e.primaryKey.isEmpty())
      e.primaryKey = t.primaryKey;
    // Zero counts as not declared: after 0 a declared 90 is taken, and a 70 declared later is
    // ignored.
    if (e.fillFactor == 0)
      e.fillFactor = t.fillFactor;
    if (e.keyFillFactor == 0)
      e.keyFillFactor = t.keyFillFactor;
    for (const QString &sql : t.seeds)
      if (!e.seeds.contains(sql))
        e.seeds << sql;
    return;
  }
  tables_ << t;
}

// The table must have been declared before: with none of that name nothing is recorded. The
// caller's file is not noted as declaring the table either.
void SchemaCatalogue::extend(const QString &table, const QList<ColumnDef> &cols, const QList<IndexDef> &indexes) {
  for (TableDef &e : tables_) {
    if (e.name.compare(table, Qt::CaseInsensitive) == 0) {
      acrescenta(e, cols, indexes);
      return;
    }
  }
}

// Touches only the declarations, no database. The noted files go too, so a later declaration of
// the name starts afresh.
void SchemaCatalogue::remove(const QString &name) {
  declaredIn_.remove(name.toLower());
  for (int i = 0; i < tables_.size(); ++i)
    if (tables_.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
      tables_.removeAt(i);
      return;
    }
}

// The pointer is into the catalogue's own list, so it should not be kept across a later add(),
// declare() or remove().
const TableDef *SchemaCatalogue::table(const QString &name) const {
  for (const TableDef &e : tables_)
    if (e.name.compare(name, Qt::CaseInsensitive) == 0)
      return &e;
  return nullptr;
}

QStringList SchemaCatalogue::tableNames() const {
  QStringList n;
  for (const TableDef &e : tables_)
    n << e.name;
  return n;
}

// Writes one column for both CREATE TABLE and ADD COLUMN. The embedded type and default are used
// on SQLite alone, and where they are empty the common ones apply.
QString SchemaCatalogue::columnSql(const ColumnDef &c, const DbDialect &d, bool inlinePrimaryKey) {
  QString s = d.quoteIdentifier(c.name) + ' ' +
              (d.isSQLite() && !c.embeddedTypeSql.isEmpty() ? c.embeddedTypeSql : d.typeName(c.type, c.size, c.scale));
  // An identity column returns here, so its NOT NULL, default and condition are not written.
  // Without inlinePrimaryKey it is the bare type, and the caller has to supply the key.
  if (c.type == ColumnType::Identity) {
    if (inlinePrimaryKey)
      s += d.isSQLite() ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
    return s;
  }
  if (c.notNull)
    s += QStringLiteral(" NOT NULL");
  // The default goes in as SQL, so a text default has to carry its own quotes.
  const QString &padrao = d.isSQLite() && !c.embeddedDefaultSql.isEmpty() ? c.embeddedDefaultSql : c.defaultSql;
  if (!padrao.isEmpty())
    s += QStringLiteral(" DEFAULT ") + padrao;
  if (!c.checkSql.isEmpty())
    s += QStringLiteral(" CHECK (%1)").arg(c.checkSql);
  return s;
}

QString SchemaCatalogue::addColumnStatement(const QString &table, const ColumnDef &c, const DbDialect &d) {
  return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(d.quoteIdentifier(table), columnSql(c, d, false));
}

namespace {
// The index name is written without quotes, which PostgreSQL folds to lower case. paginasSql()
// therefore looks the index up in lower case.
QString indexSql(const TableDef &t, const IndexDef &i, const DbDialect &d, bool unlessThere) {
  QStringList ic;
  for (const QString &k : i.columns)
    ic << (i.listOrder ? d.listOrderIndexColumn(d.quoteIdentifier(k)) : d.quoteIdentifier(k));
  // All the pieces go into one arg() call, which replaces them in a single pass, so a percent sign
  // and digit within a name are not taken for a place to fill.
  return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)%6")
      .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), unlessThere ? QStringLiteral("IF NOT EXISTS ") : QString(),
           i.name, d.quoteIdentifier(t.name), ic.join(QStringLiteral(", ")), d.fillFactorClause(i.fillFactor));
}

// A table as declared but for some of its columns, and the indexes and key
// over them, or for some of its indexes, named.
TableDef withoutColumns(const TableDef &t, const QStringList &without) {
  TableDef r = t;
  const auto left = [&](const QString &c) { return without.contains(c, Qt::CaseInsensitive); };
  r.columns.removeIf([&](const ColumnDef &c) { return left(c.name); });
  // An index goes when it is named itself or when one of its columns goes: leaving out B drops an
  // index over A and B, but keeps one over A.
  r.indexes.removeIf(
      [&](const IndexDef &i) { return left(i.name) || std::any_of(i.columns.begin(), i.columns.end(), left); });
  // The key is cleared whole and not shortened: a key over A and B reduced to A would refuse rows
  // that differ only in B.
  if (std::any_of(r.primaryKey.begin(), r.primaryKey.end(), left))
    r.primaryKey.clear();
  return r;
}
} // namespace

// Gives the table first and then its indexes, which need it. The seeds are not included: callers
// append them, so they run on a finished table.
QStringList SchemaCatalogue::createStatements(const TableDef &t, const DbDialect &d) {
  QStringList cols;
  bool hasIdentity = false;
  for (const ColumnDef &c : t.columns) {
    const bool isId = c.type == ColumnType::Identity;
    hasIdentity = hasIdentity || isId;
    cols << columnSql(c, d, isId) + (isId ? d.fillFactorClause(t.keyFillFactor) : QString());
  }
  // An identity column already carries PRIMARY KEY, and a table takes only one, so the declared
  // key is written only where there is no identity.
  if (!hasIdentity && !t.primaryKey.isEmpty()) {
    QStringList pk;
    for (const QString &k : t.primaryKey)
      pk << d.quoteIdentifier(k);
    cols
        << QStringLiteral("PRIMARY KEY (%1)%2").arg(pk.join(QStringLiteral(", ")), d.fillFactorClause(t.keyFillFactor));
  }
  QStringList out;
  out << QStringLiteral("CREATE TABLE %1 (%2)%3")
             .arg(d.quoteIdentifier(t.name), cols.join(QStringLiteral(", ")), d.fillFactorClause(t.fillFactor));
  for (const IndexDef &i : t.indexes)
    out << indexSql(t, i, d, false);
  return out;
}

// The table holds one row, with id 1, which createDatabase() inserts and the version methods read
// and update by that id.
TableDef SchemaCatalogue::schemaInfoTable() {
  TableDef t;
  t.name = QStringLiteral("InfoEsquema");
  t.col(QStringLiteral("IdInfoEsquema"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("TipoBase"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("VersaoEsquema"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataCriacao"), ColumnType::Date)
      .col(QStringLiteral("DataVersao"), ColumnType::Date)
      .key({QStringLiteral("IdInfoEsquema")});
  return t;
}

bool SchemaCatalogue::createDatabase(DbConnection &c, QString *error, const Relogio &relogio) const {
  auto failWith = [&](const QString &m) {
    if (error)
      *error = m;
    return false;
  };
  // Every failure below returns before commit(), so tables and version row are committed together
  // or not at all.
  DbTransaction tx(c);
  if (!tx.isOpen())
    return failWith(c.lastError());
  QList<TableDef> all = tables_;
  all.prepend(schemaInfoTable());
  for (const TableDef &t : all) {
    // A table already there is refused and not adopted, since its columns may not be those
    // declared.
    if (c.tableExists(t.name))
      return failWith(QStringLiteral("A TABELA %1 JÁ EXISTE NA BASE DE DADOS %2.").arg(t.name, c.databaseName()));
    for (const QString &sql : createStatements(t, c.dialect()) + t.seeds)
      if (!c.exec(sql))
        return failWith(QStringLiteral("FALHA AO CRIAR A TABELA %1: %2").arg(t.name, c.lastError()));
  }
  const QString now = relogio.agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // No step is run for a new database: its tables are already in their present form, so it is
  // recorded at the highest version at once. Creation and version dates are the same moment.
  if (!c.exec(QStringLiteral("INSERT INTO InfoEsquema (IdInfoEsquema, TipoBase, VersaoEsquema, DataCriacao, "
                             "DataVersao) VALUES (1, ?, ?, ?, ?)"),
              {int(kind_), version(), now, now}))
    return failWith(QStringLiteral("FALHA AO REGISTAR A VERSÃO DA BASE DE DADOS: %1").arg(c.lastError()));
  if (!tx.commit())
    return failWith(QStringLiteral("FALHA AO CRIAR A BASE DE DADOS: %1").arg(c.lastError()));
  return true;
}

// Makes a missing table with its indexes and seeds, or adds the columns an existing one lacks. On
// an existing table it leaves columns already there, indexes and seeds alone. It opens no
// transaction, so what ran before a failure is the caller's to undo.
bool SchemaCatalogue::ensureTable(DbConnection &c, const TableDef &t, QString *error) {
  auto failWith = [&](const QString &m) {
    if (error)
      *error = m;
    return false;
  };
  if (!c.tableExists(t.name)) {
    for (const QString &sql : createStatements(t, c.dialect()) + t.seeds)
      if (!c.exec(sql))
        return failWith(QStringLiteral("FALHA AO CRIAR A TABELA %1: %2").arg(t.name, c.lastError()));
    return true;
  }
  const QStringList have = c.columns(t.name);
  for (const ColumnDef &col : t.columns) {
    bool found = false;
    for (const QString &h : have)
      found = found || h.compare(col.name, Qt::CaseInsensitive) == 0;
    if (found)
      continue;
    ColumnDef add = col;
    if (add.type == ColumnType::Identity)
      add.type = ColumnType::Integer; // an identity cannot be added to a table with rows
    if (!c.exec(addColumnStatement(t.name, add, c.dialect())))
      return failWith(
          QStringLiteral("FALHA AO ACRESCENTAR A COLUNA %1 À TABELA %2: %3").arg(col.name, t.name, c.lastError()));
  }
  return true;
}

// With no steps the version is 1. Otherwise it is the highest of them, so declaring a step with a
// higher number is what makes existing databases due for an upgrade.
int SchemaCatalogue::version() const {
  int v = 1;
  for (const SchemaStep &s : steps_)
    v = qMax(v, s.version());
  return v;
}

// Version and description together identify a step: declaring the same pair again replaces the
// step in its place, so a repeated registration does not run it twice.
void SchemaCatalogue::addStep(const SchemaStep &s) {
  for (SchemaStep &e : steps_) {
    if (e.version() == s.version() && e.description() == s.description()) {
      e = s;
      return;
    }
  }
  // Kept in version order; steps of one version run in the order declared.
  auto at = steps_.begin();
  // Equal versions are passed over, so the new step goes after them: a 4 added to 2, 4, 6 goes
  // between the 4 and the 6. upgrade() relies on this order.
  while (at != steps_.end() && at->version() <= s.version())
    ++at;
  steps_.insert(at, s);
}

namespace {
// The column's type on the server as its catalogue names it ("timestamp
// without time zone", "character varying"); empty when not found.
QString tipoNoServidor(DbConnection &c, const QString &tabela, const QString &coluna) {
  // Only the current schema is searched, so a table of the same name in another schema does not
  // answer.
  return c
      .scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                             "AND table_name = LOWER(?) AND column_name = LOWER(?)"),
              {tabela, coluna})
      .toString();
}

bool eData(const QString &tipo) {
  const QString t = tipo.toLower();
  return t.startsWith(QLatin1String("timestamp")) || t.startsWith(QLatin1String("date"));
}

// A text column that refuses the empty text (TableDef::notEmpty) takes an
// empty text it held before as no value.
bool semVazio(const ColumnDef &c) {
  // Looks for the ending that notEmpty() writes, so the two must change together.
  return c.type == ColumnType::Text && c.checkSql.endsWith(QLatin1String("<> ''"));
}

// Runs nothing itself: it reads the column's present type and appends the statements that lead
// from there to the declared one. Where the type is not found, the change goes without a USING
// clause.
void redefinePostgres(DbConnection &c, const TableDef &t, const ColumnDef &col, QStringList &sql) {
  const DbDialect &d = c.dialect();
  const QString tabela = d.quoteIdentifier(t.name), nome = d.quoteIdentifier(col.name);
  const QString tipo = d.typeName(col.type, col.size, col.scale);
  // A date kept as text reads as the day it holds; any other value keeps its
  // own text, and one longer than the new width fails the statement.
  QString usando;
  const QString antes = tipoNoServidor(c, t.name, col.name).toLower();
  // A text going into a whole number column is trimmed, turned to null if blank, read as a numeric
  // and rounded: ' 12.6 ' becomes 13 and '   ' becomes null, while 'abc' fails the statement.
  const bool inteiro =
      col.type == ColumnType::SmallInt || col.type == ColumnType::Integer || col.type == ColumnType::BigInt;
  // The pattern gives ten characters, so a timestamp loses its time and fits a text of 10.
  if (col.type == ColumnType::Text && eData(antes))
    usando = QStringLiteral(" USING TO_CHAR(%1, 'YYYY-MM-DD')").arg(nome);
  else if (col.type == ColumnType::Blob &&
           (antes.startsWith(QLatin1String("character")) || antes == QLatin1String("text")))
    // A text kept in a binary column keeps its bytes as the database holds them.
    usando = QStringLiteral(" USING CONVERT_TO(%1, 'UTF8')").arg(nome);
  else if (inteiro && (antes.startsWith(QLatin1String("character")) || antes == QLatin1String("text")))
    // A number kept as text reads as its value rounded, a blank as no value.
    usando = QStringLiteral(" USING CAST(ROUND(CAST(NULLIF(TRIM(%1), '') AS NUMERIC)) AS %2)").arg(nome, tipo);
  // The default goes first because PostgreSQL would otherwise have to convert it to the new type,
  // and the change fails when it cannot. The declared default is set again after the change.
  sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(tabela, nome)
      << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3%4").arg(tabela, nome, tipo, usando);
  if (!col.defaultSql.isEmpty())
    sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(tabela, nome, col.defaultSql);
  // The column's condition under the name the server gives it in a new table.
  const QString condicao = (t.name + '_' + col.name + QStringLiteral("_check")).toLower();
  // For table Cliente and column Nome the name is cliente_nome_check. It is looked for first
  // because adding a constraint under a name the table already has would fail.
  if (!col.checkSql.isEmpty() &&
      c.scalar(
           QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE conrelid = CAST(? AS regclass) AND conname = ?"),
           {t.name.toLower(), condicao})
              .toInt() == 0) {
    // This has to come before the constraint, which PostgreSQL checks against the rows already
    // there: one empty text would make it fail.
    if (semVazio(col))
      sql << QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ''").arg(tabela, nome);
    sql << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3)").arg(tabela, condicao, col.checkSql);
  }
}

// Has to stay the same text as columnSql() writes, because redefineSqlite() searches for it in the
// CREATE TABLE text that SQLite keeps.
QString verifica(const ColumnDef &c) {
  return QStringLiteral("CHECK (%1)").arg(c.checkSql);
}

// SQLite changes no column in place: the table is made anew with the column
// as declared and its other columns, key and indexes as the database has them,
// its rows copied across.
bool redefineSqlite(DbConnection &c, const TableDef &t, const ColumnDef &col, QStringList &sql, QString &error) {
  const DbDialect &d = c.dialect();
  const QString novo = t.name + QStringLiteral("_redefinida");
  QSqlQuery q;
  // For each column this gives the name in field 1, the type in 2, whether it refuses null in 3,
  // the default in 4 and its place in the key, from 1, or 0 outside it, in 5.
  if (!c.query(q, QStringLiteral("PRAGMA table_info(%1)").arg(d.quoteIdentifier(t.name)))) {
    error = c.lastError();
    return false;
  }
  // The stored CREATE TABLE text is needed as well, because table_info shows neither CHECK
  // conditions nor AUTOINCREMENT.
  const QString criacao =
      c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {t.name})
          .toString();
  // The first three lists run in step: the value at a position is copied into the name at that
  // position, whose definition is at the same place in colunas. A branch that adds to one must add
  // to all three.
  QStringList colunas, nomes, valores, chave;
  bool chaveInteira = false, igual = false;
  while (q.next()) {
    const QString nome = q.value(1).toString(), tipo = q.value(2).toString();
    const int pk = q.value(5).toInt();
    nomes << d.quoteIdentifier(nome);
    if (pk > 0) {
      chave << d.quoteIdentifier(nome);
      // Overwritten by each key column, which does no harm as it is read only when the key has a
      // single one.
      chaveInteira = tipo.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    if (nome.compare(col.name, Qt::CaseInsensitive) == 0) {
      const QString &padrao = col.embeddedDefaultSql.isEmpty() ? col.defaultSql : col.embeddedDefaultSql;
      // Type, default, null rule and condition must all agree with the declaration for the table
      // to be left alone.
      igual =
          tipo.compare(col.embeddedTypeSql.isEmpty() ? d.typeName(col.type, col.size, col.scale) : col.embeddedTypeSql,
                       Qt::CaseInsensitive) == 0 &&
          q.value(4).toString() == padrao && (q.value(3).toInt() != 0) == col.notNull &&
          (col.checkSql.isEmpty() || criacao.contains(verifica(col), Qt::CaseInsensitive));
      colunas << SchemaCatalogue::columnSql(col, d, false);
      const bool deData = tipo.contains(QLatin1String("DATE"), Qt::CaseInsensitive) ||
                          tipo.contains(QLatin1String("TIME"), Qt::CaseInsensitive);
      // What is copied into the redefined column: the first ten characters of a date or time going
      // into text, null for an empty text the column refuses, and otherwise the value as it is.
      // The date case is tried first.
      valores << (col.type == ColumnType::Text && deData ? QStringLiteral("substr(%1, 1, 10)").arg(nomes.last())
                  : semVazio(col)                        ? QStringLiteral("NULLIF(%1, '')").arg(nomes.last())
                                                         : nomes.last());
      continue;
    }
    // The other columns are written from what the database reports, not from the declarations, so
    // redefining one column does not change another that differs from its declaration.
    QString def = nomes.last() + ' ' + tipo;
    if (q.value(3).toInt() != 0)
      def += QStringLiteral(" NOT NULL");
    if (!q.value(4).isNull())
      def += QStringLiteral(" DEFAULT ") + q.value(4).toString();
    // A column's condition the table holds already stays with it.
    if (const ColumnDef *outra = t.column(nome);
        outra && !outra->checkSql.isEmpty() && criacao.contains(verifica(*outra), Qt::CaseInsensitive))
      def += ' ' + verifica(*outra);
    colunas << def;
    valores << nomes.last();
  }
  // The list is still empty here, so the caller runs nothing and repeating the step does not
  // rebuild the table.
  if (igual)
    return true; // already as declared
  // AUTOINCREMENT is accepted only on the column itself, so a single INTEGER key is written there.
  // The definition has no key yet, since columnSql() was called without one.
  if (chave.size() == 1 && chaveInteira) {
    const qsizetype i = nomes.indexOf(chave.first());
    colunas[i] += criacao.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)
                      ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                      : QStringLiteral(" PRIMARY KEY");
  } else if (!chave.isEmpty()) {
    colunas << QStringLiteral("PRIMARY KEY (%1)").arg(chave.join(QStringLiteral(", ")));
  }
  QStringList indices;
  QSqlQuery qi;
  // Dropping the table drops its indexes, so their SQL is read beforehand. Those SQLite makes by
  // itself for a key have no SQL and come back with the new table.
  if (!c.query(qi,
               QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                              "AND sql IS NOT NULL"),
               {t.name})) {
    error = c.lastError();
    return false;
  }
  while (qi.next())
    indices << qi.value(0).toString();
  const QString junta = QStringLiteral(", ");
  // The order matters: rows are copied before the old table is dropped, the new one can take the
  // name only after that, and the indexes come last because their SQL names the original table and
  // their own names are free only once the old ones are gone.
  sql << QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quoteIdentifier(novo), colunas.join(junta))
      << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
             .arg(d.quoteIdentifier(novo), nomes.join(junta), valores.join(junta), d.quoteIdentifier(t.name))
      << QStringLiteral("DROP TABLE %1").arg(d.quoteIdentifier(t.name))
      << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.quoteIdentifier(novo), d.quoteIdentifier(t.name))
      << indices;
  return true;
}
} // namespace

// Builds a step that redefines the stamp columns of the tables declared in the calling file, plus
// those named in outras. It reads the catalogue as it stands, so the tables must be declared
// before the call.
SchemaStep SchemaCatalogue::stampsStep(int version, const QString &description, const QStringList &outras,
                                       const std::source_location &onde) const {
  const QString ficheiro = QString::fromUtf8(onde.file_name());
  SchemaStep passo(version, description);
  for (const TableDef &t : tables_) {
    if (!declaredIn(t.name).contains(ficheiro) && !outras.contains(t.name, Qt::CaseInsensitive))
      continue;
    // A column of one of these names is taken only if it is declared as a text of 10. One declared
    // otherwise under the same name is left out of the step.
    for (const char *nome : {"Registo", "ControloUser", "ControloData"})
      if (const ColumnDef *c = t.column(QString::fromLatin1(nome)); c && c->type == ColumnType::Text && c->size == 10)
        passo.redefineColumn(t.name, c->name);
  }
  return passo;
}

// Only fills the list; the caller runs it. A column the database lacks gives success with nothing
// to run.
bool SchemaCatalogue::redefineStatements(DbConnection &c, const TableDef &t, const ColumnDef &col, QStringList &sql,
                                         QString &error) {
  if (!c.columnExists(t.name, col.name))
    return true;
  if (c.dialect().isSQLite())
    return redefineSqlite(c, t, col, sql, error);
  redefinePostgres(c, t, col, sql);
  return true;
}

namespace {
// The page fill of a table written from now on, its key's and its indexes'
// (the rows already there stay where they are).
QStringList paginasSql(DbConnection &c, const TableDef &t, const DbDialect &d) {
  QStringList r;
  // A fill of 0 means none declared and goes back to the server's own default, while 90 gives SET
  // (fillfactor = 90).
  const auto pagina = [](int percent) {
    return percent > 0 ? QStringLiteral("SET (fillfactor = %1)").arg(percent) : QStringLiteral("RESET (fillfactor)");
  };
  r << QStringLiteral("ALTER TABLE %1 %2").arg(d.quoteIdentifier(t.name), pagina(t.fillFactor));
  // The key's index is found through its constraint and not by a guessed name. The cast through
  // regclass gives the name already quoted where it needs to be.
  const QString chave =
      c.scalar(QStringLiteral("SELECT CAST(conindid::regclass AS TEXT) FROM pg_constraint WHERE conrelid = "
                              "to_regclass(?) AND contype = 'p'"),
               {d.quoteIdentifier(t.name)})
          .toString();
  if (!chave.isEmpty())
    r << QStringLiteral("ALTER INDEX %1 %2").arg(chave, pagina(t.keyFillFactor));
  // An index the database does not have is passed over, since altering it would fail the whole
  // step.
  for (const IndexDef &i : t.indexes)
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE oid = to_regclass(?)"), {i.name.toLower()})
            .toInt() > 0)
      r << QStringLiteral("ALTER INDEX %1 %2").arg(i.name, pagina(i.fillFactor));
  return r;
}
// The statement that adds a declared column to a table that may hold rows;
// `fecha` says whether it must be closed to the empty value once the rows
// there have their value.
QString colunaAcrescentadaSql(const QString &tabela, const ColumnDef &col, const DbDialect &d, bool &fecha) {
  ColumnDef add = col;
  if (add.type == ColumnType::Identity)
    add.type = ColumnType::Integer; // an identity cannot be added to a table with rows
  // SQLite adds no column whose default is an expression: it comes
  // without it, and a redefine of the column in the step gives it.
  if (d.isSQLite() &&
      (add.embeddedDefaultSql.isEmpty() ? add.defaultSql : add.embeddedDefaultSql).startsWith(QLatin1Char('('))) {
    // Both are cleared, because columnSql() falls back on the common default when the embedded one
    // is empty. If the column also refuses null, the test below then finds no default and has it
    // closed afterwards.
    add.defaultSql.clear();
    add.embeddedDefaultSql.clear();
  }
  // A column that takes no empty value and has no default cannot be
  // added so to a table with rows: it comes open, the rows there are
  // given their value (the statement that goes with it), and it is
  // then closed to the empty value.
  fecha = add.notNull &&
          (d.isSQLite() && !add.embeddedDefaultSql.isEmpty() ? add.embeddedDefaultSql : add.defaultSql).isEmpty();
  // For instance, a NOT NULL column without default is added as nullable, while one with DEFAULT 0
  // is added in a single statement, since the default fills the rows there.
  if (fecha)
    add.notNull = false;
  return SchemaCatalogue::addColumnStatement(tabela, add, d);
}
} // namespace

// Each operation is skipped when the database already has what it adds (or
// lacks what it drops): earlier versions of the program made some of these
// tables and columns on the spot, and such a database must still come up to date.
bool SchemaCatalogue::applyStep(DbConnection &c, const SchemaStep &s, QString &error, FailedStatement *failed,
                                const std::function<void()> &afterStatement) const {
  const DbDialect &d = c.dialect();
  // Runs a statement list; the first that fails is the step's failure.
  const auto corre = [&](const QStringList &lista, SchemaOperation::Kind kind, bool conta) {
    // conta tells an operation's own statements, after which afterStatement is called, from the
    // closing ones that follow an added column, which are not reported.
    for (const QString &q : lista) {
      if (!c.exec(q)) {
        error = c.lastError();
        if (failed)
          *failed = FailedStatement{q, kind};
        return false;
      }
      if (conta && afterStatement)
        afterStatement();
    }
    return true;
  };
  for (const SchemaOperation &op : s.operations()) {
    // Tables, columns and indexes are taken from the present declarations, not from the step: an
    // old step that adds a column adds it as it is declared today. Data and code operations name
    // no table to look up.
    const TableDef *t =
        op.kind == SchemaOperation::Kind::Data || op.kind == SchemaOperation::Kind::Code ? nullptr : table(op.table);
    const ColumnDef *col = t ? t->column(op.name) : nullptr;
    const IndexDef *idx = nullptr;
    if (t)
      for (const IndexDef &i : t->indexes)
        if (i.name.compare(op.name, Qt::CaseInsensitive) == 0)
          idx = &i;
    QStringList sql;
    // known says whether the program declares what the operation names. It is a different question
    // from whether the database has it, which only decides if there is anything to run.
    bool known = true, fechaDepois = false;
    switch (op.kind) {
    case SchemaOperation::Kind::AddTable:
      known = t != nullptr;
      // without leaves out the columns and indexes named in the operation, so that the table can
      // be made without parts that are declared today.
      if (t && !c.tableExists(t->name))
        sql = createStatements(op.without.isEmpty() ? *t : withoutColumns(*t, op.without), d) + t->seeds;
      break;
    case SchemaOperation::Kind::AddColumn:
      known = col != nullptr;
      if (col && !c.columnExists(t->name, col->name)) {
        sql << colunaAcrescentadaSql(t->name, *col, d, fechaDepois);
        // The statement that goes with the add (the rows there given their value), only when it is added.
        if (!op.sql.isEmpty())
          sql << op.sql;
      }
      break;
    case SchemaOperation::Kind::AddIndex:
      known = idx != nullptr;
      // Here the database itself does the skipping, through IF NOT EXISTS.
      if (idx)
        sql << indexSql(*t, *idx, d, true);
      break;
    case SchemaOperation::Kind::DropColumn:
      // The column is gone from the declarations; its table must still be declared.
      known = t != nullptr;
      if (t && c.columnExists(t->name, op.name))
        sql << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                   .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(op.name));
      break;
    case SchemaOperation::Kind::RenameColumn:
      // Done once: a database that has the new name already (or lacks the old one) is left as it is.
      known = col != nullptr;
      if (col && c.columnExists(t->name, op.from) && !c.columnExists(t->name, col->name))
        sql << QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                   .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(op.from), d.quoteIdentifier(col->name));
      break;
    case SchemaOperation::Kind::WidenColumn:
      known = col != nullptr;
      // SQLite does not enforce a declared text width, so there is nothing to widen there.
      if (col && !d.isSQLite() && c.columnExists(t->name, col->name))
        sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                   .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(col->name),
                        d.typeName(col->type, col->size, col->scale));
      break;
    case SchemaOperation::Kind::RedefineColumn:
      known = col != nullptr;
      if (col && !redefineStatements(c, *t, *col, sql, error))
        return false;
      break;
    case SchemaOperation::Kind::FillFactor:
      // Pages written from now on; the rows already there stay where they are.
      known = t != nullptr;
      // An empty clause for 100 marks a dialect that has no page fill, and the operation then does
      // nothing.
      if (t && !d.fillFactorClause(100).isEmpty() && c.tableExists(t->name))
        sql << paginasSql(c, *t, d);
      break;
    case SchemaOperation::Kind::Data:
      sql << op.sql;
      break;
    case SchemaOperation::Kind::Code:
      // The code runs at once and not through the statement list, so afterStatement is not called
      // for it. On failure it is to leave its reason in error, and the step's description stands
      // in for the SQL.
      if (op.code && !op.code(c, error))
        return failed ? (*failed = FailedStatement{s.description(), op.kind}, false) : false;
      break;
    }
    // An undeclared name stops the step before the operation runs anything, because the cases
    // above leave the list empty when they do not find it.
    if (!known) {
      error = QStringLiteral("o passo refere %1%2, que o programa não declara")
                  .arg(op.table, op.name.isEmpty() ? QString() : QStringLiteral(".") + op.name);
      return false;
    }
    if (!corre(sql, op.kind, true))
      return false;
    // These statements can be built only now: on SQLite they are made from the table as it stands,
    // which must already have the new column. A row still without a value makes the closing fail,
    // and the step with it.
    if (fechaDepois) {
      QStringList fecho;
      if (d.isSQLite()) {
        if (!redefineStatements(c, *t, *col, fecho, error))
          return false;
      } else {
        fecho << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL")
                     .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(col->name));
      }
      if (!corre(fecho, op.kind, false))
        return false;
    }
  }
  return true;
}

// An empty text means the program can use the database: with version 10 known, a stored 10 or 9
// gives no message and a stored 12 does. A database without InfoEsquema counts as 0.
QString SchemaCatalogue::newerThanProgram(DbConnection &c) const {
  const int stored = c.tableExists(QStringLiteral("InfoEsquema")) ? storedVersion(c) : 0;
  if (stored <= version())
    return QString();
  return QStringLiteral("A BASE DE DADOS %1 ESTÁ NA VERSÃO %2 DO ESQUEMA E ESTE PROGRAMA SÓ CONHECE ATÉ À "
                        "VERSÃO %3: O PROGRAMA É MAIS ANTIGO DO QUE A BASE DE DADOS. INSTALE A VERSÃO "
                        "ACTUAL DO PROGRAMA.")
      .arg(c.databaseName())
      .arg(stored)
      .arg(version());
}

bool SchemaCatalogue::upgrade(DbConnection &c, QString *error, const Relogio &relogio) const {
  auto failWith = [&](const QString &m) {
    if (error)
      *error = m;
    return false;
  };
  const QString base = c.databaseName();
  const int target = version();
  auto recorded = [&]() { return c.tableExists(QStringLiteral("InfoEsquema")) ? storedVersion(c) : 0; };
  int stored = recorded();
  // A database already up to date leaves here, before a transaction is opened or a row locked.
  if (stored == target)
    return true;
  DbTransaction tx(c);
  if (!tx.isOpen())
    return failWith(QStringLiteral("FALHA AO ACTUALIZAR A BASE DE DADOS %1: %2").arg(base, c.lastError()));
  // Another workstation may be bringing the same database up to date: the
  // version row is locked first and read again under the lock.
  if (stored > 0) {
    // Sets the version to itself, which changes nothing but takes the lock. If two stations both
    // read 5 with 7 as target, the second waits, then reads 7 and skips every step.
    c.exec(QStringLiteral("UPDATE InfoEsquema SET VersaoEsquema = VersaoEsquema WHERE IdInfoEsquema = 1"));
    stored = recorded();
  }
  if (stored < 1)
    return failWith(QStringLiteral("A BASE DE DADOS %1 NÃO TEM O REGISTO DA VERSÃO DO ESQUEMA (InfoEsquema): NÃO "
                                   "PODE SER ACTUALIZADA.")
                        .arg(base));
  if (stored > target)
    return failWith(newerThanProgram(c));
  // The steps are in version order, so with 5 stored those of 6 run and then those of 7, each
  // finding what the earlier ones left.
  for (const SchemaStep &s : steps_) {
    if (s.version() <= stored)
      continue;
    QString erro;
    if (!applyStep(c, s, erro))
      return failWith(QStringLiteral("FALHA AO ACTUALIZAR A BASE DE DADOS %1 NO PASSO %2 (%3): %4. A BASE DE DADOS "
                                     "FICOU COMO ESTAVA.")
                          .arg(base)
                          .arg(s.version())
                          .arg(s.description(), erro));
  }
  // The version is written once, after the last step and in the same transaction, so a run that
  // stops halfway does not record a version it did not reach.
  if (!setStoredVersion(c, target, relogio) || !tx.commit())
    return failWith(QStringLiteral("FALHA AO ACTUALIZAR A BASE DE DADOS %1: %2").arg(base, c.lastError()));
  return true;
}

// No row, a null or a failed read all come out as 0, which upgrade() refuses as a database without
// its version record.
int SchemaCatalogue::storedVersion(DbConnection &c) {
  const QVariant v = c.scalar(QStringLiteral("SELECT VersaoEsquema FROM InfoEsquema WHERE IdInfoEsquema = 1"));
  return v.isValid() ? v.toInt() : 0;
}

// Updates the row createDatabase() inserted and leaves the creation date as it was.
bool SchemaCatalogue::setStoredVersion(DbConnection &c, int version, const Relogio &relogio) {
  const QString now = relogio.agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return c.exec(QStringLiteral("UPDATE InfoEsquema SET VersaoEsquema = ?, DataVersao = ? WHERE IdInfoEsquema = 1"),
                {version, now});
}

// An empty name, or the connection's own in whatever case, reads the open database. Another name
// is attached to the connection first.
QVariant SchemaCatalogue::storedCreationDate(DbConnection &c, const QString &database) {
  const QString b = database.trimmed();
  const bool own = b.isEmpty() || b.compare(c.databaseName(), Qt::CaseInsensitive) == 0;
  // The name is checked before use, because it becomes part of the SQL text and is not bound as a
  // value.
  if (!own && (!DbConnectionInfo::isValidDatabaseName(b) || !c.attach(b)))
    return QVariant();
  const QString table =
      own ? QStringLiteral("InfoEsquema") : c.dialect().tableInDatabase(b, QStringLiteral("InfoEsquema"));
  if (!c.tableExists(table))
    return QVariant();
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT DataCriacao FROM %1 WHERE IdInfoEsquema = 1").arg(table)) || !q.next())
    return QVariant();
  // Callers can tell two cases apart: an invalid value means the date could not be read, and an
  // empty text means the row is there but holds no date.
  return q.value(0).isNull() ? QVariant(QString()) : q.value(0);
}
