/*
 * Values one pay line as base / divisor x coefficient x quantity, in exact fractions. The pay
 * amounts and the period's days and hours come from one of two loads: the employee and day figures
 * when a slip is generated, or the stored slip and its hours row when it is processed. Both fill
 * the same members, so the formula works alike after either. The caller also sets the line's
 * units, coefficient and counts, and CalculaRemuneracao then picks each term by its unit number.
 * Results, flags and error stay in the object until the next line is valued.
 */
#include "clsCalculo.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "clsDadosPessoa.h"
#include "clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"

using namespace LeituraValores;

// Replaces the pay and time figures only. The line's own inputs, such as numeroDias_,
// numeroHoras_, diasAJCP_ and diasAJCE_, keep what the caller set; neither load fills them.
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
  // The reference of the Christmas and holiday subsidies is the employee's at
  // generation too, so a line on base 14 is valued alike when generated and
  // when processed from the slip's copy.
  subNatalFeriasRef_ = p.SubNatalFeriasRef();

  diasMensais_ = Money::fromInt(h.DiasPeriodo());
  horasMensais_ = h.HorasPeriodo();
  diasFerias_ = h.DiasFerias();
  horasFerias_ = h.HorasFerias();
  diasSubRefeicao_ = Money::fromInt(h.DiasSubRefeicao());
  diasUteisCompletos_ = Money::fromInt(h.DiasUteisCompletos());
  diasUteisPagar_ = h.DiasUteisSemfaltas();
  diasUteisPeriodo_ = Money::fromInt(h.DiasUteisPeriodo());
  // Days to pay include holidays and days worked do not: 20 days without absences, 5 of them
  // holidays, give 15 worked. The hours below follow the same rule.
  diasUteisTrabalhados_ = h.DiasUteisSemfaltas() - h.DiasFerias();
  horasUteisPagar_ = h.HorasUteisSemfaltas();
  horasUteisPeriodo_ = h.HorasUteisPeriodo();
  horasUteisTrabalhadas_ = h.HorasUteisSemfaltas() - h.HorasFerias();
  origem_ = QStringLiteral("do funcionário ") + p.Identificacao();
  return true;
}

namespace {
// The columns the slip load reads, in the order of their names below.
namespace recibo {
// Each value is the position of its name in colunasRecibo(), SNSFBase being 11 in both. A column
// added to one list has to go at the same place in the other, or the reads after it take the wrong
// columns.
enum Coluna {
  VencBase,
  VencDiario,
  VencHora,
  SbTurno,
  SbRefeicao,
  NumDiutur,
  ValDiutur,
  IHT,
  AJCE,
  AJCP,
  DescontoHora,
  SNSFBase,
  DiasMes,
  DiasSemana,
  HorasMes,
  HorasDia,
  HorasSemana
};
} // namespace recibo
namespace horas {
// Tied in the same way to colunasHorasRecibo(), with DiasPeriodoUtil at 7.
enum Coluna {
  DiasPeriodo,
  HorasPeriodo,
  DiasFerias,
  HorasFerias,
  DiasSubRefeicao,
  DiasPeriodoRelativo,
  DiasPeriodoEfectivo,
  DiasPeriodoUtil,
  HorasPeriodoEfectivo,
  HorasPeriodoUtil
};
} // namespace horas
} // namespace

const QStringList &clsCalculo::colunasRecibo() {
  // Built on the first call and kept; the initialiser of recibo_ asks for it whenever a clsCalculo
  // is constructed.
  static const QStringList nomes{
      QStringLiteral("VencBase"),  QStringLiteral("VencDiario"),   QStringLiteral("VencHora"),
      QStringLiteral("SbTurno"),   QStringLiteral("SbRefeicao"),   QStringLiteral("NumDiutur"),
      QStringLiteral("ValDiutur"), QStringLiteral("IHT"),          QStringLiteral("AJCE"),
      QStringLiteral("AJCP"),      QStringLiteral("DescontoHora"), QStringLiteral("SNSFBase"),
      QStringLiteral("DiasMes"),   QStringLiteral("DiasSemana"),   QStringLiteral("HorasMes"),
      QStringLiteral("HorasDia"),  QStringLiteral("HorasSemana")};
  return nomes;
}

const QStringList &clsCalculo::colunasHorasRecibo() {
  static const QStringList nomes{QStringLiteral("DiasPeriodo"),          QStringLiteral("HorasPeriodo"),
                                 QStringLiteral("DiasFerias"),           QStringLiteral("HorasFerias"),
                                 QStringLiteral("DiasSubRefeicao"),      QStringLiteral("DiasPeriodoRelativo"),
                                 QStringLiteral("DiasPeriodoEfectivo"),  QStringLiteral("DiasPeriodoUtil"),
                                 QStringLiteral("HorasPeriodoEfectivo"), QStringLiteral("HorasPeriodoUtil")};
  return nomes;
}

