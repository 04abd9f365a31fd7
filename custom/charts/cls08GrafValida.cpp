/*
 * Runs a window modally and returns its answer, turning any exception on the way into false.
 */
#include "cls08GrafValida.h"

#include "frm08GrafValida.h"

#include <exception>

namespace cls08GrafValida {

bool GraficosON() {
  try {
    frm08GrafValida janela;
    janela.exec();
    return janela.Resposta;
  } catch (const std::exception &) {
    return false;
  } catch (...) {
    return false;
  }
}

} // namespace cls08GrafValida
