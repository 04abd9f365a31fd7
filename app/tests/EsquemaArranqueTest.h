#pragma once
// The schema catalogues as text (every kind's version, tables, columns and
// indexes), to tell whether anything registered since.
#include "platform/db/SchemaCatalogue.h"

#include <QStringList>

namespace esquema {

inline QStringList catalogos() {
  QStringList s;
  for (DatabaseKind k : {DatabaseKind::Main, DatabaseKind::CompanyYear, DatabaseKind::Documents}) {
    const SchemaCatalogue &c = SchemaCatalogue::of(k);
    s << QStringLiteral("versão %1").arg(c.version());
    for (const QString &nome : c.tableNames()) {
      const TableDef *t = c.table(nome);
      QStringList colunas;
      for (const ColumnDef &col : t->columns)
        colunas << col.name;
      QStringList indices;
      for (const IndexDef &i : t->indexes)
        indices << i.name;
      s << nome + QLatin1Char(':') + colunas.join(QLatin1Char(',')) + QLatin1Char(':') +
               indices.join(QLatin1Char(',')) + QLatin1Char(':') + QString::number(t->seeds.size());
    }
  }
  return s;
}

} // namespace esquema
