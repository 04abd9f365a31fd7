// The euro conversion as the service user reaches it, from the main toolbar's "HELP", on both engines: the
// window's frame, a fresh window at each opening (its connection closed with the one closed before), and a
// conversion that ends the program as leaving it does, once every open window has agreed to close.
#include "MainTestApoio.h"

#include "dbupdate/frmActEuro.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace mainteste;

namespace {

// A window of the main window's area that keeps or gives up its work when asked to close.
class JanelaAberta : public QWidget {
public:
  explicit JanelaAberta(bool fica) : m_fica(fica) { setWindowTitle(QStringLiteral("Ficha por gravar")); }

protected:
  void closeEvent(QCloseEvent *e) override { e->setAccepted(!m_fica); }

private:
  bool m_fica;
};

class ConversaoEuroFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    novoAno();
    registadas << QStringLiteral("frmActEuro");
    frmActEuro::Regista();
    estado = supervisor();
    estado.Codigo = QStringLiteral("ZAVAD");
    estado.Moeda = 0;
  }
  void TearDown() override {
    desmontar();
    largaAno();
  }
  // The working year: a database of its own, in escudos, never converted.
  void novoAno() {
    largaAno();
    ano = testdb::openFresh(GetParam(), &baseAno);
    ASSERT_TRUE(ano);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*ano, &erro, testdb::relogio()))
        << erro.toStdString();
    ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, ValorRem) VALUES "
                                         "('001', 'Base', 200482)")));
    sessao.LigacaoAno = testdb::connectionString(GetParam(), baseAno);
  }
  void largaAno() {
    ano.reset();
    if (!baseAno.isEmpty())
      testdb::dropDatabase(GetParam(), baseAno);
    baseAno.clear();
  }
  // The window the "HELP" button opens.
  frmActEuro *abre(frmMain &m) {
    m.botao(QStringLiteral("HELP"))->trigger();
    QApplication::processEvents();
    frmActEuro *w = nullptr;
    for (frmActEuro *e : m.findChildren<frmActEuro *>())
      if (e->isVisible())
        w = e;
    return w;
  }

  std::unique_ptr<DbConnection> ano;
  QString baseAno;
};

// The title, the tables of a run, the time-out and the three bars stand in the window's frame; the isolated IRS
// limits and the two buttons outside it. Closed, the window is gone with its connection: opened again, it is a
// new one, the IRS limits unticked whatever the one before showed.
TEST_P(ConversaoEuroFluxo, TheWindowStandsInItsFrameAndEachOpeningIsAFreshOne) {
  if (!ligacao)
    return;
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  QPointer<frmActEuro> w = abre(m);
  ASSERT_TRUE(w);
  const auto *frame = w->findChild<QFrame *>(QStringLiteral("frame"));
  ASSERT_NE(frame, nullptr);
  QStringList dentro{"Label1", "Label2", "EcrTimeOut", "ProgBar_0", "ProgBar_1", "ProgBar_2"};
  for (int i = 0; i < 9; ++i)
    dentro << QStringLiteral("EcrFlag_%1").arg(i);
  for (const QString &nome : dentro) {
    const QWidget *c = w->findChild<QWidget *>(nome);
    ASSERT_NE(c, nullptr) << nome.toStdString();
    EXPECT_TRUE(frame->isAncestorOf(c)) << nome.toStdString();
  }
  for (const char *nome : {"EcrFlag_9", "Botao", "btIRS"}) {
    const QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr) << nome;
    EXPECT_FALSE(frame->isAncestorOf(c)) << nome;
  }
  auto *irs = w->findChild<QCheckBox *>(QStringLiteral("EcrFlag_9"));
  irs->setChecked(true);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull()) << "closing the window unloads it";
  QPointer<frmActEuro> outra = abre(m);
  ASSERT_TRUE(outra);
  EXPECT_FALSE(outra->findChild<QCheckBox *>(QStringLiteral("EcrFlag_9"))->isChecked());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// A conversion done ends the program as leaving it does: every open window is asked to close, and when all have,
// the log-off is written and the start loop ends. A window that keeps its work open keeps the program running.
TEST_P(ConversaoEuroFluxo, AConversionEndsTheProgramOnceEveryWindowHasClosed) {
  if (!ligacao)
    return;
  for (const bool fica : {true, false}) {
    SCOPED_TRACE(fica ? "a window keeps its work" : "every window closes");
    ASSERT_NO_FATAL_FAILURE(novoAno());
    ScriptedDialogs dialogos;
    saidas = 0;
    frmMain &m = cria();
    m.show();
    QSignalSpy saiu(&m, &frmMain::saiu);
    auto *aberta = new JanelaAberta(fica);
    QPointer<QMdiSubWindow> sub = m.findChild<QMdiArea *>()->addSubWindow(aberta);
    sub->show();
    QPointer<frmActEuro> w = abre(m);
    ASSERT_TRUE(w);
    dialogos.acknowledgeExactly(QStringLiteral("CONVERSÃO PARA EURO CONCLUIDA COM SUCESSO"),
                                QStringLiteral("Conversão Euro"), 1);
    w->findChild<QPushButton *>(QStringLiteral("Botao"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(sub && sub->isVisible(), fica);
    EXPECT_EQ(m.Terminado(), !fica);
    EXPECT_EQ(saiu.count(), fica ? 0 : 1);
    EXPECT_EQ(saidas, fica ? 0 : 1) << "the log-off of leaving";
    delete sub.data();
  }
}

QV_INSTANTIATE_DB_TEST(ConversaoEuroFluxo);

} // namespace
