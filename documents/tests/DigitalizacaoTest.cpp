// Scanning through SANE's test backend (made the only backend for the test
// through SANE_CONFIG_DIR): two pages into one PDF, a page deleted, a
// missing scanner and a scanner that fails half way through a page.
#include "core/ClsPlicTabelas.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/DigitalizacaoSane.h"
#include "documents/clsPlicGere.h"
#include "documents/tests/SaneTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Digitalizacao : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
    QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
    saneteste::backends("test\n");
  }
  QTemporaryDir tmp;
};

TEST_F(Digitalizacao, TwoScannedPagesMakeOnePdfAndADeletedPageLeavesIt) {
  ClsPlicEditSys apagar;
  QString pdf;
  {
    DigitalizacaoSane d(tmp.path(), QStringLiteral("7"), &apagar);
    QStringList origens;
    ASSERT_TRUE(d.LerOrigens(origens)) << d.Mensagem().toStdString();
    ASSERT_TRUE(origens.contains("test:0")) << origens.join(',').toStdString();
    EXPECT_FALSE(d.FazPdf(pdf));
    EXPECT_EQ(d.Mensagem(), "Não tem ficheiro para exportar...");
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(d.Adquirir("test:0")) << d.Mensagem().toStdString();
    ASSERT_TRUE(d.EliminaPagina(2));
    ASSERT_EQ(d.Paginas().size(), 2);
    EXPECT_TRUE(d.Paginas()[1].endsWith("IMG7_3.jpg")) << d.Paginas()[1].toStdString();
    ASSERT_TRUE(d.Adquirir("test:0", {{"mode", "Color"}}));
    EXPECT_TRUE(d.Paginas()[2].endsWith("IMG7_4.jpg"));
    ASSERT_TRUE(d.EliminaPagina(3));
    ASSERT_TRUE(d.FazPdf(pdf, QStringLiteral("Bilhete de identidade")));
    EXPECT_TRUE(pdf.endsWith("PDF_7.PDF"));
  }
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(apagar.ListaApagar().size(), 4);
  apagar.RemoveAllFiles();
  EXPECT_FALSE(QFile::exists(tmp.filePath("IMG7_1.jpg")));
  EXPECT_TRUE(QFile::exists(pdf)); // the PDF is its opener's
}

TEST_F(Digitalizacao, AMissingOrFailingScannerAddsNoPage) {
  DigitalizacaoSane d(tmp.path(), QStringLiteral("8"));
  EXPECT_FALSE(d.Adquirir("test:99"));
  EXPECT_TRUE(d.Mensagem().startsWith("Erro na aquisição de imagem:")) << d.Mensagem().toStdString();
  EXPECT_FALSE(d.Adquirir("test:0", {{"enable-test-options", "1"}, {"read-return-value", "SANE_STATUS_IO_ERROR"}}));
  EXPECT_TRUE(d.Mensagem().startsWith("Erro na aquisição de imagem:")) << d.Mensagem().toStdString();
  EXPECT_TRUE(d.Paginas().isEmpty());
  EXPECT_EQ(d.Contador(), 0);
  // The test backend keeps a device's options while the library runs: the other device scans.
  ASSERT_TRUE(d.Adquirir("test:1")) << d.Mensagem().toStdString();
  EXPECT_EQ(d.Paginas().size(), 1);
}

// Several pages asked for: every sheet of the feeder (the test backend's
// holds ten), each its page; the next acquisition scans one page again.
TEST_F(Digitalizacao, AFeedersSheetsComeInOneAcquisitionAndTheNextScanIsOnePage) {
  DigitalizacaoSane d(tmp.path(), QStringLiteral("9"));
  ASSERT_TRUE(d.Adquirir("test:0", {}, true)) << d.Mensagem().toStdString();
  ASSERT_EQ(d.Paginas().size(), 10);
  EXPECT_TRUE(d.Paginas()[9].endsWith("IMG9_10.jpg")) << d.Paginas()[9].toStdString();
  for (const QString &p : d.Paginas())
    EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
  ASSERT_TRUE(d.Adquirir("test:0")) << d.Mensagem().toStdString();
  EXPECT_EQ(d.Paginas().size(), 11);
  EXPECT_EQ(d.Contador(), 11);
}

// Two pages scanned from the test backend, filed as a document linked to an
// employee, read back byte for byte.
class DigitalizaEArquiva : public DbTest {};

TEST_P(DigitalizaEArquiva, TwoScannedPagesAreFiledAsOneLinkedPdf) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  saneteste::backends("test\n");
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  QString pdf;
  {
    DigitalizacaoSane d(tmp.path(), QStringLiteral("9"));
    ASSERT_TRUE(d.Adquirir("test:0", {{"resolution", "25"}})) << d.Mensagem().toStdString();
    ASSERT_TRUE(d.Adquirir("test:0", {{"resolution", "25"}})) << d.Mensagem().toStdString();
    ASSERT_TRUE(d.FazPdf(pdf));
  }
  clsPlicGere g;
  g.setAdoCn(conn.get());
  g.Inicializa(dbName, dbName, 1, 0, 0, 0, tmp.path());
  ASSERT_TRUE(g.Inserir(12, 0, "Digitalização", pdf, "PDF", true)) << g.Mensagem().toStdString();
  ClsPlicTabelas t;
  ClsPlicEditSys s;
  s.setTPlic(&t);
  s.setBDDocumentos(dbName);
  s.setDirTmp(tmp.path());
  QByteArray lido;
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, dbName, g.IdDocumento(), lido, false, false));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(lido, f.readAll());
  QPdfDocument doc;
  QBuffer b(&lido);
  b.open(QIODevice::ReadOnly);
  doc.load(&b);
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM PlicLiga WHERE IdRef = 12 AND IdAtalho = 1").toInt(), 1);
}

QV_INSTANTIATE_DB_TEST(DigitalizaEArquiva);

} // namespace
