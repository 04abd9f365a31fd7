#pragma once
// The routines of the start that the windows below the main window use too:
// the workstation settings, the check of the connected database's version,
// the document database, and the making of a new installation's main database.
// The start routine itself (Arranque) sits at the top of the program, in app/.
#include <QString>
#include <functional>

class DbConnection;
class QWidget;
struct DbTimeouts;

namespace Qvt2004Principal {

// The connection and command time-outs of the session (45 seconds when unset).
DbTimeouts TemposLigacao();

// Registers the windows of the start-up that menu commands open by class
// name (the working date window "frmMudaData").
void RegistaJanelasArranque();

// The application name of the workstation settings: "APP_CV_" and the
// application id with three digits ("APP_CV_004").
QString AplicacaoDefinicoes();
// Background theme: the stored one when the marker "NEW"/"Ecra" is 226,
// otherwise 17, written back with the marker. Sets Sessao::TemaFundo.
void LerDefinicoesEcra();
// The picture scale of listings, in percent: as entered in the workstation
// window once it was confirmed in this run (ValoresPosto::EscalaImagens), else
// the stored one (100 when absent, at least 100).
int EscalaImagensListagens();
// The connection and command time-outs ("ADODB"/"ConnectionTimeout" and
// "CommandTimeout", 45 when absent) into Sessao, for the connections opened
// from then on.
void LerTemposLigacao();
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
// Shows (or hides) the main window's update warning: the update window, after
// it probed what the database still needs.
void AvisaActualizacao(bool precisa);

// First start of an installation.
enum class EstadoBase { Existe, NaoExiste, Inacessivel, Ilegivel };
// Whether the database of a connection string exists and holds a schema.
// Inacessivel when the string cannot be read or the server does not answer
// (the log-in then shows why); Ilegivel when the database is there but cannot
// be read (a damaged or truncated file): *erro names it, and nothing may be
// made in its place.
EstadoBase EstadoBasePrincipal(const QString &ligacao, QString *erro = nullptr);
// The data folder of an SQLite connection string when it does not exist; empty
// when it exists or the string names a server.
QString PastaDadosEmFalta(const QString &ligacao);
// The main database of a new installation: an SQLite file in the data folder.
QString LigacaoPorOmissao();
// Writes InstCV.txt in the installation folder (replacing it whole).
bool EscreveFicheiroInstalacao(const QString &ligacao, QString *erro = nullptr);
// Creates the main database of ligacao from the catalogue with its first
// supervisor, all or nothing: on failure a database made here is removed.
bool CriaBasePrincipal(const QString &ligacao, const QString &codigo, const QString &senha, QString *erro = nullptr);

} // namespace Qvt2004Principal
