#include "DadosGrafico.h"

#include "core/RotinasFormato.h"

#include <QSqlRecord>

namespace {

bool numerico(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Short:
  case QMetaType::UShort:
    return true;
  default:
    break;
  }
  // PostgreSQL's NUMERIC arrives as text; a text that is a number counts.
  bool ok = false;
  v.toString().trimmed().toDouble(&ok);
  return ok;
}

} // namespace

ContextoSqlListagem DadosGrafico::Contexto(ContextoSqlListagem base) {
  return base;
}

bool DadosGrafico::Carrega(ExecucaoListagem &execucao, const QString &sql, const QVariantList &valores,
                           DadosGrafico &dados, QString &erro) {
  dados = DadosGrafico();
  QStringList colunas;
  QList<bool> temNumero;
  QString falha;
  execucao.setValores(valores);
  const bool ok = execucao.Corre(
      sql, nullptr,
      [&](const QSqlQuery &q) {
        const QSqlRecord r = q.record();
        if (dados.valores.isEmpty()) {
          for (int c = 1; c < r.count(); ++c) {
            dados.valores.append(QList<Money>());
            temNumero.append(false);
          }
        }
        dados.pontos << (q.value(0).isNull() ? QString() : q.value(0).toString().trimmed());
        for (int c = 1; c < r.count(); ++c) {
          const QVariant v = q.value(c);
          if (!v.isNull() && numerico(v))
            temNumero[c - 1] = true;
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
  if (dados.valores.isEmpty())
    while (dados.valores.size() < dados.series.size())
      dados.valores.append(QList<Money>());
  const bool algumNumero = std::any_of(temNumero.cbegin(), temNumero.cend(), [](bool b) { return b; });
  if (colunas.size() < 2 || (!dados.pontos.isEmpty() && !algumNumero)) {
    erro = QStringLiteral("FALHA AO GERAR GRÁFICO\nA SQL do gráfico não devolve nenhuma coluna numérica depois da "
                          "primeira, que dá os nomes dos pontos.");
    dados = DadosGrafico();
    return false;
  }
  return true;
}
