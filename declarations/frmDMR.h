#pragma once
// The monthly remuneration declaration window (frmDMR, "Declaração Mensal de
// Remunerações"): a record window over the declarations of the working year
// (DMR). The card holds the declaration's header and its summary totals, and
// on its second tab the lines (DMRLinha), read-only. "Preparar e Processar a
// Declaração" fills the lines and totals from the month's processed slips in
// one transaction (clsDMR); "Exportar Declaração para Ficheiro" writes the
// file of version 04 (FicheiroDMR). Saving, deleting (the header with its
// lines, in one transaction) and processing are for supervisors.
#include "forms/RecordWindowConfig.h"

namespace frmDMR {

inline constexpr const char *Classe = "frmDMR";

RecordWindowConfig Configuracao();
void Regista();

// The declaration tab's command buttons.
inline constexpr const char *BotaoProcessar = "Command1";
inline constexpr const char *BotaoExportar = "Command2";

} // namespace frmDMR
