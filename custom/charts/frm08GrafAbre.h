#pragma once
// The chart opener of the program: the session's context for the viewer, the
// right checked where the chart opens, the refusal shown as the loader's
// notice ("Visualizar Gráficos"), the viewer followed by the main window.
#include "frm08GrafVer.h"

namespace frm08GrafAbre {

// The viewer's context from the session.
frm08GrafVer::Contexto Contexto();
// Opens chart `numero` over `dono` (in edit mode with `editar`); the viewer,
// or null after the refusal was shown.
frm08GrafVer *Abre(QWidget *dono, int numero, bool editar = false);
// Installs Abre as the side bars' chart opener.
void Instala();

} // namespace frm08GrafAbre
