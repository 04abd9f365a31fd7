#pragma once
// "Processar Fundo de Compensação do Trabalho": the periods of the work
// compensation funds with their totals (FCT_Master) listed, and a period's
// processing page on the card: its totals and the slips that received values
// in its last run (FCT_Detail). "Processar" runs the period (clsFCT), after a
// question when it was processed before. The period rows are made when the
// window opens (clsFCT::IniciarFCT). The side bar's groups: "Períodos"
// (PEDIDOS) on the list, "Processamento" (DETALHES) on the processing page,
// and the grid's tools (GRELHA).
#include "forms/RecordWindowConfig.h"

namespace frmFCTProc {

inline constexpr const char *Classe = "frmFCTProc";
// The right of the processing menu's entry.
inline constexpr int Direito = 69;
// The side bar's item of the periods' group that leads to the processing page,
// and the page's button that runs the period.
inline constexpr const char *ChaveProcessar = "PROCESSAR";
inline constexpr const char *BotaoProcessar = "btProc";
// The configurable listing "Mapa FCT", given the period as its parameter 1.
inline constexpr int ListagemMapa = 1350;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmFCTProc
