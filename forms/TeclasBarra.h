#pragma once
// The toolbar keys of the windows, once: each key with its default tool tip,
// in the order of the record windows' bar ("" a separator, where the list
// windows put one; "COMBO" the saved views box). A window picks its keys and
// gives only the tips in which it differs.
#include <initializer_list>
#include <vector>

class LayoutGrid;
class QAction;
class QString;
class QToolBar;

namespace TeclasBarra {

struct Tecla {
  const char *chave, *dica;
};

// The move keys on a grid: its current row to the first (0), previous (1),
// next (2) or last (any other) row.
void Move(LayoutGrid &g, int posicao);

// The whole bar in its order, separators included.
const std::vector<Tecla> &Padrao();
// The default tip of a key: of the bar, or of a key some windows add to it
// (OPGRELHA, CALENDARIO); "" for any other.
const char *Dica(const char *chave);
// The whole bar with the tips of diferencas in place of the defaults;
// without separators unless asked.
std::vector<Tecla> Todas(const std::vector<Tecla> &diferencas = {}, bool separadores = false);
// The keys chaves in that order ("" a separator), each with its tip in
// diferencas or else its default.
std::vector<Tecla> Escolha(std::initializer_list<const char *> chaves, const std::vector<Tecla> &diferencas = {});
// The short tips of the grid windows' list keys ("Refrescar", "Colunas",
// "Grupos Sim/Não", "Primeiro" ... "Último").
const std::vector<Tecla> &DicasLista();
// Those, with the short tips of the preview and the exit ("Pré-Visualizar", "Sair").
const std::vector<Tecla> &DicasCurtas();
// The tips of mais first, then those of DicasLista.
std::vector<Tecla> ComDicasLista(std::initializer_list<Tecla> mais);
// The table windows' bar ("Configurar Lista"): the keys that write, the
// faces, "Refrescar", "Procurar" and "Filtrar", the drop-down OPGRELHA, the
// list's printing, the views, the moves, help and exit, with their tips.
const std::vector<Tecla> &BarraTabela();
// The drop-down's entries in their order ("" a separator): COLUNAS, AGRUPAR,
// GRUPOS, OPENGR, CLOSEGR, ORDENAR with their captions.
const std::vector<Tecla> &MenuConfigurarLista();
// Adds one key: an action named after it, with its picture and its tip as
// caption and tool tip.
QAction *Acrescenta(QToolBar *barra, const Tecla &t);

} // namespace TeclasBarra
