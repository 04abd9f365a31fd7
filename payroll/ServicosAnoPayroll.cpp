#include "ServicosAnoPayroll.h"

#include "ValoresLegais.h"
#include "clsFeriados.h"
#include "shell/ServicosAno.h"
#include "tables/cls2004Tabelas.h"

void registaServicosAno() {
  ServicosAno::definirCopiaTabela([](DbConnection &o, DbConnection &d, const QString &t, QString &erro) {
    cls2004Tabelas copia;
    copia.setAdoOri(&o);
    copia.setAdoDest(&d);
    if (copia.OperacaoTabela(t, t, cls2004Tabelas::InserirLinhas))
      return true;
    erro = copia.MsgErro();
    return false;
  });
  ServicosAno::definirValoresLegais([](int ano) -> std::optional<ServicosAno::ValoresAno> {
    const auto v = ValoresLegais::doAno(ano);
    if (!v)
      return std::nullopt;
    return ServicosAno::ValoresAno{v->salarioMinimo, v->sobretaxaIRS};
  });
  ServicosAno::definirGravaFeriados([](DbConnection &c, QString &erro) {
    clsFeriados f;
    f.setAdoCn(&c);
    const bool ok = f.GravaFeriados();
    erro = f.Mensagem();
    return ok;
  });
}
