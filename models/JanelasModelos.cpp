#include "JanelasModelos.h"

#include "Frm2004EditPagina.h"
#include "frm07ExeCmd.h"
#include "frm2004EditRegisto.h"

#include "listings/cls2023ListaVer.h"

#include "forms/RegistoJanelas.h"

namespace JanelasModelos {

void Regista() {
  RegistoJanelas::regista(QStringLiteral("Frm2004EditPagina"), [](QWidget *pai) { return new Frm2004EditPagina(pai); });
  frm2004EditRegisto::Regista();
  // The outside program of a listing of kind 2 starts through its window.
  cls2023ListaVer::servidores().comando = &frm07ExeCmd::Serve;
}

} // namespace JanelasModelos
