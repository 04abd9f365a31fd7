#pragma once
// The file system, printers and other programs as the windows see them: the
// open and save dialogs (behind a hook that tests answer), the definition-file
// dialogs, file-name helpers, documents written to disk, outside programs run
// and waited for, mail sent with the company's account, the printer list and
// the icons of a window's toolbar.
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QFileDialog;
class QLabel;
class QListWidget;
class QToolBar;
class QWidget;

namespace CV2004CommonDlg {

// Option bits of the file dialogs, as stored callers pass them.
enum OpcaoDialogo : int {
  SoLeitura = 1,          // read-only box ticked
  ConfirmaSubstituir = 2, // save: ask before overwriting
  EscondeSoLeitura = 4,   // no read-only box
  SemGancho = 32,         // never used: always cleared
  SemModelo = 64,         // never used: always cleared
  SelecaoMultipla = 512,
  FicheiroTemDeExistir = 4096,
  Explorador = 524288,
  NomesLongos = 2097152,
  OpcoesHabituais = 2621444 // Explorador + NomesLongos + EscondeSoLeitura
};

// What the dialog is asked for. The filter is the caller's text with every
// "|" and ":" turned into a NUL and two NULs at the end: description and
// pattern alternate.
struct PedidoFicheiro {
  bool gravar = false;
  QString nomeFicheiro;   // in: initial name or folder; out: the chosen path
  QString tituloFicheiro; // out: the chosen file's name without folder
  QString filtro;
  int indiceFiltro = 1; // counted from 1; out: the pair the user had chosen
  QString pastaInicial;
  QString titulo;
  QString extensaoDefeito;
  QWidget *dono = nullptr;
  int opcoes = 0; // out: the options the dialog returned
};

// Shows the request and answers true when the user chose a file. The program
// uses QFileDialog; tests install their own answerer. An empty function
// returns to QFileDialog.
using DialogoFicheiro = std::function<bool(PedidoFicheiro &)>;
void definirDialogoFicheiro(DialogoFicheiro dialogo);

// How the request becomes a QFileDialog (filters, modes, folder, suffix).
void PreparaDialogo(QFileDialog &dialogo, const PedidoFicheiro &pedido);

bool DialogoAbrir(QString &nomeFicheiro, QString &tituloFicheiro, bool ficheiroTemDeExistir, bool selecaoMultipla,
                  bool &soLeitura, bool escondeSoLeitura, QString &filtro, int &indiceFiltro,
                  const QString &pastaInicial, const QString &titulo, const QString &extensaoDefeito, QWidget *dono,
                  int &opcoes);
bool DialogoGravar(QString &nomeFicheiro, QString &tituloFicheiro, bool confirmaSubstituir, QString &filtro,
                   int &indiceFiltro, const QString &pastaInicial, const QString &titulo,
                   const QString &extensaoDefeito, QWidget *dono, int &opcoes);

// The n-th pair (from 1) of a NUL-separated filter: description, NUL, pattern.
// Empty for an empty filter or an index outside the pairs.
QString FiltroEscolhido(const QString &filtro, int indice);

// Fits a picture into a frame without ever enlarging it, centred with a
// 30-twip margin. Twips in, twips out.
QRect CalculaAjusteImagem(const QRect &molduraTwips, const QSize &imagemTwips);
void AjustaImagemLabel(QWidget *moldura, QLabel *imagem);

} // namespace CV2004CommonDlg

namespace CV2004RotinasBase {

// Definition-file dialogs. True when a file with the extension was chosen;
// the path comes back without the extension.
bool DialogoImportarCFS(QString &caminho, QWidget *dono = nullptr);
bool DialogoExportarCFS(QString &caminho, QWidget *dono = nullptr);
bool DialogoExportarGRF(QString &caminho, QWidget *dono = nullptr);

// True when a file matches the path ("*" and "?" allowed in the name).
bool ExisteFicheiro(const QString &caminho);
// The name of the first file (by name) matching the path; empty when none.
QString NomeFicheiroExistente(const QString &caminho);
QString ExtensaoFicheiro(const QString &nome);
QString LimpaNomeFicheiro(const QString &texto);

// Writes the bytes to the path, replacing any file there (a read-only one
// too). A failure leaves the old file whole and shows the error dialog.
bool GravaDocumento(QString &caminho, const QByteArray &bytes);

// Runs the command line (program and arguments, Windows quoting, no shell)
// and waits for its end. True when it ended.
bool ExecutaEEspera(const QString &linhaComando);

// The company's mail sender account, which the payroll configuration hands over.
struct ContaEmail {
  QString EmailSMTP;  // server, optionally "server:port"
  QString EmailNome;  // the sending account (its address)
  QString EmailLogin; // SMTP login
  QString EmailSenha; // SMTP password, plain in memory only
  bool EmailSSL = false;
};
void definirContaEmail(std::function<ContaEmail()> fonte);

// Sends one message with the sender account: the message argument is the
// path of the text file that holds the body. True when the server took it;
// a failure shows the error dialog and answers false. The two flags are not read.
bool EnviaMailExterno(const QString &assunto, const QString &mensagem, const QString &anexo, const QString &para,
                      const QString &cc, const QString &bcc, bool = false, bool = false);

void CarregaImpressoras(QListWidget *lista);
QString ImpressoraValida(const QString &nome);

// The main window's icons by key, which toolbars take their images from.
QHash<QString, QIcon> &ListaImgGlobal();
void ConfiguraBotoesBarra(QToolBar *barra);

} // namespace CV2004RotinasBase
