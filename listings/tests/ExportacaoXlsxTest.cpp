// The spreadsheet export in a program that also reads and writes zip
// archives: both use the one zip library, so the export writes a whole
// workbook and it reads back entry by entry.
#include "core/ArquivoZip.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/tests/ReportFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ExportacaoXlsx, TheWorkbookReadsBackAsAZipArchive) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString livro = pasta.filePath(QStringLiteral("lista.xlsx"));
  QString erro;
  ASSERT_TRUE(ReportExporter::exportTo(QStringLiteral("EXCEL"), fixtures::smallList(), livro, &erro))
      << erro.toStdString();
  ArquivoZip zip(livro);
  ASSERT_TRUE(zip.aberto());
  QByteArray folha, textos;
  ASSERT_TRUE(zip.le(QStringLiteral("xl/worksheets/sheet1.xml"), folha));
  EXPECT_TRUE(folha.contains("<v>1.5</v>")) << folha.left(400).toStdString();
  ASSERT_TRUE(zip.le(QStringLiteral("xl/sharedStrings.xml"), textos));
  EXPECT_TRUE(QString::fromUtf8(textos).contains(QStringLiteral("José")));

  // A packed copy of the workbook, written and read in the same program.
  const QString pacote = pasta.filePath(QStringLiteral("lista.zip"));
  QFile f(livro);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_TRUE(
      ArquivoZip::escreve(pacote, {{QStringLiteral("lista.xlsx"), bytes}}, QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
  ArquivoZip copia(pacote);
  QByteArray lido;
  ASSERT_TRUE(copia.le(QStringLiteral("lista.xlsx"), lido));
  EXPECT_EQ(lido, bytes);
}
