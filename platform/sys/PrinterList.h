#pragma once
// The installed printers by device name and the default printer. A fixed list
// can stand in for the system's (tests, a workstation without a print server).
#include <QString>
#include <QStringList>
#include <optional>

class PrinterList {
public:
  static QStringList names();              // in the system's order
  static QString defaultName();            // empty when there is none
  static bool exists(const QString &name); // exact comparison of device names

  // Replaces the system's list until reset(); for tests.
  static void setFixed(const QStringList &names, const QString &defaultName);
  static void reset();
};
