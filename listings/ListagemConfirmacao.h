#pragma once
// The print confirmation a listing's SQL carries between "<#PID#>" and
// "<#/PID#>": the statement each printed row's identifier is put into. It is
// cut from the SQL as the run prepares it, so the parameters' values, the
// label references and the configuration tokens it names are in it.
#include "cls2022ListarFazSQL.h"

#include <QString>

namespace ListagemConfirmacao {

struct Corte {
  QString sql;          // trimmed; empty without both markers
  bool trocada = false; // "<#/PID#>" stands before the end of "<#PID#>"
};

// The statement between the first "<#PID#>" and the first "<#/PID#>" of `sql`.
Corte Corta(const QString &sql);
// The same, of `sql` with its placeholders (the caller's `parametros`) and
// the configuration tokens of `ctx` replaced, as the run prepares it. A text
// the builder cannot prepare gives no statement: the run itself tells why.
Corte CortaPreparado(const ContextoSqlListagem &ctx, Cls2004ListaParSql *parametros, const QString &sql);

} // namespace ListagemConfirmacao
