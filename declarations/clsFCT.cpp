#include "clsFCT.h"

#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QSqlQuery>

namespace {
const QString SemConfiguracao = QStringLiteral("Configuração do FCT não definida");
} // namespace

Money clsFCT::Valor(Money base, Money taxa) {
  const Money produto = base.multiply(taxa);
  const Money quociente = produto.divide(int64_t(100)).value_or(Money());
  // Half a cent or more goes up, towards plus infinity: floor(x + 0.005).
  const int64_t raw = quociente.raw() + 50;
  const int64_t centimos = raw >= 0 ? raw / 100 : -((-raw + 99) / 100);
  return Money::fromRaw(centimos * 100);
}

QString clsFCT::hoje() const {
  // Every workstation stamps the same day: the server's; a context without it (a test's clock) keeps its clock.
  if (ctx_.dataDoServidor) {
    const QString servidor =
        ctx_.cn->scalar(QStringLiteral("SELECT ") + ctx_.cn->dialect().currentDateText()).toString().left(10);
    if (QDate::fromString(servidor, Qt::ISODate).isValid())
      return servidor;
  }
  return (ctx_.relogio ? ctx_.relogio : &Relogio::sistema())->hoje().toString(Qt::ISODate);
}

bool clsFCT::falha(const QString &onde) {
  erro_ = true;
  mensagem_ = onde + ctx_.cn->lastError();
  return false;
}

bool clsFCT::GetConfiguracao() {
  existe_ = erro_ = false;
  mensagem_ = SemConfiguracao;
  QSqlQuery q;
  if (!ctx_.cn->query(q, QStringLiteral("SELECT IdFCTCfg, TxFCTME, TxFGCT, ContaFCTME, ContaFGCT FROM FCT_Cfg "
                                        "ORDER BY IdFCTCfg")))
    return falha(QStringLiteral("ERRO - GetConfiguracao:"));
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

bool clsFCT::PutConfiguracao() {
  erro_ = false;
  const QString dia = hoje();
  const bool ok =
      id_ != 0
          ? ctx_.cn->exec(QStringLiteral("UPDATE FCT_Cfg SET ContaFCTME = ?, ContaFGCT = ?, TxFCTME = ?, TxFGCT = ?, "
                                         "ControloData = ?, ControloUser = ? WHERE IdFCTCfg = ?"),
                          {CV2004RotinasBase::TextoGuardado(ContaFCTME), CV2004RotinasBase::TextoGuardado(ContaFGCT),
                           TxFCTME.toVariant(), TxFGCT.toVariant(), dia, ctx_.utilizador, id_})
          : ctx_.cn->exec(QStringLiteral("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT, Registo, "
                                         "ControloData, ControloUser) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {CV2004RotinasBase::TextoGuardado(ContaFCTME), CV2004RotinasBase::TextoGuardado(ContaFGCT),
                           TxFCTME.toVariant(), TxFGCT.toVariant(), dia, dia, ctx_.utilizador});
  if (!ok) {
    existe_ = false;
    return falha(QStringLiteral("ERRO - GetConfiguracao:"));
  }
  mensagem_.clear();
  return true;
}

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
  q.finish();
  if (ids.isEmpty()) {
    mensagem_ = QStringLiteral("Tem de configurar o Fundo de Compensação do Trabalho");
    t.commit();
    return;
  }
  const QString dia = hoje();
  for (int id : ids) {
    const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Master WHERE IdFCTCfg = ?"), {id});
    if (!n.isValid()) {
      falha(QStringLiteral("ERRO - Iniciar FCT:"));
      return;
    }
    if (n.toInt() == 0 &&
        !cn.exec(
            QStringLiteral("INSERT INTO FCT_Master (IdFCTCfg, Periodo, Registo, ControloData, ControloUser) "
                           "SELECT ?, NumPeriodo, ?, ?, ? FROM Periodo WHERE NumPeriodo >= 1 AND NumPeriodo <= 12"),
            {id, dia, dia, ctx_.utilizador})) {
      falha(QStringLiteral("ERRO - Iniciar FCT:"));
      return;
    }
  }
  if (!t.commit())
    falha(QStringLiteral("ERRO - Iniciar FCT:"));
}

