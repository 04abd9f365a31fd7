#pragma once
// Who may use what: the facts of the user and of the session that a right
// depends on, and the demand a window or a menu command makes of them. The
// main window's menus and the window registry decide with the same function,
// so an entry the user does not see is also refused when its window is
// reached some other way (its class name, a key, another window).
#include <QList>
#include <QString>
#include <functional>

namespace Direitos {

// The user and the session as a right sees them.
struct Factos {
  bool supervisor = false;
  bool cfgEmp = false;               // may configure companies
  bool cfgAno = false;               // may configure processing years
  std::function<bool(int)> direitos; // the user's own rights in the working company
  bool ligado = false;               // a company-year database is connected
  bool operacional = false;          // the working company's data is loaded

  // A supervisor holds every right and both configuration flags.
  bool Autoriza(int n) const { return supervisor || (direitos && direitos(n)); }
  bool CfgEmp() const { return supervisor || cfgEmp; }
  bool CfgAno() const { return supervisor || cfgAno; }
};

// The year connection a demand asks for.
enum class Ano { Qualquer, Ligado, Desligado };

// What one road to a window or command demands; every member set must hold.
// An empty demand lets anyone in.
struct Exigencia {
  int direito = -1;        // a right number (0 to 87), or -1 for none
  bool supervisor = false; // only supervisors
  bool cfgEmp = false;     // users who may configure companies
  bool cfgAno = false;     // users who may configure processing years
  Ano ano = Ano::Qualquer;

  bool vazia() const { return direito < 0 && !supervisor && !cfgEmp && !cfgAno && ano == Ano::Qualquer; }
  bool operator==(const Exigencia &) const = default;
};

bool cumpre(const Exigencia &exigencia, const Factos &factos);
// A window reached by several roads: any one of them lets the user in. No
// demand at all lets anyone in.
bool cumpreAlguma(const QList<Exigencia> &exigencias, const Factos &factos);

// What a user who lacks the access is told, by the window registry and by the record store alike.
QString TextoSemPermissao();

} // namespace Direitos
