/*
 * Adds up the absenteeism figures of one processing period with SQL sums over slips, absences and
 * overtime lines. setPeriodo has to find the period first, as it gives the number and dates the
 * queries filter by. CalcularResumo then takes the working days from clsDadosEmpresa and runs the
 * three computations in turn, each writing straight into the members. They share cn_ for the data
 * and mensagem_ for the reason of a failure, and the first failure ends the run.
 */
#include "clsAbsentismo.h"

#include "PayrollContext.h"
#include "clsDadosEmpresa.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// SUM over no rows gives NULL, which counts here as 0.
Money valor(const QVariant &v) {
  return v.isNull() ? Money() : Money::fromVariant(v);
}

// The weekday of a 'yyyy-MM-dd' column, 0 Sunday to 6 Saturday.
QString diaDaSemana(const DbDialect &d, const QString &coluna) {
  // The cast matters: STRFTIME gives text, which in SQLite would not equal the integers 0 and 6 it
  // is later compared with.
  if (d.isPostgres())
    return QStringLiteral("CAST(EXTRACT(DOW FROM CAST(%1 AS DATE)) AS INTEGER)").arg(coluna);
  return QStringLiteral("CAST(STRFTIME('%w', %1) AS INTEGER)").arg(coluna);
}

} // namespace

clsAbsentismo::clsAbsentismo(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn) {
  Iniciar();
}

void clsAbsentismo::Iniciar() {
  caSup_ = localSup_ = seccaoSup_ = QStringLiteral("zzzzzzzz");
  caInf_.clear();
  localInf_.clear();
  seccaoInf_.clear();
  hFaltasTrabalho_ = hFaltasFSF_ = hFaltasIgnorar_ = hFerias_ = hEfectivas_ = hMaximas_ = dFerias_ = dEfectivos_ =
      dMaximo_ = hFaltasDescontadas_ = hExtras_ = Money();
  diasUteis_ = 0;
  numeroFuncionarios_ = 0;
  dataInferior_.clear();
  dataSuperior_.clear();
  periodo_ = -1;
  mensagem_.clear();
}

void clsAbsentismo::setPeriodo(int numero) {
  periodo_ = numero;
  QSqlQuery q;
  if (!cn_ ||
      !cn_->query(q, QStringLiteral("SELECT DtIniPeriodo, DtFimPeriodo FROM Periodo WHERE NumPeriodo = ?"), {numero}) ||
      !q.next()) {
    // The old dates stay, but -1 makes CalcularResumo refuse to run until a later call finds its
    // period.
    periodo_ = -1;
    return;
  }
  dataInferior_ = q.value(0).toString().trimmed();
  dataSuperior_ = q.value(1).toString().trimmed();
}

bool clsAbsentismo::CalcularResumo() {
  mensagem_.clear();
  if (periodo_ < 0 || !cn_) {
    mensagem_ = QStringLiteral("Período de processamento inexistente.");
    return false;
  }
  clsDadosEmpresa empresa(*ctx_);
  // The calendar has to come from the connection the caller chose, which may differ from the
  // context's.
  empresa.setAdoCn(cn_);
  if (!empresa.CarregaDadosEmpresa(QDate::fromString(dataInferior_, Qt::ISODate),
                                   QDate::fromString(dataSuperior_, Qt::ISODate))) {
    mensagem_ = empresa.MsgErro();
    return false;
  }
  diasUteis_ = empresa.DiasUteis();
  // A step that fails leaves the results of the steps before it in place, and diasUteis_ is
  // already the new one.
  return CalculaMaximos() && CalculaFaltas() && CalculaHorasExtras();
}

bool clsAbsentismo::CalculaMaximos() {
  const DbDialect &d = cn_->dialect();
  // The work table of this connection only: dropped by its temporary name, so
  // that a shared table of the same name left by older versions is never touched.
  const QString apaga = d.isPostgres() ? QStringLiteral("DROP TABLE IF EXISTS pg_temp.Z_Temp_Abs")
                                       : QStringLiteral("DROP TABLE IF EXISTS temp.Z_Temp_Abs");
  const QString m = d.typeName(ColumnType::Money);
  const QString i = d.typeName(ColumnType::Integer);
  const QString cria = QStringLiteral("CREATE TEMPORARY TABLE Z_Temp_Abs (IdP %1, HPU %2, DPU %2, HPE %2, DPE %2, "
                                      "HPF %2, DPF %2)")
                           .arg(i, m);
  const QString tabela = d.isPostgres() ? QStringLiteral("pg_temp.Z_Temp_Abs") : QStringLiteral("temp.Z_Temp_Abs");
  // MAX per employee keeps someone with several slips from counting twice: two slips with 160
  // HorasPeriodoUtil each add 160, not 320. Holidays come off each slip before the maximum, so 160
  // effective hours with 40 of holidays give 120 in HPE and 40 in HPF.
  if (!cn_->exec(apaga) || !cn_->exec(cria) ||
      !cn_->exec(QStringLiteral("INSERT INTO %1 (IdP, HPU, DPU, HPE, DPE, HPF, DPF) "
                                "SELECT R.IdPessoa, MAX(HR.HorasPeriodoUtil), MAX(HR.DiasPeriodoUtil), "
                                "MAX(HR.HorasPeriodoEfectivo - HR.HorasFerias), "
                                "MAX(HR.DiasPeriodoEfectivo - HR.DiasFerias), MAX(HR.HorasFerias), "
                                "MAX(HR.DiasFerias) FROM Recibos AS R INNER JOIN HorasRecibo AS HR ON "
                                "R.IdRecibo = HR.IdRecibo WHERE R.NumPeriodo = ? AND R.ExternaPessoa = 0 AND "
                                "R.TipoRecibo = 0 GROUP BY R.IdPessoa")
                     .arg(tabela),
                 {periodo_})) {
    mensagem_ = cn_->lastError();
    return false;
  }
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT SUM(HPU), SUM(DPU), SUM(HPE), SUM(DPE), COUNT(IdP), SUM(HPF), SUM(DPF) "
                                    "FROM %1")
                         .arg(tabela))) {
    mensagem_ = cn_->lastError();
    return false;
  }
  const bool linha = q.next();
  auto c = [&](int n) { return linha ? valor(q.value(n)) : Money(); };
  hMaximas_ = c(0);
  dMaximo_ = c(1);
  hEfectivas_ = c(2);
  dEfectivos_ = c(3);
  numeroFuncionarios_ = linha ? q.value(4).toInt() : 0;
  hFerias_ = c(5);
  dFerias_ = c(6);
  return true;
}

