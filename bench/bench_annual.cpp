// Annual declaration figures: a year of 10 000 income holders, each with
// twelve processed slips (a summary and a meal-allowance line apiece), in a
// fresh year database of each engine (PostgreSQL when QV_TEST_PG names a
// server). Measured: the category A import (one line per NIF from the slips'
// summaries), the declaration saved with its 10 000 lines, and the version 10
// file written from the stored rows. Beside it, the same 120 000 slip rows
// read through the database library itself (one prepared statement stepped on
// libsqlite3, one result on libpq): the floor the import is measured against.
//
// Counters, per second of real time: holders declared ("titulares/s"), slip
// rows read by the library ("leitura/s") and how many times longer the whole
// declaration takes than that read ("x leitura"). Target: 20 000 holders/s.
//
// QV_BENCH_FUNCIONARIOS sets another number of holders; the target is for the 10 000.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "declarations/AnualSchema.h"
#include "declarations/DeclaracaoAnual.h"
#include "declarations/FicheiroModelo10.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

// A valid NIF from eight digits.
QString nif(int n) {
  const QString p = QStringLiteral("2%1").arg(n, 7, 10, QLatin1Char('0'));
  int s = 0;
  for (int i = 0; i < 8; ++i)
    s += p.at(i).digitValue() * (9 - i);
  const int r = 11 - s % 11;
  return p + QString::number(r >= 10 ? 0 : r);
}

bool preenche(DbConnection &c, int titulares, QString &erro) {
  DbTransaction t(c);
  if (!c.exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, SR) VALUES ('SUBREF', 1)"))) {
    erro = c.lastError();
    return false;
  }
  InsercaoLotes f(c, QStringLiteral("Funcionario"),
                  {QStringLiteral("IdPessoa"), QStringLiteral("NomePessoa"), QStringLiteral("CTRPessoa")});
  InsercaoLotes r(c, QStringLiteral("Recibos"),
                  {QStringLiteral("IdRecibo"), QStringLiteral("IdPessoa"), QStringLiteral("NumPeriodo"),
                   QStringLiteral("EstadoRecibo")});
  InsercaoLotes rr(c, QStringLiteral("ResumoRecibo"),
                   {QStringLiteral("IdRecibo"), QStringLiteral("TSujIRS"), QStringLiteral("TotalIRS"),
                    QStringLiteral("TotIRSSobreTaxa"), QStringLiteral("TotalSSPessoa")});
  InsercaoLotes lr(c, QStringLiteral("LinhasRecibos"),
                   {QStringLiteral("IdRecibo"), QStringLiteral("NumLinha"), QStringLiteral("CodRemLinha")});
  int recibo = 0;
  for (int p = 1; p <= titulares; ++p) {
    if (!f.adiciona({p, QStringLiteral("Titular %1").arg(p), nif(p)})) {
      erro = f.erro();
      return false;
    }
    for (int m = 1; m <= 12; ++m) {
      ++recibo;
      const Money rend = Money::fromRaw(qint64(800 + p % 2000) * 10000 + m);
      if (!r.adiciona({recibo, p, m, 1}) ||
          !rr.adiciona({recibo, rend.toVariant(), Money::fromRaw(rend.raw() / 8).toVariant(),
                        Money::fromInt(p % 3).toVariant(), Money::fromRaw(rend.raw() * 11 / 100).toVariant()}) ||
          !lr.adiciona({recibo, 1, QStringLiteral("SUBREF")})) {
        erro = r.erro() + rr.erro() + lr.erro();
        return false;
      }
    }
  }
  if (!f.termina() || !r.termina() || !rr.termina() || !lr.termina()) {
    erro = f.erro() + r.erro() + rr.erro() + lr.erro();
    return false;
  }
  return t.commit();
}

