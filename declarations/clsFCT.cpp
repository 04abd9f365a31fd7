/*
 * Computes two contributions, at the rates TxFCTME and TxFGCT, on the qualifying pay of a month's
 * slips, and stores them on the slips and as monthly totals. A configuration row must exist first;
 * IniciarFCT then creates the monthly masters, and ProcessarFCT fills them, rereading the rates
 * through GetConfiguracao. Methods report through the shared erro_ and mensagem_, so a plain false
 * can also mean "nothing there" and erro_ tells the two apart.
 */
#include "clsFCT.h"

#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QSqlQuery>

namespace {
// Stays in mensagem_ when FCT_Cfg has no row; a database failure replaces it with the error text.
const QString SemConfiguracao = QStringLiteral("Configuração do FCT não definida");

// A text as a quoted literal (an apostrophe as "´"), an amount as its decimal text with a point.
QString texto(const QString &t) {
  return CV2004RotinasBase::SqlTexto(QString(t));
}
// Four decimals match Money's raw unit, a ten-thousandth, so nothing is lost on the way to the
// database.
QString quantia(const Money &m) {
  return m.toString(4);
}
} // namespace

// Takes taxa as a percentage and returns whole cents: 1.2350 is raw 12350, plus 50 gives 12400,
// hence 124 cents, 1.24. A division without a result counts as zero.
Money clsFCT::Valor(Money base, Money taxa) {
  const Money produto = base.multiply(taxa);
  const Money quociente = produto.divide(int64_t(100)).value_or(Money());
  // Half a cent or more goes up, towards plus infinity: floor(x + 0.005).
  const int64_t raw = quociente.raw() + 50;
  // Integer division cuts towards zero, so negatives need the 99 to reach the floor: a quotient of
  // -0.0051 gives raw -1 and becomes -0.01, while -0.0050 gives 0.
  const int64_t centimos = raw >= 0 ? raw / 100 : -((-raw + 99) / 100);
  return Money::fromRaw(centimos * 100);
}

QString clsFCT::hoje() const {
  // Every workstation stamps the same day: the server's; a context without it (a test's clock) keeps its clock.
  if (ctx_.dataDoServidor) {
    // Ten characters keep the yyyy-MM-dd part should the server's text carry a time as well.
    const QString servidor =
        ctx_.cn->scalar(QStringLiteral("SELECT ") + ctx_.cn->dialect().currentDateText()).toString().left(10);
    // An unreadable answer, a failed query included, falls through to the clock instead of
    // stopping the caller.
    if (QDate::fromString(servidor, Qt::ISODate).isValid())
      return servidor;
  }
  return (ctx_.relogio ? ctx_.relogio : &Relogio::sistema())->hoje().toString(Qt::ISODate);
}

// Call it before any other statement on the connection, since it picks up lastError(). It returns
// false so that callers can fail in one statement.
bool clsFCT::falha(const QString &onde) {
  erro_ = true;
  mensagem_ = onde + ctx_.cn->lastError();
  return false;
}

// Loads the row with the lowest IdFCTCfg and overwrites the rates and accounts held in memory, so
// unsaved edits to them are lost.
bool clsFCT::GetConfiguracao() {
  existe_ = erro_ = false;
  mensagem_ = SemConfiguracao;
  QSqlQuery q;
  if (!ctx_.cn->query(q, QStringLiteral("SELECT IdFCTCfg, TxFCTME, TxFGCT, ContaFCTME, ContaFGCT FROM FCT_Cfg "
                                        "ORDER BY IdFCTCfg")))
    return falha(QStringLiteral("ERRO - GetConfiguracao:"));
  // No row is not an error: erro_ remains false and the message set above stands.
  if (!q.next())
    return false;
  id_ = q.value(0).toInt();
  TxFCTME = Money::fromVariant(q.value(1));
  TxFGCT = Money::fromVariant(q.value(2));
  ContaFCTME = q.value(3).toString().trimmed();
  ContaFGCT = q.value(4).toString().trimmed();
  mensagem_.clear();
  existe_ = true;
  return true;
}

