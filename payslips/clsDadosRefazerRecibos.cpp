#include "clsDadosRefazerRecibos.h"

void clsDadosRefazerRecibos::LimpaDadosRefazer() {
  *this = clsDadosRefazerRecibos();
  DataRecibo = QDate::currentDate();
}
