#include "ServicosAno.h"

namespace ServicosAno {

namespace {
struct Registo {
  CopiaTabela copia;
  ValoresLegais valores;
  GravaFeriados feriados;
  CarregaTabelasIRS tabelasIRS;
  LeValoresRecibo leRecibo;
  GravaValoresRecibo gravaRecibo;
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
void definirValoresRecibo(LeValoresRecibo le, GravaValoresRecibo grava) {
  registo().leRecibo = std::move(le);
  registo().gravaRecibo = std::move(grava);
}
void definirCarregaTabelasIRS(CarregaTabelasIRS f) {
  registo().tabelasIRS = std::move(f);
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
const CarregaTabelasIRS &carregaTabelasIRS() {
  return registo().tabelasIRS;
}
const LeValoresRecibo &leValoresRecibo() {
  return registo().leRecibo;
}
const GravaValoresRecibo &gravaValoresRecibo() {
  return registo().gravaRecibo;
}

} // namespace ServicosAno
