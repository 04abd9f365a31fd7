#include "JanelasModelos.h"

#include "Frm2004EditPagina.h"
#include "frm2004EditRegisto.h"

#include "forms/RegistoJanelas.h"

namespace JanelasModelos {

void Regista() {
  RegistoJanelas::regista(QStringLiteral("Frm2004EditPagina"), [](QWidget *pai) { return new Frm2004EditPagina(pai); });
  frm2004EditRegisto::Regista();
}

} // namespace JanelasModelos
