#include "clsFinalRecibo.h"

#include "TiposRecibo.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QVector>

using LeituraValores::decimal;

clsFinalRecibo::clsFinalRecibo(const PayrollContext &ctx) : ctx_(ctx) {}

bool clsFinalRecibo::falha(const QString &m) {
  msgErro_ = m;
  return false;
}

namespace {

// The period's number and description, or false when it does not exist.
bool lePeriodo(DbConnection &cn, short periodo, QString &nome, bool &aberto, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT DescPeriodo, AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {periodo})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("O período %1 não existe.").arg(periodo);
    return false;
  }
  const QString desc = q.value(0).toString().trimmed();
  nome = desc.isEmpty() ? QString::number(periodo) : QStringLiteral("%1 (%2)").arg(periodo).arg(desc);
  aberto = q.value(1).toInt() != 0;
  return true;
}

// Inside an open transaction: holds the period's row until it ends. An update
// that changes nothing takes the row's lock on a server and the writer's lock
// on an embedded database, so a second workstation's run of the same period
// waits here (or is refused when the wait times out).
bool seguraPeriodo(DbConnection &cn, short periodo, QString &erro) {
  if (cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = AbertoPeriodo WHERE NumPeriodo = ?"), {periodo}))
    return true;
  erro = QStringLiteral("O período %1 está a ser trabalhado noutro posto. Tente de novo dentro de momentos.\n%2")
             .arg(periodo)
             .arg(cn.lastError());
  return false;
}

} // namespace

bool clsFinalRecibo::PeriodoAberto(DbConnection &cn, short periodo, QString &erro) {
  QString nome;
  bool aberto = false;
  if (!lePeriodo(cn, periodo, nome, aberto, erro))
    return false;
  if (!aberto) {
    erro = QStringLiteral("O período %1 está encerrado.").arg(nome);
    return false;
  }
  return true;
}

bool clsFinalRecibo::ReservaPeriodo(DbConnection &cn, short periodo, QString &erro) {
  return seguraPeriodo(cn, periodo, erro) && PeriodoAberto(cn, periodo, erro);
}

bool clsFinalRecibo::EncerrarRecibo(int idRecibo) {
  msgErro_.clear();
  if (!ctx_.AdoCn)
    return falha(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT NumPeriodo, EstadoRecibo, NumRecibo FROM Recibos WHERE IdRecibo = ?"),
                {idRecibo}))
    return falha(cn.lastError());
  if (!q.next())
    return falha(QStringLiteral("O recibo não existe."));
  const short periodo = short(q.value(0).toInt());
  const int numero = q.value(2).toInt();
  q.finish();
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString erro;
  if (!ReservaPeriodo(cn, periodo, erro))
    return falha(erro);
  // The state as it stands once the period is held.
  const int estado =
      cn.scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {idRecibo}).toInt();
  if (estado == TiposRecibo::Fechado)
    return falha(QStringLiteral("O recibo %1 já está fechado.").arg(numero));
  if (estado != TiposRecibo::Processado)
    return falha(QStringLiteral("O recibo %1 não está processado: não pode ser fechado.").arg(numero));
  if (!cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE IdRecibo = ?"), {idRecibo}) ||
      !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 2 WHERE NumRecibo = ?"), {numero}) ||
      !t.commit())
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  return true;
}

// Closing a period: every slip processed (an open slip refuses the close, as
// its pay would be left out of the month's declarations), each employee's
// Segurança Social computed once on the month's whole base and the difference
// from the sum of the slips' contributions kept in AcertoSS of the
// employee's last slip; the slips closed and the period marked closed.
bool clsFinalRecibo::EncerrarPeriodo(short periodo) {
  msgErro_.clear();
  if (!ctx_.AdoCn)
    return falha(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString erro;
  if (!ReservaPeriodo(cn, periodo, erro))
    return falha(erro);
  const int abertos =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 0"), {periodo})
          .toInt();
  if (abertos > 0)
    return falha(QStringLiteral("O período %1 tem %2 recibo(s) por processar: processe-os ou elimine-os antes de "
                                "o encerrar.")
                     .arg(periodo)
                     .arg(abertos));
  struct Acerto {
    int idRecibo;
    Money valor;
  };
  QVector<Acerto> acertos;
  {
    QSqlQuery q;
    if (!cn.query(
            q,
            QStringLiteral("SELECT R.IdPessoa, R.IdRecibo, S.TSujSS, S.TxSSPessoa, S.TotalSSPessoa FROM Recibos R "
                           "JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo WHERE R.NumPeriodo = ? "
                           "ORDER BY R.IdPessoa, R.IdRecibo"),
            {periodo}))
      return falha(cn.lastError());
    const Money teto = ctx_.Configuracao.MaxSSocial();
    int pessoa = -1, ultimo = 0;
    Money base, taxa, descontado;
    auto fecha = [&]() {
      if (pessoa < 0)
        return;
      const Money devido =
          (Fracao(std::min(base, teto)) * Fracao(taxa) / Fracao::deInteiro(100)).arredonda(2, Money::Rounding::HalfUp);
      if (devido != descontado)
        acertos << Acerto{ultimo, devido - descontado};
    };
    while (q.next()) {
      if (q.value(0).toInt() != pessoa) {
        fecha();
        pessoa = q.value(0).toInt();
        base = descontado = Money();
        taxa = decimal(q.value(3));
      }
      ultimo = q.value(1).toInt();
      base += decimal(q.value(2));
      descontado += decimal(q.value(4));
    }
    fecha();
  }
  const QString dosRecibos = QStringLiteral("IdRecibo IN (SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ?)");
  if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = 0 WHERE ") + dosRecibos, {periodo}))
    return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos. %1").arg(cn.lastError()));
  for (const Acerto &a : acertos)
    if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = ? WHERE IdRecibo = ?"),
                 {a.valor.toVariant(), a.idRecibo}))
      return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos. %1").arg(cn.lastError()));
  if (!cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 2 WHERE NumRecibo IN "
                              "(SELECT NumRecibo FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 1)"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE NumPeriodo = ? AND EstadoRecibo = 1"),
               {periodo}))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  if (!cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = ?"), {periodo}) || !t.commit())
    return falha(cn.lastError());
  return true;
}

// Reopening undoes the close: the rounding adjustments go back to 0 and the
// period's slips back to processed, so that a slip can be annulled and
// processed again.
bool clsFinalRecibo::ReabrirPeriodo(short periodo) {
  msgErro_.clear();
  if (!ctx_.AdoCn)
    return falha(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString nome, erro;
  bool aberto = false;
  if (!seguraPeriodo(cn, periodo, erro) || !lePeriodo(cn, periodo, nome, aberto, erro))
    return falha(erro);
  if (aberto)
    return falha(QStringLiteral("O período %1 não está encerrado.").arg(nome));
  if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = 0 WHERE IdRecibo IN "
                              "(SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ?)"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE NumRecibo IN "
                              "(SELECT NumRecibo FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 2)"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE NumPeriodo = ? AND EstadoRecibo = 2"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = ?"), {periodo}) || !t.commit())
    return falha(cn.lastError());
  return true;
}
