#pragma once
// "Reclassificação de Prémios": the prizes of a period, one per employee. The
// list face shows the period's prizes; the card one employee's prize (picked
// among those the pay run processes), its lines typed in place in the line
// grid (a pay code of his prize class, which brings the class's unit price,
// a cost centre, an analytic centre, a quantity and a unit value). The save
// goes through PremiosFuncionario: header and lines in one transaction,
// refused once the prize's slip is processed or closed. The staff menu's
// "Movimentos" > "&Prémios" opens it.
#include "forms/RecordWindowConfig.h"

#include <QPixmap>

class GrelhaLinhas;
class clsPeriodo;
class RecordWindow;

namespace frmPremios {

inline constexpr const char *Classe = "frmPremios";
inline constexpr const char *Titulo = "Reclassificação de Prémios";
inline constexpr int VistaLista = 9913;

RecordWindowConfig Configuracao();
void Regista();

// The window's period (null when the window is no prize window).
clsPeriodo *Periodo(RecordWindow &w);
// The period shown from now on: the list is read again.
void MudaPeriodo(RecordWindow &w);
// The picture of a prize's slip state (0 open, 1 processed, 2 closed, 3 no
// slip), on the card and, for the first three, in the list's state column;
// null for any other state.
QPixmap ImagemEstado(int estado);
// PREVIEW (directo false) and IMPRIMIR of the window: its list, or on the card
// its lines, titled with the prize's slip number `recibo` (empty: none yet).
void Imprime(RecordWindow &w, GrelhaLinhas *linhas, const QString &recibo, bool directo);

} // namespace frmPremios
