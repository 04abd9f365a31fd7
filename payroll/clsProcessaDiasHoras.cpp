#include "clsProcessaDiasHoras.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "PayrollContext.h"
#include "clsDadosEmpresa.h"
#include "clsDadosPessoa.h"
#include "platform/db/DbConnection.h"

namespace {
constexpr Money::Rounding par = Money::Rounding::HalfEven;
int inteiroPar(const Fracao &f) {
  return int(f.arredonda(0, par).raw() / Money::Unit);
}
} // namespace

clsProcessaDiasHoras::clsProcessaDiasHoras(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn) {}
clsProcessaDiasHoras::~clsProcessaDiasHoras() = default;

struct clsProcessaDiasHoras::Periodo {
  explicit Periodo(const PayrollContext &ctx) : empresa(ctx) {}
  clsDadosEmpresa empresa;
  QHash<int, QList<clsProcessaHorasPessoa::Falta>> faltas;
  QHash<int, QList<clsProcessaHorasPessoa::Feria>> ferias;
  QHash<int, int> acertos;
};

bool clsProcessaDiasHoras::LeAcertos(const QDate &inicio, const QDate &fim, std::optional<int> idPessoa,
                                     QHash<int, int> &acertos) {
  acertos.clear();
  QSqlQuery q;
  if (!clsProcessaHorasPessoa::ConsultaIntervalo(
          *cn_, q,
          QStringLiteral("SELECT IdPessoa, SUM(ABS(COALESCE(SRAddMov, 0))) AS DiasSomar, "
                         "SUM(ABS(COALESCE(SRDelMov, 0))) AS DiasRetirar FROM Movimento "
                         "WHERE DataMov >= ? AND DataMov <= ?"),
          QStringLiteral("IdPessoa"), QStringLiteral("GROUP BY IdPessoa"), inicio, fim, idPessoa))
    return false;
  while (q.next()) {
    const Money somar = LeituraValores::decimal(q.value(1));
    const Money retirar = LeituraValores::decimal(q.value(2));
    acertos.insert(LeituraValores::inteiro(q.value(0)), inteiroPar(Fracao(retirar - somar)));
  }
  return true;
}

int clsProcessaDiasHoras::AcertoSubRefeicao(const QDate &inicio, const QDate &fim, bool &ok) {
  QHash<int, int> acertos;
  ok = LeAcertos(inicio, fim, pessoaID_, acertos);
  return acertos.value(pessoaID_);
}

bool clsProcessaDiasHoras::PartilhaPeriodo(const clsProcessaDiasHoras &outro) {
  if (!outro.periodo_)
    return false;
  periodo_ = outro.periodo_;
  cn_ = outro.cn_;
  soMemoria_ = true;
  return true;
}

bool clsProcessaDiasHoras::CarregaDadosPeriodo(const QDate &inicio, const QDate &fim) {
  periodo_.reset();
  auto periodo = std::make_unique<Periodo>(*ctx_);
  periodo->empresa.setAdoCn(cn_);
  if (!periodo->empresa.CarregaDadosEmpresa(inicio, fim)) {
    msgErro_ = QStringLiteral("Falha na Ligação aos Dados da Empresa.");
    return false;
  }
  if (!clsProcessaHorasPessoa::LeFaltas(*cn_, inicio, fim, std::nullopt, periodo->faltas) ||
      !clsProcessaHorasPessoa::LeFerias(*cn_, inicio, fim, std::nullopt, periodo->ferias) ||
      !LeAcertos(inicio, fim, std::nullopt, periodo->acertos)) {
    msgErro_ = QStringLiteral("Falha ao ler as faltas, férias e movimentos do período: ") + cn_->lastError();
    return false;
  }
  periodo_ = std::move(periodo);
  return true;
}

// A figure that cannot be computed (a value beyond what an amount holds)
// stops the employee's days and hours, never read as 0: the first reason is
// kept.
struct clsProcessaDiasHoras::Contas {
  int q = 0;
  QString motivo;

  Money arredonda(const Fracao &f) {
    nota(f);
    return f.arredonda(q, par);
  }
  void nota(const Fracao &f) {
    if (!f.ok() && motivo.isEmpty())
      motivo = f.motivo();
  }
};

