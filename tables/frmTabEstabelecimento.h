#pragma once
// The establishments window (frmTabEstabelecimento): the working year's
// Estabelecimento with its address, telephones and contacts on the first
// tab, its Segurança Social, Relatório Único, parish and CAE identifiers on
// the second, and its employees on a third; a delete refused while an
// employee or a slip is at the establishment. The district and the
// municipality are the parish's ("N/D" without one) whenever a record is
// shown and whenever the focus leaves the parish combo.
#include "forms/RecordWindowConfig.h"

namespace frmTabEstabelecimento {

inline constexpr const char *Classe = "frmTabEstabelecimento";
// The right "Estabelecimentos" of the tables.
inline constexpr int DireitoEstabelecimentos = 24;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabEstabelecimento
