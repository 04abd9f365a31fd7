#include "ServicosAno.h"

namespace ServicosAno {

namespace {
struct Registo {
  CopiaTabela copia;
  ValoresLegais valores;
  GravaFeriados feriados;
};
Registo &registo() {
  static Registo r;
  return r;
}
} // namespace

void definirCopiaTabela(CopiaTabela f) {
  registo().copia = std::move(f);
}
void definirValoresLegais(ValoresLegais f) {
  registo().valores = std::move(f);
}
void definirGravaFeriados(GravaFeriados f) {
  registo().feriados = std::move(f);
}
const CopiaTabela &copiaTabela() {
  return registo().copia;
}
const ValoresLegais &valoresLegais() {
  return registo().valores;
}
const GravaFeriados &gravaFeriados() {
  return registo().feriados;
}

} // namespace ServicosAno
