#pragma once
// The training actions window (frmFormacao, "Acções de Formação"): the
// company's training actions of the working year in one list (saved views of
// form 23012, filters, grouping, printing) and one action on the card, with
// its participants under it. Saving, a new action, deleting and adding or
// removing a participant need the training maintenance right; deleting an
// action deletes its participants in the same transaction. Participants are
// written at once, not by the card's save. The side bar runs the
// participants' listing of the action shown.
#include "forms/RecordWindowConfig.h"

namespace frmFormacao {

inline constexpr const char *Classe = "frmFormacao";
inline constexpr const char *Titulo = "Acções de Formação";

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmFormacao
