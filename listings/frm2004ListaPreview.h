#pragma once
// The windows that serve page-design listings for the listing entry: the one
// preview window, the output file and the direct print. Installed once by
// the program (and by tests) with the session's contexts.
#include "ar2004ListaCfgMapa.h"

#include <QPrinter>
#include <functional>
#include <memory>

class frm2004ArPreview;

namespace frm2004ListaPreview {

struct Contextos {
  ContextoSqlListagem sql;
  ContextoRelatorioListagem relatorio;
};

// Sets the entry's servers for page-design listings.
void Instala(std::function<Contextos()> contextos);
// The printer a direct print goes to (tests put a stand-in here); by default
// the named printer, or the system's default one.
extern std::function<std::unique_ptr<QPrinter>(const QString &nome)> criaImpressora;
// The last preview window opened (tests drive it).
frm2004ArPreview *UltimaJanela();

} // namespace frm2004ListaPreview
