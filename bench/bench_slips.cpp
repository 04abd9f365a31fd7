// Pay-slip printing figures: a company of 10 000 employees
// (payslips/tests/EmpresaTeste.h) in a fresh year database of each engine
// (PostgreSQL when QV_TEST_PG names a server), its period generated and
// processed, then
// - every slip of the period, originals, in the standard fixed layout to one
//   PDF (clsImpRec::GravaPdf: model, query, layout, PDF);
// - the same texts drawn cell by cell straight onto a QPdfWriter with a
//   QPainter, one page per slip: the floor the report is measured against;
// - every slip to a PDF of its own, as the e-mail run makes them (without
//   sending).
// Counters: slips per second to one PDF ("um pdf/s"), to single PDFs
// ("pdf por recibo/s"), of the direct drawing ("directo/s") and how many
// times the direct drawing outruns the report ("x directo"). Targets:
// 1 000 slips/s to one PDF, within 3x of the direct drawing.
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/RelatorioRecibos.h"
#include "payslips/clsImpRec.h"
#include "payslips/clsProcessaRecibo.h"
#include "platform/report/ReportPdfWriter.h"
#include "shell/Direitos.h"
#include "tables/ClassificacoesSchema.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFuncionarios = 10000;

double porSegundo(int n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

// The pages' texts drawn directly, at their places, one PDF page each.
bool desenhaDirecto(const ReportDocument &doc, const QString &ficheiro) {
  QPdfWriter w(ficheiro);
  w.setPageLayout(doc.page.toPageLayout());
  w.setResolution(1440);
  QPainter p;
  if (!p.begin(&w))
    return false;
  bool primeira = true;
  for (const ReportPage &pg : doc.pages) {
    if (!primeira)
      w.newPage();
    primeira = false;
    for (const ReportPrimitive &x : pg.primitives)
      if (x.kind == ReportPrimitive::Kind::Text) {
        p.setFont(x.font);
        p.drawText(x.rect, int(x.alignment), x.text);
      } else if (x.kind == ReportPrimitive::Kind::Line) {
        p.drawLine(x.line);
      }
  }
  return p.end();
}

void BM_Slips(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  ModelosRecibo::registerSchema();
  ClassificacoesSchema::registerSchema();
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_slips"), kFuncionarios, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  clsPeriodo periodo;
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
    return;
  }
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  ContextoRecibos ctx;
  ctx.Empresa = QStringLiteral("Empresa de Teste, Lda");
  ctx.ModeloRecibo = QStringLiteral("RECIBO");
  QTemporaryDir pasta;
  QElapsedTimer relogio;
  for (auto _ : state) {
    const int n = r.recibos;
    clsImpRec job(*c, ctx);
    job.Pedido().Periodo = base.empresa.periodo;
    job.Pedido().Copias = Via::Originais;
    relogio.restart();
    if (!job.GravaPdf(QStringLiteral("RECIBO"), pasta.filePath(QStringLiteral("todos.pdf")))) {
      state.SkipWithError(job.Mensagem().toUtf8().constData());
      return;
    }
    const qint64 nsUm = relogio.nsecsElapsed();

    // The same pages, laid out once more (not timed), drawn directly.
    const std::shared_ptr<RelatorioRecibos> rel = job.Relatorio(QStringLiteral("RECIBO"));
    const ReportDocument doc = rel->run();
    relogio.restart();
    desenhaDirecto(doc, pasta.filePath(QStringLiteral("directo.pdf")));
    const qint64 nsDirecto = relogio.nsecsElapsed();

    // One PDF per slip, as the e-mail run makes them.
    QList<int> ids;
    QSqlQuery q;
    c->query(q, QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ? ORDER BY NumRecibo"),
             {base.empresa.periodo});
    while (q.next())
      ids << q.value(0).toInt();
    relogio.restart();
    int feitos = 0;
    for (int id : ids) {
      clsImpRec um(*c, ctx);
      um.Pedido().FiltraID = true;
      um.Pedido().Recibo = id;
      um.Pedido().Copias = Via::Originais;
      const QString f = pasta.filePath(QStringLiteral("um.pdf"));
      if (um.GravaPdf(QStringLiteral("RECIBO"), f))
        ++feitos;
    }
    const qint64 nsCada = relogio.nsecsElapsed();

    const double umS = porSegundo(n, nsUm), directoS = porSegundo(n, nsDirecto), cadaS = porSegundo(feitos, nsCada);
    std::printf("%s: %d recibos num PDF em %.2f s (%.0f recibos/s); desenho directo %.2f s (%.0f/s, %.1f x); "
                "%d PDFs de um recibo em %.2f s (%.0f/s)\n",
                motor, n, double(nsUm) / 1e9, umS, double(nsDirecto) / 1e9, directoS, umS > 0 ? directoS / umS : 0,
                feitos, double(nsCada) / 1e9, cadaS);
    state.SetIterationTime(double(nsUm) / 1e9);
    state.counters["um pdf/s"] = umS;
    state.counters["directo/s"] = directoS;
    state.counters["x directo"] = umS > 0 ? directoS / umS : 0.0;
    state.counters["pdf por recibo/s"] = cadaS;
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
