#pragma once
// Layout of the bank table window, once when it loads: the window keeps the
// size of its design; this fixes its inner layout and its minimum size.
class QWidget;

namespace Qvt2004ConfTabela {

void ArrumaFormBanco(QWidget *janela);

} // namespace Qvt2004ConfTabela
