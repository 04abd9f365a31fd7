/*
 * Turns one employee's absence and holiday rows for a date range into totals of hours and days.
 * ProcessaHoras drives the work: it clears the sums, stores the range and the hours per day,
 * obtains the calendar and the rows (from the database or from what the caller handed over), then
 * lets CalculaFaltas and CalculaFerias fill the fields. Those two share the meal and
 * incomplete-day counters, so absences have to be summed before holidays. The static readers touch
 * no object state and serve one employee or a whole run.
 */
#include "clsProcessaHorasPessoa.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "PayrollContext.h"
#include "platform/db/DbConnection.h"

using namespace LeituraValores;

// Keeps a pointer to ctx, which must outlive the object. It has to be set before the body runs,
// since LimpaValores asks it for today's date.
clsProcessaHorasPessoa::clsProcessaHorasPessoa(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn) {
  LimpaValores();
}

clsProcessaHorasPessoa::clsProcessaHorasPessoa(const PayrollContext &ctx, const QDate &inicio, const QDate &fim)
    : fimPer_(fim), iniPer_(inicio), ctx_(&ctx), cn_(ctx.AdoCn) {
  // LimpaSomas leaves the dates alone, so the range set above survives; LimpaValores would replace
  // it with today.
  LimpaSomas();
}

// h must not be zero; ProcessaHoras refuses such a value before any sum gets here. With h = 8, 12
// hours give 1.5 days.
Money clsProcessaHorasPessoa::emDias(Money horas, Money h) const {
  // In one step: no rounding before the context's decimals.
  return (Fracao(horas) / Fracao(h)).arredonda(ctx_->QtDecimais(), Money::Rounding::HalfEven);
}

void clsProcessaHorasPessoa::LimpaValores() {
  LimpaSomas();
  iniPer_ = fimPer_ = ctx_->Hoje(); // today until a period is processed
}

void clsProcessaHorasPessoa::LimpaSomas() {
  pessoaID_ = -1;
  numPer_ = -1;
  diasFaltasInJustFS_ = diasFaltasJust_ = diasFerias_ = Money();
  diasPerdeSubRefeicao_ = 0;
  horasFaltasInJust_ = horasFaltasInJustFS_ = horasFaltasJust_ = horasFerias_ = Money();
  diasIncompletos_ = 0;
  horasIndicadasDescontar_ = Money();
  msgErro_.clear();
}

void clsProcessaHorasPessoa::setDiasFaltasNaoDescontadas(Money v) {
  // Once rounded to 0 decimals the raw value is a whole multiple of Unit, so the division loses
  // nothing: 2.5 days become 2 and 3.5 become 4.
  diasFaltasNaoDescontadas_ = int(v.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit);
}

// Reads by iniPer_ and fimPer_, so ProcessaHoras has to store the range first. Days given through
// setDiasCalendario are used as they are.
bool clsProcessaHorasPessoa::CarregaCalendario() {
  if (calendarioDado_)
    return true;
  calendario_.clear();
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT sData FROM CalendarioEmpresa WHERE sData >= ? AND sData <= ?"),
                  {textoData(iniPer_), textoData(fimPer_)}))
    return false;
  while (q.next())
    calendario_.insert(texto(q.value(0)));
  return true;
}

bool clsProcessaHorasPessoa::DiaDescanso(const QString &data) const {
  const QDate d = textoParaData(data);
  // Qt counts weekdays from Monday as 1, so 6 and 7 are the weekend.
  const int dow = d.dayOfWeek();
  if (dow == 6 || dow == 7)
    return true;
  // Any calendar row makes the day a rest day, whatever its kind.
  return calendario_.contains(data);
}

bool clsProcessaHorasPessoa::ConsultaIntervalo(DbConnection &cn, QSqlQuery &q, QString sql, const QString &colunaPessoa,
                                               const QString &cauda, const QDate &inicio, const QDate &fim,
                                               std::optional<int> idPessoa) {
  // The values follow the order of the question marks: the two dates, then the employee, whose
  // condition is added after the range and before cauda.
  QVariantList p{textoData(inicio), textoData(fim)};
  if (idPessoa) {
    sql += QStringLiteral(" AND %1 = ?").arg(colunaPessoa);
    p.append(*idPessoa);
  }
  return cn.query(q, sql + QLatin1Char(' ') + cauda, p);
}

