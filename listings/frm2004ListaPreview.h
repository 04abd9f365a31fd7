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
  // The mail texts' markers "![EMAIL]", "![TO_SAFT]" and "![CC_SAFT]".
  QString emailUtilizador, emailToSaft, emailCcSaft;
  bool impressoraPadrao = false;                     // the workstation prints on the default printer
  int tempoComando = 30;                             // the workstation's command time-out, in seconds
  QString formatoMoeda = QStringLiteral("#,##0.00"); // the working year's money format
};

// Sets the entry's servers for page-design listings.
void Instala(std::function<Contextos()> contextos);
// The session's contexts as the installed source gives them now (empty without one).
Contextos ContextosActuais();
// The printer a direct print goes to (tests put a stand-in here); by default
// the named printer, or the system's default one.
extern std::function<std::unique_ptr<QPrinter>(const QString &nome)> criaImpressora;
// The last preview window opened (tests drive it).
frm2004ArPreview *UltimaJanela();
// A report of a page-design listing printed at once: on the named printer (or
// the default one), each page's rows confirmed after the printer took it.
bool ImprimeDirecto(ar2004ListaCfgMapa &rpt, const QString &impressora, QString &erro);

} // namespace frm2004ListaPreview
