#pragma once
// A band of a report: its height, its controls and how it meets page breaks.
#include "ReportControl.h"

#include <QColor>
#include <QList>

class ReportSection {
public:
  enum class NewPage { None, Before, After, BeforeAndAfter };

  QString name;
  int height = 0; // twips
  bool visible = true;
  // The band's fill, painted behind its controls across the band; invalid:
  // none, the page showing through.
  QColor backColor;
  NewPage newPage = NewPage::None;
  // The detail band only: its rows in columns side by side, each
  // `columnSpacing` twips from the next; down each column first, or across
  // each line of columns first.
  enum class ColumnDirection { DownAcross, AcrossDown };
  int columnCount = 1;
  int columnSpacing = 0;
  ColumnDirection columnDirection = ColumnDirection::DownAcross;
  // Whether the band grows past its height to hold what its controls print;
  // when not, it takes exactly its height.
  bool canGrow = true;
  // Whether the band stays whole on one page. When not, a band taller than
  // what is left of the page is cut there: the controls that fit stay, the
  // rest go on to the next page.
  bool keepTogether = true;
  // Group headers: the band after it prints over it, from its top.
  bool underlayNext = false;
  // Group headers and footers: the band prints in the detail's columns, as
  // wide as one, instead of across the page below them.
  bool columnLayout = false;
  // Bands printed in columns: a new column starts before or after the band.
  NewPage newColumn = NewPage::None;
  QList<ReportControl> controls;

  ReportControl *control(const QString &controlName);
  const ReportControl *control(const QString &controlName) const;
  ReportControl &add(const ReportControl &c) {
    controls.append(c);
    return controls.last();
  }
};
