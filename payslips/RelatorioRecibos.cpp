/*
 * Supplies the rows a slip report is laid out from, by one of two paths. Materializa runs the
 * query and keeps its rows, which openCursor then serves; without kept rows, openCursor runs the
 * query itself and streams the result. Both paths set the row count shared with the report.
 */
#include "RelatorioRecibos.h"

#include "platform/db/DbConnection.h"
#include "platform/report/ReportQueryCursor.h"
#include "platform/report/ReportRowsCursor.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A query cursor that owns its query and counts the rows it gives.
class CursorRecibos : public ReportCursor {
public:
  // The count restarts at zero and rises with each row given; the shared pointer keeps it readable
  // after the cursor is gone.
  CursorRecibos(std::shared_ptr<int> linhas) : linhas_(std::move(linhas)), cursor_(query_) { *linhas_ = 0; }
  QSqlQuery &query() { return query_; }
  bool next() override {
    if (!cursor_.next())
      return false;
    ++*linhas_;
    return true;
  }
  QVariant value(const QString &column) const override { return cursor_.value(column); }

private:
  std::shared_ptr<int> linhas_;
  // Declared before cursor_, which is built on it.
  QSqlQuery query_;
  ReportQueryCursor<QSqlQuery> cursor_;
};

} // namespace

RelatorioRecibos::RelatorioRecibos(DbConnection &cn, QString sql, QVariantList valores)
    : cn_(&cn), sql_(std::move(sql)), valores_(std::move(valores)) {}

bool RelatorioRecibos::Materializa() {
  QSqlQuery q;
  erro_->clear();
  if (!cn_->query(q, sql_, valores_)) {
    *erro_ = cn_->lastError();
    return false;
  }
  QList<QVariantMap> linhas;
  const QSqlRecord r = q.record();
  while (q.next()) {
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
      m.insert(r.fieldName(i), q.value(i));
    linhas << m;
  }
  *linhas_ = int(linhas.size());
  // Replaced only once the query has run, so a failed query leaves earlier rows in place. An empty
  // list counts as kept too: later runs give 0 rows without a query.
  linhasLidas_ = std::move(linhas);
  return true;
}

std::unique_ptr<ReportCursor> RelatorioRecibos::openCursor() {
  if (linhasLidas_) {
    *linhas_ = int(linhasLidas_->size());
    return std::make_unique<ReportRowsCursor>(*linhasLidas_);
  }
  auto c = std::make_unique<CursorRecibos>(linhas_);
  erro_->clear();
  if (!cn_->query(c->query(), sql_, valores_)) {
    *erro_ = cn_->lastError();
    return nullptr;
  }
  return c;
}
