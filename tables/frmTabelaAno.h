#pragma once
// What the year's table windows share beyond the table windows' pattern
// (TabelaReferencia::JanelaPadrao) and the older code tables' preset.
#include "forms/RecordWindowConfig.h"
#include "tables/RegistoEmUso.h"

namespace frmTabelaAno {

// The table windows (the Segurança Social tables, categories, instruments,
// professions, education levels, countries, unions, policies, tax offices,
// archives, marital statuses): Enter on the list grid moves on as Tab (the
// card opens by the double click, F12, FICHA or the side bar), a letter key is
// left to the grid, and every detail list is read only when its tab is shown.
void ComoTabelaDoAno(RecordWindowConfig &c);

// The Segurança Social tables' windows (regimes, declaration classes,
// protection systems) beyond ComoTabelaDoAno: a move key or a choice in the
// search box replaces an edited card without a question, the Delete key on
// the list deletes only while the card's "&Eliminar" is on, and a supervisor
// leaving the code box on the record's own code is told it is taken; the
// saved views' chooser has no tool tip, and the detail list's is on from
// the first showing of its tab, saved views or none.
void ComoTabelaDaSegSocial(RecordWindowConfig &c);

// The tax offices' and identification archives' windows beyond
// ComoTabelaDoAno: on the card the move keys walk the employees of the
// record shown, the card staying as it is; a code found on the card that
// the list does not hold puts the list on its first row; a choice in the
// search box replaces an edited card without a question; a supervisor leaving the code
// box on the record's own code is told it is taken; the employees' views
// chooser is on whenever their tab shows, saved views or none; Escape on the
// card runs its rule as the key goes down and again as its character arrives.
void ComoTabelaDeLugares(RecordWindowConfig &c);

// The older code tables' windows (CAE, parishes, legal natures, employers'
// associations): any user may change a stored record's code, Enter on the
// list grid moves on as Tab, and a letter key moves the list to the first
// code, in the order shown, at or after it; a clicked row is read again
// from the table, so that it shows what another workstation changed.
void ComoTabelaDeCodigos(RecordWindowConfig &c);

// "Grupos" opens the grouping dialog on the list and on the detail lists with no rows too
// (the professional categories' and the collective instruments' windows).
void GruposSemLinhas(RecordWindowConfig &c);

// Eliminar on a card a delete left blank, or on a list without rows, goes on as the delete of the key 0 such a
// card holds (the professional categories' and the collective instruments' windows): the in-use check `porChave`
// and the delete's statement reach the rows of that key (none, as a rule), and the list is read again.
void EliminaLimpaPelaChave(RecordWindowConfig &c, RegistoEmUso::VerificacaoChave porChave);
// The same where the record stays while a row of `por` holds its key, refused with the table windows' text alone
// (the structure and places windows, the Segurança Social tables, the institutions).
void EliminaLimpaPelaChave(RecordWindowConfig &c, const QList<ReferenciaRegisto> &por);

// The in-use check by the record's key where the delete knows it (the card's record, the list row's), through
// the rows of `por` that hold it, and by `porCodigo` otherwise: a record whose code was changed at another
// workstation is still found by its key (the Segurança Social tables).
RecordStoreConfig::PassoEliminacao EmUsoPelaChave(const RecordWindowConfig &c, RegistoEmUso::Verificacao porCodigo,
                                                  const QList<ReferenciaRegisto> &por);

} // namespace frmTabelaAno
