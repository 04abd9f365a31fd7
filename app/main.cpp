// Quorvent: builds the application, registers what the modules do at start
// and hands over to the start routine, which runs until the user leaves.
#include "employees/EmployeesSchema.h"
#include "payroll/ClsDefault.h"
#include "payroll/PayrollSchema.h"
#include "shell/ClsAppContexto.h"
#include "shell/MainSchema.h"
#include "shell/Qvt2004Principal.h"
#include "tables/TablesSchema.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Quorvent"));
  QCoreApplication::setApplicationName(QStringLiteral("Quorvent"));
  QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                              .arg(ClsAppContexto::VersaoMaior)
                                              .arg(ClsAppContexto::VersaoMenor)
                                              .arg(ClsAppContexto::VersaoRevisao));
  // The start routine decides when the program ends, not the last window.
  QApplication::setQuitOnLastWindowClosed(false);

  // The catalogues from which new databases are made.
  registerMainSchema();
  TablesSchema::registerSchema();
  EmployeesSchema::registerSchema();
  PayrollSchema::registerSchema();

  // Windows that menu commands open by class name.
  Qvt2004Principal::RegistaJanelasArranque();

  // After every log-in: the work-week defaults of the payroll.
  Qvt2004Principal::RegistaAposLogin([] { ClsDefault::instancia().aplicaArranque(); });

  return Qvt2004Principal::Arranque();
}
