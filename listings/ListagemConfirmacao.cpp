#include "ListagemConfirmacao.h"

namespace ListagemConfirmacao {

Corte Corta(const QString &sql) {
  Corte c;
  const QString abre = QStringLiteral("<#PID#>");
  const qsizetype de = sql.indexOf(abre), ate = sql.indexOf(QLatin1String("<#/PID#>"));
  if (de < 0 || ate < 0)
    return c;
  if (ate < de + abre.size())
    c.trocada = true;
  else
    c.sql = sql.mid(de + abre.size(), ate - de - abre.size()).trimmed();
  return c;
}

Corte CortaPreparado(const ContextoSqlListagem &ctx, Cls2004ListaParSql *parametros, const QString &sql) {
  cls2022ListarFazSQL construtor(ctx);
  construtor.ListaParametros = parametros;
  try {
    QString texto = construtor.ProcessarSQLFiltro(sql);
    construtor.SubstituirConfiguracoes(texto);
    return Corta(texto);
  } catch (const ErroListagem &) {
    return {};
  }
}

} // namespace ListagemConfirmacao