// id_ chooses the statement: zero inserts a row, anything else updates that row. Run
// GetConfiguracao first when a stored row is to be changed.
bool clsFCT::PutConfiguracao() {
  erro_ = false;
  const QString dia = hoje();
  // The texts go into one arg() call, which replaces in a single pass; with chained calls a "%2"
  // typed in an account would be taken for a placeholder.
  const bool ok =
      id_ != 0
          ? ctx_.cn->exec(QStringLiteral("UPDATE FCT_Cfg SET ContaFCTME = %1, ContaFGCT = %2, TxFCTME = %3, TxFGCT = "
                                         "%4, ControloData = %5, ControloUser = %6 WHERE IdFCTCfg = %7")
                              .arg(texto(ContaFCTME), texto(ContaFGCT), quantia(TxFCTME), quantia(TxFGCT), texto(dia),
                                   texto(ctx_.utilizador), QString::number(id_)))
          : ctx_.cn->exec(QStringLiteral("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT, Registo, "
                                         "ControloData, ControloUser) VALUES (%1, %2, %3, %4, %5, %5, %6)")
                              .arg(texto(ContaFCTME), texto(ContaFGCT), quantia(TxFCTME), quantia(TxFGCT), texto(dia),
                                   texto(ctx_.utilizador)));
  if (!ok) {
    existe_ = false;
    return falha(QStringLiteral("ERRO - GetConfiguracao:"));
  }
  mensagem_.clear();
  return true;
}

// Gives every configuration its monthly masters, in one transaction. A configuration that already
// has any master is skipped, so a second run adds no duplicates.
void clsFCT::IniciarFCT() {
  DbConnection &cn = *ctx_.cn;
  DbTransaction t(cn);
  QSqlQuery q;
  if (!t.isOpen() || !cn.query(q, QStringLiteral("SELECT IdFCTCfg FROM FCT_Cfg ORDER BY IdFCTCfg"))) {
    falha(QStringLiteral("ERRO - Iniciar FCT:"));
    return;
  }
  QList<int> ids;
  while (q.next())
    ids << q.value(0).toInt();
  // Releases the read before the same connection starts writing; the ids are already in the list.
  q.finish();
  if (ids.isEmpty()) {
    // A missing configuration leaves only this message and does not set erro_.
    mensagem_ = QStringLiteral("Tem de configurar o Fundo de Compensação do Trabalho");
    t.commit();
    return;
  }
  const QString dia = hoje();
  for (int id : ids) {
    const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Master WHERE IdFCTCfg = %1").arg(id));
    // COUNT(*) yields a row even for an empty table, so an invalid value means the query failed.
    if (!n.isValid()) {
      falha(QStringLiteral("ERRO - Iniciar FCT:"));
      return;
    }
    // The months come from the Periodo table, limited to 1 to 12; a number absent there gets no
    // master.
    if (n.toInt() == 0 &&
        !cn.exec(
            QStringLiteral("INSERT INTO FCT_Master (IdFCTCfg, Periodo, Registo, ControloData, ControloUser) "
                           "SELECT %1, NumPeriodo, %2, %2, %3 FROM Periodo WHERE NumPeriodo >= 1 AND NumPeriodo <= 12")
                .arg(QString::number(id), texto(dia), texto(ctx_.utilizador)))) {
      falha(QStringLiteral("ERRO - Iniciar FCT:"));
      return;
    }
  }
  if (!t.commit())
    falha(QStringLiteral("ERRO - Iniciar FCT:"));
}

// A period counts as processed once a detail row hangs from its master. False also covers a failed
// query, so check erro_ before trusting it.
bool clsFCT::PeriodoProcessado(int periodo) {
  erro_ = false;
  const QVariant n = ctx_.cn->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Master M INNER JOIN FCT_Detail D ON "
                                                    "M.IdFCT = D.IdFCT WHERE M.Periodo = %1")
                                         .arg(periodo));
  if (!n.isValid())
    return falha(QStringLiteral("ERRO - PeriodoProcessado:"));
  return n.toInt() != 0;
}

