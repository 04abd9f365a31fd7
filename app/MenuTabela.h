#pragma once
// The main window's menu table: every menu entry and toolbar button written
// once, with its caption, what it runs, the access it demands and how the
// menu adjustment shows it. The main window builds its menus and toolbar from
// it, the adjustment decides visibility with visivel(), and the window
// registry's open-time demands come from declaraExigencias(), so an entry and
// its window can never disagree on who may use them.
//
// No widgets here: the rule is a plain function, tested without a screen.
#include "forms/Direitos.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace MenuTabela {

// How an entry runs its command.
enum class Modo {
  Nada,
  Separador,
  Tag, // hands the item's tag to the user-menu dispatcher
  NovoFilho,
  NovoModal,
  PartilhadoFilho,
  PartilhadoModal,
  NovoLivre,
  PartilhadoLivre,
  Listagem, // a built-in listing by number
  Submenu,
  Especial, // one of the main window's own commands, by name
  Ajuda     // a help topic by number
};

// How the menu adjustment sets an entry's visibility.
enum class Vista {
  Fixa,        // left as it is (separators, user entries, commands open to all)
  Sempre,      // shown exactly when the user meets the demand
  ComAno,      // with a year connected, shown when the user meets the demand; without one, left as it is
               // (its menu is hidden) or shown when mostraSemAno (so the hidden menu keeps one item)
  Ligado,      // shown when the user meets the demand and a year is connected
  Operacional, // shown when the user meets the demand and the company's data is loaded
};

struct Entrada {
  int indice = -1;            // index in its array; -1 for a named single item or a toolbar button
  const char *nome = nullptr; // a single item's object name, or a toolbar button's key
  const char *caption = "";   // caption, or a toolbar button's tip
  Modo modo = Modo::Nada;
  const char *alvo = nullptr; // window class, submenu array or command name
  int numero = 0;             // listing or help topic
  Direitos::Exigencia acesso; // who may use it; also what its window demands when it opens
  Vista vista = Vista::Fixa;
  bool ocultoInicio = false; // hidden until the adjustment finds a use for it
  bool mostraSemAno = false; // see Vista::ComAno
  int soNoAno = 0;           // shown only in that working year (0: any)

  constexpr Entrada oculto() const {
    Entrada e = *this;
    e.ocultoInicio = true;
    return e;
  }
  constexpr Entrada semAno() const {
    Entrada e = *this;
    e.mostraSemAno = true;
    return e;
  }
  constexpr Entrada noAno(int ano) const {
    Entrada e = *this;
    e.soNoAno = ano;
    return e;
  }
  bool abreJanela() const;
};

// A control array (or a submenu of named single items) with its entries.
struct Array {
  const char *nome;
  bool tagPorOmissao;  // indexes without an entry hand their tag on
  bool unicos = false; // named single items instead of an indexed array
  std::vector<Entrada> itens;
};

// A menu-bar menu and the array it holds.
struct Topo {
  const char *nome, *caption, *array;
  // One of the work menus: enabled and shown at the start of every
  // adjustment, disabled while an overdue backup blocks the work.
  bool trabalho = false;
  Vista vista = Vista::Fixa; // how the adjustment shows it (needs no demand of its own)
};

const std::vector<Topo> &topos();
const std::vector<Array> &arrays();
// The user arrays: only a separator at index 0 as designed; the listings and
// screens add their entries.
const QList<const char *> &arraysUtilizador();
const Array *array(const QString &nome);
const Entrada *entrada(const QString &array, int indice);
// A single item by its object name.
const Entrada *unico(const QString &nome);

// The toolbar, in order; separators have no caption.
const std::vector<Entrada> &botoes();
const Entrada *botao(const QString &chave);

// Windows that a command opens without an entry of their own (by year, by
// connection, from another window), with what each demands.
struct JanelaComando {
  const char *classe;
  Direitos::Exigencia acesso;
};
const std::vector<JanelaComando> &janelasComando();

// Every road to a window class: the entries, buttons and commands that open it.
QList<Direitos::Exigencia> exigenciasDe(const QString &classe);
// Declares to the window registry what each window of the table demands.
void declaraExigencias();

// The tidying that ends the adjustment: each menu with its array, in order,
// the gate that shows or hides the menu before its array is tidied (a hidden
// menu is left there, untidied), and the submenus tidied inside it.
struct LegendaPais {
  const char *array;
  int indice;
  const char *legenda, *legendaAO; // in Angola the state tax is IRT
};
struct Submenu {
  int indice;        // the item of the menu's array that opens it
  const char *array; // the submenu's own array
  // Unset (Vista::Fixa): the item is shown and the submenu tidied, so that it
  // stays only when something in it is shown. With a gate: when it fails the
  // item is hidden and the submenu closed.
  Entrada portao;
  // Tidied only when the item is already shown (its own entry decided it).
  bool soSeVisivel = false;
  // A failure while tidying it is a notice, and the menu goes on.
  bool falhaInformativa = false;
  // Captions the submenu takes when it is shown, by the installation's country.
  std::vector<LegendaPais> legendas = {};
};
struct Arrumacao {
  const char *entrada; // a menu-bar menu, or an array holding the entry
  int indice;          // -1 for a menu-bar menu
  const char *array;   // the array it opens
  Entrada portao;      // Vista::Fixa: no gate
  std::vector<Submenu> submenus = {};
};
const std::vector<Arrumacao> &arrumacao();
QString legenda(const LegendaPais &l, const QString &pais);

// Whether the adjustment shows the entry (nullopt: it leaves it as it is),
// given the user, the connection and the working year.
std::optional<bool> visivel(const Entrada &entrada, const Direitos::Factos &factos, int ano);

} // namespace MenuTabela
