/*
 * Plugs payroll code into the shell's year services as callbacks, so the shell can use it without
 * depending on these modules. The callbacks capture nothing: connections, year and error text
 * arrive as arguments, and the slip values live in the shared ConfigBase instance.
 */
#include "ServicosAnoPayroll.h"

#include "ConfigBase.h"
#include "TabelasIRS.h"
#include "ValoresLegais.h"
#include "clsFeriados.h"
#include "shell/ServicosAno.h"
#include "tables/cls2004Tabelas.h"

void registaServicosAno() {
  // The table keeps its name on both sides; o is read as the source and d receives the rows.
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
    // A year without legal values gives an empty result, not zeros that could pass for real
    // amounts.
    if (!v)
      return std::nullopt;
    return ServicosAno::ValoresAno{v->salarioMinimo, v->sobretaxaIRS};
  });
  ServicosAno::definirValoresRecibo(
      [] {
        const ConfigBase &c = ConfigBase::instancia();
        return ServicosAno::ValoresRecibo{c.UltimoRecibo(),  c.ModeloRecibo(), c.LimiteMaxSSocial(),
                                          c.SalarioMinimo(), c.SobreTaxaIRS(), c.IAS()};
      },
      [](const ServicosAno::ValoresRecibo &v, QString &erro) {
        ConfigBase &c = ConfigBase::instancia();
        // Snapshot taken before the setters run, since they change the shared instance at once and
        // a failed save must be undone.
        const ServicosAno::ValoresRecibo antes{c.UltimoRecibo(),  c.ModeloRecibo(), c.LimiteMaxSSocial(),
                                               c.SalarioMinimo(), c.SobreTaxaIRS(), c.IAS()};
        const auto poe = [&c](const ServicosAno::ValoresRecibo &x) {
          c.setUltimoRecibo(x.UltimoRecibo);
          c.setModeloRecibo(x.ModeloRecibo);
          c.setLimiteMaxSSocial(x.LimiteMaxSSocial);
          c.setSalarioMinimo(x.SalarioMinimo);
          c.setSobreTaxaIRS(x.SobreTaxaIRS);
        };
        poe(v);
        if (c.SaveConfig(true))
          return true;
        erro = c.MsgErro();
        poe(antes); // what was not stored is not kept in use either
        return false;
      });
  ServicosAno::definirGravaFeriados([](DbConnection &c, QString &erro) {
    clsFeriados f;
    f.setAdoCn(&c);
    const bool ok = f.GravaFeriados();
    // Filled on success too, so callers must judge the outcome by the returned bool, not by an
    // empty erro.
    erro = f.Mensagem();
    return ok;
  });
  ServicosAno::definirCarregaTabelasIRS(
      [](DbConnection &c, int ano, QString &erro) { return TabelasIRS::CarregaReferencia(c, ano, erro); });
}
