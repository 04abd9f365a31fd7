#pragma once
// Form routines shared by the windows: arrangement of the standard table
// windows and the start routine of the base table window. The button-bar
// routines of the same module are in CV2004RotinasFormsBarra.h.
class QWidget;

namespace CV2004RotinasForms {

void ArrumaFormPadrao(QWidget *janela);
void IniciarFormTabela(QWidget *janela);
// A window's help: each time it becomes active the general help file is the
// current one again, and F1 anywhere in it opens its topic.
void AjudaDaJanela(QWidget *janela, int topico);

} // namespace CV2004RotinasForms
