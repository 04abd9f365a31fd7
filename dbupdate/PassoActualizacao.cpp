#include "PassoActualizacao.h"

int PassosActualizacao::grupoEmpresa(int indice) {
  return indice < 28 ? 0 : 1;
}