// A missing row gives false with an empty msgErro_, which tells it from a database failure. When
// the slip is found but its hours row is not, the pay amounts are already the new slip's while the
// days and hours are still the earlier ones, so the figures are not to be used after false.
bool clsCalculo::CarregaProcessarRecibo(int idRecibo, DbConnection &cn) {
  msgErro_.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT * FROM Recibos WHERE IdRecibo = ?"), {idRecibo})) {
    msgErro_ = cn.lastError();
    return false;
  }
  recibo_.resolve(q);
  if (!q.next())
    return false;
  {
    auto c = [this, &q](recibo::Coluna k) { return decimal(recibo_.valor(q, k)); };
    vencimentoBase_ = c(recibo::VencBase);
    vencimentoDiario_ = c(recibo::VencDiario);
    vencimentoHora_ = c(recibo::VencHora);
    subsidioTurno_ = c(recibo::SbTurno);
    subsidioRefeicao_ = c(recibo::SbRefeicao);
    diuturnidadesNumero_ = c(recibo::NumDiutur);
    diuturnidadesValor_ = c(recibo::ValDiutur);
    iht_ = c(recibo::IHT);
    ajce_ = c(recibo::AJCE);
    ajcp_ = c(recibo::AJCP);
    descontoHora_ = c(recibo::DescontoHora);
    subNatalFeriasRef_ = c(recibo::SNSFBase);
    diasMes_ = c(recibo::DiasMes);
    diasSemana_ = c(recibo::DiasSemana);
    horasMes_ = c(recibo::HorasMes);
    horasDia_ = c(recibo::HorasDia);
    horasSemana_ = c(recibo::HorasSemana);
  }
  origem_ = QStringLiteral("do recibo %1").arg(idRecibo);
  // Releases the slip's result before q runs the second statement.
  q.finish();
  if (!cn.query(q, QStringLiteral("SELECT * FROM HorasRecibo WHERE IdRecibo = ?"), {idRecibo})) {
    msgErro_ = cn.lastError();
    return false;
  }
  horasRecibo_.resolve(q);
  if (!q.next())
    return false;
  auto c = [this, &q](horas::Coluna k) { return decimal(horasRecibo_.valor(q, k)); };
  diasMensais_ = c(horas::DiasPeriodo);
  horasMensais_ = c(horas::HorasPeriodo);
  diasFerias_ = c(horas::DiasFerias);
  horasFerias_ = c(horas::HorasFerias);
  diasSubRefeicao_ = c(horas::DiasSubRefeicao);
  // The hours row has other names for what the generation load takes from clsProcessaDiasHoras:
  // DiasPeriodoRelativo is the complete working days, DiasPeriodoEfectivo the days to pay and
  // DiasPeriodoUtil the working days of the period.
  diasUteisCompletos_ = c(horas::DiasPeriodoRelativo);
  diasUteisPagar_ = c(horas::DiasPeriodoEfectivo);
  diasUteisPeriodo_ = c(horas::DiasPeriodoUtil);
  diasUteisTrabalhados_ = c(horas::DiasPeriodoEfectivo) - c(horas::DiasFerias);
  horasUteisPagar_ = c(horas::HorasPeriodoEfectivo);
  horasUteisPeriodo_ = c(horas::HorasPeriodoUtil);
  horasUteisTrabalhadas_ = c(horas::HorasPeriodoEfectivo) - c(horas::HorasFerias);
  return true;
}

// Returns false so that a step can report and leave in one statement; erroCalculo_ sets this apart
// from a line that merely has no value.
bool clsCalculo::falhaDivisao(const QString &oQue) {
  erroCalculo_ = true;
  msgErro_ = QStringLiteral("Não é possível calcular o valor da linha %1: %2 (divisão por zero).")
                 .arg(origem_.isEmpty() ? QStringLiteral("do funcionário") : origem_, oQue);
  return false;
}

bool clsCalculo::falhaFracao(const Fracao &f) {
  erroCalculo_ = true;
  msgErro_ = QStringLiteral("Não é possível calcular o valor da linha %1: %2.")
                 .arg(origem_.isEmpty() ? QStringLiteral("do funcionário") : origem_, f.motivo());
  return false;
}

// The constant remuneration's hour: the month's hours when set, else the
// year's weeks of the working days and hours.
bool clsCalculo::horaConstante(const Fracao &constante, Fracao &H) {
  // A constant of 1200 with 160 hours a month gives 7.5 an hour. Without month hours, 5 days of 8
  // hours over 52 weeks make 2080 hours a year, and 1200 x 12 / 2080 is about 6.92.
  if (!horasMes_.isZero() && !horasMes_.isNegative()) {
    H = constante / Fracao(horasMes_);
    return true;
  }
  const Fracao semana = Fracao(diasSemana_) * Fracao(horasDia_) * Fracao::deInteiro(52);
  if (semana.eZero())
    return falhaDivisao(QStringLiteral("sem horas por mês, dias por semana ou horas por dia"));
  H = constante * Fracao::deInteiro(12) / semana;
  return true;
}

