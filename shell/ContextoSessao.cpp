#include "ContextoSessao.h"

#include "ClsAppContexto.h"
#include "cls2004UserGab.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "forms/ServicosFicha.h"
#include "frm2004SelBD.h"
#include "payroll/ClsDefault.h"
#include "payroll/ConfigBase.h"

namespace ContextoSessao {

ContextoRegisto Registo() {
  const cls2004UserGab &u = cls2004UserGab::atual();
  ContextoRegisto c;
  c.utilizador = u.Codigo();
  c.idUtilizador = u.UserID();
  c.factos = RegistoJanelas::factos();
  c.activo = u.Activo();
  c.todasEmpresas = u.TodasEmp();
  c.gereDocumentos = u.GerirDoc();
  c.relogio = Sessao::atual().relogio;
  // The program runs on the system's clock and stamps the server's date; a
  // session given another clock (a test's) stamps that clock's day.
  c.dataDoServidor = c.relogio == &Relogio::sistema();
  c.dataTrabalho = Sessao::atual().DataTrabalho;
  c.empresa = ClsAppContexto::atual().EmpresaID();
  return c;
}

PayrollContext Payroll(DbConnection &cn) {
  PayrollContext c;
  c.AdoCn = &cn;
  const ClsAppContexto &app = ClsAppContexto::atual();
  c.EmpresaID = app.EmpresaID();
  c.EmpresaCOD = app.EmpresaCOD();
  c.Configuracao = ConfigBase::daSessao();
  c.Omissao = ClsDefault::daSessao();
  c.CodUtilizador = Sessao::atual().CodUtilizador;
  c.relogio = Sessao::atual().relogio;
  c.DataTrabalho = Sessao::atual().DataTrabalho;
  return c;
}

Direitos::Factos FactosUtilizador() {
  const cls2004UserGab &u = cls2004UserGab::atual();
  const ClsAppContexto &c = ClsAppContexto::atual();
  Direitos::Factos f;
  f.supervisor = u.Supervisor();
  f.cfgEmp = u.CfgEmp();
  f.cfgAno = u.CfgAno();
  f.direitos = [](int n) { return cls2004UserGab::atual().Autoriza(n); };
  f.ligado = c.AppLigacao();
  f.operacional = c.Operacional();
  return f;
}

void InstalaServicosFicha() {
  ServicosFicha::Servicos s;
  s.contexto = &Registo;
  s.factos = &FactosUtilizador;
  s.utilizador = [] { return cls2004UserGab::atual().Codigo(); };
  s.escolheBaseDados = [](DbConnection &cn, QLineEdit *caixa, QWidget *dono) {
    return frm2004SelBD::EscolheParaCaixa(cn, caixa, dono);
  };
  ServicosFicha::instala(std::move(s));
}

} // namespace ContextoSessao
