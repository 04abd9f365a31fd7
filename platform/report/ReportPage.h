#pragma once
#include "ReportPrimitive.h"

#include <QList>

class ReportPage {
public:
  int number = 0; // from 1
  QList<ReportPrimitive> primitives;

  // Texts of the page in drawing order (handy to check a layout).
  QStringList texts() const;
  // The text primitives of one control, in drawing order.
  QList<const ReportPrimitive *> ofControl(const QString &control) const;
};
