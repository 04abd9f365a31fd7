#pragma once
// The income-types window (frmTabRendimento): the reference-table layer of the
// record-window frame (TabelaReferencia) on the working year's TipoRendimento,
// with the notes on its "Geral" tab and the version of the official list the
// row came from. Opening it adds the row A82 in the years it applies to.
#include "forms/RecordWindowConfig.h"

namespace frmTabRendimento {

inline constexpr const char *Classe = "frmTabRendimento";

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabRendimento
