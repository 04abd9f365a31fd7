#pragma once
// Qt's own windows (the file and print dialogs, the standard keys of a
// message box, a line edit's menu) speak the program's language: the
// translations Qt ships for it are installed in the application. A country
// of the same language fills what the country's own file lacks (Qt ships
// "qt_pt_PT" for European Portuguese and the whole "qtbase" only as pt_BR).
#include <QLocale>

namespace TraducoesQt {

// Installs the translators for the locale once (a second call with another
// locale replaces them). The number of catalogues that could be read.
int Instala(const QLocale &local);

} // namespace TraducoesQt
