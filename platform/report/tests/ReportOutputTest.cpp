#include "ReportFixtures.h"
#include "platform/report/ReportCsvExporter.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportTextExporter.h"
#include "platform/report/ReportXlsExporter.h"
#include "platform/sys/AtomicFile.h"

#include <QDir>
#include <QMap>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fixtures;

namespace {

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Read with the unzip program, a reader independent of the one that wrote it.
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

TEST(ReportOutput, APdfThatFailsHalfWayLeavesTheFileThatWasThere) {
  QTemporaryDir dir;
  ReportDefinition d = groupedListing();
  d.groups[0].header.newPage = ReportSection::NewPage::Before;
  QList<QPair<QString, int>> grupos;
  for (int i = 0; i < 40; ++i)
    grupos.append({QStringLiteral("Armazém %1").arg(i), 6});
  const ReportDocument doc = layout(d, rows(grupos));
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  QString error;
  ASSERT_TRUE(ReportPdfWriter::write(doc, path, &error, 1, 1)) << error.toStdString();
  const QByteArray antes = readFile(path);
  ASSERT_FALSE(antes.isEmpty());

  // No file may grow past a little more than the old one: the new, longer
  // PDF fails part-way, as on a full disk or when the program is killed.
  struct rlimit limite {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
  const struct rlimit dantes = limite;
  const auto sinal = signal(SIGXFSZ, SIG_IGN);
  limite.rlim_cur = rlim_t(antes.size() + 1024);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const bool escrito = ReportPdfWriter::write(doc, path, &error);
  setrlimit(RLIMIT_FSIZE, &dantes);
  signal(SIGXFSZ, sinal);

  EXPECT_FALSE(escrito) << "a PDF that was not written whole is no success";
  EXPECT_TRUE(error.contains(QStringLiteral("O ficheiro anterior ficou como estava"))) << error.toStdString();
  EXPECT_EQ(readFile(path), antes) << "the file that was there is whole";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.pdf")}) << "nothing left beside it";
}

// Where the temporary file must have a name (FAT, SMB, NFS), a print killed
// half-way leaves the file that was there, and the next print of the same
// file leaves nothing beside it.
TEST(ReportOutput, APdfPrintedAfterOneKilledHalfWayLeavesNothingBesideIt) {
  AtomicSaveFile::forceNamedTemporary(true);
  QTemporaryDir dir;
  QList<QPair<QString, int>> grupos;
  for (int i = 0; i < 40; ++i)
    grupos.append({QStringLiteral("Armazém %1").arg(i), 6});
  const ReportDocument doc = layout(groupedListing(), rows(grupos));
  const QString path = dir.filePath(QStringLiteral("recibos.pdf"));
  QString error;
  ASSERT_TRUE(ReportPdfWriter::write(doc, path, &error, 1, 1)) << error.toStdString();
  const QByteArray antes = readFile(path);
  // The print runs in a process killed when its file passes the old one's size.
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    struct rlimit nada {};
    setrlimit(RLIMIT_CORE, &nada);
    struct rlimit limite {};
    limite.rlim_cur = limite.rlim_max = rlim_t(antes.size() + 1024);
    setrlimit(RLIMIT_FSIZE, &limite);
    signal(SIGXFSZ, SIG_DFL);
    ReportPdfWriter::write(doc, path, &error);
    _exit(0);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFSIGNALED(estado)) << "the print was to be killed half-way";
  EXPECT_EQ(readFile(path), antes) << "the file that was there is whole";
  ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "the killed print's half file";

  ASSERT_TRUE(ReportPdfWriter::write(doc, path, &error)) << error.toStdString();
  EXPECT_NE(readFile(path), antes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("recibos.pdf")})
      << "nothing left beside it";
  AtomicSaveFile::forceNamedTemporary(false);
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

// The classic .xls workbook: a BIFF8 compound file that a spreadsheet reads
// back with the report's texts and numbers; without the converter nothing is
// written and the message names what to install.
TEST(ReportOutput, XlsIsAClassicWorkbookOrNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.xls"));
  QString error;
  {
    const QString antes = ReportXlsExporter::converter();
    ReportXlsExporter::converter() = QStringLiteral("qv-sem-conversor");
    EXPECT_FALSE(ReportExporter::exportTo(QStringLiteral("XLS"), smallList(), path, &error));
    ReportXlsExporter::converter() = antes;
    EXPECT_TRUE(error.contains(QStringLiteral("gnumeric"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
  if (QStandardPaths::findExecutable(ReportXlsExporter::converter()).isEmpty())
    GTEST_SKIP() << "ssconvert is not installed";
  EXPECT_EQ(ReportExporter::extension(QStringLiteral("xls")), QStringLiteral(".xls"));
  ASSERT_TRUE(ReportExporter::exportTo(QStringLiteral("xls"), smallList(), path, &error)) << error.toStdString();
  EXPECT_TRUE(readFile(path).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) << "an OLE2 compound file";
  QProcess p;
  const QString csv = dir.filePath(QStringLiteral("r.csv"));
  p.start(ReportXlsExporter::converter(), {QStringLiteral("--export-type=Gnumeric_stf:stf_csv"), path, csv});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString lido = QString::fromUtf8(readFile(csv));
  EXPECT_TRUE(lido.contains(QStringLiteral("José"))) << lido.toStdString();
  EXPECT_TRUE(lido.contains(QStringLiteral("1.5"))) << "a number stays a number";
  EXPECT_TRUE(lido.contains(QStringLiteral("20"))) << lido.toStdString();
  // A range without pages writes nothing.
  QFile::remove(path);
  EXPECT_FALSE(ReportExporter::exportTo(QStringLiteral("XLS"), smallList(), path, &error, 5, 9));
  EXPECT_FALSE(QFile::exists(path));
}

// A turned label keeps its box: at 90 degrees its words run up the page, at
// 270 down, at 0 across; read back from the PDF with each word's box.
TEST(ReportOutput, PdfTurnsATextAboutItsBox) {
  struct Caso {
    int angulo;
    bool deitado; // the words' boxes taller than wide
    bool sobe;    // the first word below the second
  } const casos[] = {{0, false, false}, {900, true, true}, {2700, true, false}, {-900, true, false}};
  for (const Caso &c : casos) {
    ReportDefinition d;
    d.page.paper = QPageSize(QSizeF(300, 250), QPageSize::Point, QString(), QPageSize::ExactMatch);
    d.page.margins = QMargins(500, 500, 500, 500);
    d.reportHeader.height = 3600;
    ReportControl l =
        ReportControl::label(QStringLiteral("lblVertical"), QRect(1000, 0, 400, 3600), QStringLiteral("ALFA BETA"));
    l.font.setPointSize(12);
    l.alignment = Qt::AlignCenter;
    l.angle = c.angulo;
    d.reportHeader.add(l);
    const ReportDocument doc = layout(d, {});
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.pages[0].ofControl(QStringLiteral("lblVertical")).size(), 1);
    EXPECT_EQ(doc.pages[0].ofControl(QStringLiteral("lblVertical")).first()->angle, c.angulo);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QString error;
    ASSERT_TRUE(ReportPdfWriter::write(doc, path, &error)) << error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palavra(
        QString::fromLatin1(R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(\w+)</word>)x"));
    QMap<QString, QRectF> caixas;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      caixas[m.captured(5)] = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    ASSERT_TRUE(caixas.contains(QStringLiteral("ALFA")) && caixas.contains(QStringLiteral("BETA")))
        << c.angulo << html.toStdString();
    const QRectF a = caixas[QStringLiteral("ALFA")], b = caixas[QStringLiteral("BETA")];
    EXPECT_EQ(a.height() > a.width(), c.deitado) << c.angulo;
    if (c.deitado) {
      // Both words inside the narrow box (points: twips / 20, plus the margins).
      const QRectF caixa(QPointF((500 + 1000) / 20.0, 500 / 20.0), QSizeF(400 / 20.0, 3600 / 20.0));
      EXPECT_TRUE(caixa.adjusted(-1, -1, 1, 1).contains(a.united(b))) << c.angulo;
      EXPECT_EQ(a.top() > b.top(), c.sobe) << c.angulo;
    } else {
      EXPECT_LT(a.left(), b.left());
    }
  }
}

// A text wider than its box is cut at the box, whatever the painter; one that
// fits is drawn whole. Painted on an image at one pixel per twip.
TEST(ReportOutput, ATextLongerThanItsBoxIsCutAtTheBox) {
  ReportPage page;
  ReportPrimitive longo;
  longo.rect = QRect(100, 100, 600, 300);
  longo.text = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
  longo.font = QFont(QStringLiteral("Arial"), 12);
  page.primitives << longo;
  ReportPrimitive curto = longo;
  curto.rect = QRect(100, 600, 3000, 300);
  curto.text = QStringLiteral("MM");
  curto.alignment = Qt::AlignRight | Qt::AlignVCenter;
  page.primitives << curto;
  QImage img(4000, 1000, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  ReportPainter::paint(painter, page, 1.0);
  painter.end();
  // The ink of each text, as the columns and rows holding dark pixels.
  auto tinta = [&img](int y0, int y1) {
    QRect r;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128)
          r |= QRect(x, y, 1, 1);
    return r;
  };
  const QRect a = tinta(0, 500), b = tinta(500, 1000);
  ASSERT_FALSE(a.isEmpty());
  EXPECT_TRUE(longo.rect.contains(a)) << a.x() << "," << a.y() << " " << a.width() << "x" << a.height();
  EXPECT_GT(a.width(), 500) << "the box is filled up to its edge";
  ASSERT_FALSE(b.isEmpty());
  EXPECT_TRUE(curto.rect.contains(b));
  EXPECT_GT(b.left(), 2500) << "right-aligned";
}

// A picture stretched fills its box whatever its shape; one clipped keeps its
// own size from the box's top-left corner and is cut at the box; one zoomed is
// scaled whole into the box keeping its shape. A black 20 x 10 picture at 96
// dots an inch is 300 x 150 twips; painted at one pixel per twip.
TEST(ReportOutput, APictureIsStretchedClippedOrZoomedIntoItsBox) {
  QImage foto(20, 10, QImage::Format_RGB32);
  foto.fill(Qt::black);
  foto.setDotsPerMeterX(qRound(96 / 0.0254));
  foto.setDotsPerMeterY(qRound(96 / 0.0254));
  using S = ReportPrimitive::ImageSizing;
  struct Caso {
    S modo;
    QRect caixa, tinta;
  } const casos[] = {
      {S::Stretch, QRect(100, 100, 400, 600), QRect(100, 100, 400, 600)},
      {S::Clip, QRect(100, 100, 400, 600), QRect(100, 100, 300, 150)},
      {S::Clip, QRect(100, 100, 200, 100), QRect(100, 100, 200, 100)},
      {S::Zoom, QRect(100, 100, 400, 600), QRect(100, 100, 400, 200)},
  };
  for (const Caso &c : casos) {
    ReportPage page;
    ReportPrimitive p;
    p.kind = ReportPrimitive::Kind::Image;
    p.rect = c.caixa;
    p.image = foto;
    p.imageSizing = c.modo;
    page.primitives << p;
    QImage img(1000, 1000, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    ReportPainter::paint(painter, page, 1.0);
    painter.end();
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128)
          r |= QRect(x, y, 1, 1);
    EXPECT_LE(qAbs(r.left() - c.tinta.left()) + qAbs(r.top() - c.tinta.top()), 2) << int(c.modo);
    EXPECT_LE(qAbs(r.width() - c.tinta.width()), 2) << int(c.modo) << " " << r.width();
    EXPECT_LE(qAbs(r.height() - c.tinta.height()), 2) << int(c.modo) << " " << r.height();
  }
}

// The PDF writer lays a repeated text out once and places its glyphs again;
// the file must be the one drawing every text afresh gives, byte for byte
// (but for its creation time): alignments, trailing blanks, texts cut at
// their box (one past its left edge), accents, colours, and the texts left
// to the painter (wrapped, several lines, a tab, turned), on three pages (a
// text is drawn by the painter the first time, laid out the second, placed
// again the third).
TEST(ReportOutput, PdfOfTextsLaidOutOnceIsThePdfOfTextsDrawnEachTime) {
  ReportDocument doc;
  doc.caption = QStringLiteral("Recibos");
  QFont normal(QStringLiteral("Arial"));
  normal.setPointSizeF(8);
  QFont negrito(QStringLiteral("Arial"));
  negrito.setPointSizeF(12);
  negrito.setBold(true);
  QFont italico(QStringLiteral("Arial"));
  italico.setPointSizeF(6.5);
  italico.setItalic(true);
  struct Texto {
    QRect rect;
    const char *text;
    const QFont *font;
    int alignment;
    bool wrap = false;
    int angle = 0;
    QColor color = Qt::black;
  } const textos[] = {
      {{560, 560, 6000, 300}, "Empresa de Teste, Lda", &negrito, Qt::AlignLeft | Qt::AlignVCenter},
      {{5260, 560, 4800, 300}, "Recibo de Remunerações nº ", &negrito, Qt::AlignRight | Qt::AlignVCenter},
      {{560, 1000, 800, 230}, "NOME :", &negrito, Qt::AlignLeft | Qt::AlignVCenter},
      {{1360, 1000, 4700, 230}, "José Conceição Benificiário", &normal, Qt::AlignLeft | Qt::AlignVCenter},
      {{9610, 1000, 1722, 230}, "1.234,56", &normal, Qt::AlignRight | Qt::AlignVCenter},
      {{560, 1400, 3000, 600}, "Centrado", &italico, Qt::AlignCenter},
      {{3600, 1400, 3000, 600}, "Em cima", &normal, Qt::AlignLeft | Qt::AlignTop},
      {{6600, 1400, 3000, 600}, "Em baixo", &normal, Qt::AlignRight | Qt::AlignBottom},
      {{560, 2200, 600, 230}, "MMMMMMMMMMMMMMMMMMMM", &normal, Qt::AlignLeft | Qt::AlignVCenter},
      {{2000, 2200, 600, 230}, "WWWWWWWWWWWWWWWWWWWW", &normal, Qt::AlignRight | Qt::AlignVCenter},
      {{3000, 2200, 1000, 100}, "Alto demais", &negrito, Qt::AlignHCenter | Qt::AlignVCenter},
      {{560, 2600, 1200, 520}, "Total Sujeito IRS", &italico, Qt::AlignLeft | Qt::AlignVCenter, true},
      {{2000, 2600, 3000, 520}, "Duas\nlinhas", &normal, Qt::AlignLeft | Qt::AlignTop},
      {{5200, 2600, 3000, 230}, "Com\ttabulação", &normal, Qt::AlignLeft | Qt::AlignVCenter},
      {{8400, 2600, 400, 1600}, "Ao alto", &normal, Qt::AlignCenter, false, 900},
      {{560, 3400, 4000, 230}, "1.234,56", &normal, Qt::AlignRight | Qt::AlignVCenter, false, 0, Qt::red},
      {{4600, 3400, 1722, 230}, "1.234,56", &normal, Qt::AlignRight | Qt::AlignVCenter},
  };
  for (int n = 1; n <= 3; ++n) {
    ReportPage page;
    page.number = n;
    for (const Texto &t : textos) {
      ReportPrimitive p;
      p.rect = t.rect.translated(0, (n - 1) * 97);
      p.text = QString::fromUtf8(t.text);
      p.font = *t.font;
      p.alignment = Qt::Alignment(t.alignment);
      p.wordWrap = t.wrap;
      p.angle = t.angle;
      p.color = t.color;
      page.primitives << p;
    }
    ReportPrimitive linha;
    linha.kind = ReportPrimitive::Kind::Line;
    linha.line = QLine(560, 1300, 11332, 1300);
    page.primitives << linha;
    doc.pages << page;
  }

  QTemporaryDir dir;
  const QString escrito = dir.filePath(QStringLiteral("escrito.pdf"));
  ASSERT_TRUE(ReportPdfWriter::write(doc, escrito));
  // The same pages drawn by the painter alone, text by text.
  const QString desenhado = dir.filePath(QStringLiteral("desenhado.pdf"));
  {
    QPdfWriter writer(desenhado);
    writer.setCreator(QStringLiteral("Quorvent"));
    writer.setTitle(doc.caption);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(doc.page.paper, doc.page.orientation, QMarginsF()));
    QPainter painter(&writer);
    for (int i = 0; i < doc.pageCount(); ++i) {
      if (i > 0)
        writer.newPage();
      ReportPainter::paint(painter, doc.pages.at(i), 1.0);
    }
  }
  static const QRegularExpression data(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
  const QString a = QString::fromLatin1(readFile(escrito)).remove(data);
  const QString b = QString::fromLatin1(readFile(desenhado)).remove(data);
  ASSERT_GT(a.size(), 1000);
  EXPECT_TRUE(a == b) << "the two files differ";
}
