#include "PrinterList.h"

#include <QPrinterInfo>

namespace {
struct Fixed {
  QStringList names;
  QString defaultName;
};
std::optional<Fixed> g_fixed;
} // namespace

QStringList PrinterList::names() {
  if (g_fixed)
    return g_fixed->names;
  return QPrinterInfo::availablePrinterNames();
}

QString PrinterList::defaultName() {
  if (g_fixed)
    return g_fixed->defaultName;
  return QPrinterInfo::defaultPrinterName();
}

bool PrinterList::exists(const QString &name) {
  return names().contains(name, Qt::CaseSensitive);
}

void PrinterList::setFixed(const QStringList &names, const QString &defaultName) {
  g_fixed = Fixed{names, defaultName};
}

void PrinterList::reset() {
  g_fixed.reset();
}
