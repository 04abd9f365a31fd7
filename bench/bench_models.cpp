// Pay slips printed with a model made as the model editor makes it: a page
// slip with a label, six data fields, a line, a Code 128 barcode of the
// employee's number and a QR code of the slip's number, written to a model
// file, imported into the register and printed for a period of 10 000 slips
// (QV_BENCH_RECIBOS gives another count), originals, to one PDF
// (clsImpRec::GravaPdf: model, query, layout, PDF), on each engine. Beside
// it, the same pages (texts, lines and the codes' bars and modules) drawn
// straight onto a QPdfWriter with a QPainter: the floor the model's printing is
// measured against. Counters: slips per second ("modelo/s"), of the direct
// drawing ("directo/s"), and how many times the direct drawing outruns the
// model ("x directo"). Goal: within 2x.
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "forms/Direitos.h"
#include "models/ArmazemModelos.h"
#include "models/FicheiroModelo.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/RelatorioRecibos.h"
#include "payslips/clsImpRec.h"
#include "payslips/clsProcessaRecibo.h"
#include "tables/ClassificacoesSchema.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using Especie = cls2004EditElemento::Especie;

int recibosPedidos() {
  const int n = qEnvironmentVariableIntValue("QV_BENCH_RECIBOS");
  return n > 0 ? n : 10000;
}

double porSegundo(int n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

ModeloImpressao modelo() {
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoPagina;
  cls2004EditElemento base;
  base.Largura = 4000;
  base.setAltura(220);
  int n = 0;
  auto rotulo = cls2004EditElemento::Novo(Especie::Etiqueta, base, ++n, 0xFFFFFF);
  rotulo.texto = QStringLiteral("Recibo de Vencimento");
  rotulo.Topo = rotulo.Esquerda = 0;
  m.Elementos << rotulo;
  int topo = 400;
  for (const char *c : {"NomePessoa", "NumPessoa", "NumeroRecibo", "TotalAbonos", "DescontosIRS", "ValorReceber"}) {
    auto e = cls2004EditElemento::Novo(Especie::Etiqueta, base, ++n, 0xFFFFFF);
    e.setCampoNome(QString::fromLatin1(c));
    e.Formato = topo >= 1180 ? QStringLiteral("#,##0.00") : QString();
    e.Esquerda = 0;
    e.Topo = float(topo);
    topo += 260;
    m.Elementos << e;
  }
  auto linha = cls2004EditElemento::Novo(Especie::Linha, base, ++n, 0xFFFFFF);
  linha.Esquerda = 0;
  linha.Topo = 2250;
  linha.Largura = 10000;
  m.Elementos << linha;
  auto barras = cls2004EditElemento::Novo(Especie::CodBarras, base, ++n, 0xFFFFFF);
  barras.setBarType(1);
  barras.setCampoNome(QStringLiteral("NumPessoa"));
  barras.Esquerda = 4500;
  barras.Topo = 1000;
  barras.Largura = 3000;
  barras.setAltura(900);
  m.Elementos << barras;
  auto qr = cls2004EditElemento::Novo(Especie::QRCode, base, ++n, 0xFFFFFF);
  qr.setCampoNome(QStringLiteral("NumeroRecibo"));
  qr.Esquerda = 8000;
  qr.Topo = 0;
  m.Elementos << qr;
  return m;
}

void desenhaPaginas(QPainter &p, QPdfWriter &w, const ReportDocument &doc) {
  for (int i = 0; i < doc.pages.size(); ++i) {
    if (i > 0)
      w.newPage();
    for (const ReportPrimitive &x : doc.pages.at(i).primitives)
      if (x.kind == ReportPrimitive::Kind::Text) {
        p.setFont(x.font);
        p.drawText(x.rect, int(x.alignment), x.text);
      } else if (x.kind == ReportPrimitive::Kind::Line) {
        p.drawLine(x.line);
      } else if (x.kind == ReportPrimitive::Kind::Rect) {
        if (x.fill.isValid())
          p.fillRect(x.rect, x.fill);
      }
  }
}

void BM_Models(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  ModelosRecibo::registerSchema();
  ClassificacoesSchema::registerSchema();
  QString erro;
  EmpresaBench::Empresa base;
  const int pedidos = recibosPedidos();
  if (!base.abre(*engine, QStringLiteral("bench_models"), pedidos + pedidos / 8 + 20, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  if (!estatisticas(state, *c))
    return;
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
    return;
  }
  // The model through its file into the register, as a supervisor brings it.
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("bench.CFS"));
  const auto lido = FicheiroModelo::Grava(modelo(), ficheiro, erro) ? FicheiroModelo::Le(ficheiro, erro) : std::nullopt;
  RegistoModelo reg;
  reg.CodModelo = QStringLiteral("BENCH");
  if (lido)
    ArmazemModelos::Importa(reg, *lido);
  if (!lido || !ArmazemModelos(*c).Grava(reg, std::nullopt, QStringLiteral("SYS"), QDate(2026, 3, 31), erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  ContextoRecibos ctx;
  ctx.Empresa = QStringLiteral("Empresa de Teste, Lda");
  ctx.ModeloRecibo = reg.CodModelo;
  ctx.Utilizador.supervisor = true;
  int ultimo = 0, n = 0;
  {
    QSqlQuery q;
    c->query(q, QStringLiteral("SELECT NumRecibo FROM Recibos WHERE NumPeriodo = ? ORDER BY NumRecibo"),
             {base.empresa.periodo});
    while (n < pedidos && q.next()) {
      ultimo = q.value(0).toInt();
      ++n;
    }
  }
  QElapsedTimer relogio;
  for (auto _ : state) {
    clsImpRec job(*c, ctx);
    job.Pedido().Periodo = base.empresa.periodo;
    job.Pedido().RecSup = ultimo;
    job.Pedido().Copias = Via::Originais;
    relogio.restart();
    if (!job.GravaPdf(reg.CodModelo, pasta.filePath(QStringLiteral("modelo.pdf")))) {
      state.SkipWithError(job.Mensagem().toUtf8().constData());
      return;
    }
    const qint64 nsModelo = relogio.nsecsElapsed();
    const std::shared_ptr<RelatorioRecibos> rel = job.Relatorio(reg.CodModelo);
    const ReportDocument doc = rel->run();
    relogio.restart();
    {
      QPdfWriter w(pasta.filePath(QStringLiteral("directo.pdf")));
      w.setPageLayout(doc.page.toPageLayout());
      w.setResolution(1440);
      QPainter p(&w);
      desenhaPaginas(p, w, doc);
    }
    const qint64 nsDirecto = relogio.nsecsElapsed();
    const double modeloS = porSegundo(n, nsModelo), directoS = porSegundo(int(doc.pages.size()), nsDirecto);
    std::printf("%s: %d recibos com o modelo do editor em %.2f s (%.0f/s); desenho directo de %d paginas %.2f s "
                "(%.0f/s, %.2f x)\n",
                motor, n, double(nsModelo) / 1e9, modeloS, int(doc.pages.size()), double(nsDirecto) / 1e9, directoS,
                modeloS > 0 ? directoS / modeloS : 0);
    state.SetIterationTime(double(nsModelo) / 1e9);
    state.counters["modelo/s"] = modeloS;
    state.counters["directo/s"] = directoS;
    state.counters["x directo"] = modeloS > 0 ? directoS / modeloS : 0.0;
  }
  std::fflush(stdout);
}
BENCHMARK(BM_Models)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
