#include "StandardDialogs.h"

#include "frm2004Info.h"
#include "frm2004Msg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace {
QPointer<QWidget> g_principal;
}

void StandardDialogs::setMainWindow(QWidget *janela) {
  g_principal = janela;
}

QWidget *StandardDialogs::mainWindow() {
  return g_principal.data();
}

// A dialog given no owner goes over the main window; before it exists (or
// without one, as in the engine's tests) over the active window.
QWidget *StandardDialogs::ownerOf(QWidget *owner) {
  if (owner)
    return owner->window();
  if (g_principal)
    return g_principal.data();
  return QApplication::activeWindow();
}

namespace {

// On a platform without a screen (offscreen, minimal) nobody can answer a
// modal dialog: it would wait for ever. The question is answered No, the
// notice or error acknowledged with OK, and the text goes to the log.
bool semUtilizador(const char *tipo, const QString &texto) {
  const QString plataforma = QGuiApplication::platformName();
  if (plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal"))
    return false;
  qWarning("%s sem ecrã, respondido com Não/OK: %s", tipo, qUtf8Printable(texto));
  return true;
}
} // namespace

bool StandardDialogs::message(const MessageRequest &request) {
  if (semUtilizador("Mensagem", request.text))
    return false;
  // On the heap and watched: an owner closed while the dialog is up takes the
  // dialog with it.
  QPointer<frm2004Info> dlg = new frm2004Info(ownerOf(request.owner));
  dlg->Mensagem = request.text;
  dlg->EcraTipo = request.kind;
  dlg->setHelpID(request.helpId);
  dlg->setTempoNao(frm2004Info::segundos(request.secondsNo));
  dlg->setTempoSim(frm2004Info::segundos(request.secondsYes));
  dlg->setWindowTitle(request.caption);
  dlg->exec();
  if (!dlg)
    return false;
  const bool answer = dlg->bContinua;
  if (request.cancelled)
    *request.cancelled = dlg->bCancelado;
  delete dlg;
  return answer;
}

// The error report always goes over the main window, whoever raised it.
bool StandardDialogs::error(const ErrorRequest &request) {
  if (semUtilizador("Erro", request.message))
    return false;
  QPointer<frm2004Msg> dlg = new frm2004Msg(ownerOf(nullptr));
  dlg->mostra(request.message, request.number, request.description, request.mode);
  dlg->exec();
  if (!dlg)
    return false;
  const bool leave = dlg->bSair;
  if (request.closedByButton)
    *request.closedByButton = dlg->result() == QDialog::Accepted;
  delete dlg;
  return request.mode == 1 && leave;
}

void StandardDialogs::help(QWidget *window, int topic, const QString &helpFile) {
  const QString page = helpPage(helpFile, topic);
  if (!page.isEmpty() && openPage(QUrl::fromLocalFile(page)))
    return;
  MessageRequest notice;
  notice.text = QStringLiteral("Não foi possível abrir a ajuda do tópico %1.").arg(topic);
  notice.caption = QGuiApplication::applicationDisplayName();
  notice.kind = 1;
  notice.owner = window;
  message(notice);
}

bool StandardDialogs::openPage(const QUrl &page) {
  return QDesktopServices::openUrl(page);
}
