// What the program does before its start routine runs: the catalogues of
// the databases it creates, the services and windows every module hands to
// the shell, and the steps that follow each log-in. main() calls it once; the
// end-to-end tests call it so that they run the program as it is wired.
#include "Aplicacao.h"

#include "app/MenuTabela.h"
#include "app/Qvt2004Principal.h"
#include "core/FormKitSchema.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "listings/ListingsSchema.h"
#include "mail/MailSchema.h"
#include "payroll/ClsDefault.h"
#include "payroll/PayrollSchema.h"
#include "payroll/frmTabIRS.h"
#include "payroll/frmTabIRS2023.h"
#include "payroll/frmTabRendimento.h"
#include "payslips/frmDelRecibos.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmOpIntervencao.h"
#include "shell/ContextoImpressaoSessao.h"
#include "shell/MainSchema.h"
#include "tables/TablesSchema.h"

namespace Aplicacao {

void registaModulos() {
  // The catalogues from which new databases are made.
  registerMainSchema();
  TablesSchema::registerSchema();
  EmployeesSchema::registerSchema();
  PayrollSchema::registerSchema();
  registerFormKitSchema();
  ListingsSchema::registerSchema();
  CustomSchema::registerSchema();
  MailSchema::registerSchema();

  // Windows that menu commands open by class name, and what each demands of
  // the user whatever road opens it.
  Qvt2004Principal::RegistaJanelasArranque();
  frmTabRendimento::Regista();
  frmTabIRS2023::Regista();
  frmTabIRS::Regista();
  frmGeraRecibos::Regista();
  frmDelRecibos::Regista();
  frmOpIntervencao::Regista();
  MenuTabela::declaraExigencias();

  // After every log-in: the work-week defaults of the payroll.
  Qvt2004Principal::RegistaAposLogin([] {
    ClsDefault::instancia().aplicaArranque();
    PreencheContextoImpressao();
  });
}

} // namespace Aplicacao