// Can be repeated for a period: old values and details are cleared before the new ones are
// written. The masters from IniciarFCT must exist, because details and totals attach to them.
bool clsFCT::ProcessarFCT(int periodo) {
  erro_ = false;
  processados_ = 0;
  // Refreshes the rates used below and leaves its own message when it fails.
  if (!GetConfiguracao())
    return false;
  DbConnection &cn = *ctx_.cn;
  const QString onde = QStringLiteral("ERRO - PeriodoProcessado:");
  const QString dia = hoje();
  // One transaction: a failure part-way leaves the period as it was.
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(onde);
  // Every slip of the period, whatever its state or type, is reset and processed alike.
  if (!cn.exec(QStringLiteral("UPDATE FCT_Master SET TotalFGCT = 0, TotalFCTME = 0, ControloData = %1, ControloUser = "
                              "%2 WHERE Periodo = %3")
                   .arg(texto(dia), texto(ctx_.utilizador), QString::number(periodo))) ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET vFGCT = 0, vFCTME = 0 WHERE NumPeriodo = %1").arg(periodo)) ||
      !cn.exec(QStringLiteral("DELETE FROM FCT_Detail WHERE IdFCT IN (SELECT IdFCT FROM FCT_Master WHERE Periodo = %1)")
                   .arg(periodo)))
    return falha(onde);
  struct Recibo {
    int id;
    Money base;
  };
  QList<Recibo> recibos;
  {
    // The base is pay less absence discounts over the qualifying lines: 1000 less 50 plus 200
    // gives 1150. ABS accepts a flag stored as 1 or -1. Admission dates are compared as text,
    // which works only for ten-character year-first dates, hence the length test. Slips without a
    // qualifying line do not appear and keep the zeros set above.
    QSqlQuery q;
    if (!cn.query(
            q,
            QStringLiteral(
                "SELECT R.IdRecibo, SUM(COALESCE(L.ValorRem, 0) - COALESCE(L.DescFaltasRem, 0)) "
                "FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                "INNER JOIN LinhasRecibos L ON L.IdRecibo = R.IdRecibo "
                "INNER JOIN CodRemuneracoes T ON T.CodRem = L.CodRemRealLinha "
                "WHERE R.NumPeriodo = %1 AND (ABS(T.RVB) = 1 OR "
                "ABS(T.DIU) = 1) AND COALESCE(L.TipoDescontoLinha, 0) <> 3 AND COALESCE(F.ExcluirFCTPessoa, 0) = 0 AND "
                "LENGTH(TRIM(COALESCE(F.AdmissaoPessoa, ''))) = 10 AND F.AdmissaoPessoa >= "
                "'2013-10-01' GROUP BY R.IdRecibo ORDER BY R.IdRecibo")
                .arg(periodo)))
      return falha(onde);
    while (q.next())
      recibos << Recibo{q.value(0).toInt(), Money::fromVariant(q.value(1))};
  }
  // Announced only when there are slips, and with the transaction still open.
  if (!recibos.isEmpty() && AoComecar) {
    int n = int(recibos.size());
    AoComecar(n);
  }
  Money totalFCTME, totalFGCT;
  for (const Recibo &r : recibos) {
    // Rounding comes before summing, so the totals equal what the slips show: two bases of 333.33
    // at rate 1 give 3.33 each and 6.66 in total, not the 6.67 of their sum.
    const Money fctme = Valor(r.base, TxFCTME), fgct = Valor(r.base, TxFGCT);
    totalFCTME = totalFCTME + fctme;
    totalFGCT = totalFGCT + fgct;
    // The detail takes its IdFCT and control stamp from the period's master, which the reset above
    // has just stamped with this run's day and user.
    if (!cn.exec(QStringLiteral("UPDATE Recibos SET vFCTME = %1, vFGCT = %2 WHERE IdRecibo = %3")
                     .arg(quantia(fctme), quantia(fgct), QString::number(r.id))) ||
        !cn.exec(QStringLiteral("INSERT INTO FCT_Detail (IdFCT, IdRecibo, ControloData, ControloUser, Registo) "
                                "SELECT IdFCT, %1, ControloData, ControloUser, %2 FROM FCT_Master WHERE Periodo = %3")
                     .arg(QString::number(r.id), texto(dia), QString::number(periodo))))
      return falha(onde);
    ++processados_;
  }
  // The totals are the sums of the slips' values of the run.
  if (!cn.exec(QStringLiteral("UPDATE FCT_Master SET TotalFGCT = %1, TotalFCTME = %2 WHERE Periodo = %3")
                   .arg(quantia(totalFGCT), quantia(totalFCTME), QString::number(periodo))) ||
      !t.commit())
    return falha(onde);
  // Runs only after the commit, and also when no slip qualified, so it may come without an
  // AoComecar before it; a failed run never reaches it.
  if (AoTerminar)
    AoTerminar();
  return true;
}
