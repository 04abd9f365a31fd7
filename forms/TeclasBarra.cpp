/*
 * Keeps the toolbar keys and tips in static tables and builds each window's list from them by
 * comparing key strings. Padrao fixes the order and the default tips; Todas and Escolha copy keys
 * into a new vector, asking the window's differences first and the defaults second. Acrescenta
 * then turns one entry into an action on a toolbar. Entries hold bare char pointers, so strings a
 * caller passes in must outlive the vectors that carry them, as literals do.
 */
#include "TeclasBarra.h"

#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/IconesTeclas.h"

#include <QAction>
#include <QToolBar>
#include <cstring>

namespace TeclasBarra {

void Move(LayoutGrid &g, int posicao) {
  switch (posicao) {
  case 0:
    g.moveFirst();
    break;
  case 1:
    g.movePrevious();
    break;
  case 2:
    g.moveNext();
    break;
  default:
    g.moveLast();
  }
}

namespace {

// Compares the text, since equal literals in different source files may have different addresses.
// Neither pointer may be null.
bool igual(const char *a, const char *b) {
  return std::strcmp(a, b) == 0;
}

// The first match wins, and nullptr means "not listed", which callers keep apart from an empty tip
// that is listed.
const char *dicaEm(const std::vector<Tecla> &teclas, const char *chave) {
  for (const Tecla &t : teclas)
    if (igual(t.chave, chave))
      return t.dica;
  return nullptr;
}

// Keys some windows add to the bar.
const Tecla kOutras[] = {
    {"OPGRELHA", "Operações na Grelha"},
    {"CALENDARIO", "Calendário"},
};

} // namespace

const std::vector<Tecla> &Padrao() {
  // Built on the first call and kept until the program ends, so the returned reference can be
  // held.
  static const std::vector<Tecla> barra{
      {"GRAVAR", "Gravar"},
      {"ANULAR", "Anular"},
      {"NOVO", "Novo"},
      {"ELIMINAR", "Eliminar"},
      {"", ""},
      {"FICHA", "Ficha"},
      {"LISTAR", "Lista"},
      {"", ""},
      {"REFRESCAR", "Actualizar Dados"},
      {"", ""},
      {"COLUNAS", "Colunas/Vista"},
      {"AGRUPAR", "Grupos (Sim/Não)"},
      {"", ""},
      {"PROCURAR", "Procurar"},
      {"FILTRAR", "Filtrar"},
      {"ORDENAR", "Ordenar"},
      {"", ""},
      {"PREVIEW", "Pré-Visualizar Impressão"},
      {"IMPRIMIR", "Imprimir"},
      {"", ""},
      {"COMBO", "Vistas Definidas"},
      {"LAYOUT", "Guardar Vista"},
      {"", ""},
      {"MOVETOP", "Primeiro Registo"},
      {"MOVEPREV", "Registo Anterior"},
      {"MOVENEXT", "Registo Seguinte"},
      {"MOVEBOTTOM", "Último Registo"},
      {"", ""},
      {"HELP", "Ajuda"},
      {"SAIR", "Fechar"},
  };
  return barra;
}

const char *Dica(const char *chave) {
  for (const Tecla &t : Padrao())
    if (*t.chave && igual(t.chave, chave))
      return t.dica;
  for (const Tecla &t : kOutras)
    if (igual(t.chave, chave))
      return t.dica;
  return "";
}

// Walks Padrao, so an entry of diferencas whose key is not in that bar, such as OPGRELHA, adds
// nothing.
std::vector<Tecla> Todas(const std::vector<Tecla> &diferencas, bool separadores) {
  std::vector<Tecla> r;
  for (const Tecla &t : Padrao()) {
    if (!*t.chave && !separadores)
      continue;
    const char *outra = *t.chave ? dicaEm(diferencas, t.chave) : nullptr;
    // Tests the pointer, not the text: {"COMBO", ""} in diferencas replaces "Vistas Definidas"
    // with an empty tip.
    r.push_back({t.chave, outra ? outra : t.dica});
  }
  return r;
}

std::vector<Tecla> Escolha(std::initializer_list<const char *> chaves, const std::vector<Tecla> &diferencas) {
  std::vector<Tecla> r;
  for (const char *k : chaves) {
    const char *outra = *k ? dicaEm(diferencas, k) : nullptr;
    // A key known nowhere stays in the result with an empty tip, and a key given twice appears
    // twice.
    r.push_back({k, outra ? outra : *k ? Dica(k) : ""});
  }
  return r;
}

const std::vector<Tecla> &DicasLista() {
  static const std::vector<Tecla> lista{
      {"REFRESCAR", "Refrescar"}, {"COLUNAS", "Colunas"},   {"AGRUPAR", "Grupos Sim/Não"}, {"MOVETOP", "Primeiro"},
      {"MOVEPREV", "Anterior"},   {"MOVENEXT", "Seguinte"}, {"MOVEBOTTOM", "Último"},
  };
  return lista;
}

std::vector<Tecla> ComDicasLista(std::initializer_list<Tecla> mais) {
  // The caller's tips go in front because dicaEm stops at the first match: with {"MOVETOP",
  // "Topo"} in mais, that tip hides "Primeiro" further on.
  std::vector<Tecla> r(mais);
  r.insert(r.end(), DicasLista().begin(), DicasLista().end());
  return r;
}

const std::vector<Tecla> &DicasCurtas() {
  static const std::vector<Tecla> curtas = ComDicasLista({{"PREVIEW", "Pré-Visualizar"}, {"SAIR", "Sair"}});
  return curtas;
}

const std::vector<Tecla> &BarraTabela() {
  static const std::vector<Tecla> barra{
      {"GRAVAR", "Gravar"},
      {"ANULAR", "Anular"},
      {"NOVO", "Novo"},
      {"ELIMINAR", "Eliminar"},
      {"FICHA", "Ficha"},
      {"LISTAR", "Lista"},
      {"", ""},
      {"REFRESCAR", "Refrescar"},
      {"PROCURAR", "Procurar"},
      {"FILTRAR", "Filtrar"},
      {"OPGRELHA", "Configurar Lista"},
      {"", ""},
      {"PREVIEW", "Pré-Visualizar Lista"},
      {"IMPRIMIR", "Imprimir Lista"},
      {"COMBO", ""}, // the views box over it has no tip
      {"LAYOUT", "Guardar Vista"},
      {"", ""},
      {"MOVETOP", "Primeiro"},
      {"MOVEPREV", "Anterior"},
      {"MOVENEXT", "Seguinte"},
      {"MOVEBOTTOM", "Último"},
      {"", ""},
      {"HELP", "Ajuda"},
      {"SAIR", "Fechar"},
  };
  return barra;
}

const std::vector<Tecla> &MenuConfigurarLista() {
  static const std::vector<Tecla> menu{
      {"COLUNAS", "Configurar Lista de dados"},
      {"AGRUPAR", "Caixa de Grupos (Sim/Não)"},
      {"GRUPOS", "Grupos"},
      {"", ""},
      {"OPENGR", "Abrir Grupos"},
      {"CLOSEGR", "Fechar Grupos"},
      {"", ""},
      {"ORDENAR", "Ordenar Lista de dados"},
  };
  return menu;
}

// The toolbar owns the action. An entry with an empty key gets an ordinary action with an empty
// name, not a separator, so code walking a bar has to handle those entries itself.
QAction *Acrescenta(QToolBar *barra, const Tecla &t) {
  const QString chave = QString::fromLatin1(t.chave);
  // Tips carry accented letters and are read as UTF-8; the keys are plain ASCII, for which Latin-1
  // is enough.
  QAction *a = barra->addAction(IconesTeclas::Icone(chave), QString::fromUtf8(t.dica));
  a->setObjectName(chave);
  a->setToolTip(QString::fromUtf8(t.dica));
  return a;
}

} // namespace TeclasBarra
