#pragma once
// The annual declaration window (frmDeclMod10v13): the declarations of the
// working year (DAnual, its Quadro 4 totals and its income holders) kept on
// the record-window frame, with the card's three commands: the category A
// import from the year's slips, the Quadro 4 recalculation from the saved
// lines, and the file written in the window's own version. Each file version
// (10, 09, 08, 06, 04) is a window class of its own, built on one declaration
// with the version as its option; the menu entries open theirs (version 06 has
// none). Saving, deleting, importing and writing the file are for supervisors.
#include "declarations/DeclaracaoAnual.h"
#include "forms/RecordWindowConfig.h"

namespace frmDeclMod10v13 {

inline constexpr const char *Classe = "frmDeclMod10v13";
inline constexpr const char *ClasseV08 = "frmDeclMod10v8";
inline constexpr const char *ClasseV09 = "frmDeclMod10v9";
inline constexpr const char *ClasseV06 = "frmDeclMod10";
inline constexpr const char *ClasseV04 = "frmDeclAnual";
// The printed declaration, the company's listing given the declaration's code as parameter 1.
inline constexpr int ListagemDeclaracao = 51200;
inline constexpr int ListagemDeclaracaoV04 = 51100;

// The window's caption in each version (the title of its questions too).
QString Titulo(DeclaracaoAnual::Versao versao = DeclaracaoAnual::Versao::V10);
RecordWindowConfig Configuracao(DeclaracaoAnual::Versao versao = DeclaracaoAnual::Versao::V10);
void Regista();

} // namespace frmDeclMod10v13
