#pragma once
// Arrangement of the two-page data window (a list page and a detail page of a
// header block over a line grid) on every resize.
class QWidget;

namespace Qvt2004Configurar {

void ArrumaFormDados(QWidget *janela);

} // namespace Qvt2004Configurar
