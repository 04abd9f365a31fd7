/*
 * Keeps one table of pickers by class name, which define fills and escolhe calls.
 */
#include "EscolhaPeriodo.h"

#include <QHash>

namespace EscolhaPeriodo {

namespace {
QHash<QString, Dialogo> &dialogos() {
  // Built on first use, so a define during static initialisation finds it ready.
  static QHash<QString, Dialogo> d;
  return d;
}
} // namespace

void define(const QString &classe, Dialogo dialogo) {
  if (dialogo)
    dialogos().insert(classe, std::move(dialogo));
  else
    dialogos().remove(classe);
}

bool existe(const QString &classe) {
  return dialogos().contains(classe);
}

bool escolhe(const QString &classe, QWidget *pai, DbConnection *cn, clsPeriodo &periodo) {
  // A copy, so redefining the name while the picker is open cannot destroy it; an unknown name
  // gives an empty function.
  const Dialogo d = dialogos().value(classe);
  return d && d(pai, cn, periodo);
}

} // namespace EscolhaPeriodo