bool clsProcessaHorasPessoa::LeFaltas(DbConnection &cn, const QDate &inicio, const QDate &fim,
                                      std::optional<int> idPessoa, QHash<int, QList<Falta>> &faltas) {
  faltas.clear();
  QSqlQuery q;
  // The left join keeps an absence whose type has no row in TipoFalta; COALESCE then makes it one
  // without a pay code.
  if (!ConsultaIntervalo(cn, q,
                         QStringLiteral("SELECT F.IdPessoa, F.DataFalta, F.DuracaoFalta, F.NumHorasFalta, "
                                        "F.HoraDiaPessoa, F.DescontaFalta, F.JustificadaFalta, F.PerdeRefeicao, "
                                        "COALESCE(T.TemRemFalta, 0) AS TemRem, COALESCE(T.IdRemFalta, 0) AS IdRem "
                                        "FROM Faltas AS F LEFT JOIN TipoFalta AS T ON F.IdTipoFalta = T.IdTipoFalta "
                                        "WHERE F.DataFalta >= ? AND F.DataFalta <= ?"),
                         QStringLiteral("F.IdPessoa"), QStringLiteral("ORDER BY F.IdPessoa, F.DataFalta"), inicio, fim,
                         idPessoa))
    return false;
  // The columns by their place in the select list above.
  enum {
    IdPessoa,
    DataFalta,
    DuracaoFalta,
    NumHorasFalta,
    HoraDiaPessoa,
    DescontaFalta,
    JustificadaFalta,
    PerdeRefeicao,
    TemRem,
    IdRem
  };
  while (q.next()) {
    Falta f;
    f.data = texto(q.value(DataFalta));
    f.horas = decimal(q.value(NumHorasFalta));
    // Both conditions are needed: duration 0 with 3 hours recorded stays at 3, and only a row with
    // no hours takes HoraDiaPessoa.
    if (inteiro(q.value(DuracaoFalta)) == 0 && f.horas.isZero())
      f.horas = decimal(q.value(HoraDiaPessoa));
    f.justificada = inteiro(q.value(JustificadaFalta)) == 1;
    f.desconta = inteiro(q.value(DescontaFalta)) == 1;
    f.perdeRefeicao = inteiro(q.value(PerdeRefeicao)) == 1;
    f.comRemuneracao = inteiro(q.value(TemRem)) != 0 && inteiro(q.value(IdRem)) != 0;
    // The query's date order carries over into each employee's list, and CalculaFaltas relies on
    // it.
    faltas[inteiro(q.value(IdPessoa))].append(f);
  }
  return true;
}

bool clsProcessaHorasPessoa::LeFerias(DbConnection &cn, const QDate &inicio, const QDate &fim,
                                      std::optional<int> idPessoa, QHash<int, QList<Feria>> &ferias) {
  ferias.clear();
  QSqlQuery q;
  if (!ConsultaIntervalo(cn, q,
                         QStringLiteral("SELECT IdPessoa, sData, DuracaoFeria, NumHorasFeria FROM Ferias "
                                        "WHERE sData >= ? AND sData <= ?"),
                         QStringLiteral("IdPessoa"), QStringLiteral("ORDER BY IdPessoa, sData"), inicio, fim, idPessoa))
    return false;
  enum { IdPessoa, sData, DuracaoFeria, NumHorasFeria }; // the select list above
  while (q.next())
    ferias[inteiro(q.value(IdPessoa))].append(
        {texto(q.value(sData)), inteiro(q.value(DuracaoFeria)), decimal(q.value(NumHorasFeria))});
  return true;
}

