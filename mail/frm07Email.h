#pragma once
// The address lists' window (frm07Email, "Configurar Listas de E-mails") over
// the year's ListaMail: a list's designation, its notes, its "Activa" flag and
// the SQL command whose rows are its addresses (a column EMail), which the
// card's "Verificar SQL" runs on the listings' read-only road. A saved list's
// code is its id.
#include "forms/RecordWindowConfig.h"
#include "listings/cls2022ListarFazSQL.h"

#include <functional>

namespace frm07Email {

inline constexpr const char *Classe = "frm07Email";

// Where a list's command runs: the year's connection string and the listing context.
struct Estrada {
  QString cadeia;
  ContextoSqlListagem ctx;
};
void Instala(std::function<Estrada()> fonte);

RecordWindowConfig Configuracao();
void Regista();

} // namespace frm07Email
