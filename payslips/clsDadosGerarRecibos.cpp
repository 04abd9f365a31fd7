/*
 * Checks the index on both reading and writing an extra pay code, and resets the choices by
 * assigning a freshly made object.
 */
#include "clsDadosGerarRecibos.h"

#include <stdexcept>

int clsDadosGerarRecibos::RemExtraID(int index) const {
  if (index < 0 || index >= NumExtras)
    throw std::out_of_range("RemExtraID: índice fora de 0..10");
  return remExtra_[size_t(index)];
}

void clsDadosGerarRecibos::setRemExtraID(int index, int idCodRem) {
  if (index < 0 || index >= NumExtras)
    throw std::out_of_range("RemExtraID: índice fora de 0..10");
  remExtra_[size_t(index)] = idCodRem;
}

void clsDadosGerarRecibos::LimpaDadosGerar(const QDate &dataRecibo) {
  *this = clsDadosGerarRecibos();
  // Must follow the assignment, which has just set today's date.
  DataRecibo = dataRecibo;
}
