#pragma once
// The file system and other programs without a screen: file-name helpers,
// the filter texts of the file dialogs, documents written to disk, outside
// programs run and waited for, and mail sent with the company's account. The
// dialogs themselves, the printer list and the toolbar images are the windows'
// side (DialogosFicheiro.h).
#include "platform/sys/SmtpAccount.h"
#include "platform/sys/SmtpMessage.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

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

// The n-th pair (from 1) of a NUL-separated filter: description, NUL, pattern.
// Empty for an empty filter or an index outside the pairs.
QString FiltroEscolhido(const QString &filtro, int indice);

// Fits a picture into a frame without ever enlarging it, centred with a
// 30-twip margin. Twips in, twips out.
QRect CalculaAjusteImagem(const QRect &molduraTwips, const QSize &imagemTwips);

} // namespace CV2004CommonDlg

namespace CV2004RotinasBase {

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
  bool EmailSenhaSimples = false; // the password may go on a plain line to a server without STARTTLS
  QString EmailBCC;               // the workstation's blind-copy address; empty: none
};
void definirContaEmail(std::function<ContaEmail()> fonte);
// The sender account as the program's settings give it (empty when none is set).
ContaEmail ContaEmailActual();
// The SMTP account of a sender account: "server:port", SSL on port 465 (or
// none given) from the first byte, STARTTLS on any other port.
SmtpAccount ContaSmtp(const ContaEmail &conta);
// The sender address of the account: its name when that is one address, else its login.
QString RemetenteEmail(const ContaEmail &conta);

// The text of a message file: UTF-8, else the Windows Western code page.
QString TextoMensagem(const QByteArray &bytes);

// Sends `m` through the sender account `conta`, from its sender address.
// False with the server's reason in `erro` (nothing is shown).
bool EnviaPelaConta(const ContaEmail &conta, SmtpMessage m, QString &erro);

// Sends one message with the sender account: the message argument is the
// path of the text file that holds the body. True when the server took it;
// a failure shows the error dialog and answers false. The two flags are not read.
bool EnviaMailExterno(const QString &assunto, const QString &mensagem, const QString &anexo, const QString &para,
                      const QString &cc, const QString &bcc, bool = false, bool = false);

} // namespace CV2004RotinasBase
