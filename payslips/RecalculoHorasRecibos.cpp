/*
 * Recounts a slip's days and hours and overwrites the figures in its HorasRecibo row. The slip
 * gives its period and employee, an engine kept per period number does the count, and the columns
 * that generation lists are updated from it. The run over the year repeats this for each slip,
 * with engines that load their period's data beforehand. Both entry points share msgErro_, which
 * each slip resets, so a message must be read before the next call.
 */
#include "RecalculoHorasRecibos.h"

#include "GeracaoRecibos.h"
#include "core/RotinasFormato.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariantList>
#include <utility>
#include <vector>

RecalculoHorasRecibos::RecalculoHorasRecibos(const PayrollContext &ctx) : ctx_(ctx) {}
// Defaulted here because destroying the map's unique_ptr needs the full engine type, which the
// header only declares.
RecalculoHorasRecibos::~RecalculoHorasRecibos() = default;

clsProcessaDiasHoras *RecalculoHorasRecibos::diasDoPeriodo(int numPeriodo, const QDate &inicio, const QDate &fim) {
  auto &d = periodos_[numPeriodo];
  if (!d) {
    d = std::make_unique<clsProcessaDiasHoras>(ctx_);
    d->setAdoCn(ctx_.AdoCn);
    // A run over the year reads each period's calendar, absences, holidays
    // and movements once for all its slips.
    if (emLote_ && !d->CarregaDadosPeriodo(inicio, fim)) {
      // The message is copied first, as erasing the entry destroys the engine. The erase also lets
      // the period's next slip try the load again instead of finding an engine without data.
      msgErro_ = d->MsgErro();
      periodos_.erase(numPeriodo);
      return nullptr;
    }
  }
  return d.get();
}

bool RecalculoHorasRecibos::RecalcularHorasRecibos(int idRecibo) {
  msgErro_.clear();
  DbConnection &cn = *ctx_.AdoCn;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT R.IdPessoa, R.NumRecibo, P.NumPeriodo, P.DtIniPeriodo, P.DtFimPeriodo "
                               "FROM Recibos R INNER JOIN Periodo P ON P.NumPeriodo = R.NumPeriodo "
                               "WHERE R.IdRecibo = ?"),
                {idRecibo})) {
    msgErro_ = cn.lastError();
    return false;
  }
  if (!q.next()) {
    msgErro_ = QStringLiteral("O recibo %1 ou o seu período não existe.").arg(idRecibo);
    return false;
  }
  const int idPessoa = q.value(0).toInt();
  const int numPeriodo = q.value(2).toInt();
  const QDate inicio = CV2004RotinasBase::TextoParaData(q.value(3).toString(), ctx_.Hoje());
  const QDate fim = CV2004RotinasBase::TextoParaData(q.value(4).toString(), ctx_.Hoje());
  q.finish();

  clsDadosPessoa pessoa(ctx_);
  if (!pessoa.CarregaDadosPessoa(idPessoa)) {
    msgErro_ = pessoa.MsgErro();
    return false;
  }
  clsProcessaDiasHoras *dias = diasDoPeriodo(numPeriodo, inicio, fim);
  if (!dias)
    return false;
  if (!dias->CarregaHorasDias(pessoa, inicio, fim)) {
    msgErro_ = dias->MsgErro();
    return false;
  }

  QStringList sets;
  QVariantList valores;
  const int decimais = ctx_.QtDecimais();
  // The figures generation writes, rounded as it rounds them.
  for (const GeracaoRecibos::FiguraHoras &f : GeracaoRecibos::figurasHoras()) {
    sets << QStringLiteral("%1 = ?").arg(QLatin1String(f.coluna));
    valores << f.valor(*dias).rounded(decimais, Money::Rounding::HalfEven).toVariant();
  }
  // The id goes last, for the mark in WHERE: two figures would give "A = ?, B = ?" and three
  // values.
  valores << idRecibo;
  QSqlQuery u;
  if (!cn.query(u, QStringLiteral("UPDATE HorasRecibo SET %1 WHERE IdRecibo = ?").arg(sets.join(QStringLiteral(", "))),
                valores)) {
    msgErro_ = cn.lastError();
    return false;
  }
  if (u.numRowsAffected() != 1)
    msgErro_ = QStringLiteral("O recibo %1 não tem registo de horas.").arg(idRecibo);
  return true;
}

bool RecalculoHorasRecibos::RecalcularTodos(const Antes &antes, const Falhou &falhou) {
  msgErro_.clear();
  QSqlQuery q;
  if (!ctx_.AdoCn->query(q, QStringLiteral("SELECT IdRecibo, NumRecibo FROM Recibos ORDER BY NumRecibo"))) {
    msgErro_ = ctx_.AdoCn->lastError();
    return false;
  }
  // The list is read out and its query finished before the first slip, so this read is not left
  // open under the updates.
  std::vector<std::pair<int, int>> recibos;
  while (q.next())
    recibos.emplace_back(q.value(0).toInt(), q.value(1).toInt());
  q.finish();
  emLote_ = true;
  // Engines left by single recounts have not preloaded their period, so the run starts with none.
  periodos_.clear();
  const int total = int(recibos.size());
  for (int i = 0; i < total; ++i) {
    const auto [id, numero] = recibos[size_t(i)];
    if (antes)
      antes(i + 1, total, numero);
    if (!RecalcularHorasRecibos(id) && falhou)
      falhou(numero, msgErro_);
  }
  emLote_ = false;
  periodos_.clear();
  // Failures went to falhou one by one; the last slip's message must not outlive a run that
  // returns true.
  msgErro_.clear();
  return true;
}