void BM_Annual(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  QTemporaryDir dir;
  QString erro;
  PayrollSchema::registerSchema();
  AnualSchema::registerSchema();
  const QString nome = QStringLiteral("bench_annual_%1").arg(QCoreApplication::applicationPid());
  std::unique_ptr<DbConnection> c = DbConnection::open(connectionFor(*engine, dir.path(), nome), {}, &erro, true);
  const auto salta = [&](const QString &m) { state.SkipWithError(m.toUtf8().constData()); };
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, relogioBench()))
    return salta(erro);
  const int titulares = funcionariosBench(10000);
  QElapsedTimer relogio;
  relogio.start();
  if (!preenche(*c, titulares, erro))
    return salta(erro);
  // The statistics the server's autovacuum would have gathered by the time the year is declared.
  if (*engine == DbEngine::PostgreSQL && !c->exec(QStringLiteral("ANALYZE")))
    return salta(c->lastError());
  std::printf("%s: %d titulares com 12 recibos processados carregados em %.2f s\n", motor, titulares,
              double(relogio.nsecsElapsed()) / 1e9);
  ContextoRegisto ctx;
  ctx.utilizador = QStringLiteral("BENCH");
  ctx.factos.supervisor = true;
  ctx.dataTrabalho = QDate(2026, 2, 1);
  int iteracao = 0;

  for (auto _ : state) {
    DeclaracaoAnual::Declaracao d;
    DeclaracaoAnual::Cabecalho &h = d.cabecalho;
    h.codigo = QStringLiteral("B%1").arg(++iteracao);
    h.ano = 2025;
    h.dataInicio = QDate(2025, 1, 1);
    h.dataFim = QDate(2025, 12, 31);
    h.dataEnvio = QDate(2026, 2, 1);
    h.nifEmpresa = h.nifResponsavel = QStringLiteral("500000000");
    h.nifToc = QStringLiteral("123456789");
    h.repFinancas = QStringLiteral("3085");
    h.cae = QStringLiteral("10711");
    relogio.restart();
    if (!DeclaracaoAnual::ImportaRendimentos(*c, ctx, 0, d.linhas, erro))
      return salta(erro);
    const qint64 nsImportar = relogio.nsecsElapsed();
    if (!DeclaracaoAnual::Grava(*c, ctx, d, erro))
      return salta(erro);
    const qint64 nsGravar = relogio.nsecsElapsed() - nsImportar;
    DeclaracaoAnual::Quadro4 q{};
    if (!DeclaracaoAnual::CalculaQuadro4(*c, d.cabecalho.id, q, erro))
      return salta(erro);
    FicheiroModelo10::Pedido p{h.codigo, DeclaracaoAnual::Versao::V10, h.nifEmpresa, dir.filePath("DA.txt")};
    int linhas = 0;
    const qint64 antesFicheiro = relogio.nsecsElapsed();
    if (!FicheiroModelo10::Escreve(*c, ctx, p, erro, &linhas))
      return salta(erro);
    const qint64 nsFicheiro = relogio.nsecsElapsed() - antesFicheiro;
    const qint64 nsTotal = relogio.nsecsElapsed();
    if (d.linhas.size() != titulares || linhas != titulares + 9)
      return salta(QStringLiteral("%1 linhas importadas, %2 no ficheiro").arg(d.linhas.size()).arg(linhas));

    // The same slip rows through the library.
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
    qint64 lidas = 0;
    relogio.restart();
    const bool lido = EscritaBiblioteca::percorre(
        biblioteca,
        "SELECT F.CTRPessoa, RR.TSujIRS, RR.TotalIRS, RR.TotIRSSobreTaxa, RR.TotalSSPessoa FROM Recibos R "
        "INNER JOIN ResumoRecibo RR ON R.IdRecibo = RR.IdRecibo INNER JOIN Funcionario F ON R.IdPessoa = F.IdPessoa",
        [&](const EscritaBiblioteca::Celula *, int) { ++lidas; }, erro);
    const qint64 nsLeitura = relogio.nsecsElapsed();
    if (!lido)
      return salta(erro);
    const double titularesS = porSegundo(titulares, nsTotal);
    std::printf(
        "%s: declaração de %d titulares: importar %.0f ms, gravar %.0f ms, ficheiro %.0f ms; %.0f titulares/s\n", motor,
        titulares, double(nsImportar) / 1e6, double(nsGravar) / 1e6, double(nsFicheiro) / 1e6, titularesS);
    std::printf("%s: as mesmas %lld linhas de recibos lidas pela biblioteca da base de dados: %.0f ms "
                "(declaração: %.1f x essa leitura)\n",
                motor, lidas, double(nsLeitura) / 1e6, double(nsTotal) / double(qMax<qint64>(1, nsLeitura)));
    state.SetIterationTime(double(nsTotal) / 1e9);
    state.counters["titulares/s"] = titularesS;
    state.counters["leitura/s"] = porSegundo(lidas, nsLeitura);
    state.counters["x leitura"] = double(nsTotal) / double(qMax<qint64>(1, nsLeitura));
  }
  const bool pg = c->engine() == DbEngine::PostgreSQL;
  c.reset();
  if (pg)
    if (auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG")))
      limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
  std::fflush(stdout);
}
BENCHMARK(BM_Annual)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
