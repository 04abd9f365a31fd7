// The load dialog on both engines, driven as the user does: a file chosen
// (its base name offered), an active model chosen from the list, nothing
// chosen, and a cancel that leaves the opener's values.
#include "core/DialogosFicheiro.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/frmArqLoad.h"
#include "documents/frmArqTwain.h"
#include "documents/tests/SaneTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives each test a new document database with three models, of which Recibo and Contrato are
// active. The tests drive the dialogs from timers that fire inside exec(), then read the dialogs'
// public fields once it has returned.
class CarregarDocumento : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // Insertion order differs from name order: Recibo goes in first yet is listed after Contrato,
    // so a row number taken for a key would show.
    struct {
      const char *desc, *tipo;
      int versao, activo;
    } modelos[] = {{"Recibo", "DOC", 2, 1}, {"Antigo", "DOC", 1, 0}, {"Contrato", "PDF", 3, 1}};
    for (const auto &m : modelos)
      ids << conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, TipoModelo, VersaoModelo, ActivoModelo) "
                                     "VALUES (?, ?, ?, ?)",
                                     {QString::fromUtf8(m.desc), QString::fromUtf8(m.tipo), m.versao, m.activo},
                                     "IdModelo")
                 .toInt();
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro({});
    DbTest::TearDown();
  }
  // Finds a child by type and object name, so the strings passed here must match the names the
  // dialogs give their widgets.
  template <class T> static T *c(QWidget &w, const QString &nome) {
    T *x = w.findChild<T *>(nome);
    EXPECT_NE(x, nullptr) << nome.toStdString();
    return x;
  }
  QList<qint32> ids;
};