bool clsFCT::PeriodoProcessado(int periodo) {
  erro_ = false;
  const QVariant n = ctx_.cn->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Master M INNER JOIN FCT_Detail D ON "
                                                    "M.IdFCT = D.IdFCT WHERE M.Periodo = ?"),
                                     {periodo});
  if (!n.isValid())
    return falha(QStringLiteral("ERRO - PeriodoProcessado:"));
  return n.toInt() != 0;
}

bool clsFCT::ProcessarFCT(int periodo) {
  erro_ = false;
  processados_ = 0;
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
  if (!cn.exec(QStringLiteral("UPDATE FCT_Master SET TotalFGCT = 0, TotalFCTME = 0, ControloData = ?, ControloUser = ? "
                              "WHERE Periodo = ?"),
               {dia, ctx_.utilizador, periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET vFGCT = 0, vFCTME = 0 WHERE NumPeriodo = ?"), {periodo}) ||
      !cn.exec(QStringLiteral("DELETE FROM FCT_Detail WHERE IdFCT IN (SELECT IdFCT FROM FCT_Master WHERE Periodo = ?)"),
               {periodo}))
    return falha(onde);
  struct Recibo {
    int id;
    Money base;
  };
  QList<Recibo> recibos;
  {
    QSqlQuery q;
    if (!cn.query(
            q,
            QStringLiteral(
                "SELECT R.IdRecibo, SUM(COALESCE(L.ValorRem, 0) - COALESCE(L.DescFaltasRem, 0)) "
                "FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                "INNER JOIN LinhasRecibos L ON L.IdRecibo = R.IdRecibo "
                "INNER JOIN CodRemuneracoes T ON T.CodRem = L.CodRemRealLinha "
                "WHERE R.NumPeriodo = ? AND (T.RVB = 1 OR "
                "T.DIU = 1) AND COALESCE(L.TipoDescontoLinha, 0) <> 3 AND COALESCE(F.ExcluirFCTPessoa, 0) = 0 AND "
                "LENGTH(TRIM(COALESCE(F.AdmissaoPessoa, ''))) = 10 AND F.AdmissaoPessoa >= "
                "'2013-10-01' GROUP BY R.IdRecibo ORDER BY R.IdRecibo"),
            {periodo}))
      return falha(onde);
    while (q.next())
      recibos << Recibo{q.value(0).toInt(), Money::fromVariant(q.value(1))};
  }
  if (!recibos.isEmpty() && AoComecar) {
    int n = int(recibos.size());
    AoComecar(n);
  }
  Money totalFCTME, totalFGCT;
  for (const Recibo &r : recibos) {
    const Money fctme = Valor(r.base, TxFCTME), fgct = Valor(r.base, TxFGCT);
    totalFCTME = totalFCTME + fctme;
    totalFGCT = totalFGCT + fgct;
    if (!cn.exec(QStringLiteral("UPDATE Recibos SET vFCTME = ?, vFGCT = ? WHERE IdRecibo = ?"),
                 {fctme.toVariant(), fgct.toVariant(), r.id}) ||
        !cn.exec(QStringLiteral("INSERT INTO FCT_Detail (IdFCT, IdRecibo, ControloData, ControloUser, Registo) "
                                "SELECT IdFCT, ?, ControloData, ControloUser, ? FROM FCT_Master WHERE Periodo = ?"),
                 {r.id, dia, periodo}))
      return falha(onde);
    ++processados_;
  }
  // The totals are the sums of the slips' values of the run.
  if (!cn.exec(QStringLiteral("UPDATE FCT_Master SET TotalFGCT = ?, TotalFCTME = ? WHERE Periodo = ?"),
               {totalFGCT.toVariant(), totalFCTME.toVariant(), periodo}) ||
      !t.commit())
    return falha(onde);
  if (AoTerminar)
    AoTerminar();
  return true;
}
