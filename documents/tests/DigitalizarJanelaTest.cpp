// The scanning window driven as the user does, against SANE's test backend.
#include "core/Sessao.h"
#include "documents/DigitalizacaoSane.h"
#include "documents/frmArqTwain.h"
#include "documents/tests/SaneTeste.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class DigitalizarJanela : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
  static void backends(const char *linhas) { saneteste::backends(linhas); }
  static void carrega(frmArqTwain &w, const char *botao) { w.findChild<QPushButton *>(botao)->click(); }
  QTemporaryDir tmp;
  ScriptedDialogs dialogos;
};

TEST_F(DigitalizarJanela, PagesAreScannedOneDeletedAndTheRestInserted) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  backends("test\n");
  QString pdf;
  {
    frmArqTwain w(tmp.path());
    w.Carregar();
    w.show();
    EXPECT_EQ(aspecto::verifica(&w, "frmArqTwain"), QStringList());
    EXPECT_TRUE(w.findChild<QPushButton *>("cmdSelectSource")->isEnabled());
    dialogos.acknowledge(QStringLiteral("Verificar mensagem em roda-pé."));
    carrega(w, "Botao0");
    EXPECT_EQ(w.Estado(), "Não tem ficheiro para exportar...");
    EXPECT_FALSE(w.Resposta);
    for (int i = 0; i < 3; ++i)
      carrega(w, "cmdSelectSource");
    // The pages are told by the page fields, the viewer on the first; the page field names the one deleted.
    EXPECT_EQ(w.findChild<QListWidget *>("lstPaginas"), nullptr);
    auto *maximo = w.findChild<QLineEdit *>("MaxPag");
    auto *pagina = w.findChild<QLineEdit *>("NumPag");
    ASSERT_EQ(maximo->text(), "3");
    EXPECT_EQ(pagina->text(), "1");
    pagina->setText("2");
    emit pagina->editingFinished();
    dialogos.answer(true, QStringLiteral("Confirma a eliminação da página 2"));
    w.findChild<QToolBar *>("Toolbar1")->findChild<QAction *>("ELIMINAR")->trigger();
    ASSERT_EQ(maximo->text(), "2");
    // "Múltiplas Páginas": the feeder's ten sheets in one acquisition.
    auto *varias = w.findChild<QCheckBox *>("Check2");
    ASSERT_NE(varias, nullptr);
    EXPECT_EQ(varias->text(), QStringLiteral("Múltiplas Páginas"));
    varias->setChecked(true);
    // A feeder that cannot be chosen is told in the error dialog, and the acquisition goes on with one sheet.
    DigitalizacaoSane::RecusaAlimentador() = QStringLiteral("source: Invalid argument");
    dialogos.answerError(false, QStringLiteral("source: Invalid argument"));
    carrega(w, "cmdSelectSource");
    DigitalizacaoSane::RecusaAlimentador().clear();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(maximo->text(), "3");
    EXPECT_EQ(w.Estado(), ">TRF:4 OK");
    carrega(w, "cmdSelectSource");
    ASSERT_EQ(maximo->text(), "13");
    // The image received last is shown beside the sources.
    auto *ultima = w.findChild<QLabel *>("imgAcquiredImage");
    ASSERT_NE(ultima, nullptr);
    EXPECT_FALSE(ultima->pixmap().isNull());
    dialogos.answer(false, QStringLiteral("Ignora documento actual?"));
    carrega(w, "Botao1");
    EXPECT_TRUE(w.isVisible());
    carrega(w, "Botao0");
    EXPECT_TRUE(w.Resposta);
    pdf = w.FicheiroPDF;
  }
  // Every file of the window carries the decimal identifier of its thread.
  EXPECT_EQ(QFileInfo(pdf).fileName(),
            QStringLiteral("PDF_%1.PDF").arg(reinterpret_cast<quintptr>(QThread::currentThreadId())));
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  EXPECT_EQ(doc.pageCount(), 13); // the PDF outlives the window, the pages do not
  EXPECT_EQ(dialogos.pending(), 0);
}

