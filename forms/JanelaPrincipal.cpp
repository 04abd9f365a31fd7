/*
 * Registers the program's main window and lets other child windows be counted and announced like
 * record windows. A watcher parented to the child window filters its events: the first show raises
 * the count, and the watcher's destruction lowers it. Shows and activation changes lead to the
 * same check, which writes the status panels only for the window in front.
 */
#include "JanelaPrincipal.h"

#include "RecordWindowInterno.h"
#include "platform/widgets/StandardDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {
// A QPointer turns null by itself once the window is destroyed, so atual() never returns a
// dangling pointer.
QPointer<JanelaPrincipal> g_atual;

// Watches one child window for AcompanhaJanela; it lives as the window's child.
class Acompanhante : public QObject {
public:
  Acompanhante(QWidget *janela, const QString &modulo, const QString &operacao, bool paineis)
      : QObject(janela), janela_(janela), modulo_(modulo), operacao_(operacao), paineis_(paineis) {
    janela->installEventFilter(this);
  }
  ~Acompanhante() override {
    if (contada_)
      RecordWindowInterno::contaJanela(-1);
  }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == janela_ && e->type() == QEvent::Show) {
      // Show comes again after each hide; the flag keeps the count at one per window, and a window
      // never shown gives nothing back.
      if (!contada_) {
        contada_ = true;
        RecordWindowInterno::contaJanela(+1);
      }
      // Deferred to the event loop because activation may not have settled during Show; a watcher
      // destroyed first cancels the call.
      QTimer::singleShot(0, this, [this] { activa(); });
    } else if (o == janela_ && e->type() == QEvent::ActivationChange) {
      activa();
    }
    return QObject::eventFilter(o, e);
  }

private:
  void activa() {
    JanelaPrincipal *m = JanelaPrincipal::atual();
    if (!paineis_ || !m || !JanelaPrincipal::EmFrente(janela_))
      return;
    if (QLabel *l = m->Painel(QStringLiteral("MODULO")))
      l->setText(modulo_);
    if (QLabel *l = m->Painel(QStringLiteral("OPERACAO")))
      l->setText(operacao_);
  }

  QWidget *janela_;
  QString modulo_, operacao_;
  bool paineis_ = true;
  bool contada_ = false;
};

} // namespace

JanelaPrincipal::JanelaPrincipal(QWidget *parent) : QMainWindow(parent) {
  g_atual = this;
  StandardDialogs::setMainWindow(this);
}

JanelaPrincipal::~JanelaPrincipal() {
  if (g_atual == this)
    g_atual = nullptr;
}

JanelaPrincipal *JanelaPrincipal::atual() {
  return g_atual.data();
}

bool JanelaPrincipal::EmFrente(const QWidget *janela) {
  if (!janela || !janela->isActiveWindow())
    return false;
  // A window outside an MDI area meets no subwindow on the way up, so its activation alone
  // decides.
  for (const QWidget *w = janela; w && !w->isWindow(); w = w->parentWidget())
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(w))
      return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
  return true;
}

void JanelaPrincipal::TrazidaParaFrente(QWidget *janela) {
  if (!janela)
    return;
  // sendEvent delivers before returning, so the event can live on the stack.
  QEvent e(QEvent::ActivationChange);
  QCoreApplication::sendEvent(janela, &e);
}

void JanelaPrincipal::ContaJanela(int delta) {
  RecordWindowInterno::contaJanela(delta);
}

void JanelaPrincipal::AcompanhaJanela(QWidget *janela, const QString &modulo, const QString &operacao, bool paineis) {
  if (janela)
    new Acompanhante(janela, modulo, operacao, paineis);
}