bool clsProcessaDiasHoras::confereIntervalo(const clsDadosPessoa &pessoa, const QDate &inicio, const QDate &fim) {
  // A range whose end comes before its start is computed as it comes; a date
  // that is none (null) is refused.
  if (!inicio.isValid() || !fim.isValid()) {
    msgErro_ = QStringLiteral("O período de %1 a %2 do funcionário %3 não tem data inicial ou final.")
                   .arg(inicio.toString(QStringLiteral("dd-MM-yyyy")), fim.toString(QStringLiteral("dd-MM-yyyy")),
                        pessoa.Identificacao());
    return false;
  }
  if (!cn_) {
    msgErro_ = QStringLiteral("Falha na Ligação aos Dados da Empresa.");
    return false;
  }
  if (soMemoria_ && !(periodo_ && periodo_->empresa.InicioPer() == inicio && periodo_->empresa.FimPer() == fim)) {
    msgErro_ = QStringLiteral("O período lido não cobre os dias de %1 a %2 do funcionário %3.")
                   .arg(inicio.toString(QStringLiteral("dd-MM-yyyy")), fim.toString(QStringLiteral("dd-MM-yyyy")),
                        pessoa.Identificacao());
    return false;
  }
  return true;
}

// 4-7: the period's days and hours, the working hours of the month, and the
// hours a day the rest is counted in (8 when the employee has none).
void clsProcessaDiasHoras::diasDoPeriodo(const clsDadosEmpresa &empresa, const clsDadosPessoa &pessoa, Money &h,
                                         Contas &c) {
  diasPeriodo_ = empresa.DiasReais();
  horasPeriodo_ = c.arredonda(Fracao::deInteiro(diasPeriodo_) * Fracao(horasDia_));
  diasUteisPeriodo_ = empresa.DiasUteis();
  if (pessoa.HorasMes().isNegative() || pessoa.HorasMes().isZero()) {
    // The product as an exact fraction (exact at four decimals): a figure past
    // an amount is reported, never wrapped.
    const Fracao produto = Fracao(horasDia_) * Fracao::deInteiro(diasUteisPeriodo_);
    c.nota(produto);
    horasUteisPeriodo_ = produto.ok() ? produto.arredonda() : Money();
  } else {
    horasUteisPeriodo_ = pessoa.HorasMes();
  }
  if (h.isZero() || h.isNegative())
    h = Money::fromInt(8);
  diasUteisPeriodo_ = inteiroPar(Fracao(c.arredonda(Fracao(horasUteisPeriodo_) / Fracao(h))));
}

// 9-16: from the employee's absences and holidays, the attendance, the days
// and hours to deduct, the complete days and the hours without absences.
void clsProcessaDiasHoras::faltasDoPeriodo(const clsDadosEmpresa &empresa, const clsDadosPessoa &pessoa, Money h,
                                           Contas &c) {
  const clsProcessaHorasPessoa &HP = *hp_;
  // 9-10
  faltasComRem_ = HP.FaltasComRem();
  horasFaltasMesCompleto_ = diasFaltasMesCompleto_ = Money();
  Fracao S = Fracao(HP.HorasFaltasInJustFS()) + Fracao(HP.HorasFaltasInJust()) +
             Fracao(HP.HorasFaltasNaoDescontadas()) + Fracao(HP.HorasFaltasJust()) -
             Fracao(HP.HorasDia()) * Fracao(HP.DiasFaltasJustFS());
  // 11: a range absent throughout is completed to thirty days.
  if (Fracao::deInteiro(empresa.DiasReais()) <= Fracao(HP.DiasIndicadosDescontar())) {
    const Fracao T = Fracao(HP.HorasDia()) * Fracao::deInteiro(30);
    if (!T.ok() || !S.ok())
      c.motivo = (T.ok() ? S : T).motivo();
    horasFaltasMesCompleto_ = T > S ? (T - S).valor() : Money();
    S = S + Fracao(horasFaltasMesCompleto_);
    diasFaltasMesCompleto_ = c.arredonda(Fracao(horasFaltasMesCompleto_) / Fracao(HP.HorasDia()));
  }
  // 12
  const Fracao hup(horasUteisPeriodo_);
  if (!hup.positivo() || S > hup)
    assiduidade_ = Money();
  else
    assiduidade_ = c.arredonda((hup - S) / hup) * 100;
  // 13
  const Money M = pessoa.DiasMes().isZero() ? Money::fromInt(30) : pessoa.DiasMes();
  diasMes_ = M;
  // 14
  const Fracao A = Fracao(HP.DiasFaltasInJustFS()) + Fracao(HP.DiasFaltasInJust()) + Fracao(HP.DiasFaltasJust()) +
                   Fracao(diasFaltasMesCompleto_);
  Fracao W = hup / Fracao(h) - A;
  if (!W.positivo())
    W = Fracao();
  Fracao D = A + Fracao(HP.DiasFaltasJustFS());
  const Fracao fM(M);
  if (D > fM)
    D = fM;
  if (fM - D < W && fM >= W)
    D = fM - W;
  if (!W.ok() || !D.ok())
    c.motivo = (W.ok() ? D : W).motivo();
  diasDescontar_ = D.valor();
  horasDescontar_ = c.arredonda(Fracao(h) * D);
  // 15
  diasUteisCompletos_ = diasUteisPeriodo_ - HP.DiasIncompletos();
  // 16
  const Money semFaltas = horasUteisPeriodo_ - (HP.HorasFaltasJust() + HP.HorasFaltasInJust() + HP.HorasFaltasJustND());
  horasUteisSemfaltas_ = semFaltas.rounded(c.q, Money::Rounding::HalfUp);
  if (horasUteisSemfaltas_.isNegative())
    horasUteisSemfaltas_ = Money();
  diasUteisSemfaltas_ = c.arredonda(Fracao(horasUteisSemfaltas_) / Fracao(h));
}

