/*
 * Answers what a pay-slip model may contain: the label of its type, the print conditions on offer
 * and the data fields it can show. Labels and conditions are fixed texts, while the fields come
 * from the database, by running the printing's query for no slip and reading the column names of
 * the result. Those names are then filtered and respelled through a fixed list, so a field is
 * offered only when the query and the list both know it.
 */
#include "CatalogoModelos.h"

#include "payslips/clsImpRec.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace CatalogoModelos {

namespace {
// The source query's names as the models write them; a server that folds
// unquoted names to lower case gives them back in its own case.
const QStringList &nomesProprios() {
  // Serves as filter and as spelling: Campos drops a column whose name is not here, so a column
  // new to the query needs its name added to be offered. The text is split at single blanks, so
  // each piece but the last must end in one, or two names would run together.
  static const QStringList n =
      QStringLiteral(
          "CTR NumeroVia NumeroPeriodo NomePeriodo DataInicioPeriodo DataFimPeriodo NumeroRecibo DataRecibo NumPessoa "
          "NomePessoa VencHoraPessoa VencBasePessoa NCtrPessoa NumSSocialPessoa DescricaoRemLinha CodigoRemLinha "
          "ValorRemLinhaSujIRS ValorRemLinhaSujSS TipoRemLinha DiasRemLinha HorasRemLinha ValorUnitarioRemLinha "
          "ValorTotalRemLinha TotalSujeitoSS TotalSujeitoIRS TotalNaoSujeitoSS TotalNaoSujeitoIRS TotalNaoSujeitoNada "
          "TotalAbonos DescontosOficiais DescontosNaoOficiais DescontosTotais DescontosPorFaltas DescontosIRS "
          "DescontosSSocial TaxaIRS TaxaSSocial ValorIliquidoReceber ValorReceber Externo TotalIVA TaxaIVA "
          "CategoriaProfissional NumInternoPessoa NumInternoLinha NumInternoRecibo VencBaseFicha VencHoraFicha")
          .split(QLatin1Char(' '));
  return n;
}
} // namespace

QString NomeTipoModelo(int tipo) {
  if (tipo == ModeloImpressao::TipoCurto)
    return QStringLiteral("Recibo/Curto");
  if (tipo == ModeloImpressao::TipoPagina)
    return QStringLiteral("Recibo/Página");
  return QStringLiteral("N/Defenido");
}

QStringList Condicoes(int tipo) {
  // The place in this list is the condition's number, so inserting or reordering texts changes the
  // meaning of numbers already in use. Page slips get the first 13, up to "Férias e Recibo
  // Normal"; the last three are offered for the short slip only.
  static const QStringList todas = {QStringLiteral("Sempre"),
                                    QStringLiteral("Na Linha de Desconto"),
                                    QStringLiteral("Na Linha de Abono"),
                                    QStringLiteral("No Original"),
                                    QStringLiteral("No Duplicado"),
                                    QStringLiteral("Linha Abono + Dias"),
                                    QStringLiteral("Linha Abono + Horas"),
                                    QStringLiteral("Linha Abono + V.Unit."),
                                    QStringLiteral("Linha Desconto C/ IRS/SS"),
                                    QStringLiteral("Linha Desconto de Faltas"),
                                    QStringLiteral("Linha Desconto N.Oficial"),
                                    QStringLiteral("Férias"),
                                    QStringLiteral("Férias e Recibo Normal"),
                                    QStringLiteral("Linha Desc. N.Of. + Dias"),
                                    QStringLiteral("Linha Desc. N.Of. + Horas"),
                                    QStringLiteral("Linha Desc. N.Of. + V.Unit.")};
  if (tipo == ModeloImpressao::TipoCurto)
    return todas;
  if (tipo == ModeloImpressao::TipoPagina)
    return todas.mid(0, 13);
  return {};
}

QStringList Campos(DbConnection &cn, int tipo, QString &erro, QString &codigo) {
  codigo.clear();
  if (tipo != ModeloImpressao::TipoCurto && tipo != ModeloImpressao::TipoPagina) {
    erro = QStringLiteral("O tipo de modelo %1 não tem campos.").arg(tipo);
    return {};
  }
  // The printing's query narrowed to a slip that cannot exist.
  clsImpRec job(cn, ContextoRecibos{});
  PedidoImpressao p;
  p.FiltraID = true;
  p.Recibo = 0;
  job.setPedido(p);
  QVariantList valores;
  const QString sql = job.ConstroiSQL(true, false, false, valores);
  QSqlQuery q;
  if (!cn.query(q, sql, valores)) {
    erro = cn.lastError();
    codigo = cn.lastErrorCode();
    return {};
  }
  QStringList r;
  // The record describes the columns of the result even when it has no rows, so no next() is
  // needed.
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) {
    const QString c = rec.fieldName(i);
    // The name is escaped and anchored at both ends, so it must match whole: nomepessoa gives
    // NomePessoa, while ctr gives CTR and not NCtrPessoa. The fields keep the query's order, and a
    // repeated column is listed once.
    const qsizetype k = nomesProprios().indexOf(QRegularExpression(
        QStringLiteral("^%1$").arg(QRegularExpression::escape(c)), QRegularExpression::CaseInsensitiveOption));
    // The columns the printing reads for itself (the slip's id, the pay
    // code's flags, the line's kind) are not the models' to print.
    if (k >= 0 && !r.contains(nomesProprios().at(k)))
      r << nomesProprios().at(k);
  }
  return r;
}

} // namespace CatalogoModelos
