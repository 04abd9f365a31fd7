#include "clsCalculo.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "clsDadosPessoa.h"
#include "clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>

using namespace LeituraValores;

bool clsCalculo::CarregaGerarRecibo(const clsDadosPessoa &p, const clsProcessaDiasHoras &h) {
  vencimentoBase_ = p.VencimentoBase();
  vencimentoDiario_ = p.VencimentoDiario();
  vencimentoHora_ = p.VencimentoHora();
  subsidioTurno_ = p.SubTurno();
  subsidioRefeicao_ = p.SubRefeicao();
  diuturnidadesNumero_ = p.NumDiuturnidades();
  diuturnidadesValor_ = p.ValorDiuturnidade();
  iht_ = p.IHT();
  ajce_ = p.AjCEstrangeiro();
  ajcp_ = p.AJCPais();
  descontoHora_ = p.DescontoHora();
  diasMes_ = p.DiasMes();
  diasSemana_ = p.DiaSemana();
  horasMes_ = p.HorasMes();
  horasDia_ = p.HorasDia();
  horasSemana_ = p.HorasSemana();

  diasMensais_ = Money::fromInt(h.DiasPeriodo());
  horasMensais_ = h.HorasPeriodo();
  diasFerias_ = h.DiasFerias();
  horasFerias_ = h.HorasFerias();
  diasSubRefeicao_ = Money::fromInt(h.DiasSubRefeicao());
  diasUteisCompletos_ = Money::fromInt(h.DiasUteisCompletos());
  diasUteisPagar_ = h.DiasUteisSemfaltas();
  diasUteisPeriodo_ = Money::fromInt(h.DiasUteisPeriodo());
  diasUteisTrabalhados_ = h.DiasUteisSemfaltas() - h.DiasFerias();
  horasUteisPagar_ = h.HorasUteisSemfaltas();
  horasUteisPeriodo_ = h.HorasUteisPeriodo();
  horasUteisTrabalhadas_ = h.HorasUteisSemfaltas() - h.HorasFerias();
  origem_ = QStringLiteral("do funcionário ") + p.Identificacao();
  return true;
}

bool clsCalculo::CarregaProcessarRecibo(int idRecibo, DbConnection &cn) {
  msgErro_.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT * FROM Recibos WHERE IdRecibo = ?"), {idRecibo})) {
    msgErro_ = cn.lastError();
    return false;
  }
  if (!q.next())
    return false;
  {
    const QSqlRecord r = q.record();
    auto c = [&r](const char *n) { return decimal(campo(r, QString::fromLatin1(n))); };
    vencimentoBase_ = c("VencBase");
    vencimentoDiario_ = c("VencDiario");
    vencimentoHora_ = c("VencHora");
    subsidioTurno_ = c("SbTurno");
    subsidioRefeicao_ = c("SbRefeicao");
    diuturnidadesNumero_ = c("NumDiutur");
    diuturnidadesValor_ = c("ValDiutur");
    iht_ = c("IHT");
    ajce_ = c("AJCE");
    ajcp_ = c("AJCP");
    descontoHora_ = c("DescontoHora");
    subNatalFeriasRef_ = c("SNSFBase");
    diasMes_ = c("DiasMes");
    diasSemana_ = c("DiasSemana");
    horasMes_ = c("HorasMes");
    horasDia_ = c("HorasDia");
    horasSemana_ = c("HorasSemana");
  }
  origem_ = QStringLiteral("do recibo %1").arg(idRecibo);
  q.finish();
  if (!cn.query(q, QStringLiteral("SELECT * FROM HorasRecibo WHERE IdRecibo = ?"), {idRecibo})) {
    msgErro_ = cn.lastError();
    return false;
  }
  if (!q.next())
    return false;
  const QSqlRecord r = q.record();
  auto c = [&r](const char *n) { return decimal(campo(r, QString::fromLatin1(n))); };
  diasMensais_ = c("DiasPeriodo");
  horasMensais_ = c("HorasPeriodo");
  diasFerias_ = c("DiasFerias");
  horasFerias_ = c("HorasFerias");
  diasSubRefeicao_ = c("DiasSubRefeicao");
  diasUteisCompletos_ = c("DiasPeriodoRelativo");
  diasUteisPagar_ = c("DiasPeriodoEfectivo");
  diasUteisPeriodo_ = c("DiasPeriodoUtil");
  diasUteisTrabalhados_ = c("DiasPeriodoEfectivo") - c("DiasFerias");
  horasUteisPagar_ = c("HorasPeriodoEfectivo");
  horasUteisPeriodo_ = c("HorasPeriodoUtil");
  horasUteisTrabalhadas_ = c("HorasPeriodoEfectivo") - c("HorasFerias");
  return true;
}

bool clsCalculo::falhaDivisao(const QString &oQue) {
  erroCalculo_ = true;
  msgErro_ = QStringLiteral("Não é possível calcular o valor da linha %1: %2 (divisão por zero).")
                 .arg(origem_.isEmpty() ? QStringLiteral("do funcionário") : origem_, oQue);
  return false;
}

