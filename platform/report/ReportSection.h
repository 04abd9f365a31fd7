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
  // The detail band only: its rows in columns side by side, each
  // `columnSpacing` twips from the next; down each column first, or across
  // each line of columns first.
  enum class ColumnDirection { DownAcross, AcrossDown };
  int columnCount = 1;
  int columnSpacing = 0;
  ColumnDirection columnDirection = ColumnDirection::DownAcross;
  QList<ReportControl> controls;

  ReportControl *control(const QString &controlName);
  const ReportControl *control(const QString &controlName) const;
  ReportControl &add(const ReportControl &c) {
    controls.append(c);
    return controls.last();
  }
};
