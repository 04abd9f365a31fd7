// Scanning through SANE's test backend (made the only backend for the test
// through SANE_CONFIG_DIR): two pages into one PDF, a page deleted, a
// missing scanner and a scanner that fails half way through a page.
#include "documents/ClsPlicEditSys.h"
#include "documents/DigitalizacaoSane.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Digitalizacao : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid() && tmp.isValid());
    QFile dll(config.filePath("dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    QFile conf(config.filePath("test.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("number_of_devices 2\nmode Gray\ndepth 8\nresolution 25.0\n");
    conf.close();
    antes = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
  }
  void TearDown() override {
    if (antes.isEmpty())
      qunsetenv("SANE_CONFIG_DIR");
    else
      qputenv("SANE_CONFIG_DIR", antes);
  }
  QTemporaryDir config, tmp;
  QByteArray antes;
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

} // namespace
