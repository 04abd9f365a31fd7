#pragma once
// A cursor over a database query. It takes any query object with `next()`,
// `value(int)` and `record().indexOf(name)` (QSqlQuery has them), so this
// library does not depend on the SQL module; the query is used forward only.
#include "ReportCursor.h"

#include <QHash>

template <class Query> class ReportQueryCursor : public ReportCursor {
public:
  explicit ReportQueryCursor(Query &query) : query_(query) {}
  bool next() override { return query_.next(); }
  QVariant value(const QString &column) const override {
    // Kept by the name as asked (the engine asks with the same names row
    // after row); the record finds it without regard to case.
    auto it = index_.constFind(column);
    if (it == index_.constEnd())
      it = index_.insert(column, query_.record().indexOf(column));
    return it.value() < 0 ? QVariant() : query_.value(it.value());
  }

private:
  Query &query_;
  mutable QHash<QString, int> index_;
};