bool clsProcessaDiasHoras::CarregaHorasDias(const clsDadosPessoa &pessoa, const QDate &inicio, const QDate &fim) {
  if (!confereIntervalo(pessoa, inicio, fim))
    return false;
  // 1
  pessoa_ = &pessoa;
  pessoaID_ = pessoa.myPessoa();
  horasDia_ = pessoa.HorasDia();
  Money h = horasDia_;
  dataInicial_ = inicio;
  dataFinal_ = fim;
  faltasComRem_ = false;
  // 2-3: what the run read when it covers this range, otherwise read now.
  const Periodo *lido = periodo_ && periodo_->empresa.InicioPer() == inicio && periodo_->empresa.FimPer() == fim &&
                                periodo_->empresa.AdoCn() == cn_
                            ? periodo_.get()
                            : nullptr;
  std::unique_ptr<clsDadosEmpresa> lida;
  if (!lido) {
    lida = std::make_unique<clsDadosEmpresa>(*ctx_);
    lida->setAdoCn(cn_);
    if (!lida->CarregaDadosEmpresa(inicio, fim)) {
      msgErro_ = QStringLiteral("Falha na Ligação aos Dados da Empresa.");
      return false;
    }
  }
  const clsDadosEmpresa &empresa = lido ? lido->empresa : *lida;
  Contas c;
  c.q = ctx_->QtDecimais();
  diasDoPeriodo(empresa, pessoa, h, c);
  // 8
  auto hp = std::make_unique<clsProcessaHorasPessoa>(*ctx_, inicio, fim);
  hp->setAdoCn(cn_);
  hp->setDiasCalendario(empresa.DiasCalendario());
  if (lido)
    hp->setFaltasFerias(lido->faltas.value(pessoaID_), lido->ferias.value(pessoaID_));
  if (!hp->ProcessaHoras(pessoaID_, inicio, fim, h)) {
    msgErro_ = QStringLiteral("Falha na Ligação aos Dados do Funcionário.");
    return false;
  }
  hp_ = std::move(hp);
  faltasDoPeriodo(empresa, pessoa, h, c);
  if (!c.motivo.isEmpty()) {
    msgErro_ = QStringLiteral("Os dias e horas do funcionário %1 não podem ser calculados (%2).")
                   .arg(pessoa.Identificacao(), c.motivo);
    return false;
  }
  // 17
  bool ok = true;
  const int acerto = lido ? lido->acertos.value(pessoaID_) : AcertoSubRefeicao(inicio, fim, ok);
  if (!ok) {
    msgErro_ = QStringLiteral("Falha ao ler os movimentos do funcionário %1: %2")
                   .arg(pessoa.Identificacao(), cn_->lastError());
    return false;
  }
  diasSubRefeicao_ = diasUteisPeriodo_ - hp_->DiasPerdeSubRefeicao() - acerto;
  if (diasSubRefeicao_ < 0)
    diasSubRefeicao_ = 0;
  return true;
}
