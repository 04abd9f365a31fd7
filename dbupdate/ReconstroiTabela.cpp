// An update step's table of an earlier form made anew as the program
// declares it, its rows carried over (PassosSerie2.h).
#include "MotorActualizacao.h"
#include "PassosSerie2.h"
#include "platform/db/DbConnection.h"

namespace PassosSerie2 {

bool reconstroi(DbConnection &c, const TableDef &t, QString &erro, bool soOsQueCabem, QString *falhada) {
  const auto executa = [&](DbConnection &cn, const QString &sql, QString &e) {
    if (cn.exec(sql))
      return true;
    e = cn.lastError();
    if (falhada)
      *falhada = sql;
    return false;
  };
  QString chave;
  for (const ColumnDef &col : t.columns)
    if (col.type == ColumnType::Identity)
      chave = col.name;
  bool existe = false;
  if (!MotorActualizacao::tabelaExiste(c, t.name, existe)) {
    erro = c.lastError();
    return false;
  }
  if (chave.isEmpty() || !existe)
    return true;
  QStringList antigas;
  if (!MotorActualizacao::colunasDe(c, t.name, antigas)) {
    erro = c.lastError();
    return false;
  }
  for (const QString &a : antigas)
    if (a.compare(chave, Qt::CaseInsensitive) == 0)
      return true;
  const DbDialect &d = c.dialect();
  const QString guarda = t.name + QStringLiteral("_Anterior");
  bool ocupada = false;
  if (!MotorActualizacao::tabelaExiste(c, guarda, ocupada)) {
    erro = c.lastError();
    return false;
  }
  if (ocupada) {
    erro = QStringLiteral("a tabela %1 já existe: não é possível refazer a tabela %2").arg(guarda, t.name);
    return false;
  }
  // The rows aside, the earlier table (and its indexes) gone, the declared one made.
  const QString linha = QStringLiteral("NumLinhaAnterior");
  if (!executa(c,
               soOsQueCabem ? QStringLiteral("CREATE TABLE %1 AS SELECT %2.*, ROW_NUMBER() OVER () AS %3 FROM %2")
                                  .arg(d.quoteIdentifier(guarda), d.quoteIdentifier(t.name), linha)
                            : QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2")
                                  .arg(d.quoteIdentifier(guarda), d.quoteIdentifier(t.name)),
               erro) ||
      !executa(c, QStringLiteral("DROP TABLE %1").arg(d.quoteIdentifier(t.name)), erro))
    return false;
  if (soOsQueCabem) {
    // Rows the declared table cannot hold are left behind: a text longer
    // than its column, or a second row with a unique value an earlier one has.
    for (const QString &a : antigas) {
      const ColumnDef *col = t.column(a);
      if (col && col->type == ColumnType::Text && col->size > 0 &&
          !executa(c,
                   QStringLiteral("DELETE FROM %1 WHERE LENGTH(CAST(%2 AS TEXT)) > %3")
                       .arg(d.quoteIdentifier(guarda), d.quoteIdentifier(a))
                       .arg(col->size),
                   erro))
        return false;
    }
    for (const IndexDef &ix : t.indexes) {
      if (!ix.unique)
        continue;
      QStringList iguais;
      bool todas = true;
      for (const QString &n : ix.columns) {
        todas = todas && antigas.contains(n, Qt::CaseInsensitive);
        iguais << QStringLiteral("o.%1 = %2.%1").arg(d.quoteIdentifier(n), d.quoteIdentifier(guarda));
      }
      if (todas && !executa(c,
                            QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %1 o WHERE %2 AND o.%3 < %1.%3)")
                                .arg(d.quoteIdentifier(guarda), iguais.join(QStringLiteral(" AND ")), linha),
                            erro))
        return false;
    }
  }
  for (const QString &sql : SchemaCatalogue::createStatements(t, d))
    if (!executa(c, sql, erro))
      return false;
  QStringList destino, origem;
  for (const QString &a : antigas) {
    const ColumnDef *col = t.column(a);
    if (!col || col->type == ColumnType::Identity)
      continue;
    destino << d.quoteIdentifier(col->name);
    // A text is carried as it is: one longer than the declared width is
    // refused (the step undone), never cut as a cast would cut it.
    origem << (col->type == ColumnType::Text
                   ? d.quoteIdentifier(a)
                   : QStringLiteral("CAST(%1 AS %2)")
                         .arg(d.quoteIdentifier(a), d.typeName(col->type, col->size, col->scale)));
  }
  if (!destino.isEmpty() && !executa(c,
                                     QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                         .arg(d.quoteIdentifier(t.name), destino.join(QStringLiteral(", ")),
                                              origem.join(QStringLiteral(", ")), d.quoteIdentifier(guarda)),
                                     erro))
    return false;
  return executa(c, QStringLiteral("DROP TABLE %1").arg(d.quoteIdentifier(guarda)), erro);
}

} // namespace PassosSerie2
