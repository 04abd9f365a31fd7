#include "ContextoImpressaoSessao.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "cls2004UserGab.h"
#include "core/cls2004ViewGrelha.h"
#include "listings/ContextoImpressao.h"

void PreencheContextoImpressao() {
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  const cls2004UserGab &user = cls2004UserGab::atual();
  ContextoImpressao &imp = ContextoImpressao::atual();
  imp.AppEmpresa = ctx.AppEmpresa();
  imp.Ano = Cls2004Ano::atual().Ano();
  imp.NomeMoeda = Cls2004Ano::atual().NomeMoeda();
  imp.FormatoMoeda = Cls2004Ano::atual().FormatoMoedaMostrado();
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
  vista.PaginaImpressora = [](QSize &pagina, QSize &imprimivel) {
    return ContextoImpressao::atual().InfoPagina(pagina, imprimivel);
  };
}

void GuardaMargensDoUtilizador(const ContextoImpressao &c) {
  cls2004UserGab &user = cls2004UserGab::atual();
  user.setLeftMargin(float(c.LeftMargin));
  user.setRightMargin(float(c.RightMargin));
  user.setTopMargin(float(c.TopMargin));
  user.setBottomMargin(float(c.BottomMargin));
  cls2004ViewGrelha::ContextoImpressao &vista = cls2004ViewGrelha::Impressao();
  vista.LeftMargin = int(c.LeftMargin);
  vista.RightMargin = int(c.RightMargin);
  vista.TopMargin = int(c.TopMargin);
  vista.BottomMargin = int(c.BottomMargin);
}
