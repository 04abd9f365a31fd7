// Pay-slip printing figures: a company whose period has 10 000 slips
// (payslips/tests/EmpresaTeste.h; QV_BENCH_RECIBOS gives another count) in a
// fresh year database of each engine (PostgreSQL when QV_TEST_PG names a
// server, its statistics taken before the pay run), its period generated and
// processed, then
// - the slips, originals, in the standard fixed layout to one PDF
//   (clsImpRec::GravaPdf: model, query, layout, PDF);
// - every slip to a PDF of its own, as the e-mail run makes them (without
//   sending);
// - beside each, the same texts and lines drawn cell by cell straight onto a
//   QPdfWriter with a QPainter (one page per slip; one writer, or one writer
//   per slip): the floor the report is measured against.
// The one PDF and its direct drawing alternate in rounds (QV_BENCH_VOLTAS,
// five unless told) and their medians are compared, the machine being
// shared; the single PDFs are made once.
// Counters: slips per second to one PDF ("um pdf/s") and to single PDFs
// ("pdf por recibo/s"), of the direct drawings ("directo/s", "directo por
// recibo/s") and how many times the direct drawing outruns the report
// ("x directo", "x directo por recibo"). Target: 10 000 slips to one PDF
// within 2x of the direct drawing.
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "forms/Direitos.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/RelatorioRecibos.h"
#include "payslips/clsImpRec.h"
#include "payslips/clsProcessaRecibo.h"
#include "platform/report/ReportPdfWriter.h"
#include "tables/ClassificacoesSchema.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The slips printed; the company has enough employees for them (about one in
// ten has no slip in the period).
int recibosPedidos() {
  const int n = qEnvironmentVariableIntValue("QV_BENCH_RECIBOS");
  return n > 0 ? n : 10000;
}

