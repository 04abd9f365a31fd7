#include "ServicosAno.h"

#include "core/Sessao.h"
#include "payroll/ConfigBase.h"

namespace ServicosAno {

namespace {

ValoresRecibo doConfig(const ConfigBase &c) {
  return ValoresRecibo{c.UltimoRecibo(),  c.ModeloRecibo(), c.LimiteMaxSSocial(),
                       c.SalarioMinimo(), c.SobreTaxaIRS(), c.IAS()};
}

ValoresRecibo leConfig() {
  return doConfig(ConfigBase::daSessao());
}

bool gravaConfig(const ValoresRecibo &v, QString &erro) {
  ConfigBase &c = ConfigBase::daSessao();
  const ValoresRecibo antes = doConfig(c);
  const auto poe = [&c](const ValoresRecibo &x) {
    c.setUltimoRecibo(x.UltimoRecibo);
    c.setModeloRecibo(x.ModeloRecibo);
    c.setLimiteMaxSSocial(x.LimiteMaxSSocial);
    c.setSalarioMinimo(x.SalarioMinimo);
    c.setSobreTaxaIRS(x.SobreTaxaIRS);
  };
  poe(v);
  // The year the card shows is the session's working year.
  const Sessao &s = Sessao::atual();
  c.setAdoConnection(s.LigacaoAno);
  c.setTempos(DbTimeouts{s.TempoLigacao, s.TempoComando});
  if (c.SaveConfig(true))
    return true;
  erro = c.MsgErro();
  poe(antes); // what was not stored is not kept in use either
  return false;
}

struct Registo {
  LeValoresRecibo le = leConfig;
  GravaValoresRecibo grava = gravaConfig;
};
Registo &registo() {
  static Registo r;
  return r;
}

} // namespace

void definirValoresRecibo(LeValoresRecibo le, GravaValoresRecibo grava) {
  registo().le = std::move(le);
  registo().grava = std::move(grava);
}
void reporValoresRecibo() {
  registo() = Registo{};
}
const LeValoresRecibo &leValoresRecibo() {
  return registo().le;
}
const GravaValoresRecibo &gravaValoresRecibo() {
  return registo().grava;
}

} // namespace ServicosAno