bool clsProcessaHorasPessoa::ProcessaHoras(int idPessoa, const QDate &inicio, const QDate &fim, Money h) {
  LimpaSomas();
  pessoaID_ = idPessoa;
  iniPer_ = inicio;
  fimPer_ = fim;
  horasDia_ = h;
  if (!cn_ || h.isZero() || h.isNegative()) {
    // h of 0 or less would divide by zero below: the sums fail as a whole.
    msgErro_ = QStringLiteral("Falha ao Calcular FALTAS do Funcionário");
    return false;
  }
  QHash<int, QList<Falta>> faltas;
  QHash<int, QList<Feria>> ferias;
  if (!CarregaCalendario() || (!faltasDadas_ && !LeFaltas(*cn_, inicio, fim, idPessoa, faltas))) {
    msgErro_ = QStringLiteral("Falha ao Calcular FALTAS do Funcionário");
    return false;
  }
  // An employee without rows gets an empty list from value(), which sums to zero.
  CalculaFaltas(faltasDadas_ ? faltas_ : faltas.value(idPessoa));
  // If this read fails the absence figures are already filled in, while the holiday ones are still
  // at zero.
  if (!faltasDadas_ && !LeFerias(*cn_, inicio, fim, idPessoa, ferias)) {
    msgErro_ = QStringLiteral("Falha ao Calcular Férias do Funcionário");
    return false;
  }
  CalculaFerias(faltasDadas_ ? ferias_ : ferias.value(idPessoa));
  return true;
}

void clsProcessaHorasPessoa::CalculaFaltas(const QList<Falta> &faltas) {
  faltasComRem_ = false;
  Money jr, nd, id, jw, ur, uw, nx;
  int dias = 0;
  int perdeRefeicao = 0;
  QString ultima;
  for (const Falta &f : faltas) {
    if (f.comRemuneracao)
      faltasComRem_ = true;
    const QString &data = f.data;
    const bool R = DiaDescanso(data);
    const Money H = f.horas;
    const bool J = f.justificada;
    const bool D = f.desconta;
    const bool P = f.perdeRefeicao;
    if (P && !R)
      ++perdeRefeicao;
    bool contaDia = true;
    // The order of the tests matters: a justified absence on a rest day is caught here, so it
    // joins the not-deducted hours (and the indicated ones when D is set) and never reaches jw,
    // the working-day sum.
    if (J && R) {
      jr += H;
      nd += H;
      if (D)
        id += H;
      contaDia = false;
    } else if (D && J) {
      id += H;
      jw += H;
    } else if (D && R) {
      id += H;
      ur += H;
      contaDia = false;
    } else if (D) {
      id += H;
      uw += H;
    } else {
      nx += H;
      nd += H;
    }
    // Rows of one date are adjacent, so comparing with the last date counted is enough. Two 4-hour
    // rows on one Monday, deducted and unjustified, give uw = 8 but dias = 1.
    if (contaDia && data != ultima) {
      ++dias;
      ultima = data;
    }
  }
  const Money h = horasDia_;
  horasFaltasInJustFS_ = ur;
  horasFaltasInJust_ = uw;
  horasFaltasJust_ = jw;
  horasFaltasJustND_ = nx;
  horasFaltasNaoDescontadas_ = nd;
  horasIndicadasDescontar_ = id;
  diasFaltasInJustFS_ = emDias(ur, h);
  diasFaltasInJust_ = emDias(uw, h);
  diasFaltasJust_ = emDias(jw, h);
  setDiasFaltasNaoDescontadas(emDias(nd, h));
  diasIndicadosDescontar_ = emDias(id, h);
  // Assigned here but added to in CalculaFerias, which is why that one runs second.
  diasIncompletos_ = dias;
  diasFaltasJustFS_ = emDias(jr, h);
  diasPerdeSubRefeicao_ += perdeRefeicao;
}

void clsProcessaHorasPessoa::CalculaFerias(const QList<Feria> &ferias) {
  Money soma;
  int conta = 0;
  for (const Feria &f : ferias) {
    if (DiaDescanso(f.data))
      continue;
    // A row of duration 0 or without hours is a full day. With horasDia_ = 8, one such row and one
    // of 4 hours give soma = 12, hence 1.5 days, while conta is 2.
    soma += (f.duracao == 0 || f.horas.isZero()) ? horasDia_ : f.horas;
    ++conta;
  }
  diasFerias_ = emDias(soma, horasDia_);
  horasFerias_ = soma;
  diasPerdeSubRefeicao_ += conta;
  diasIncompletos_ += conta;
}
