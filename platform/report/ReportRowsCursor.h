#pragma once
// A cursor over rows already in memory.
#include "ReportCursor.h"

#include <QList>
#include <QVariantMap>

class ReportRowsCursor : public ReportCursor {
public:
  explicit ReportRowsCursor(QList<QVariantMap> rows);
  bool next() override;
  QVariant value(const QString &column) const override;

private:
  QList<QVariantMap> rows_;
  qsizetype pos_ = -1;
};
