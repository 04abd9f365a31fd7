#pragma once
// Qt's own windows (the file and print dialogs, the standard keys of a
// message box, a line edit's menu) speak the program's language: the
// translations Qt ships for it are installed in the application. A country
// of the same language fills what the country's own file lacks (Qt ships
// "qt_pt_PT" for European Portuguese and the whole "qtbase" only as pt_BR).
// For European Portuguese the program carries its own catalogue of what Qt
// ships only in Brazilian Portuguese ("ficheiro", not "arquivo"), asked first.
#include <QLocale>
#include <QString>

namespace TraducoesQt {

// Installs the translators for the locale once (a second call with another
// locale replaces them). The number of catalogues that could be read.
int Instala(const QLocale &local);

// What Qt takes for the system's locale (the dates of the file dialog's
// list, the month names of the date pickers of Qt's own dialogs) comes from
// the environment, read once: called before the application is built, it
// names the program's locale (`nome`, "pt_PT") for times, messages and money,
// whatever the machine's, and keeps its other categories (numbers, the
// character set) as they were.
void PreparaAmbiente(const QString &nome);

} // namespace TraducoesQt
