#include "ReportDefinition.h"

ReportDefinition::ReportDefinition() {
  reportHeader.name = QStringLiteral("ReportHeader");
  pageHeader.name = QStringLiteral("PageHeader");
  detail.name = QStringLiteral("Detail");
  pageFooter.name = QStringLiteral("PageFooter");
  reportFooter.name = QStringLiteral("ReportFooter");
}

QList<ReportSection *> ReportDefinition::allSections() {
  QList<ReportSection *> all{&reportHeader, &pageHeader};
  for (auto &g : groups)
    all.append(&g.header);
  all.append(&detail);
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    all.append(&it->footer);
  all.append(&pageFooter);
  all.append(&reportFooter);
  return all;
}

ReportSection *ReportDefinition::section(const QString &name) {
  for (auto *s : allSections())
    if (s->name.compare(name, Qt::CaseInsensitive) == 0)
      return s;
  return nullptr;
}

ReportControl *ReportDefinition::control(const QString &name) {
  for (auto *s : allSections())
    if (auto *c = s->control(name))
      return c;
  return nullptr;
}
