#pragma once
// The companies register (window frm2004GabEmpresas): the main database's
// table Empresas on the record-window frame. The card has the tabs "Ge&ral",
// "F&iscal" and "A&nos" (the company's processing years, read-only), the
// Segurança Social Direta password section and the chooser of the management
// database. A company that still has processing years cannot be deleted.
#include "AnosEmpresa.h"
#include "RegrasEmpresas.h"
#include "forms/RecordWindowConfig.h"

#include <QString>

class QWidget;
class RecordWindow;

namespace frm2004GabEmpresas {

// The window's class name in the registry of windows (the menu's name).
inline constexpr const char *Classe = "frm2004GabEmpresas";
// The new-year assistant that " Gerar BASE de DADOS " opens through the registry.
inline constexpr const char *ClasseAssistenteAno = "frm09GabIniAno";

RecordWindowConfig Configuracao();
// A new, not yet shown, companies window.
RecordWindow *Cria(QWidget *pai);
// Registers the window under its class name (once).
void Regista();

// Portuguese tax number: nine digits whose last one is the mod-11 check digit.
inline bool NifValido(const QString &nif) {
  return RegrasEmpresas::NifValido(nif);
}

// Width of a card of the years grid in card view, in twips, for a grid of
// that width: two cards side by side.
inline int LarguraCartaoAnos(int larguraGrelha) {
  return AnosEmpresa::LarguraCartao(larguraGrelha);
}

// Texts of the register's notices.
QString TextoSenhaDiferente();
inline QString TextoEmpresaComAnos() {
  return RegrasEmpresas::TextoEmpresaComAnos();
}
QString TextoGravarAntes();
inline QString TextoCodigoVazio() {
  return RegrasEmpresas::TextoCodigoVazio();
}

} // namespace frm2004GabEmpresas
