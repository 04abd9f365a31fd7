#pragma once
// The commands an element of a page carries in its special-field box, as the
// checker tries them on a test value: a label's constant code ("$E", "$D",
// "$@..."), or a label's SQL query whose first value is printed, and a data
// field's operator ("*1,5", "S 3,2", "C{a,b,c}", ...) that reworks the value.
#include "core/RotinasFormato.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>

class DbConnection;

namespace ComandoEspecial {

// What the constant codes give, from the session.
struct Contexto {
  CV2004RotinasBase::DadosEmpresa empresa;
  QString tituloAplicacao, utilizador, nomeUtilizador;
  QDate hoje, dataEmissao;
};

struct Resultado {
  QString texto;
  // The command failed: texto is "#Erro#", mensagem the database's reason.
  bool erro = false;
  QString mensagem;
  // The engine's code of the failure as a number (SQLite's result code,
  // PostgreSQL's SQL state when it is all digits); 0 without one.
  int numero = 0;
};

// The leading number of a text ("." as decimal point), rounded half to even
// to a whole number: what a label query's tokens receive.
qint64 ValorTeste(const QString &texto);

// A label command. "$" and a code: the constant (the code in upper case);
// otherwise a query, its tokens "![D]", "![F]"... (any case) replaced by
// `valor`, run on `cn` inside a transaction that is always rolled back: its
// first column of the first row, "OK sem Valor" without rows. A statement
// that would end the transaction is refused.
Resultado AvaliaEtiqueta(const QString &comando, qint64 valor, const Contexto &ctx, DbConnection *cn);

// A field operator on the value as a number and as text. Never fails: a
// step that cannot be done leaves the result as it was.
QString AvaliaCampo(const QString &comando, Money valor, const QString &texto,
                    const CV2004RotinasBase::DadosEmpresa &empresa);

// A number as the checker shows it: no trailing zeros, "," for decimals.
QString TextoNumero(Money valor);

} // namespace ComandoEspecial