bool clsCalculo::CalculaRemuneracao() {
  // 1
  valorFinal_ = valorUnitario_ = quantidade_ = Money();
  unidadeDias_ = true;
  unidadeHoras_ = false;
  referenciaDias_ = referenciaHoras_ = true;
  erroCalculo_ = false;
  msgErro_.clear();
  // 2
  const Fracao R = Fracao(diuturnidadesValor_) * Fracao(diuturnidadesNumero_) + Fracao(subsidioTurno_) +
                   Fracao(vencimentoBase_) + Fracao(iht_);
  auto horaConstante = [&](Fracao &H) {
    if (!horasMes_.isZero() && !horasMes_.isNegative()) {
      H = R / Fracao(horasMes_);
      return true;
    }
    const Fracao semana = Fracao(diasSemana_) * Fracao(horasDia_) * Fracao::deInteiro(52);
    if (semana.eZero())
      return falhaDivisao(QStringLiteral("sem horas por mês, dias por semana ou horas por dia"));
    H = R * Fracao::deInteiro(12) / semana;
    return true;
  };
  Fracao B;
  switch (unidadeBase_) {
  case 0:
    B = vencimentoBase_;
    break;
  case 1:
    B = vencimentoDiario_;
    break;
  case 2:
    B = vencimentoHora_;
    break;
  case 3:
    B = subsidioTurno_;
    break;
  case 4:
    B = subsidioRefeicao_;
    break;
  case 5:
    B = diuturnidadesValor_;
    break;
  case 6:
    B = Fracao(iht_) * Fracao(vencimentoBase_) / Fracao::deInteiro(100);
    break;
  case 7:
    B = ajcp_;
    break;
  case 8:
    B = ajce_;
    break;
  case 9:
    B = descontoHora_;
    break;
  case 10:
    B = valorFixo_;
    break;
  case 11:
    B = R;
    break;
  case 12: {
    Fracao H;
    if (!horaConstante(H))
      return false;
    B = H * Fracao(horasDia_);
    break;
  }
  case 13: {
    Fracao H;
    if (!horaConstante(H))
      return false;
    B = H;
    break;
  }
  case 14:
    B = subNatalFeriasRef_;
    break;
  default:
    return false;
  }
  // 3
  if (unidadeBase_ == 5)
    quantidade_ = diuturnidadesNumero_;
  // 4
  referenciaHoras_ = false;
  Fracao D = Fracao::deInteiro(1);
  switch (unidadeDivisor_) {
  case 0:
    break;
  case 1:
    D = diasUteisPeriodo_;
    referenciaHoras_ = false;
    break;
  case 2:
    D = diasUteisPagar_;
    referenciaHoras_ = false;
    break;
  case 3:
    D = diasUteisTrabalhados_;
    referenciaHoras_ = false;
    break;
  case 4:
    D = horasUteisPeriodo_;
    referenciaDias_ = false;
    break;
  case 5:
    D = horasUteisPagar_;
    referenciaDias_ = false;
    break;
  case 6:
    D = horasUteisTrabalhadas_;
    referenciaDias_ = false;
    break;
  case 7:
    D = numeroHoras_;
    referenciaDias_ = false;
    break;
  case 8:
    D = numeroDias_;
    referenciaHoras_ = false;
    break;
  case 9:
    D = diasFerias_;
    referenciaHoras_ = false;
    break;
  case 10:
    D = horasFerias_;
    referenciaDias_ = false;
    break;
  case 11:
    D = diasMensais_;
    referenciaHoras_ = false;
    break;
  case 12:
    D = horasMensais_;
    referenciaDias_ = false;
    break;
  case 13:
    return false;
  default:
    break;
  }
  if (!D.positivo())
    D = Fracao::deInteiro(1);
  // 5
  auto emDiasDeTrabalho = [&](Money horas, Fracao &Q) {
    if (horasDia_.isZero())
      return falhaDivisao(QStringLiteral("as horas por dia estão a zero"));
    Q = Fracao(horas) / Fracao(horasDia_);
    unidadeDias_ = false;
    unidadeHoras_ = true;
    return true;
  };
  Fracao Q;
  unidadeDias_ = true;
  unidadeHoras_ = false;
  switch (unidadeFactor_) {
  case 0:
    Q = quantidade_;
    break;
  case 1:
    Q = numeroDias_;
    break;
  case 2:
    Q = numeroHoras_;
    unidadeDias_ = false;
    unidadeHoras_ = true;
    break;
  case 3:
    Q = diasSubRefeicao_;
    break;
  case 4:
    Q = diasUteisPagar_;
    break;
  case 5:
    Q = diasUteisTrabalhados_;
    break;
  case 6:
    Q = diasUteisCompletos_;
    break;
  case 7:
    if (!emDiasDeTrabalho(horasUteisPagar_, Q))
      return false;
    break;
  case 8:
    if (!emDiasDeTrabalho(horasUteisTrabalhadas_, Q))
      return false;
    break;
  case 9:
    Q = diasFerias_;
    break;
  case 10:
    if (!emDiasDeTrabalho(horasFerias_, Q))
      return false;
    break;
  case 11:
    Q = diasUteisPeriodo_;
    break;
  case 12:
    if (!emDiasDeTrabalho(horasUteisPeriodo_, Q))
      return false;
    break;
  case 13:
    Q = diasAJCP_;
    break;
  case 14:
    Q = diasAJCE_;
    break;
  case 15:
    Q = diasMensais_;
    break;
  case 16:
    if (!emDiasDeTrabalho(horasMensais_, Q))
      return false;
    break;
  default:
    Q = Fracao();
    break;
  }
  // 6: nothing is rounded before the results are kept at four decimals.
  if (coeficiente_.isZero() || coeficiente_.isNegative())
    coeficiente_ = Money::fromInt(100);
  const Fracao unitario = B / D * Fracao(coeficiente_) / Fracao::deInteiro(100);
  valorUnitario_ = unitario.valor();
  quantidade_ = Q.valor();
  valorFinal_ = (unitario * Q).valor();
  // 7
  return B.positivo();
}
