#pragma once
// The pay-code window (frmFichaRem): the working year's CodRemuneracoes on the
// record-window frame, with the designation and the kind above four tabs (the
// code's characteristics and taxation, its line-value formula and conditions,
// deductions, slip and accounting data, and the employees whose standing lines
// carry it). Writing needs the right "Gerir Remunerações"; a save is refused
// for a code another pay code has or a formula the pay run cannot evaluate; a
// delete is refused while any line, movement or prize uses the code, naming
// what uses it. The button "Remover esta remuneração a todos os funcionários",
// offered to the owner supervisor alone, takes the code out of every
// employee's standing remuneration lines and then deduction lines.
#include "forms/RecordWindowConfig.h"

#include <QPixmap>

namespace frmFichaRem {

inline constexpr const char *Classe = "frmFichaRem";
inline constexpr const char *Titulo = "Códigos de Tipos de Remunerações";

RecordWindowConfig Configuracao();
// Whether the user at work is the owner supervisor: a supervisor whose code, in
// capitals, is the installation's owner code (UtilizadorSistema, "VIRI" unless
// the installation says otherwise); he alone is offered the removal below.
bool DonoDoPrograma();
// The removal of the code on the card from every employee (the button beside
// the employees' list).
void RemoveDeTodos(RecordWindow &w);
// The kind's picture beside "ABONO" (0) and "DESCONTO" (1).
QPixmap ImagemTipo(int tipo);
void Regista();

} // namespace frmFichaRem
