#include "ReportPage.h"

QStringList ReportPage::texts() const {
  QStringList out;
  for (const auto &p : primitives)
    if (p.kind == ReportPrimitive::Kind::Text)
      out << p.text;
  return out;
}

QList<const ReportPrimitive *> ReportPage::ofControl(const QString &control) const {
  QList<const ReportPrimitive *> out;
  for (const auto &p : primitives)
    if (p.kind == ReportPrimitive::Kind::Text && p.control.compare(control, Qt::CaseInsensitive) == 0)
      out << &p;
  return out;
}