// The scanner used last is offered first when the window opens again.
TEST_F(DigitalizarJanela, TheScannerUsedLastIsSelectedAtTheNextOpening) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  backends("test\n");
  AppSettings::DeleteSetting(QStringLiteral("CORVALUME"), QStringLiteral("Scanner"));
  {
    frmArqTwain w(tmp.path());
    w.Carregar();
    auto *origens = w.findChild<QListWidget *>("lstSource");
    ASSERT_GE(origens->count(), 2);
    EXPECT_EQ(origens->currentRow(), 0) << "none used yet: the first";
    origens->setCurrentRow(1);
    carrega(w, "cmdSelectSource");
    EXPECT_EQ(w.findChild<QLineEdit *>("MaxPag")->text(), "1");
  }
  frmArqTwain w(tmp.path());
  w.Carregar();
  auto *origens = w.findChild<QListWidget *>("lstSource");
  ASSERT_GE(origens->count(), 2);
  EXPECT_EQ(origens->currentRow(), 1);
  EXPECT_EQ(AppSettings::GetSetting(QStringLiteral("CORVALUME"), QStringLiteral("Scanner"), QStringLiteral("SCAN-4")),
            origens->item(1)->text());
}

// A transfer that fails is told in a plain box, and adds no page.
TEST_F(DigitalizarJanela, AFailedTransferIsToldInAPlainBoxAndAddsNoPage) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  backends("test\n");
  frmArqTwain w(tmp.path());
  w.Carregar();
  auto *origens = w.findChild<QListWidget *>("lstSource");
  ASSERT_NE(origens, nullptr);
  // A scanner unplugged since the list was read.
  origens->addItem(QStringLiteral("test:99"));
  origens->setCurrentRow(origens->count() - 1);
  dialogos.acknowledge(QStringLiteral("Erro na aquisição de imagem:"));
  carrega(w, "cmdSelectSource");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].kind, 0);
  EXPECT_TRUE(dialogos.shown()[0].text.startsWith("Erro na aquisição de imagem:"));
  EXPECT_NE(w.findChild<QLineEdit *>("MaxPag")->text(), "1");
}

// A feeder batch that fails after some sheets: the sheets received are
// shown, then the failure is told (the third image cannot be written).
TEST_F(DigitalizarJanela, TheSheetsOfABatchThatFailsAreShownBeforeTheFailureIsTold) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  backends("test\n");
  frmArqTwain w(tmp.path());
  w.Carregar();
  w.show();
  carrega(w, "cmdSelectSource");
  auto *maximo = w.findChild<QLineEdit *>("MaxPag");
  ASSERT_EQ(maximo->text(), "1");
  const QStringList primeira = QDir(tmp.path()).entryList({QStringLiteral("IMG*_1.jpg")});
  ASSERT_EQ(primeira.size(), 1);
  const QString base = primeira[0].chopped(int(qstrlen("1.jpg")));
  for (const char *ext : {"3.jpg", "3.bmp"})
    ASSERT_TRUE(QDir(tmp.path()).mkdir(base + QLatin1String(ext)));
  w.findChild<QCheckBox *>("Check2")->setChecked(true);
  dialogos.acknowledge(QStringLiteral("Erro na aquisição de imagem:"));
  carrega(w, "cmdSelectSource");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].kind, 0);
  EXPECT_EQ(maximo->text(), "2") << "the batch's one sheet written is shown with the first";
  EXPECT_EQ(w.Relatorio().NumPaginas(), 2);
}

// No source on the machine is no failure of the set-up: the list stays
// empty and the window ready, its frames and buttons on.
TEST_F(DigitalizarJanela, AnEmptyScannerListLeavesTheWindowReady) {
  backends("");
  frmArqTwain w(tmp.path());
  w.Carregar();
  auto *origens = w.findChild<QListWidget *>("lstSource");
  ASSERT_NE(origens, nullptr);
  EXPECT_EQ(origens->count(), 0);
  EXPECT_FALSE(w.Estado().startsWith("FALHA AO LER ORIGENS/SCANNERS:")) << w.Estado().toStdString();
  for (const char *nome : {"cmdSelectSource", "Botao0", "Botao1"})
    EXPECT_TRUE(w.findChild<QPushButton *>(nome)->isEnabled()) << nome;
  for (const char *nome : {"FrScanner", "FrOpcoes", "frbase"})
    EXPECT_TRUE(w.findChild<QWidget *>(nome)->isEnabled()) << nome;
  EXPECT_FALSE(w.Resposta);
}

// Each activation of the window, the first included, makes the program's
// own help file the current one again (an error dialog shown meanwhile may
// have put another in its place).
TEST_F(DigitalizarJanela, EachActivationMakesTheProgramsHelpFileCurrent) {
  backends("");
  Sessao sessao;
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  Sessao::definir(&sessao);
  const QString antes = DialogService::currentHelpFile();
  const auto repoe = qScopeGuard([antes] {
    DialogService::setCurrentHelpFile(antes);
    Sessao::definir(nullptr);
  });
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  frmArqTwain w(tmp.path());
  w.Carregar();
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "opened";
  QWidget outra;
  outra.show();
  outra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "activated again";
}

} // namespace
