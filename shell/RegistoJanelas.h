#pragma once
// The registry of feature windows by class name. The main window does not
// link the feature modules: each module registers the windows it builds, and
// the menus open them by name. A window is created here but not shown, so the
// caller decides whether it becomes a child, a modal dialog or a free window.
//
// Every window can carry the access it needs (a right of the user, or being a
// supervisor). abre() checks it before creating the window, so a command that
// reaches a window by some other road than its menu entry is held to the same
// rule as the entry.
#include <QString>
#include <functional>

class QWidget;

namespace RegistoJanelas {

using Fabrica = std::function<QWidget *(QWidget *pai)>;

// What a window demands of the current user. An empty demand lets anyone in.
struct Exigencia {
  int direito = -1;        // a right number (0 to 87) of the user, or -1 for none
  bool supervisor = false; // only supervisors
};

// Answers whether the current user holds a right / is a supervisor. Unset
// members ask the user of the log-in (cls2004UserGab).
struct Verificador {
  std::function<bool(int)> autoriza;
  std::function<bool()> supervisor;
};

void regista(const QString &classe, Fabrica fabrica);
bool existe(const QString &classe);
// Removes a registration (tests, and a module that unloads).
void remove(const QString &classe);

// The access a class demands; the main window declares it for the windows its
// menus open. A later declaration replaces an earlier one.
void exige(const QString &classe, const Exigencia &exigencia);
Exigencia exigenciaDe(const QString &classe);
void defineVerificador(const Verificador &verificador);
// Whether the current user meets the demand of the class.
bool permitido(const QString &classe);

// Creates the window of the class with the given parent, or says why not to the
// user and returns nullptr: "Esta opção ainda não está disponível." when no
// module registered it, the refusal text when the user lacks the access.
QWidget *abre(const QString &classe, QWidget *pai);

// The texts shown by abre().
QString TextoIndisponivel();
QString TextoSemPermissao();

} // namespace RegistoJanelas
