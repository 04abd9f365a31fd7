#pragma once
// What the update tests compare of two databases: every table with its
// columns (type, width, default, null) and its indexes, in name order, so two
// databases compare whatever order the columns were added in.
#include "dbupdate/ListaPassos.h"
#include "dbupdate/PassoActualizacao.h"
#include "platform/db/DbConnection.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

// The company-year update step of that index.
inline const PassoActualizacao &passo(int indice) {
  for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (p.indice == indice)
      return p;
  static PassoActualizacao nenhum;
  ADD_FAILURE() << "no step " << indice;
  return nenhum;
}

// The column takes a text or no value, but not the empty text, nor, with
// `semNulo`, no value (`antes`/`valores`: the other columns a row of the
// table needs); the rows tried go again.
inline void semTextoVazio(DbConnection &c, const QString &tabela, const QString &coluna, const QString &antes = {},
                          const QString &valores = {}, bool semNulo = false) {
  const QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)").arg(tabela, antes, coluna, valores);
  const QString limpa = QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL OR %2 IN ('', 'X1')").arg(tabela, coluna);
  for (const char *valor : {"''", "NULL", "'X1'"}) {
    EXPECT_EQ(c.exec(sql.arg(QLatin1String(valor))),
              qstrcmp(valor, "'X1'") == 0 || (!semNulo && qstrcmp(valor, "NULL") == 0))
        << tabela.toStdString() << " " << valor << " " << c.lastError().toStdString();
    EXPECT_TRUE(c.exec(limpa)) << c.lastError().toStdString();
  }
}

// Texts shown as texts in a failure.
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

inline QMap<QString, QStringList> descreve(DbConnection &c) {
  QMap<QString, QStringList> r;
  QSqlQuery q;
  if (c.dialect().isSQLite()) {
    EXPECT_TRUE(c.query(q, QStringLiteral("SELECT LOWER(m.name), LOWER(p.name), UPPER(p.type), p.\"notnull\", "
                                          "COALESCE(p.dflt_value, ''), p.pk FROM sqlite_master m, "
                                          "pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name NOT LIKE "
                                          "'sqlite_%'")));
    while (q.next())
      r[q.value(0).toString()] << QStringLiteral("%1 %2 %3 %4 %5")
                                      .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                           q.value(4).toString(), q.value(5).toString());
    EXPECT_TRUE(c.query(q, QStringLiteral("SELECT LOWER(tbl_name), LOWER(name), COALESCE(sql, '') FROM "
                                          "sqlite_master WHERE type = 'index'")));
    while (q.next())
      r[q.value(0).toString()] << QStringLiteral("index %1 %2").arg(q.value(1).toString(), q.value(2).toString());
  } else {
    EXPECT_TRUE(c.query(q,
                        QStringLiteral("SELECT table_name, column_name, data_type, "
                                       "COALESCE(character_maximum_length, 0), COALESCE(numeric_precision, 0), "
                                       "COALESCE(numeric_scale, 0), is_nullable, COALESCE(column_default, '') FROM "
                                       "information_schema.columns WHERE table_schema = LOWER(?)"),
                        {c.databaseName()}));
    while (q.next()) {
      QString def = q.value(7).toString();
      if (def.startsWith(QLatin1String("nextval(")))
        def = QStringLiteral("nextval"); // the sequence's name follows the table's
      r[q.value(0).toString()] << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                      .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                           q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), def);
    }
    EXPECT_TRUE(
        c.query(q, QStringLiteral("SELECT tablename, indexname, indexdef FROM pg_indexes WHERE schemaname = LOWER(?)"),
                {c.databaseName()}));
    while (q.next())
      r[q.value(0).toString()] << QStringLiteral("index %1 %2")
                                      .arg(q.value(1).toString(),
                                           q.value(2).toString().replace(c.databaseName().toLower() + '.', QString()));
  }
  for (QStringList &l : r)
    l.sort();
  return r;
}

// What differs between two descriptions, one line per table entry found in
// only one of them: empty when they are equal (readable in a failure).
inline std::string diferencas(const QMap<QString, QStringList> &a, const QMap<QString, QStringList> &b) {
  QStringList r;
  QStringList tabelas = a.keys() + b.keys();
  tabelas.removeDuplicates();
  for (const QString &t : tabelas) {
    for (const QString &l : a.value(t))
      if (!b.value(t).contains(l))
        r << QStringLiteral("- %1: %2").arg(t, l);
    for (const QString &l : b.value(t))
      if (!a.value(t).contains(l))
        r << QStringLiteral("+ %1: %2").arg(t, l);
  }
  return r.join(QLatin1Char('\n')).toStdString();
}

// The differences without the table entries that begin with one of
// `prefixos` ("tabela: coluna "), where a year is meant to differ.
inline std::string semEntradas(const std::string &d, std::initializer_list<const char *> prefixos) {
  QStringList l = QString::fromStdString(d).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  l.removeIf([&prefixos](const QString &x) {
    for (const char *p : prefixos)
      if (x.mid(2).startsWith(QLatin1String(p)))
        return true;
    return false;
  });
  return l.join(QLatin1Char('\n')).toStdString();
}
