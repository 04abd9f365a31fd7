/*
 * Sorts out, runs and writes back the SQL typed in the console, with failures reported through a
 * bool and an optional error text. For grid edits the functions form a chain: TabelaDaConsulta
 * names the one table behind a query, ChavePrimaria gives its key columns, and GravaAlteracoes
 * takes both with the changed cells. The key values of each change must follow the order
 * ChavePrimaria returned. Consulta reads on a connection of its own, while Executa and
 * GravaAlteracoes open a transaction on the connection they are handed.
 */
#include "ConsolaSql.h"

#include "ExecucaoListagem.h"

#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

namespace ConsolaSql {

bool ConsultaValida(const QString &sql) {
  const QString t = sql.toUpper();
  for (const char *palavra : {"UPDATE ", "DELETE ", "TABLE ", "INTO ", "INSERT "})
    if (t.contains(QLatin1String(palavra)))
      return false;
  return true;
}

bool Tabelas(DbConnection &c, QStringList &tabelas, QString *erro) {
  tabelas.clear();
  // On the file database the list is left empty.
  if (!c.dialect().isPostgres())
    return true;
  QSqlQuery q;
  // The database name serves as the schema name, in lower case; NULLIF turns an empty one into
  // null, so that COALESCE falls back to the current schema.
  const bool ok = c.query(q,
                          QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_type = "
                                         "'BASE TABLE' AND table_schema = COALESCE(NULLIF(LOWER(?), ''), "
                                         "current_schema())"),
                          {c.databaseName()});
  if (!ok) {
    if (erro)
      *erro = c.lastError();
    return false;
  }
  while (q.next()) {
    const QString nome = q.value(0).toString().trimmed();
    if (!nome.startsWith(QLatin1String("DT"), Qt::CaseInsensitive))
      tabelas << nome;
  }
  // Sorted here without regard to case, so the order does not hang on the server's collation.
  std::sort(tabelas.begin(), tabelas.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return true;
}

QStringList ChavePrimaria(DbConnection &c, const QString &tabela) {
  QStringList chave;
  QSqlQuery q;
  if (c.dialect().isPostgres()) {
    // PostgreSQL lets two tables of a schema use the same constraint name, so the join matches the
    // table name too. A failed query gives the same empty list as a table without a key.
    if (!c.query(q,
                 QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints t JOIN "
                                "information_schema.key_column_usage k ON k.constraint_name = t.constraint_name AND "
                                "k.table_schema = t.table_schema AND k.table_name = t.table_name WHERE "
                                "t.constraint_type = 'PRIMARY KEY' AND t.table_schema = COALESCE(NULLIF(LOWER(?), ''), "
                                "current_schema()) AND t.table_name = LOWER(?) ORDER BY k.ordinal_position"),
                 {c.databaseName(), tabela}))
      return {};
    while (q.next())
      chave << q.value(0).toString();
    return chave;
  }
  // The pragma takes no bound value: the name must be a plain identifier.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!nome.match(tabela).hasMatch() || !c.query(q, QStringLiteral("PRAGMA table_info(%1)").arg(tabela)))
    return {};
  // Column 5 of table_info is the 1-based place in the key, 0 outside it, and rows come in table
  // order. With columns a, b and key (b, a) the pairs (2, a), (1, b) sort to b, a.
  QList<std::pair<int, QString>> partes;
  while (q.next())
    if (const int pk = q.value(5).toInt(); pk > 0)
      partes.append({pk, q.value(1).toString()});
  std::sort(partes.begin(), partes.end());
  for (const auto &p : partes)
    chave << p.second;
  return chave;
}

