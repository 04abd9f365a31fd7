#pragma once
// The start routine and its helpers. Arranque prepares the workstation
// settings, creates the main window once and then runs the log-in loop: the
// database entry (group file or installation file), the first start of an
// installation without a main database, the log-in, the steps after it, and
// the wait until the user leaves the main window. Leaving it starts the next
// pass of the same loop (never a nested call), so log-offs do not pile up.
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QString>
#include <functional>

namespace Qvt2004Principal {

// Globals of the start routine (the rest live in Sessao).
extern QString CodigoAplicacao;  // "QVT"
extern bool GraficosActivos;     // the chart components load on this workstation
extern qint16 PassagensArranque; // passes through the log-in loop since the program started
extern bool ModoGrupo;           // the main database was chosen from the group file

// The windows the routine shows. The program's own (JanelasPrograma) show the
// real windows modally; tests drive the same windows through a set of their own.
class Janelas {
public:
  virtual ~Janelas();
  // The component check; false ends the program before the main window exists.
  virtual bool VerificaComponentes() = 0;
  virtual bool GraficosON() = 0;
  // Creates, loads and shows the main window (first pass only).
  virtual void CriaJanelaPrincipal() = 0;
  virtual void ActivaPrincipal(bool activa) = 0;
  virtual void ReFazLogo() = 0;
  // Shows the entry window; ligacao receives its myOBDC. False when the user
  // left without choosing (bSaida).
  virtual bool EscolheEntrada(QString &ligacao) = 0;
  // Asks for the first supervisor and creates the main database of ligacao
  // (CriaBasePrincipal). False when the user gave up.
  virtual bool PrimeiroArranque(const QString &ligacao) = 0;
  // Shows the log-in window; true when the log-in succeeded.
  virtual bool Login() = 0;
  // The main database could not be reached (erro says why): shows the
  // connection window on ligacao. True when the user saved another connection
  // (then in ligacao, and in the installation file); by default nothing is offered.
  virtual bool ConfiguraLigacao(QString & /*ligacao*/, const QString & /*erro*/) { return false; }
  virtual void AjustaMenus() = 0;
  // Returns when the user has left the main window.
  virtual void EsperaSaida() = 0;
  // Leaving it ended the program (after the euro conversion): the start loop ends.
  virtual bool ProgramaTerminado() { return false; }
};

// Runs the program with the real windows; the exit code of the program.
int Arranque();
// The same loop with the given windows.
int Arranque(Janelas &janelas);
// Back to "never started" (tests).
void Repor();

// Work that other modules do after every successful log-in (the work-week
// defaults of the payroll configuration, the document settings...): the
// program registers it at start, in order.
void RegistaAposLogin(const std::function<void()> &passo);
void LimpaAposLogin();

} // namespace Qvt2004Principal
