// The page set-up opened from the main window's "Impressão" entry, on the
// program's own wiring and on both engines: the margins the clerk gives there
// are his for the rest of the session, also when his row cannot take them.
#include "MainTestApoio.h"
#include "app/Aplicacao.h"
#include "app/tests/FluxoApoio.h"

#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "listings/ContextoImpressao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/PrinterList.h"
#include "shell/ContextoImpressaoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

using namespace mainteste;

namespace {

class ConfiguracaoPaginaFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }
  void SetUp() override {
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "PostgreSQL not started (run through make test)";
    if (!montar(GetParam()))
      return;
    cls2004UserGab &u = cls2004UserGab::atual();
    antes = {u.LeftMargin(), u.RightMargin(), u.TopMargin(), u.BottomMargin()};
    u.setCodigo(QStringLiteral("ANA"));
    for (auto poe : {&cls2004UserGab::setLeftMargin, &cls2004UserGab::setRightMargin, &cls2004UserGab::setTopMargin,
                     &cls2004UserGab::setBottomMargin})
      (u.*poe)(850);
    ContextoImpressao::definir(&impressao);
    PreencheContextoImpressao(); // as the log-in leaves it
    PrinterList::setFixed({QStringLiteral("Laser Piso 1")}, QStringLiteral("Laser Piso 1"));
  }
  void TearDown() override {
    PrinterList::reset();
    cls2004UserGab &u = cls2004UserGab::atual();
    if (antes.size() == 4) {
      u.setLeftMargin(antes[0]);
      u.setRightMargin(antes[1]);
      u.setTopMargin(antes[2]);
      u.setBottomMargin(antes[3]);
    }
    ContextoImpressao::definir(nullptr);
    desmontar();
  }
  static QList<float> doUtilizador() {
    const cls2004UserGab &u = cls2004UserGab::atual();
    return {u.LeftMargin(), u.RightMargin(), u.TopMargin(), u.BottomMargin()};
  }

  ContextoImpressao impressao;
  QList<float> antes;
};

// The main database here has no Users table: the save is refused and told,
// and the clerk's margins are still the ones he gave, for the grids and for
// the print context of the next working year.
TEST_P(ConfiguracaoPaginaFluxo, MarginsARowCannotTakeStayTheClerksForTheSession) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES"));
  frmMain &m = cria();
  m.show();
  fluxo::modal([&] { m.item(QStringLiteral("mnuComfImp"))->trigger(); },
               [](QWidget *d) {
                 ASSERT_EQ(d->objectName(), QStringLiteral("frm2004ConfImp"));
                 QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btDefault")), Qt::LeftButton);
                 QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
               });
  EXPECT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  // "&Sugeridas": 2 cm on the left, 1 cm elsewhere.
  EXPECT_EQ(doUtilizador(), (QList<float>{1134, 567, 567, 567}));
  const auto &vista = cls2004ViewGrelha::Impressao();
  EXPECT_EQ((QList<int>{vista.LeftMargin, vista.RightMargin, vista.TopMargin, vista.BottomMargin}),
            (QList<int>{1134, 567, 567, 567}));
  impressao.LeftMargin = impressao.RightMargin = impressao.TopMargin = impressao.BottomMargin = 0;
  PreencheContextoImpressao(); // as a change of working year does
  EXPECT_EQ((QList<double>{impressao.LeftMargin, impressao.RightMargin, impressao.TopMargin, impressao.BottomMargin}),
            (QList<double>{1134, 567, 567, 567}));
}

// The clerk opens the page set-up, moves a margin and thinks better of it:
// the next time he opens it from the menu it shows his stored margins again,
// "OK" and "Aplicar" wait for a change, and his row is not touched. While it is
// in front, the general help file is the one its dialogs open.
TEST_P(ConfiguracaoPaginaFluxo, ACancelledChangeIsGoneTheNextTimeTheDialogOpens) {
  ScriptedDialogs dialogos;
  Sessao::atual().AjudaGeral = QStringLiteral("geral.chm");
  frmMain &m = cria();
  m.show();
  const auto caixa = [](QWidget *d, const char *nome) {
    return d->findChild<QDoubleSpinBox *>(QString::fromLatin1(nome));
  };
  const auto botao = [](QWidget *d, const char *nome) {
    return d->findChild<QPushButton *>(QString::fromLatin1(nome));
  };
  QString ajuda;
  fluxo::modal([&] { m.item(QStringLiteral("mnuComfImp"))->trigger(); },
               [&](QWidget *d) {
                 DialogService::setCurrentHelpFile(QStringLiteral("programa.chm")); // as the main window leaves it
                 QEvent activa(QEvent::WindowActivate); // as the platform tells a window it is active
                 QApplication::sendEvent(d, &activa);
                 ajuda = DialogService::currentHelpFile();
                 QDoubleSpinBox *esq = caixa(d, "mesq");
                 ASSERT_NE(esq, nullptr);
                 ASSERT_EQ(esq->value(), 1.0);
                 esq->selectAll();
                 QTest::keyClicks(esq, QStringLiteral("4"));
                 QTest::keyClick(esq, Qt::Key_Tab);
                 ASSERT_TRUE(botao(d, "btOk")->isEnabled());
                 QTest::mouseClick(botao(d, "btCancel"), Qt::LeftButton);
               });
  EXPECT_EQ(ajuda, QStringLiteral("geral.chm"));
  fluxo::modal([&] { m.item(QStringLiteral("mnuComfImp"))->trigger(); },
               [&](QWidget *d) {
                 for (const char *nome : {"mesq", "mDir", "mSup", "mInf"})
                   EXPECT_EQ(caixa(d, nome)->value(), 1.0) << nome;
                 EXPECT_FALSE(botao(d, "btOk")->isEnabled());
                 EXPECT_FALSE(botao(d, "btAplicar")->isEnabled());
                 EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("ListPrinter"))->count(), 1);
                 QTest::mouseClick(botao(d, "btCancel"), Qt::LeftButton);
               });
  EXPECT_EQ(doUtilizador(), (QList<float>{850, 850, 850, 850}));
  EXPECT_EQ(dialogos.errors().size(), 0);
  EXPECT_EQ(m.findChildren<QDialog *>(QStringLiteral("frm2004ConfImp")).size(), 1);
  DialogService::setCurrentHelpFile(QString());
}

// A grid whose view sets up its print page takes the sheet of the program's
// current printer, as the printer's set-up left it (A5 across here), and the
// clerk's margins; its bottom margin holds what the printer cannot draw on.
TEST_P(ConfiguracaoPaginaFluxo, AGridsPrintPageIsTheCurrentPrintersSheet) {
  impressao.Papel = QPageSize(QPageSize::A5);
  impressao.Orientacao = QPageLayout::Landscape;
  QSize folha, desenhavel;
  ASSERT_TRUE(impressao.InfoPagina(folha, desenhavel));
  ASSERT_GT(folha.width(), folha.height());
  ScriptedDialogs dialogos; // no failure expected
  LayoutGrid grelha;
  cls2004ViewGrelha vista;
  vista.setGrelha(&grelha);
  vista.setConfImp(true);
  vista.setStringLayout(QStringLiteral("x"));
  const auto &p = grelha.printSettings();
  EXPECT_EQ(p.pageWidth, folha.width());
  EXPECT_EQ(p.pageHeight, folha.height());
  EXPECT_EQ(p.marginTop, 850 + 800);
  EXPECT_EQ(p.marginBottom, folha.height() - desenhavel.height() + 850 + 800);
  EXPECT_EQ(dialogos.errors().size(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(ConfiguracaoPaginaFluxo);