TEST_P(CarregarDocumento, AFileOrAnActiveModelIsChosenAndNothingChosenIsSaid) {
  ScriptedDialogs dialogos;
  CV2004CommonDlg::definirDialogoFicheiro([](CV2004CommonDlg::PedidoFicheiro &p) {
    EXPECT_FALSE(p.gravar);
    p.nomeFicheiro = QStringLiteral("/tmp/contrato.assinado.pdf");
    return true;
  });
  frmArqLoad d;
  d.AdoCn = conn.get();
  d.Descritivo = QStringLiteral("Contrato de trabalho");
  d.Eliminar = false;
  d.Compactar = true;
  d.Carregar();
  // exec() blocks until the dialog closes, so the steps are queued beforehand and run once its
  // event loop turns. The last step has to close the dialog, or exec() would not return.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(d.windowTitle(), "Carregar documento");
    EXPECT_EQ(aspecto::verifica(&d, "frmArqLoad"), QStringList());
    auto *ok = c<QPushButton>(d, "botao_0");
    EXPECT_FALSE(ok->isEnabled());
    // The model list: the active models alone, by name.
    QTest::mouseClick(c<QPushButton>(d, "btFile_1"), Qt::LeftButton);
    auto *lista = c<QTableWidget>(d, "GridEX1");
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(0, 0)->text(), "Contrato");
    EXPECT_EQ(lista->item(0, 1)->text(), "(PDF)3");
    // With a model as the source the box is ticked and locked; the file chosen below brings back
    // the unticked state that goes with the opener's Eliminar of false.
    EXPECT_TRUE(c<QCheckBox>(d, "EcrFlag_0")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(d, "EcrFlag_0")->isEnabled());
    // The file instead, Enter on its button pressing it: its name without the last extension.
    c<QPushButton>(d, "btFile_0")->setFocus();
    QTest::keyClick(c<QPushButton>(d, "btFile_0"), Qt::Key_Return);
    EXPECT_EQ(c<QLabel>(d, "lblFile")->text(), "/tmp/contrato.assinado.pdf");
    EXPECT_EQ(c<QLineEdit>(d, "DescFile_0")->text(), "contrato.assinado");
    EXPECT_FALSE(c<QCheckBox>(d, "EcrFlag_0")->isChecked());
    EXPECT_TRUE(ok->isEnabled());
    // Both description boxes hold the same text.
    auto *info = c<QLineEdit>(d, "Info_0");
    info->setFocus();
    info->selectAll();
    QTest::keyClicks(info, "Contrato 2026");
    EXPECT_EQ(c<QLineEdit>(d, "Info_1")->text(), "Contrato 2026");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  d.exec();
  EXPECT_TRUE(d.Resposta);
  // The answer carries the number of the source button as text: 0 for btFile_0 (file), 1 for
  // btFile_1 (model), 2 for btFile_2 (scan), and -1 when the dialog was cancelled.
  EXPECT_EQ(d.TipoResposta, "0");
  EXPECT_EQ(d.Ficheiro, "/tmp/contrato.assinado.pdf");
  EXPECT_EQ(d.NomeBase, "contrato.assinado");
  EXPECT_EQ(d.Descritivo, "Contrato 2026");
  EXPECT_FALSE(d.Eliminar);
  EXPECT_TRUE(d.Compactar);

  frmArqLoad m;
  m.AdoCn = conn.get();
  m.Carregar();
  QTimer::singleShot(0, [&] {
    // A file dialog given up leaves nothing chosen: said on confirming.
    CV2004CommonDlg::definirDialogoFicheiro([](CV2004CommonDlg::PedidoFicheiro &) { return false; });
    QTest::mouseClick(c<QPushButton>(m, "btFile_0"), Qt::LeftButton);
    auto *ok = c<QPushButton>(m, "botao_0");
    EXPECT_FALSE(ok->isEnabled());
    // The message opens during the click, so its answer is queued first. The button is then
    // enabled by hand, because with nothing chosen it stays disabled and the click would not reach
    // the dialog's own check.
    dialogos.acknowledge("Operação escolhida não identificada.");
    ok->setEnabled(true);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(m.isVisible());
    QTest::mouseClick(c<QPushButton>(m, "btFile_1"), Qt::LeftButton);
    auto *lista = c<QTableWidget>(m, "GridEX1");
    // Row 1 is Recibo, second by name, which is why ModeloID is compared with ids[0] further down.
    lista->setCurrentCell(1, 0);
    c<QLineEdit>(m, "DescFile_1")->setText("recibo");
    lista->setFocus();
    // Enter on the list confirms as the button does: no further click follows, and exec() returns
    // with Resposta true.
    QTest::keyClick(lista, Qt::Key_Return);
  });
  m.exec();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(m.Resposta);
  EXPECT_EQ(m.TipoResposta, "1");
  EXPECT_EQ(m.ModeloID, ids[0]);
  EXPECT_EQ(m.NomeBase, "recibo");
  EXPECT_TRUE(m.Eliminar);

  frmArqLoad cancelado;
  cancelado.Descritivo = QStringLiteral("fica");
  cancelado.Carregar();
  QTimer::singleShot(0, [&] { QTest::mouseClick(c<QPushButton>(cancelado, "botao_1"), Qt::LeftButton); });
  cancelado.exec();
  EXPECT_FALSE(cancelado.Resposta);
  EXPECT_EQ(cancelado.Descritivo, "fica");
  EXPECT_EQ(cancelado.TipoResposta, "-1");
}