// 2: the base value by the line's base unit.
bool clsCalculo::valorBase(const Fracao &constante, const Fracao &ihtValor, Fracao &B) {
  // Unit 6 is the IHT as an amount and 11 the whole constant remuneration; 12 and 13 are its day
  // and its hour, so 7.5 an hour at 8 hours a day makes 60 for unit 12. A number outside 0 to 14
  // gives false without erroCalculo_.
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
    B = ihtValor;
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
    B = constante;
    break;
  case 12: {
    Fracao H;
    if (!horaConstante(constante, H))
      return false;
    B = H * Fracao(horasDia_);
    break;
  }
  case 13: {
    Fracao H;
    if (!horaConstante(constante, H))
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
  return true;
}

// 4: the divisor by the line's divisor unit, and whether the line refers to
// days or to hours.
bool clsCalculo::divisor(Fracao &D) {
  referenciaHoras_ = false;
  D = Fracao::deInteiro(1);
  // Unit 0 and numbers outside the list divide by 1, and so does a figure of 0 or less: a base of
  // 1000 over 0 holiday days stays 1000 and raises no error.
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
  return true;
}

// Hours as days of work, the line then counted in hours.
bool clsCalculo::emDiasDeTrabalho(Money horas, Fracao &Q) {
  if (horasDia_.isZero())
    return falhaDivisao(QStringLiteral("as horas por dia estão a zero"));
  // Nothing is rounded: 60 hours at 8 a day are 7.5 days. Q itself is in days although the flags
  // then say hours.
  Q = Fracao(horas) / Fracao(horasDia_);
  unidadeDias_ = false;
  unidadeHoras_ = true;
  return true;
}

// 5: the quantity by the line's factor unit.
bool clsCalculo::factor(Fracao &Q) {
  unidadeDias_ = true;
  unidadeHoras_ = false;
  switch (unidadeFactor_) {
  case 0:
    // Keeps what step 3 of CalculaRemuneracao left: the number of diuturnidades on base unit 5,
    // otherwise 0, which makes the total 0.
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
    // An unknown unit values the line at 0 without an error.
    Q = Fracao();
    break;
  }
  return true;
}

bool clsCalculo::CalculaRemuneracao() {
  // 1
  valorFinal_ = valorUnitario_ = quantidade_ = Fracao();
  // The units, counts and coefficient are the caller's and stay, but a Quantidade set before the
  // call has just been cleared.
  unidadeDias_ = true;
  unidadeHoras_ = false;
  referenciaDias_ = referenciaHoras_ = true;
  erroCalculo_ = false;
  msgErro_.clear();
  // 2
  // The constant remuneration counts the IHT by its amount: the member holds a
  // percentage of the base salary.
  const Fracao ihtValor = Fracao(iht_) * Fracao(vencimentoBase_) / Fracao::deInteiro(100);
  // With 2 diuturnidades of 30, a shift allowance of 100, a base of 1000 and an IHT of 4 this is
  // 60 + 100 + 1000 + 40 = 1200.
  const Fracao R = Fracao(diuturnidadesValor_) * Fracao(diuturnidadesNumero_) + Fracao(subsidioTurno_) +
                   Fracao(vencimentoBase_) + ihtValor;
  Fracao B;
  if (!valorBase(R, ihtValor, B))
    return false;
  // 3
  if (unidadeBase_ == 5)
    quantidade_ = diuturnidadesNumero_;
  // 4
  Fracao D;
  if (!divisor(D))
    return false;
  // 5
  Fracao Q;
  if (!factor(Q))
    return false;
  // 6: nothing is rounded; the callers round what they keep.
  if (coeficiente_.isZero() || coeficiente_.isNegative())
    coeficiente_ = Money::fromInt(100);
  // A base of 1000, a divisor of 20 and a coefficient of 150 give a unit value of 75, and a
  // quantity of 3 a total of 225. The 100 put in for a coefficient of 0 or less stays in
  // coeficiente_, so the next line uses it too unless the caller sets another.
  const Fracao unitario = B / D * Fracao(coeficiente_) / Fracao::deInteiro(100);
  const Fracao total = unitario * Q;
  // A figure that cannot be computed stops the line rather than value it at 0.
  for (const Fracao *f : {&unitario, static_cast<const Fracao *>(&Q), &total})
    if (!f->ok())
      return falhaFracao(*f);
  // Stored only once all three figures are good, so after an error the unit value and the total
  // are still 0. A base of 0 or less is stored as well, although the return is then false with
  // erroCalculo_ unset.
  valorUnitario_ = unitario;
  quantidade_ = Q;
  valorFinal_ = total;
  // 7
  return B.positivo();
}
