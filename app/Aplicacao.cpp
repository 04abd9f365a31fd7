// What the program does before its start routine runs: the catalogues of
// the databases it creates, the services and windows every module hands to
// the shell, and the steps that follow each log-in. main() calls it once; the
// end-to-end tests call it so that they run the program as it is wired.
#include "Aplicacao.h"

#include "app/MenuTabela.h"

#include "app/Qvt2004Principal.h"
#include "core/FormKitSchema.h"
#include "core/RotinasMensagem.h"
#include "core/cls2004ViewGrelha.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "listings/ContextoImpressao.h"
#include "listings/FerramentasRegisto.h"
#include "listings/ListingsSchema.h"
#include "mail/MailSchema.h"
#include "payroll/ClsDefault.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/ServicosAnoPayroll.h"
#include "payroll/frmTabIRS.h"
#include "payroll/frmTabIRS2023.h"
#include "payroll/frmTabRendimento.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/MainSchema.h"
#include "shell/cls2004ControloAnos.h"
#include "shell/cls2004UserGab.h"
#include "tables/TablesSchema.h"

namespace {

// What printing takes from the log-in: company, year, user and margins.
void preencheContextoImpressao() {
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  const cls2004UserGab &user = cls2004UserGab::atual();
  ContextoImpressao &imp = ContextoImpressao::atual();
  imp.AppEmpresa = ctx.AppEmpresa();
  imp.Ano = Cls2004Ano::atual().Ano();
  imp.NomeMoeda = Cls2004Ano::atual().NomeMoeda();
  imp.Codigo = user.Codigo().toUpper();
  imp.LeftMargin = user.LeftMargin();
  imp.RightMargin = user.RightMargin();
  imp.TopMargin = user.TopMargin();
  imp.BottomMargin = user.BottomMargin();
  cls2004ViewGrelha::ContextoImpressao &vista = cls2004ViewGrelha::Impressao();
  vista.Empresa = ctx.AppEmpresa();
  vista.AppNome = ctx.AppNome();
  vista.LeftMargin = int(user.LeftMargin());
  vista.RightMargin = int(user.RightMargin());
  vista.TopMargin = int(user.TopMargin());
  vista.BottomMargin = int(user.BottomMargin());
}

} // namespace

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

  // What opening a new year takes from the payroll and the tables.
  registaServicosAno();

  // Windows that menu commands open by class name, and what each demands of
  // the user whatever road opens it.
  Qvt2004Principal::RegistaJanelasArranque();
  frmTabRendimento::Regista();
  frmTabIRS2023::Regista();
  frmTabIRS::Regista();
  MenuTabela::declaraExigencias();

  // The grid tools and the list printing of the record windows.
  instalaFerramentasRegisto();

  // After every log-in: the work-week defaults of the payroll.
  Qvt2004Principal::RegistaAposLogin([] {
    ClsDefault::instancia().aplicaArranque();
    preencheContextoImpressao();
  });

  // Validating a year loads the payroll configuration of its database; the
  // configuration mode (no year) reads nothing.
  cls2004ControloAnos::DefineCarregaConfiguracao([](bool ler) {
    ConfigBase &cfg = ConfigBase::instancia();
    const Cls2004Ano &ano = Cls2004Ano::atual();
    cfg.setAno(ano.Ano().toInt());
    cfg.setCasasDecimais(ano.CasasDecimais());
    cfg.setQtDecimais(ano.ValoresDecimais());
    cfg.setAdoConnection(QString());
    if (!cfg.LoadConfig(ler))
      CV2004RotinasBase::Mensagem(cfg.MsgErro(), CV2004RotinasBase::TituloMensagem(), 2);
    else if (ler && !cfg.ValoresLegaisDefinidos())
      CV2004RotinasBase::Mensagem(cfg.AvisoValoresLegais(), CV2004RotinasBase::TituloMensagem(), 2);
    preencheContextoImpressao();
  });
}

} // namespace Aplicacao
