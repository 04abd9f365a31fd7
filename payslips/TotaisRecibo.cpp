/*
 * Reads a processed slip's summary amounts and writes corrected ones back. Le finds the slip by
 * number and fills a Totais; Grava takes it back by idRecibo, reserves the slip, checks its state
 * afresh and updates the summary row. Colunas() ties the two together: its order fixes the SELECT,
 * the UPDATE and the place of each amount in valores.
 */
#include "TotaisRecibo.h"

#include "clsFinalRecibo.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace TotaisRecibo {

const QStringList &Colunas() {
  static const QStringList c{
      QStringLiteral("TAbonos"),       QStringLiteral("TDescontos"), QStringLiteral("TotalNaoOficial"),
      QStringLiteral("TotalSSPessoa"), QStringLiteral("TotalIRS"),   QStringLiteral("TSujSS"),
      QStringLiteral("TSujIRS"),       QStringLiteral("TNaoSujSS"),  QStringLiteral("TNaoSujIRS"),
      QStringLiteral("TNaoSujNada"),   QStringLiteral("TotalIVA"),   QStringLiteral("ValorCCRef")};
  return c;
}

// Matched to Colunas() by position, so a change to one list needs the same change in the other:
// index 3 is TotalSSPessoa and "Seg. Social".
const QStringList &Legendas() {
  static const QStringList l{
      QStringLiteral("Remunerações"), QStringLiteral("Descontos"),     QStringLiteral("Não Oficiais"),
      QStringLiteral("Seg. Social"),  QStringLiteral("I.R.S."),        QStringLiteral("Suj. S.S."),
      QStringLiteral("Suj. I.R.S."),  QStringLiteral("Não Suj. S.S."), QStringLiteral("Não Suj. I.R.S."),
      QStringLiteral("Não Sujeito"),  QStringLiteral("I.V.A."),        QStringLiteral("Cartão Ref.")};
  return l;
}

bool Le(DbConnection &cn, int numero, Totais &t, QString &erro) {
  t = Totais();
  QSqlQuery q;
  // The LEFT JOIN keeps a slip that has no summary, so the null RR.IdRecibo in column 4 tells "not
  // processed" from "no such slip".
  if (!cn.query(q,
                QStringLiteral("SELECT R.IdRecibo, R.EstadoRecibo, R.CodPessoa, R.NomePessoa, RR.IdRecibo, RR.") +
                    Colunas().join(QStringLiteral(", RR.")) +
                    QStringLiteral(" FROM Recibos R LEFT JOIN ResumoRecibo RR ON RR.IdRecibo = R.IdRecibo WHERE "
                                   "R.NumRecibo = ?"),
                {numero})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("O recibo n.º %1 não existe.").arg(numero);
    return false;
  }
  if (q.value(4).isNull()) {
    erro = QStringLiteral("O recibo n.º %1 não está processado: não tem totais.").arg(numero);
    return false;
  }
  t.idRecibo = q.value(0).toInt();
  t.numero = numero;
  t.estado = q.value(1).toInt();
  t.codPessoa = q.value(2).toString().trimmed();
  t.nomePessoa = q.value(3).toString().trimmed();
  // Five columns come before the amounts: TAbonos (i = 0) is read from column 5 and ValorCCRef (i
  // = 11) from column 16.
  for (int i = 0; i < Colunas().size(); ++i)
    t.valores << Money::fromVariant(q.value(5 + i));
  return true;
}

bool Grava(DbConnection &cn, const Totais &t, QString &erro) {
  erro.clear();
  // The loop below indexes valores by column, so a list of 11 amounts is refused before the
  // transaction opens.
  if (t.valores.size() != Colunas().size()) {
    erro = QStringLiteral("Os totais do recibo n.º %1 estão incompletos.").arg(t.numero);
    return false;
  }
  DbTransaction tr(cn);
  if (!tr.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  clsFinalRecibo::ReciboReservado rr;
  if (!clsFinalRecibo::ReservaRecibo(cn, t.idRecibo, rr, erro))
    return false;
  // The state comes from the reservation, not from t.estado, which may have aged since Le. Exactly
  // one summary row must exist, otherwise the UPDATE could succeed without changing anything.
  if (rr.estado == 0 ||
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE IdRecibo = ?"), {t.idRecibo}).toInt() != 1) {
    erro = QStringLiteral("O recibo n.º %1 não está processado: não tem totais.").arg(rr.numero);
    return false;
  }
  QStringList sets;
  QVariantList valores;
  for (int i = 0; i < Colunas().size(); ++i) {
    sets << Colunas().at(i) + QStringLiteral(" = ?");
    valores << t.valores.at(i).toVariant();
  }
  // Bound after the twelve amounts, as the thirteenth value, for the mark in WHERE.
  valores << t.idRecibo;
  if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IdRecibo = ?"),
               valores)) {
    erro = cn.lastError();
    return false;
  }
  if (!tr.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace TotaisRecibo
