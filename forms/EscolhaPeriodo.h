#pragma once
// The period pickers that windows of one module offer to windows of another
// without linking them: the module that builds a picker defines it under its
// class name when the program starts; a window shows it by that name. So
// there is one picker of each kind, wherever it is used from.
#include <QString>

#include <functional>

class DbConnection;
class QWidget;
class clsPeriodo;

namespace EscolhaPeriodo {

// Shows the picker modally over `pai` on the connection; OK loads the chosen
// period into `periodo` and answers true, Cancel leaves it and answers false.
using Dialogo = std::function<bool(QWidget *pai, DbConnection *cn, clsPeriodo &periodo)>;

void define(const QString &classe, Dialogo dialogo);
bool existe(const QString &classe);
// False, and nothing shown, when no picker of that name was defined.
bool escolhe(const QString &classe, QWidget *pai, DbConnection *cn, clsPeriodo &periodo);

} // namespace EscolhaPeriodo
