#pragma once
// Arrangement of the record, declaration and map windows and of the listing
// viewers on every resize, and the start routine of a record window. The
// routines reach the window's controls by name (see ArrumacaoJanela.h) and
// report nothing: a step whose control is missing is skipped.
#include <functional>

class QWidget;

namespace Qvt2004ConfigurarGeral {

void ArrumaFormFicha(QWidget *janela);
void ArrumaFormDeclaracao(QWidget *janela);
void ArrumaFormListagem(QWidget *janela);
// myWidth and myHeight from the designed sizes, before anything is moved.
void CalculaTamanhoMinimo(QWidget *janela);
// Hides the list frame and the main window's toolbar and takes the borders off the tab pages.
void IniciarForm(QWidget *janela);

// The main window's toolbar, which record windows hide while they are open.
// The main window installs both; without them the start routine leaves it be.
void DefineBarraPrincipal(std::function<bool()> visivel, std::function<void(bool)> mostra);

} // namespace Qvt2004ConfigurarGeral
