#include "clsProcessaHorasPessoa.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "PayrollContext.h"
#include "platform/db/DbConnection.h"

using namespace LeituraValores;

clsProcessaHorasPessoa::clsProcessaHorasPessoa(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn) {
  LimpaValores();
}

Money clsProcessaHorasPessoa::emDias(Money horas, Money h) const {
  // In one step: no rounding before the context's decimals.
  return (Fracao(horas) / Fracao(h)).arredonda(ctx_->QtDecimais(), Money::Rounding::HalfEven);
}

void clsProcessaHorasPessoa::LimpaValores() {
  pessoaID_ = -1;
  numPer_ = -1;
  diasFaltasInJustFS_ = diasFaltasJust_ = diasFerias_ = Money();
  diasPerdeSubRefeicao_ = 0;
  horasFaltasInJust_ = horasFaltasInJustFS_ = horasFaltasJust_ = horasFerias_ = Money();
  diasIncompletos_ = 0;
  horasIndicadasDescontar_ = Money();
  iniPer_ = fimPer_ = QDate::currentDate();
  msgErro_.clear();
}

void clsProcessaHorasPessoa::setDiasFaltasNaoDescontadas(Money v) {
  diasFaltasNaoDescontadas_ = int(v.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit);
}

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
  const int dow = d.dayOfWeek();
  if (dow == 6 || dow == 7)
    return true;
  // Any calendar row makes the day a rest day, whatever its kind.
  return calendario_.contains(data);
}

bool clsProcessaHorasPessoa::ProcessaHoras(int idPessoa, const QDate &inicio, const QDate &fim, Money h) {
  LimpaValores();
  pessoaID_ = idPessoa;
  iniPer_ = inicio;
  fimPer_ = fim;
  horasDia_ = h;
  if (!cn_ || h.isZero() || h.isNegative()) {
    // h of 0 or less would divide by zero below.
    msgErro_ = QStringLiteral("Falha ao Calcular FALTAS do Funcionário: horas por dia inválidas.");
    return false;
  }
  if (!CarregaCalendario() || !CalculaFaltas()) {
    msgErro_ = QStringLiteral("Falha ao Calcular FALTAS do Funcionário");
    return false;
  }
  if (!CalculaFerias()) {
    msgErro_ = QStringLiteral("Falha ao Calcular Férias do Funcionário");
    return false;
  }
  return true;
}

bool clsProcessaHorasPessoa::CalculaFaltas() {
  faltasComRem_ = false;
  QSqlQuery q;
  if (!cn_->query(
          q,
          QStringLiteral("SELECT F.DataFalta, F.DuracaoFalta, F.NumHorasFalta, F.HoraDiaPessoa, F.DescontaFalta, "
                         "F.JustificadaFalta, F.PerdeRefeicao, COALESCE(T.TemRemFalta, 0) AS TemRem, "
                         "COALESCE(T.IdRemFalta, 0) AS IdRem FROM Faltas AS F "
                         "LEFT JOIN TipoFalta AS T ON F.IdTipoFalta = T.IdTipoFalta "
                         "WHERE F.IdPessoa = ? AND F.DataFalta >= ? AND F.DataFalta <= ? ORDER BY F.DataFalta"),
          {pessoaID_, textoData(iniPer_), textoData(fimPer_)}))
    return false;
  Money jr, nd, id, jw, ur, uw, nx;
  int dias = 0;
  int perdeRefeicao = 0;
  QString ultima;
  // The columns by their place in the select list above.
  enum {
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
    if (inteiro(q.value(TemRem)) != 0 && inteiro(q.value(IdRem)) != 0)
      faltasComRem_ = true;
    const QString data = texto(q.value(DataFalta));
    const bool R = DiaDescanso(data);
    Money H = decimal(q.value(NumHorasFalta));
    if (inteiro(q.value(DuracaoFalta)) == 0 && H.isZero())
      H = decimal(q.value(HoraDiaPessoa));
    const bool J = inteiro(q.value(JustificadaFalta)) == 1;
    const bool D = inteiro(q.value(DescontaFalta)) == 1;
    const bool P = inteiro(q.value(PerdeRefeicao)) == 1;
    if (P && !R)
      ++perdeRefeicao;
    bool contaDia = true;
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
  diasIncompletos_ = dias;
  diasFaltasJustFS_ = emDias(jr, h);
  diasPerdeSubRefeicao_ += perdeRefeicao;
  return true;
}

bool clsProcessaHorasPessoa::CalculaFerias() {
  QSqlQuery q;
  if (!cn_->query(q,
                  QStringLiteral("SELECT sData, DuracaoFeria, NumHorasFeria FROM Ferias WHERE IdPessoa = ? AND "
                                 "sData >= ? AND sData <= ? ORDER BY sData"),
                  {pessoaID_, textoData(iniPer_), textoData(fimPer_)}))
    return false;
  Money soma;
  int conta = 0;
  enum { sData, DuracaoFeria, NumHorasFeria }; // the select list above
  while (q.next()) {
    if (DiaDescanso(texto(q.value(sData))))
      continue;
    const Money horas = decimal(q.value(NumHorasFeria));
    soma += (inteiro(q.value(DuracaoFeria)) == 0 || horas.isZero()) ? horasDia_ : horas;
    ++conta;
  }
  diasFerias_ = emDias(soma, horasDia_);
  horasFerias_ = soma;
  diasPerdeSubRefeicao_ += conta;
  diasIncompletos_ += conta;
  return true;
}
