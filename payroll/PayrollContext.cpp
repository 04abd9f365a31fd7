/*
 * Copies the session's company, configuration, defaults and user into a new context; DataTrabalho
 * stays unset, so DiaTrabalho() answers with today.
 */
#include "PayrollContext.h"

#include "core/Sessao.h"
#include "shell/ClsAppContexto.h"

PayrollContext PayrollContext::daSessao(DbConnection &cn) {
  PayrollContext c;
  c.AdoCn = &cn;
  const ClsAppContexto &app = ClsAppContexto::atual();
  c.EmpresaID = app.EmpresaID();
  c.EmpresaCOD = app.EmpresaCOD();
  c.Configuracao = ConfigBase::instancia();
  c.Omissao = ClsDefault::instancia();
  c.CodUtilizador = Sessao::atual().CodUtilizador;
  return c;
}