double porSegundo(int n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

qint64 mediana(std::vector<qint64> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.empty() ? 0 : v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The pages' texts and lines drawn directly, at their places, one PDF page each.
void desenhaPaginas(QPainter &p, QPdfWriter &w, const ReportDocument &doc, int de, int ate) {
  for (int i = de; i < ate; ++i) {
    if (i > de)
      w.newPage();
    for (const ReportPrimitive &x : doc.pages.at(i).primitives)
      if (x.kind == ReportPrimitive::Kind::Text) {
        p.setFont(x.font);
        p.drawText(x.rect, int(x.alignment), x.text);
      } else if (x.kind == ReportPrimitive::Kind::Line) {
        p.drawLine(x.line);
      }
  }
}

bool desenhaDirecto(const ReportDocument &doc, const QString &ficheiro, int de, int ate) {
  QPdfWriter w(ficheiro);
  w.setPageLayout(doc.page.toPageLayout());
  w.setResolution(1440);
  QPainter p;
  if (!p.begin(&w))
    return false;
  desenhaPaginas(p, w, doc, de, ate);
  return p.end();
}

// The period's slips generated and processed, their joins planned as on a working database. False
// (the benchmark skipped) when a step fails.
bool preparaRecibosDoPeriodo(benchmark::State &state, EmpresaBench::Empresa &base, DbConnection *c) {
  if (!estatisticas(state, *c))
    return false;
  clsPeriodo periodo{relogioBench()};
  periodo.setAdoCn(c);
  periodo.LoadPeriodo(base.empresa.periodo);
  clsDadosGerarRecibos gerar;
  gerar.LimpaDadosGerar(periodo.DataFinal());
  Direitos::Factos supervisor;
  supervisor.supervisor = true;
  const ResultadoExecucao r = ExecucaoRecibos(base.ctx).gerar(supervisor, periodo, gerar, false);
  clsProcessaRecibo processa(base.ctx);
  if (!r.ok || !processa.ProcessaPeriodo(supervisor, short(base.empresa.periodo))) {
    state.SkipWithError((r.ok ? processa.MsgErro() : r.mensagem).toUtf8().constData());
    return false;
  }
  return true;
}

// The first `pedidos` slips of the period, by number: their ids and the last one's number.
void leRecibosPedidos(DbConnection *c, const EmpresaBench::Empresa &base, int pedidos, QList<int> &ids, int &ultimo) {
  {
    QSqlQuery q;
    c->query(q, QStringLiteral("SELECT IdRecibo, NumRecibo FROM Recibos WHERE NumPeriodo = ? ORDER BY NumRecibo"),
             {base.empresa.periodo});
    while (ids.size() < pedidos && q.next()) {
      ids << q.value(0).toInt();
      ultimo = q.value(1).toInt();
    }
  }
}

// Rounds of the report's PDF and the direct drawing of the laid-out pages, in turn; their medians.
// False (the benchmark skipped) when the report cannot write the PDF.
bool comparaPdfComDesenhoDirecto(benchmark::State &state, const char *motor, DbConnection *c,
                                 const ContextoRecibos &ctx, const EmpresaBench::Empresa &base, int ultimo, int n,
                                 const ReportDocument &doc, int paginas, int voltas, const QTemporaryDir &pasta,
                                 QElapsedTimer &relogio, qint64 &nsUm, qint64 &nsDirecto) {
  std::vector<qint64> ums, directos;
  for (int v = 0; v < voltas; ++v) {
    clsImpRec job(*c, ctx);
    job.Pedido().Periodo = base.empresa.periodo;
    job.Pedido().RecSup = ultimo;
    job.Pedido().Copias = Via::Originais;
    relogio.restart();
    if (!job.GravaPdf(QStringLiteral("RECBASE"), pasta.filePath(QStringLiteral("todos.pdf")))) {
      state.SkipWithError(job.Mensagem().toUtf8().constData());
      return false;
    }
    ums.push_back(relogio.nsecsElapsed());
    relogio.restart();
    desenhaDirecto(doc, pasta.filePath(QStringLiteral("directo.pdf")), 0, paginas);
    directos.push_back(relogio.nsecsElapsed());
    std::printf("%s volta %d: %d recibos num PDF em %.2f s (%.0f/s); desenho directo de %d paginas %.2f s; %.2f x\n",
                motor, v + 1, n, double(ums.back()) / 1e9, porSegundo(n, ums.back()), paginas,
                double(directos.back()) / 1e9, double(ums.back()) / double(qMax<qint64>(1, directos.back())));
    std::fflush(stdout);
  }
  nsUm = mediana(ums);
  nsDirecto = mediana(directos);
  return true;
}

// The medians printed beside the single slips' PDFs, and the counters.
void imprimeMedianas(benchmark::State &state, const char *motor, int voltas, int n, int paginas, int feitos,
                     qint64 nsUm, qint64 nsDirecto, qint64 nsDesenho, qint64 nsCada, qint64 nsCadaDirecto) {
  const double umS = porSegundo(n, nsUm), directoS = porSegundo(paginas, nsDirecto), cadaS = porSegundo(feitos, nsCada),
               cadaDirectoS = porSegundo(paginas, nsCadaDirecto);
  std::printf("%s: medianas de %d voltas: %d recibos num PDF em %.2f s (%.0f recibos/s); desenho directo %.2f s "
              "(%.0f/s); o PDF leva %.2f x o desenho directo (alvo 2 x: %s); "
              "so o desenho do relatorio %.2f s (%.0f/s); "
              "%d PDFs de um recibo em %.2f s (%.0f/s); directo %.2f s (%.0f/s, %.1f x)\n",
              motor, voltas, n, double(nsUm) / 1e9, umS, double(nsDirecto) / 1e9, directoS,
              double(nsUm) / double(qMax<qint64>(1, nsDirecto)),
              double(nsUm) <= 2.0 * double(nsDirecto) ? "atingido" : "acima do alvo", double(nsDesenho) / 1e9,
              porSegundo(paginas, nsDesenho), feitos, double(nsCada) / 1e9, cadaS, double(nsCadaDirecto) / 1e9,
              cadaDirectoS, cadaS > 0 ? cadaDirectoS / cadaS : 0);
  state.SetIterationTime(double(nsUm) / 1e9);
  state.counters["um pdf/s"] = umS;
  state.counters["directo/s"] = directoS;
  state.counters["desenho/s"] = porSegundo(paginas, nsDesenho);
  state.counters["x directo"] = umS > 0 ? directoS / umS : 0.0;
  state.counters["pdf por recibo/s"] = cadaS;
  state.counters["directo por recibo/s"] = cadaDirectoS;
  state.counters["x directo por recibo"] = cadaS > 0 ? cadaDirectoS / cadaS : 0.0;
}

void BM_Slips(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  ModelosRecibo::registerSchema();
  ClassificacoesSchema::registerSchema();
  QString erro;
  EmpresaBench::Empresa base;
  const int pedidos = recibosPedidos();
  if (!base.abre(*engine, QStringLiteral("bench_slips"), pedidos + pedidos / 8 + 20, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  // The slips' joins planned as on a working database. The slips the run
  // below writes stay as a run leaves them.
  if (!preparaRecibosDoPeriodo(state, base, c))
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  ContextoRecibos ctx;
  ctx.Empresa = QStringLiteral("Empresa de Teste, Lda");
  ctx.ModeloRecibo = QStringLiteral("RECBASE");
  ctx.Utilizador.supervisor = true;
  QTemporaryDir pasta;
  QElapsedTimer relogio;
  // The first `pedidos` slips of the period, by number.
  QList<int> ids;
  int ultimo = 0;
  leRecibosPedidos(c, base, pedidos, ids, ultimo);
  const int voltas =
      qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") : 5;
  for (auto _ : state) {
    const int n = int(ids.size());
    // The same pages, laid out once more (not timed), drawn directly.
    clsImpRec pedido(*c, ctx); // the report reads the job's request as it runs
    pedido.Pedido().Periodo = base.empresa.periodo;
    pedido.Pedido().RecSup = ultimo;
    pedido.Pedido().Copias = Via::Originais;
    const std::shared_ptr<RelatorioRecibos> rel = pedido.Relatorio(QStringLiteral("RECBASE"));
    if (!rel) {
      state.SkipWithError(pedido.Mensagem().toUtf8().constData());
      return;
    }
    const ReportDocument doc = rel->run();
    const int paginas = int(doc.pages.size());
    qint64 nsUm = 0, nsDirecto = 0;
    if (!comparaPdfComDesenhoDirecto(state, motor, c, ctx, base, ultimo, n, doc, paginas, voltas, pasta, relogio, nsUm,
                                     nsDirecto))
      return;
    // The laid-out pages alone through the report's PDF writer, right after.
    relogio.restart();
    ReportPdfWriter::write(doc, pasta.filePath(QStringLiteral("desenho.pdf")));
    const qint64 nsDesenho = relogio.nsecsElapsed();

    // One PDF per slip, as the e-mail run makes them.
    relogio.restart();
    int feitos = 0;
    for (int id : ids) {
      clsImpRec um(*c, ctx);
      um.Pedido().FiltraID = true;
      um.Pedido().Recibo = id;
      um.Pedido().Copias = Via::Originais;
      const QString f = pasta.filePath(QStringLiteral("um.pdf"));
      if (um.GravaPdf(QStringLiteral("RECBASE"), f))
        ++feitos;
    }
    const qint64 nsCada = relogio.nsecsElapsed();
    // Each page drawn directly to a PDF of its own.
    relogio.restart();
    for (int i = 0; i < paginas; ++i)
      desenhaDirecto(doc, pasta.filePath(QStringLiteral("um-directo.pdf")), i, i + 1);
    const qint64 nsCadaDirecto = relogio.nsecsElapsed();

    imprimeMedianas(state, motor, voltas, n, paginas, feitos, nsUm, nsDirecto, nsDesenho, nsCada, nsCadaDirecto);
  }
  std::fflush(stdout);
}
BENCHMARK(BM_Slips)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
