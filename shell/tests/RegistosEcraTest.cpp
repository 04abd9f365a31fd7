// The three registers as a user first meets them in a main window of
// 1 024 x 768: every toolbar key on the bar (none behind its overflow arrow),
// and the card whole (no caption cut, no page that needs scrolling).
#include "core/FormKitSchema.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "shell/ServicosAno.h"
#include "shell/frm2004GabAnos.h"
#include "shell/frm2004GabEmpresas.h"
#include "shell/frmGestUsers.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <functional>

namespace {

// Opens each register in turn inside a shown main window and measures the laid-out widgets, first
// the list face with its toolbar, then the card. The fixture seeds one company, one year and a
// user with permissions before any window opens. Each pass registers the class, opens it by name,
// lets the event loop settle, checks geometry and saves a picture of each face. The checks need
// really shown widgets, since visibility and sizes mean nothing before that.
class RegistosEcraTest : public RegistoJanelaBase {
protected:
  void SetUp() override {
    RegistoJanelaBase::SetUp();
    classesRegistadas << QString::fromLatin1(frm2004GabEmpresas::Classe)
                      << QString::fromLatin1(frm2004GabEmpresas::ClasseAssistenteAno)
                      << QString::fromLatin1(frm2004GabAnos::Classe) << QStringLiteral("frmGestUsers");
    // Without a connection there is nothing to seed, so the session stays as the base left it.
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    sessao.DataTrabalho = QDate(2026, 3, 15);
    // The company comes first because its id is needed for both the year and the application
    // context.
    const int empresa = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Contabilidade, Lda"));
    criaAno(empresa, QStringLiteral("2026"), 0, false);
    ClsAppContexto::atual().setEmpresaID(empresa);
    cls2004UserGab::atual().setCodigo(QStringLiteral("ADMIN"));
    cls2004UserGab::atual().RegistarPermissao(QStringLiteral("111110"));
  }
  void TearDown() override {
    ServicosAno::definirValoresRecibo({}, {});
    RegistoJanelaBase::TearDown();
  }
};

TEST_P(RegistosEcraTest, EachRegisterOpensWholeWithEveryKeyInA1024By768MainWindow) {
  struct Caso {
    const char *classe;
    std::function<void()> regista;
    const char *imagem;
  };
  const Caso casos[] = {
      {"frmGestUsers", [] { frmGestUsers::Regista(); }, "utilizadores"},
      {frm2004GabEmpresas::Classe, [] { frm2004GabEmpresas::Regista(); }, "empresas"},
      {frm2004GabAnos::Classe, [] { frm2004GabAnos::Regista(); }, "anos"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.classe);
    c.regista();
    QMainWindow principal;
    auto *mdi = new QMdiArea(&principal);
    principal.setCentralWidget(mdi);
    principal.resize(1024, 768);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    auto *w = qobject_cast<RecordWindow *>(RegistoJanelas::abre(QString::fromLatin1(c.classe), nullptr));
    ASSERT_NE(w, nullptr);
    // Closing must not delete the window; it lives until its frame is deleted at the end of the
    // pass.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow *moldura = mdi->addSubWindow(w);
    moldura->show();
    w->show();
    // processEvents alone leaves deferred deletions pending, so they are sent explicitly; several
    // rounds let layout requests posted by one round settle in the next.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }

    // Every key that the face shows sits on the bar itself.
    auto *barra = w->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(barra, nullptr);
    for (QAction *a : barra->actions()) {
      if (!a->isVisible() || a->isSeparator())
        continue;
      QWidget *b = barra->widgetForAction(a);
      // Both rectangles are in the bar's coordinates: on a bar 1000 wide, a key at x 980 and 40
      // wide fails. A key moved to the overflow is hidden and fails too.
      EXPECT_TRUE(b && b->isVisible() && barra->rect().contains(b->geometry()))
          << "key behind the bar's edge: " << a->objectName().toStdString();
    }
    guardaImagem(&principal, QStringLiteral("%1-lista.png").arg(QLatin1String(c.imagem)), engine());

    w->Tecla(QStringLiteral("FICHA"))->trigger();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    ASSERT_TRUE(w->FichaVisivel());
    for (QLabel *l : w->findChildren<QLabel *>()) {
      // Wrapped labels may rightly be narrower than their text, and empty or picture labels have
      // no caption to cut.
      if (l->isVisible() && !l->wordWrap() && !l->text().trimmed().isEmpty() && l->pixmap().isNull()) {
        EXPECT_GE(l->width(), l->minimumSizeHint().width()) << "caption cut: " << l->text().toStdString();
      }
    }
    for (QScrollArea *sa : w->findChildren<QScrollArea *>()) {
      // Pages not currently shown are skipped.
      if (sa->isVisible()) {
        EXPECT_FALSE(sa->verticalScrollBar()->isVisible()) << "a card page that scrolls";
      }
    }
    guardaImagem(&principal, QStringLiteral("%1-ficha.png").arg(QLatin1String(c.imagem)), engine());
    // Takes the register with it, before the next pass builds a new main window.
    delete moldura;
  }
}

QV_INSTANTIATE_DB_TEST(RegistosEcraTest);

} // namespace
