#include "ReportFixtures.h"
#include "platform/report/ReportCsvExporter.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportTextExporter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Read with the unzip program: a zip library in the same process would clash
// with the one the spreadsheet writer carries.
QByteArray zipEntry(const QString &zipPath, const QString &entry) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, entry});
  p.waitForFinished(30000);
  return p.readAllStandardOutput();
}

} // namespace

TEST(ReportOutput, PdfHasEveryPageAndItsTexts) {
  QTemporaryDir dir;
  ReportDefinition d = groupedListing();
  d.groups[0].header.newPage = ReportSection::NewPage::Before;
  const ReportDocument doc =
      layout(d, rows({{QStringLiteral("Armazém"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}}));
  ASSERT_EQ(doc.pageCount(), 3);
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  QString error;
  ASSERT_TRUE(ReportPdfWriter::write(doc, path, &error)) << error.toStdString();
  const QString text = pdfText(path);
  EXPECT_EQ(text.count(u'\f'), 3);
  const QStringList pages = text.split(u'\f');
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Armazém")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Pág. 1 de 3")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("C-4")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Pág. 3 de 3")));

  // A range of pages, and the refusals.
  ASSERT_TRUE(ReportPdfWriter::write(doc, path, &error, 2, 2));
  EXPECT_EQ(pdfText(path).count(u'\f'), 1);
  EXPECT_FALSE(ReportPdfWriter::write(doc, path, &error, 4, 5));
  EXPECT_EQ(error, QStringLiteral("Relatório para exportação vazio."));
  EXPECT_FALSE(ReportPdfWriter::write(doc, dir.filePath(QStringLiteral("no/such/dir/r.pdf")), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ReportOutput, CsvAndPlainTextAreExact) {
  const ReportDocument doc = smallList();
  EXPECT_EQ(ReportCsvExporter::toBytes(doc), QStringLiteral("Lista\r\n"
                                                            "José;1,50\r\n"
                                                            "\"Rui; \"\"Jr\"\"\";20,00\r\n")
                                                 .toUtf8());
  // Columns of 120 twips: names from column 0, values right-aligned to column 18.
  EXPECT_EQ(ReportTextExporter::toBytes(doc), QStringLiteral("Lista\r\n"
                                                             "José          1,50\r\n"
                                                             "Rui; \"Jr\"    20,00\r\n")
                                                  .toUtf8());
  // Pages are separated by a form feed.
  ReportDocument two = doc;
  two.pages << doc.pages[0];
  two.pages[1].number = 2;
  EXPECT_TRUE(ReportTextExporter::toBytes(two).contains("20,00\r\n\fLista\r\n"));
}

TEST(ReportOutput, HtmlAndRtfHoldTheTexts) {
  QTemporaryDir dir;
  const ReportDocument doc = smallList();
  QString error;
  const QString html = dir.filePath(QStringLiteral("r.html")), rtf = dir.filePath(QStringLiteral("r.rtf"));
  ASSERT_TRUE(ReportExporter::exportTo(QStringLiteral("HTML"), doc, html, &error)) << error.toStdString();
  ASSERT_TRUE(ReportExporter::exportTo(QStringLiteral("rtf"), doc, rtf, &error)) << error.toStdString();
  const QString h = QString::fromUtf8(readFile(html));
  EXPECT_TRUE(h.contains(QStringLiteral("<title>Lista</title>")));
  EXPECT_TRUE(h.contains(QStringLiteral(">José</div>")));
  EXPECT_TRUE(h.contains(QStringLiteral(">Rui; &quot;Jr&quot;</div>")));
  EXPECT_TRUE(h.contains(QStringLiteral(">20,00</div>")));
  const QByteArray r = readFile(rtf);
  EXPECT_TRUE(r.startsWith("{\\rtf1"));
  EXPECT_TRUE(r.contains("Jos\\u233?")); // non-ASCII as Unicode escapes
  EXPECT_TRUE(r.contains("Rui; \"Jr\""));
  EXPECT_TRUE(r.contains("\\tqr\\tx2160")); // the value right-aligned at its column's right edge
  EXPECT_TRUE(r.trimmed().endsWith("}"));
  EXPECT_FALSE(ReportExporter::exportTo(QStringLiteral("DOC"), doc, rtf, &error));
}

TEST(ReportOutput, XlsxWritesNumbersAsNumbersAndTextsAsStrings) {
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
    GTEST_SKIP() << "unzip is not installed";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.xlsx"));
  QString error;
  ASSERT_TRUE(ReportExporter::exportTo(QStringLiteral("EXCEL"), smallList(), path, &error)) << error.toStdString();
  const QString sheet = QString::fromUtf8(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
  const QString strings = QString::fromUtf8(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
  ASSERT_FALSE(sheet.isEmpty());
  EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\" s=\"")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1.5</v>")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>20</v>")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A3\" t=\"s\"")));
  EXPECT_TRUE(strings.contains(QStringLiteral("José")));
  EXPECT_TRUE(strings.contains(QStringLiteral("Rui; &quot;Jr&quot;")) ||
              strings.contains(QStringLiteral("Rui; \"Jr\"")));
  const QString styles = QString::fromUtf8(zipEntry(path, QStringLiteral("xl/styles.xml")));
  EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00\"")));
}