// "Digitalizador": the scanning window opens ready, with the notes typed here; its PDF comes back, to be
// deleted with the opener's files, and its notes when "Notas" was ticked.
TEST_P(CarregarDocumento, TheScanningWindowOpensReadyAndItsPdfAndNotesComeBack) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  // Leaves SANE with its test backend, a simulated scanner, so the scan needs no device.
  saneteste::backends("test\n");
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  ScriptedDialogs dialogos;
  // Declared before the dialog, which holds its address in ObEditar, so it is destroyed after it.
  ClsPlicEditSys edit;
  edit.setDirTmp(tmp.path());
  frmArqLoad d;
  d.AdoCn = conn.get();
  d.ObEditar = &edit;
  d.Descritivo = QStringLiteral("Bilhete");
  d.Eliminar = false;
  d.Carregar();
  bool viu = false;
  QTimer::singleShot(0, [&] {
    // Queued before the click on btFile_2, because that click does not return while the modal
    // scanning window is open. This inner step therefore runs in that window's event loop, with
    // the load dialog waiting beneath it.
    QTimer::singleShot(0, [&] {
      auto *t = qobject_cast<frmArqTwain *>(QApplication::activeModalWidget());
      ASSERT_NE(t, nullptr);
      // A failed ASSERT leaves only this lambda, so the flag tells the test body that the window
      // was really found.
      viu = true;
      EXPECT_GE(t->findChild<QListWidget *>("lstSource")->count(), 1);
      auto *notas = t->findChild<QLineEdit *>("EcrNotas");
      EXPECT_EQ(notas->text(), "Bilhete");
      t->findChild<QPushButton *>("cmdSelectSource")->click();
      EXPECT_EQ(t->findChild<QLineEdit *>("MaxPag")->text(), "1");
      t->findChild<QCheckBox *>("ChkInfo")->setChecked(true);
      notas->setText("Bilhete de identidade");
      t->findChild<QPushButton *>("Botao0")->click();
    });
    QTest::mouseClick(c<QPushButton>(d, "btFile_2"), Qt::LeftButton);
    EXPECT_EQ(c<QLineEdit>(d, "Info_0")->text(), "Bilhete de identidade");
    EXPECT_EQ(c<QLineEdit>(d, "Info_1")->text(), "Bilhete de identidade");
    EXPECT_TRUE(c<QCheckBox>(d, "EcrFlag_0")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(d, "EcrFlag_0")->isEnabled());
    // Enter on "&Confirmar" moves on; the button confirms.
    auto *ok = c<QPushButton>(d, "botao_0");
    EXPECT_TRUE(ok->isEnabled());
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  d.exec();
  EXPECT_TRUE(viu);
  EXPECT_TRUE(d.Resposta);
  EXPECT_EQ(d.TipoResposta, "2");
  EXPECT_TRUE(d.Eliminar);
  // Closing the dialog does not delete the PDF. It goes when RemoveAllFiles is called on the
  // ClsPlicEditSys the dialog was given.
  EXPECT_TRUE(QFile::exists(d.Ficheiro));
  edit.RemoveAllFiles();
  EXPECT_FALSE(QFile::exists(d.Ficheiro)) << "the PDF goes with the opener's files";
}

// The model list keeps the query's order until a header is clicked: then that column, ascending, then descending.
TEST_P(CarregarDocumento, TheModelListIsInTheQuerysOrderUntilAHeaderIsClicked) {
  frmArqLoad d;
  d.AdoCn = conn.get();
  d.Carregar();
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(c<QPushButton>(d, "btFile_1"), Qt::LeftButton);
    auto *lista = c<QTableWidget>(d, "GridEX1");
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(0, 0)->text(), "Contrato");
    EXPECT_EQ(lista->columnWidth(0), 267);
    // The record navigator under the list tells the current row and the count.
    auto *navegador = c<QLabel>(d, "RecordNavigator");
    EXPECT_TRUE(navegador->isVisible());
    EXPECT_EQ(navegador->text(), "Linha: 1 de 2");
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(navegador->text(), "Linha: 2 de 2");
    QHeaderView *h = lista->horizontalHeader();
    // Header sections are painted in the header's viewport and are not widgets, so the click is
    // aimed by position: the left edge of column 1 plus five pixels.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    // Ascending on the text puts "(DOC)2" before "(PDF)3", the reverse of the order the query
    // gave, so the sort can be seen.
    EXPECT_EQ(lista->item(0, 1)->text(), "(DOC)2");
    EXPECT_EQ(navegador->text(), QStringLiteral("Linha: %1 de 2").arg(lista->currentRow() + 1));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(lista->item(0, 1)->text(), "(PDF)3");
    QTest::mouseClick(c<QPushButton>(d, "botao_1"), Qt::LeftButton);
  });
  d.exec();
  EXPECT_FALSE(d.Resposta);
}

QV_INSTANTIATE_DB_TEST(CarregarDocumento);

} // namespace
