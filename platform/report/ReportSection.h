#pragma once
// A band of a report: its height, its controls and how it meets page breaks.
#include "ReportControl.h"

#include <QList>

class ReportSection {
public:
  enum class NewPage { None, Before, After, BeforeAndAfter };

  QString name;
  int height = 0; // twips
  bool visible = true;
  NewPage newPage = NewPage::None;
  QList<ReportControl> controls;

  ReportControl *control(const QString &controlName);
  const ReportControl *control(const QString &controlName) const;
  ReportControl &add(const ReportControl &c) {
    controls.append(c);
    return controls.last();
  }
};
