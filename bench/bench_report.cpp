// Report engine: a listing of 10 000 rows in groups, laid out into pages and
// written to PDF, the path of every printed grid and listing.
#include "platform/report/ReportLayoutEngine.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportRowsCursor.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

ReportDefinition listing() {
  ReportDefinition d;
  d.caption = QStringLiteral("Listagem de pessoal");
  d.page.margins = QMargins(567, 567, 567, 567);
  const int w = d.page.printableWidth();
  d.pageHeader.height = 700;
  ReportControl title =
      ReportControl::label(QStringLiteral("txtTitulo"), QRect(0, 0, w, 375), QStringLiteral("Pessoal"));
  title.font.setBold(true);
  title.font.setPointSize(12);
  title.alignment = Qt::AlignCenter;
  d.pageHeader.add(title);
  d.pageFooter.height = 300;
  ReportControl pag = ReportControl::label(QStringLiteral("txtPag"), QRect(w - 2000, 0, 2000, 285),
                                           QStringLiteral("Pág. {pagina} de {paginas}"));
  pag.alignment = Qt::AlignRight | Qt::AlignVCenter;
  d.pageFooter.add(pag);

  ReportGroup g;
  g.field = QStringLiteral("Dept");
  g.repeatHeader = true;
  g.header.height = 300;
  g.header.add(ReportControl::fieldOf(QStringLiteral("fdGR1"), QRect(0, 0, 3000, 270), QStringLiteral("Dept")));
  g.footer.height = 300;
  g.footer.add(ReportControl::summary(QStringLiteral("sum"), QRect(6000, 20, 1500, 255), QStringLiteral("Valor"),
                                      ReportControl::SummaryFunc::Sum, ReportControl::SummaryScope::Group,
                                      QStringLiteral("#,##0.00")));
  d.groups << g;

  d.detail.height = 255;
  d.detail.add(ReportControl::fieldOf(QStringLiteral("txtNum"), QRect(150, 0, 800, 255), QStringLiteral("Num")));
  d.detail.add(ReportControl::fieldOf(QStringLiteral("txtNome"), QRect(1000, 0, 4000, 255), QStringLiteral("Nome")));
  d.detail.add(ReportControl::fieldOf(QStringLiteral("txtData"), QRect(5000, 0, 1000, 255), QStringLiteral("Data"),
                                      QStringLiteral("dd-mm-yyyy")));
  ReportControl valor = ReportControl::fieldOf(QStringLiteral("txtValor"), QRect(6000, 0, 1500, 255),
                                               QStringLiteral("Valor"), QStringLiteral("#,##0.00"));
  valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
  d.detail.add(valor);
  d.reportFooter.height = 400;
  d.reportFooter.add(ReportControl::summary(QStringLiteral("tot"), QRect(6000, 45, 1500, 255), QStringLiteral("Valor"),
                                            ReportControl::SummaryFunc::Sum, ReportControl::SummaryScope::Report,
                                            QStringLiteral("#,##0.00")));
  return d;
}

QList<QVariantMap> rows(int n) {
  QList<QVariantMap> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i)
    out << QVariantMap{
        {QStringLiteral("Dept"), QStringLiteral("Departamento %1").arg(i / 250)},
        {QStringLiteral("Num"), i + 1},
        {QStringLiteral("Nome"), QStringLiteral("Funcionário número %1").arg(i + 1)},
        {QStringLiteral("Data"), QStringLiteral("2024-%1-15").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("Valor"), QStringLiteral("%1.%2").arg(800 + i % 1000).arg(i % 100, 2, 10, QLatin1Char('0'))}};
  return out;
}

void BM_ReportLayout(benchmark::State &state) {
  const ReportDefinition d = listing();
  const QList<QVariantMap> data = rows(int(state.range(0)));
  int pages = 0;
  for (auto _ : state) {
    ReportRowsCursor cursor(data);
    ReportLayoutEngine engine(d);
    pages = engine.run(cursor).pageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportLayout)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReportLayoutAndPdf(benchmark::State &state) {
  const ReportDefinition d = listing();
  const QList<QVariantMap> data = rows(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
  for (auto _ : state) {
    ReportRowsCursor cursor(data);
    ReportLayoutEngine engine(d);
    const ReportDocument doc = engine.run(cursor);
    if (!ReportPdfWriter::write(doc, path))
      state.SkipWithError("PDF not written");
  }
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ReportLayoutAndPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv); // fonts need the GUI application
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
