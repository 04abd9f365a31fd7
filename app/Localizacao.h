#pragma once
// The program writes amounts as "1.234,56" and dates in the Portuguese order
// whatever the machine's own locale: a payroll of Portuguese companies must
// not print "0.00" because the workstation was set up in English. The locale
// is a setting (application "Quorvent", section "Geral", key "Localizacao",
// such as "pt_PT") so an office abroad may choose another.
#include <QString>

namespace Localizacao {

// The locale name the program uses: the setting, or "pt_PT".
QString Nome();
// Makes it the default of every number and date the program formats, and
// installs Qt's translations for it. main() calls it before any window is made.
void Aplica();
// Names it to Qt as the system's locale for times, messages and money (the
// file dialog's dates, Qt's own month names): main() calls it before the
// application is built, when Qt reads the environment once.
void PreparaAmbiente();

} // namespace Localizacao
