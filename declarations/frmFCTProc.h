#pragma once
// "Processar Fundo de Compensação do Trabalho": the periods of the work
// compensation funds with their totals (FCT_Master) listed, and a period's
// processing page on the card: its totals and the slips that received values
// in its last run (FCT_Detail). "Processar" runs the period (clsFCT), after a
// question when it was processed before. The period rows are made when the
// window opens (clsFCT::IniciarFCT).
#include "forms/RecordWindowConfig.h"

namespace frmFCTProc {

inline constexpr const char *Classe = "frmFCTProc";
// The right of the processing menu's entry.
inline constexpr int Direito = 69;
inline constexpr const char *ChaveProcessar = "PROCESSAR";
// The configurable listing "Mapa FCT", given the period as its parameter 1.
inline constexpr int ListagemMapa = 1350;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmFCTProc
