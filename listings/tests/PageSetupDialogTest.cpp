// The page setup dialog driven as a user would: margins shown in whole
// centimetres, saved in twips to the user's row, the printer chosen for the
// session, and what the grid printing report then takes from them.
#include "ContextoImpressao.h"
#include "ar2004Mapas.h"
#include "core/Sessao.h"
#include "frm2004ConfImp.h"
#include "platform/sys/PrinterList.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Gives each test its own Users table with two rows, plus a session and a print context that the
// dialog reaches through static setters. The tests check both places a margin can end up: the
// database row, through margensGravadas(), and ctx, which the dialog writes directly.
class PageSetupDialog : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip inside DbTest::SetUp() only leaves that function, so without this check the lines
    // below would go on to use the connection.
    if (IsSkipped())
      return;
    // ANA is the user in ctx. RUI's row of ones is there to show that a save touches one user
    // only.
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Users (CodUsr VARCHAR(10), MarginLeft DOUBLE PRECISION, "
                                          "MarginRight DOUBLE PRECISION, MarginTop DOUBLE PRECISION, MarginBottom "
                                          "DOUBLE PRECISION)")));
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Users VALUES ('ANA', 850, 850, 850, 850), ('RUI', 1, 1, 1, 1)")));
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    Sessao::definir(&sessao);
    ctx.Codigo = QStringLiteral("ANA");
    ctx.LeftMargin = ctx.RightMargin = ctx.TopMargin = ctx.BottomMargin = 850;
    // The context is registered by address, so a test can change ctx before opening a dialog and
    // read the dialog's writes from it afterwards.
    ContextoImpressao::definir(&ctx);
    PrinterList::setFixed({QStringLiteral("Laser Piso 1"), QStringLiteral("Laser Piso 2")},
                          QStringLiteral("Laser Piso 1"));
  }
  void TearDown() override {
    // The hook, the printer list and the printer dialog outlive a test. The lambdas stored here
    // capture locals of the test body by reference, so they must be dropped before the next test,
    // and the two pointers cleared before the fixture's members are destroyed.
    ContextoImpressao::MargensGravadas() = {};
    PrinterList::reset();
    frm2004ConfImp::setDialogoImpressora({});
    ContextoImpressao::definir(nullptr);
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }

  // Reads the row back from the database, not from ctx, as whole numbers in the order left, right,
  // top, bottom.
  QVariantList margensGravadas(const QString &user = QStringLiteral("ANA")) {
    QSqlQuery q = conn->query(
        QStringLiteral("SELECT MarginLeft, MarginRight, MarginTop, MarginBottom FROM Users WHERE CodUsr = ?"), {user});
    EXPECT_TRUE(q.next());
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
  }

  // Looks a control up by object name and by type; both must match.
  template <class T> static T *w(QWidget &d, const char *name) {
    T *x = d.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(x, nullptr) << name;
    return x;
  }

  Sessao sessao;
  ContextoImpressao ctx;
};

} // namespace

// The expected values follow 566.8 twips to the centimetre: 1.5 x 566.8 = 850.2, stored as 850.
// Comma and point are both decimal marks, and text that is no number gives 0.
TEST(PageSetupConversion, CentimetresAndTwips) {
  struct Case {
    const char *cm;
    int twips;
  } cases[] = {{"1", 567}, {"2", 1134}, {"1.5", 850}, {"1,5", 850},
               {"0", 0},   {"abc", 0},  {"10", 5668}, {"1.25", 708}}; // 708.5: halves go to the even neighbour
  for (const Case &c : cases)
    EXPECT_EQ(frm2004ConfImp::CmParaTwips(QString::fromLatin1(c.cm)), c.twips) << c.cm;
  EXPECT_EQ(frm2004ConfImp::TwipsParaCm(QStringLiteral("850")), 1); // 1.4996
  EXPECT_EQ(frm2004ConfImp::TwipsParaCm(QStringLiteral("1134")), 2);
  EXPECT_EQ(frm2004ConfImp::TwipsParaCm(QStringLiteral("0")), 0);
  // Exact halves go to the even neighbour in this direction too: 0.5 gives 0, 2.5 gives 2 and 1.5
  // gives 2.
  EXPECT_EQ(frm2004ConfImp::TwipsParaCm(QStringLiteral("283.4")), 0); // 0.5
  EXPECT_EQ(frm2004ConfImp::TwipsParaCm(QStringLiteral("1417")), 2);  // 2.5
  EXPECT_EQ(frm2004ConfImp::TwipsParaCm(QStringLiteral("850.2")), 2); // 1.5
}

TEST_P(PageSetupDialog, OpensInWholeCentimetresAndSavesOnlyAfterAChange) {
  frm2004ConfImp d;
  d.show();
  EXPECT_EQ(d.windowTitle(), "Configurar Página Impressão");
  for (const char *m : {"mesq", "mDir", "mSup", "mInf"})
    EXPECT_EQ(w<QDoubleSpinBox>(d, m)->value(), 1.0) << m;
  EXPECT_FALSE(w<QPushButton>(d, "btOk")->isEnabled());
  EXPECT_FALSE(w<QPushButton>(d, "btAplicar")->isEnabled());
  EXPECT_EQ(w<QComboBox>(d, "ListPrinter")->currentText(), "Laser Piso 1");

  // Whoever keeps the user's margins is handed those saved, once each save.
  QList<QList<double>> entregues;
  ContextoImpressao::MargensGravadas() = [&](const ContextoImpressao &c) {
    entregues << QList<double>{c.LeftMargin, c.RightMargin, c.TopMargin, c.BottomMargin};
  };

  // A typed 1.5 cm on the left; "Aplicar" stores it and waits for the next change.
  QDoubleSpinBox *esq = w<QDoubleSpinBox>(d, "mesq");
  esq->selectAll();
  QTest::keyClicks(esq, QStringLiteral("1,5"));
  // Leaving the box commits the typed text before the buttons are checked.
  QTest::keyClick(esq, Qt::Key_Tab);
  ASSERT_TRUE(w<QPushButton>(d, "btAplicar")->isEnabled());
  QTest::mouseClick(w<QPushButton>(d, "btAplicar"), Qt::LeftButton);
  EXPECT_FALSE(w<QPushButton>(d, "btOk")->isEnabled());
  // Only the left margin was edited, yet the other three change from 850 to 567: a save writes all
  // four boxes as shown, and 850 was shown as 1 cm.
  EXPECT_EQ(margensGravadas(), QVariantList({850, 567, 567, 567}));
  EXPECT_EQ(ctx.LeftMargin, 850);
  EXPECT_EQ(ctx.BottomMargin, 567);
  EXPECT_EQ(margensGravadas(QStringLiteral("RUI")), QVariantList({1, 1, 1, 1}));

  // "Sugeridas" then OK.
  QTest::mouseClick(w<QPushButton>(d, "btDefault"), Qt::LeftButton);
  QTest::mouseClick(w<QPushButton>(d, "btOk"), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The suggested margins are 2 cm on the left (1133.6, rounded to 1134) and 1 cm on the other
  // sides.
  EXPECT_EQ(margensGravadas(), QVariantList({1134, 567, 567, 567}));
  EXPECT_EQ(entregues, (QList<QList<double>>{{850, 567, 567, 567}, {1134, 567, 567, 567}}));

  // Opened again, 850 twips show as 1 cm; Cancel changes nothing.
  ctx.LeftMargin = 850;
  // The row holds 1134 at this point, which would show as 2; the dialog takes its starting values
  // from the context.
  frm2004ConfImp d2;
  EXPECT_EQ(w<QDoubleSpinBox>(d2, "mesq")->value(), 1.0);
  QTest::mouseClick(w<QPushButton>(d2, "btCancel"), Qt::LeftButton);
  EXPECT_EQ(d2.result(), QDialog::Rejected);
  EXPECT_EQ(ctx.LeftMargin, 850);
  EXPECT_EQ(margensGravadas(), QVariantList({1134, 567, 567, 567}));
  EXPECT_EQ(entregues.size(), 2);
}

TEST_P(PageSetupDialog, PrinterChoiceLastsForTheSessionEvenAfterCancel) {
  frm2004ConfImp d;
  d.show();
  QComboBox *lista = w<QComboBox>(d, "ListPrinter");
  lista->setCurrentIndex(1);
  // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test sends it
  // by hand.
  emit lista->activated(1);
  EXPECT_EQ(ctx.ImpressoraActual, "Laser Piso 2");
  EXPECT_TRUE(w<QPushButton>(d, "btOk")->isEnabled());
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(ctx.ImpressoraActual, "Laser Piso 2");
  EXPECT_EQ(margensGravadas(), QVariantList({850, 850, 850, 850}));
}

TEST_P(PageSetupDialog, DrawingAndPaperOfThePrinterSetUp) {
  // The printer's set-up dialog: the user picks Letter, landscape.
  frm2004ConfImp::setDialogoImpressora([](const QString &imp, QPageLayout &p, QWidget *) {
    EXPECT_EQ(imp, "Laser Piso 1");
    p.setPageSize(QPageSize(QPageSize::Letter));
    p.setOrientation(QPageLayout::Landscape);
    return true;
  });
  frm2004ConfImp d;
  // A child's isVisible() is true only while its window is shown, which the lblErro checks below
  // depend on.
  d.show();
  QTest::mouseClick(w<QPushButton>(d, "btSetup"), Qt::LeftButton);
  EXPECT_TRUE(ctx.Papel.isEquivalentTo(QPageSize(QPageSize::Letter)));
  EXPECT_EQ(ctx.Orientacao, QPageLayout::Landscape);
  QSize folha, util;
  ASSERT_TRUE(ctx.InfoPagina(folha, util));
  // Sizes are in twips, 1440 to the inch: 11 x 1440 = 15840.
  EXPECT_EQ(folha, QSize(15840, 12240)); // 11 x 8.5 inches
  // The drawing is at one eighth scale with the sheet's corner at (700, 400), so this page is 1980
  // by 1530.
  EXPECT_EQ(d.Pagina(), QRect(700, 400, 15840 / 8, 12240 / 8));
  EXPECT_EQ(d.Sombra(), d.Pagina().translated(200, 200));
  EXPECT_EQ(d.Area().left(), 700 + 567 / 8);
  // The width starts from the printable width, not the sheet's, less the left and right margins.
  EXPECT_EQ(d.Area().width(), (util.width() - 567 - 567) / 8);
  EXPECT_FALSE(w<QLabel>(d, "lblErro")->isVisible());

  // Margins larger than the page: the error label, and OK still saves them.
  w<QDoubleSpinBox>(d, "mesq")->setValue(40);
  EXPECT_TRUE(w<QLabel>(d, "lblErro")->isVisible());
  QTest::mouseClick(w<QPushButton>(d, "btOk"), Qt::LeftButton);
  EXPECT_EQ(margensGravadas()[0].toInt(), 22672);

  // The grid printing report takes the paper and the margins.
  ctx.LeftMargin = 1134;
  ar2004Mapas r(GridLayout{}, {});
  // With an empty name the report uses the session's current printer.
  r.PrinterDevice(QString());
  EXPECT_TRUE(r.definition().page.paper.isEquivalentTo(QPageSize(QPageSize::Letter)));
  EXPECT_EQ(r.definition().page.margins, QMargins(1134, 567, 567, 567));
  EXPECT_EQ(r.definition().printerName, "Laser Piso 1");
}

TEST_P(PageSetupDialog, FailedSaveIsReported) {
  // With the table gone the update fails while the connection still works.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Users")));
  ScriptedDialogs dialogs;
  dialogs.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES"));
  bool entregue = false;
  ContextoImpressao::MargensGravadas() = [&](const ContextoImpressao &) { entregue = true; };
  frm2004ConfImp d;
  QTest::mouseClick(w<QPushButton>(d, "btDefault"), Qt::LeftButton);
  QTest::mouseClick(w<QPushButton>(d, "btOk"), Qt::LeftButton);
  EXPECT_EQ(dialogs.errors().size(), 1);
  EXPECT_TRUE(entregue) << "the new margins stay the user's";
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // A failed save still updates the context, calls the hook and closes the dialog as accepted.
  EXPECT_EQ(ctx.LeftMargin, 1134); // kept for this session
}

// The TEST_P cases above run only through this instantiation; the conversion test is a plain TEST
// and needs no database.
QV_INSTANTIATE_DB_TEST(PageSetupDialog);