QString TabelaDaConsulta(const QString &sql) {
  // Captures the column list, the table and the optional tail. After the table only WHERE, ORDER
  // BY or the end may follow, so "FROM a, b", an alias or a GROUP BY gives no match.
  static const QRegularExpression simples(
      QStringLiteral("^\\s*SELECT\\s+(.+?)\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)(?:\\s+((?:WHERE|ORDER\\s+BY)\\s.*?))?"
                     "\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  // Searched for in the list and the tail, where the first pattern accepts any text: "SELECT a
  // FROM t WHERE b IN (SELECT c FROM u)" matches it with table t, but the SELECT in the tail
  // refuses it.
  static const QRegularExpression outra(QStringLiteral("\\b(?:SELECT|FROM|JOIN|GROUP|UNION|HAVING)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = simples.match(sql);
  if (!m.hasMatch() || outra.match(m.captured(1)).hasMatch() || outra.match(m.captured(3)).hasMatch())
    return {};
  return m.captured(2);
}

namespace {
void falha(DbConnection &c, QString *erro) {
  if (erro)
    *erro = c.lastError();
}
} // namespace

bool Consulta(DbConnection &c, const QString &sql, const DbTimeouts &tempos, Resultado &r, QString *erro) {
  // On the listings' road: a connection of its own, its guard, its
  // transaction rolled back before the rows are shown.
  r = {};
  ExecucaoListagem::Linhas lidas;
  QString falhou;
  if (!ExecucaoListagem::CorreTexto(c.info().toString(), tempos, QStringLiteral("consulta"), sql, {}, lidas, falhou)) {
    if (erro)
      *erro = falhou;
    return false;
  }
  r.campos = std::move(lidas.colunas);
  r.linhas = std::move(lidas.valores);
  return true;
}

bool Executa(DbConnection &c, const QString &sql, const std::function<bool(int)> &confirma, int *afectados,
             QString *erro) {
  DbTransaction t(c);
  QSqlQuery q;
  if (!t.isOpen() || !c.query(q, sql)) {
    falha(c, erro);
    return false;
  }
  // Read before finish(), which makes the query inactive and the count unavailable. The statement
  // is then released before the commit or rollback.
  const int n = q.numRowsAffected();
  q.finish();
  if (afectados)
    *afectados = n;
  // A missing confirma counts as a refusal. A refusal still returns true, since the statement
  // itself ran.
  if (!confirma || !confirma(n)) {
    t.rollback();
    return true;
  }
  if (!t.commit()) {
    falha(c, erro);
    return false;
  }
  return true;
}

bool GravaAlteracoes(DbConnection &c, const QString &tabela, const QStringList &chave, const QList<Alteracao> &lista,
                     QString *erro) {
  if (chave.isEmpty()) {
    if (erro)
      *erro = QStringLiteral("A tabela %1 não tem chave: as alterações não podem ser gravadas.").arg(tabela);
    return false;
  }
  const DbDialect &d = c.dialect();
  // A key of A and B gives two quoted "= ?" terms joined by AND; the same text serves every
  // change.
  QStringList condicoes;
  for (const QString &k : chave)
    condicoes << d.quoteIdentifier(k) + QStringLiteral(" = ?");
  const QString onde = condicoes.join(QStringLiteral(" AND "));
  const QStringList colunas = c.columns(tabela);
  DbTransaction t(c);
  if (!t.isOpen()) {
    falha(c, erro);
    return false;
  }
  for (const Alteracao &a : lista) {
    QSqlQuery q;
    // The new value goes first because the SET placeholder comes before those of the WHERE.
    QVariantList valores{a.valor};
    valores += a.chave;
    const bool existe = std::any_of(colunas.begin(), colunas.end(),
                                    [&](const QString &n) { return n.compare(a.campo, Qt::CaseInsensitive) == 0; });
    if (!existe) {
      if (erro)
        *erro = QStringLiteral("A coluna %1 não pertence à tabela %2.").arg(a.campo, tabela);
      return false;
    }
    // The size is tested first, so an UPDATE never runs with more or fewer key values than
    // placeholders.
    if (a.chave.size() != chave.size() ||
        !c.query(q,
                 QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                     .arg(d.quoteIdentifier(tabela), d.quoteIdentifier(a.campo), onde),
                 valores)) {
      falha(c, erro);
      return false;
    }
    // Rows are found by the key values given in the change. If one change alters a key cell, a
    // later one for that row still carrying the old key reaches 0 rows, and the whole list is
    // given up.
    if (q.numRowsAffected() != 1) {
      if (erro)
        *erro = QStringLiteral("O registo a alterar em %1 já não existe ou não é único.").arg(tabela);
      return false;
    }
  }
  if (!t.commit()) {
    falha(c, erro);
    return false;
  }
  return true;
}

} // namespace ConsolaSql
