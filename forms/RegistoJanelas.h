#pragma once
// The registry of feature windows by class name. The main window does not
// link the feature modules: each module registers the windows it builds, and
// the menus open them by name. A window is created here but not shown, so the
// caller decides whether it becomes a child, a modal dialog or a free window.
//
// Every window can carry the access it needs (a right of the user, being a
// supervisor, configuring companies or years, the year connection). abre()
// checks it before creating the window, so a command that reaches a window by
// some other road than its menu entry is held to the same rule as the entry.
#include "Direitos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace RegistoJanelas {

using Fabrica = std::function<QWidget *(QWidget *pai)>;

// What a window demands of the current user. An empty demand lets anyone in.
using Exigencia = Direitos::Exigencia;

// The facts of the current user and session. Unset: those of the session's
// services (ServicosFicha).
using Verificador = std::function<Direitos::Factos()>;

void regista(const QString &classe, Fabrica fabrica);
// A window its command keeps (one instance, hidden when closed) may need
// something afresh each time the command shows it again: the check answers
// false, with the reason, when it cannot have it, and the command then shows
// nothing. A class with no check always opens again.
using Reabertura = std::function<bool(QWidget *janela, QString &porque)>;
void registaReabertura(const QString &classe, Reabertura reabertura);
bool reabre(const QString &classe, QWidget *janela, QString &porque);
bool existe(const QString &classe);
// Every registered class, sorted (the look check of every window walks them).
QStringList classes();
// The registered factory of the class; empty when none.
Fabrica fabrica(const QString &classe);
// Removes a registration, its check of a reopening too (tests, and a module that unloads).
void remove(const QString &classe);

// The access a class demands; the main window declares it, from its menu
// table, for the windows its commands open. A later declaration replaces an
// earlier one. A window reached by several roads demands any one of them.
void exige(const QString &classe, const Exigencia &exigencia);
void exigeAlguma(const QString &classe, const QList<Exigencia> &alternativas);
// The first (usually the only) demand of the class; an empty one when none.
Exigencia exigenciaDe(const QString &classe);
QList<Exigencia> exigenciasDe(const QString &classe);
void defineVerificador(const Verificador &verificador);
// The facts the registry decides on: the verifier's, or the session's.
Direitos::Factos factos();
// Whether the current user meets the demand of the class.
bool permitido(const QString &classe);

// Creates the window of the class with the given parent (AbreJanela.cpp, in the
// window library), or says why not to the user and returns nullptr: "Esta opção ainda não está disponível." when no
// module registered it, the refusal text when the user lacks the access.
QWidget *abre(const QString &classe, QWidget *pai);

// The texts shown by abre().
QString TextoIndisponivel();
QString TextoSemPermissao();

} // namespace RegistoJanelas