// A failed query leaves destino as it was.
bool clsAbsentismo::soma(const QString &sql, const QVariantList &p, Money &destino) {
  QSqlQuery q;
  if (!cn_->query(q, sql, p)) {
    mensagem_ = cn_->lastError();
    return false;
  }
  destino = q.next() ? valor(q.value(0)) : Money();
  return true;
}

bool clsAbsentismo::CalculaFaltas() {
  const QString dia = diaDaSemana(cn_->dialect(), QStringLiteral("F.DataFalta"));
  // An absence with DuracaoFalta 0 counts HoraDiaPessoa, any other its NumHorasFalta: a full day
  // of 8 and a partial absence of 3 give 11. A slip of any TipoRecibo brings its employee in here,
  // whereas CalculaMaximos takes type 0 alone.
  const QString base =
      QStringLiteral("SELECT SUM(CASE F.DuracaoFalta WHEN 0 THEN F.HoraDiaPessoa ELSE F.NumHorasFalta END) FROM "
                     "Faltas AS F INNER JOIN TipoFalta AS T ON F.IdTipoFalta = T.IdTipoFalta WHERE F.IdTipoFalta > 0 "
                     "AND F.DataFalta >= ? AND F.DataFalta <= ? AND F.IdPessoa IN (SELECT DISTINCT IdPessoa FROM "
                     "Recibos WHERE NumPeriodo = ? AND ExternaPessoa = 0) ");
  // A single NULL in the list would keep NOT IN from being true for any row, hence the IS NOT
  // NULL; the IN of descanso needs no such guard.
  const QString util = QStringLiteral(" AND F.DataFalta NOT IN (SELECT sData FROM CalendarioEmpresa WHERE sData IS "
                                      "NOT NULL) AND %1 NOT IN (0, 6)")
                           .arg(dia);
  const QString descanso =
      QStringLiteral(" AND (F.DataFalta IN (SELECT sData FROM CalendarioEmpresa) OR %1 IN (0, 6))").arg(dia);
  const QVariantList p{dataInferior_, dataSuperior_, periodo_};
  // The discounted hours are the part of hFaltasTrabalho_ with DescontaFalta 1, so adding the two
  // counts them twice. hFaltasFSF_ takes only calendar days and weekends and shares no absence
  // with the others.
  return soma(base + QStringLiteral("AND T.BSTipoFalta < 2") + util, p, hFaltasTrabalho_) &&
         soma(base + QStringLiteral("AND T.BSTipoFalta = 2") + util, p, hFaltasIgnorar_) &&
         soma(base + QStringLiteral("AND F.JustificadaFalta = 0 AND F.DescontaFalta = 1") + descanso, p, hFaltasFSF_) &&
         soma(base + QStringLiteral("AND F.DescontaFalta = 1 AND T.BSTipoFalta < 2") + util, p, hFaltasDescontadas_);
}

// The conditions on L and RE drop the rows where a LEFT JOIN found nothing, so slips without
// overtime lines add nothing. HE qualifies as 1 or -1.
bool clsAbsentismo::CalculaHorasExtras() {
  return soma(QStringLiteral("SELECT SUM(COALESCE(L.QtHoras, 0)) FROM (Recibos AS R LEFT JOIN RemReciboRecl AS L ON "
                             "R.IdRecibo = L.IdRecibo) LEFT JOIN CodRemuneracoes AS RE ON L.IdCodRem = RE.IdCodRem "
                             "WHERE R.NumPeriodo = ? AND ABS(RE.HE) = 1 AND L.QtHoras > 0 AND R.ExternaPessoa = 0"),
              {periodo_}, hExtras_);
}
