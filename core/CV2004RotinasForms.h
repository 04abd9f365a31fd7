#pragma once
// Form routines shared by the windows: arrangement of the standard table
// windows and the start routine of the base table window. The button-bar
// routines of the same module are in CV2004RotinasFormsBarra.h.
class QWidget;

namespace CV2004RotinasForms {

void ArrumaFormPadrao(QWidget *janela);
void IniciarFormTabela(QWidget *janela);

} // namespace CV2004RotinasForms
