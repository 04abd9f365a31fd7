#pragma once
// What the record windows and the window registry need of the session, given
// to them by the program that owns the session (its start-up installs them):
// the record store's context, the facts of the user at work, his code and the
// picker of a card's database button. The framework reads the session only
// through these, so it never reaches the log-in, the users or the years.
#include "Direitos.h"
#include "RecordStore.h"

#include <QString>
#include <functional>

class DbConnection;
class QLineEdit;
class QWidget;

namespace ServicosFicha {

struct Servicos {
  // The context of a record store opened now.
  std::function<ContextoRegisto()> contexto;
  // The facts of the user at work (the window registry's when no verifier
  // was given).
  std::function<Direitos::Factos()> factos;
  // The code of the user at work.
  std::function<QString()> utilizador;
  // Lets the user pick a database for the box; whether he picked one.
  std::function<bool(DbConnection &cn, QLineEdit *caixa, QWidget *dono)> escolheBaseDados;
};

// Replaces the installed services (an empty one falls back to nothing).
void instala(Servicos servicos);

// The installed services. Without them: an empty context, no facts (every
// demand refused), an empty code and no picker (returns false).
ContextoRegisto contexto();
Direitos::Factos factos();
QString utilizador();
bool escolheBaseDados(DbConnection &cn, QLineEdit *caixa, QWidget *dono);

} // namespace ServicosFicha
