/*
 * Resets the choices by assigning a fresh object, then sets the date.
 */
#include "clsDadosRefazerRecibos.h"

void clsDadosRefazerRecibos::LimpaDadosRefazer(const QDate &dataRecibo) {
  *this = clsDadosRefazerRecibos();
  DataRecibo = dataRecibo;
}
