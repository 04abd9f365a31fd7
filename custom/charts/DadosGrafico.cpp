/*
 * Runs a chart's SQL through the listing executor and turns its rows into one value list per
 * series. The bound values are set on the executor just for this run and cleared after it, whether
 * it worked or not.
 */
#include "DadosGrafico.h"

#include "core/RotinasFormato.h"

#include <QSqlRecord>

ContextoSqlListagem DadosGrafico::Contexto(ContextoSqlListagem base) {
  return base;
}

bool DadosGrafico::Carrega(ExecucaoListagem &execucao, const QString &sql, const QVariantList &valores,
                           DadosGrafico &dados, QString &erro) {
  dados = DadosGrafico();
  QStringList colunas;
  QString falha;
  execucao.setValores(valores);
  const bool ok = execucao.Corre(
      sql, nullptr,
      [&](const QSqlQuery &q) {
        const QSqlRecord r = q.record();
        // The first row sizes the table: four columns make three lists, column c filling list c -
        // 1.
        if (dados.valores.isEmpty()) {
          for (int c = 1; c < r.count(); ++c)
            dados.valores.append(QList<Money>());
        }
        dados.pontos << (q.value(0).isNull() ? QString() : q.value(0).toString().trimmed());
        for (int c = 1; c < r.count(); ++c) {
          const QVariant v = q.value(c);
          // A null adds a zero, so the series stay as long as the list of points.
          dados.valores[c - 1].append(v.isNull() ? Money() : CV2004RotinasBase::TextoParaValor(v.toString(), 4));
        }
      },
      falha, &colunas);
  execucao.setValores({});
  if (!ok) {
    erro = QStringLiteral("FALHA AO GERAR GRÁFICO\n%1").arg(falha);
    dados = DadosGrafico();
    return false;
  }
  for (int c = 1; c < colunas.size(); ++c)
    dados.series << colunas.at(c);
  // Without rows the callback never ran; empty lists keep valores.at(s) valid for each series
  // name.
  if (dados.valores.isEmpty())
    while (dados.valores.size() < dados.series.size())
      dados.valores.append(QList<Money>());
  return true;
}
