#pragma once
// The start routine and its helpers. Arranque prepares the workstation
// settings, creates the main window once and then runs the log-in loop: the
// database entry (group file or installation file), the first start of an
// installation without a main database, the log-in, the steps after it, and
// the wait until the user leaves the main window. Leaving it starts the next
// pass of the same loop (never a nested call), so log-offs do not pile up.
#include <QString>
#include <functional>

class DbConnection;
class QWidget;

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
  virtual void AjustaMenus() = 0;
  // Returns when the user has left the main window.
  virtual void EsperaSaida() = 0;
};

// Runs the program with the real windows; the exit code of the program.
int Arranque();
// The same loop with the given windows.
int Arranque(Janelas &janelas);
// Back to "never started" (tests).
void Repor();

// Registers the windows of the start-up that menu commands open by class
// name (the working date window "frmMudaData").
void RegistaJanelasArranque();

// Work that other modules do after every successful log-in (the work-week
// defaults of the payroll configuration, the document settings...): the
// program registers it at start, in order.
void RegistaAposLogin(const std::function<void()> &passo);
void LimpaAposLogin();

// The application name of the workstation settings: "APP_CV_" and the
// application id with three digits ("APP_CV_004").
QString AplicacaoDefinicoes();
// Background theme: the stored one when the marker "NEW"/"Ecra" is 226,
// otherwise 17, written back with the marker. Sets Sessao::TemaFundo.
void LerDefinicoesEcra();
// Time-outs and direct printing into Sessao. A value that is not a number
// counts as absent.
void LerDefinicoesLigacao();

// True when the connected database (the year's, or the main one without a
// year) records a schema version older than the program's; also shows or
// hides the background panel's update warning.
bool VerificaVersaoBD();
// The document database is usable; sets ClsAppContexto::PlicON to the answer.
// bd names the document database, tabelaArquivo its archive table.
bool VerificaBDDocumentos(const QString &bd, const QString &tabelaArquivo, QWidget *dono = nullptr);
bool OCXQRCodeInstalado();
// Receives the answer of every VerificaVersaoBD (the main window shows or
// hides its update warning).
void DefineAvisoActualizacao(const std::function<void(bool)> &aviso);

// First start of an installation.
enum class EstadoBase { Existe, NaoExiste, Inacessivel };
// Whether the database of a connection string exists and holds a schema.
// Inacessivel when the string cannot be read or the server does not answer
// (the log-in then shows why).
EstadoBase EstadoBasePrincipal(const QString &ligacao, QString *erro = nullptr);
// The main database of a new installation: an SQLite file in the data folder.
QString LigacaoPorOmissao();
// Writes InstCV.txt in the installation folder (replacing it whole).
bool EscreveFicheiroInstalacao(const QString &ligacao, QString *erro = nullptr);
// Creates the main database of ligacao from the catalogue with its first
// supervisor, all or nothing: on failure a database made here is removed.
bool CriaBasePrincipal(const QString &ligacao, const QString &codigo, const QString &senha, QString *erro = nullptr);

} // namespace Qvt2004Principal
