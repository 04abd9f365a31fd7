// Pay-movement figures: a company of 10 000 employees
// (payslips/tests/EmpresaTeste.h) in a fresh year database of each engine
// (PostgreSQL when QV_TEST_PG names a server):
// - 5 movements per employee entered through the journal's store
//   (MovimentosDiario::Grava: the checks, the slip lock read and the row in
//   one transaction per movement, as the journal's GRAVAR saves them);
// - beside it the same rows written by the database library itself
//   (libsqlite3 prepared INSERTs or libpq COPY, bench/EscritaBiblioteca.h) into
//   a copy of Movimento with its indexes, in one transaction;
// - the pay run's read of the period's sources (LinhasEntrada::carrega), the
//   movements among them, for every employee;
// - the journal window (frmDiarioRem2006) made on its list of the period's
//   50 000 movements until the list painted its first screen, five times.
//
// Printed: movements/s of the store and of the library with how many times
// the library writes faster, ms of the pay run's read, ms of the journal's
// first screen at its first opening, with the least and the median of the
// openings (the target is under 200 ms).
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "bench/EscritaBiblioteca.h"
#include "bench/PrimeiraPintura.h"
#include "core/CoreModule.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "employees/EmployeesModule.h"
#include "employees/MovimentosDiario.h"
#include "employees/frmDiarioRem2006.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "payroll/PayrollModule.h"
#include "payroll/clsPeriodo.h"
#include "payslips/LinhasEntrada.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/ContextoSessao.h"
#include "tables/TablesModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPorFuncionario = 5;
constexpr int kAberturas = 5;

double ms(qint64 nanos) {
  return double(nanos) / 1e6;
}

// Every employee of the company at work in the period, without movements, the overtime code entered
// by movements; `pessoas` the employees. False (the benchmark skipped) when the base cannot be set.
bool preparaMovimentos(benchmark::State &state, DbConnection &c, const EmpresaBench::Empresa &base, int idCodigo,
                       QList<int> &pessoas) {
  if (!c.exec(QStringLiteral("DELETE FROM Movimento")) ||
      !c.exec(QStringLiteral("UPDATE Funcionario SET SaidaPessoa = NULL")) ||
      !c.exec(QStringLiteral("UPDATE CodRemuneracoes SET MovCodRem = 1 WHERE IdCodRem = ?"), {idCodigo})) {
    state.SkipWithError(qPrintable(c.lastError()));
    return false;
  }
  {
    QSqlQuery q;
    if (!c.query(q,
                 QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE SaidaPessoa IS NULL OR SaidaPessoa = '' "
                                "OR SaidaPessoa > ? ORDER BY IdPessoa"),
                 {base.empresa.fim.toString(Qt::ISODate)})) {
      state.SkipWithError(qPrintable(c.lastError()));
      return false;
    }
    while (q.next())
      pessoas << q.value(0).toInt();
  }
  return true;
}

// Five movements of each employee entered through the store, one transaction each. False (the
// benchmark skipped) when one is refused.
bool gravaPelaLoja(benchmark::State &state, DbConnection &c, const MovimentosDiario::Contexto &ctx,
                   const EmpresaBench::Empresa &base, const QList<int> &pessoas, int idCodigo, QString &erro,
                   QElapsedTimer &relogio, int &gravados, qint64 &nsLoja) {
  relogio.start();
  gravados = 0;
  for (int idPessoa : std::as_const(pessoas))
    for (int k = 0; k < kPorFuncionario; ++k) {
      MovimentosDiario::Movimento m;
      m.idPessoa = idPessoa;
      m.idCodRem = idCodigo;
      m.data = base.empresa.inicio.addDays(k * 3);
      m.unidade = MovimentosDiario::Horas;
      m.quantidade = Money::fromInt(1 + k);
      m.valorUnitario = *Money::parse(QStringLiteral("12.5"));
      if (MovimentosDiario::Grava(c, ctx, m, erro) != MovimentosDiario::Resultado::Feito) {
        state.SkipWithError(qPrintable(erro));
        return false;
      }
      ++gravados;
    }
  nsLoja = relogio.nsecsElapsed();
  return true;
}

// The same rows by the library, into an indexed copy, in one transaction; printed beside the store.
// False (the benchmark skipped) when the library cannot write them.
bool escreveMovimentosPelaBiblioteca(benchmark::State &state, const char *motor, DbConnection &c,
                                     const QList<int> &pessoas, int gravados, qint64 nsLoja, QString &erro,
                                     QElapsedTimer &relogio, double &lojaS, double &bibliotecaS) {
  const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(c);
  EscritaBiblioteca::Linhas linhas;
  const TableDef copia = EscritaBiblioteca::copia(QStringLiteral("Movimento"), QStringLiteral("Plano"), true, erro);
  if (!EscritaBiblioteca::le(biblioteca,
                             *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Movimento")), linhas,
                             erro) ||
      !EscritaBiblioteca::cria(c, copia, erro)) {
    state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
    return false;
  }
  relogio.restart();
  const bool escrito = EscritaBiblioteca::escreveEmTransacao(biblioteca, copia.name, linhas, erro);
  const qint64 nsBiblioteca = relogio.nsecsElapsed();
  if (!escrito || linhas.valores.size() != gravados) {
    state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
    return false;
  }
  lojaS = porSegundo(gravados, nsLoja);
  bibliotecaS = porSegundo(gravados, nsBiblioteca);
  std::printf("%s: %d movimentos de %lld funcionários gravados pela loja do diário: %.0f movimentos/s (%.0f ms)\n",
              motor, gravados, static_cast<long long>(pessoas.size()), lojaS, ms(nsLoja));
  std::printf("%s: as mesmas linhas escritas pela biblioteca (%s) numa cópia de Movimento com os seus índices: "
              "%.0f linhas/s (%.0f ms); a biblioteca escreve %.1f x mais depressa que a loja\n",
              motor, biblioteca.biblioteca(), bibliotecaS, ms(nsBiblioteca), lojaS > 0 ? bibliotecaS / lojaS : 0.0);
  return true;
}

// The period's sources read by the pay run, the joins planned as on a working database; printed.
// False (the benchmark skipped) when the period or its reading fails.
bool leFontesDoPeriodo(benchmark::State &state, const char *motor, DbConnection &c, EmpresaBench::Empresa &base,
                       int gravados, QElapsedTimer &relogio, qint64 &nsLeitura) {
  // The pay run's and the list's joins planned as on a working database.
  if (!estatisticas(state, c))
    return false;
  // Read by the pay run with the period's other sources.
  clsPeriodo periodo{relogioBench()};
  periodo.setAdoCn(&c);
  if (!periodo.LoadPeriodo(base.empresa.periodo)) {
    state.SkipWithError("sem período");
    return false;
  }
  relogio.restart();
  LinhasEntrada leitura(base.ctx);
  if (!leitura.carrega(periodo, {})) {
    state.SkipWithError("leitura do processamento falhou");
    return false;
  }
  nsLeitura = relogio.nsecsElapsed();
  std::printf("%s: as fontes do período (os %d movimentos entre elas) lidas pelo processamento: %.0f ms\n", motor,
              gravados, ms(nsLeitura));
  return true;
}

// The journal on its period's list opened again and again, its first screen painted each time; printed.
// False (the benchmark skipped) when the window is not made.
bool abreDiario(benchmark::State &state, const char *motor, int gravados, QElapsedTimer &relogio, double &primeira,
                double &mediana) {
  // The journal on its period's list: the first screen painted, the first
  // opening and then again (a shared machine's load shows in the spread).
  std::vector<double> aberturas;
  for (int vez = 0; vez < kAberturas; ++vez) {
    relogio.restart();
    std::unique_ptr<RecordWindow> w(RecordWindow::Cria(frmDiarioRem2006::Configuracao()));
    if (!w) {
      state.SkipWithError("janela não criada");
      return false;
    }
    aberturas.push_back(ms(PrimeiroEcra(w.get(), w->Grelha()->tableView()->viewport(), relogio)));
  }
  primeira = aberturas.front();
  std::sort(aberturas.begin(), aberturas.end());
  const double minimo = aberturas.front();
  mediana = aberturas[aberturas.size() / 2];
  std::printf("%s: diário de remunerações com %d movimentos no período: primeiro ecrã %.1f ms à primeira "
              "abertura; em %d aberturas mínimo %.1f ms, mediana %.1f ms (objectivo < 200 ms)\n",
              motor, gravados, primeira, kAberturas, minimo, mediana);
  return true;
}

void BM_Movements(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  TablesModule::registerSchema();
  EmployeesModule::registerSchema();
  PayrollModule::registerSchema();
  CoreModule::registerSchema();
  ContextoSessao::InstalaServicosFicha();
  Sessao sessao;
  Sessao::definir(&sessao);
  QString erro;
  EmpresaBench::Empresa base;
  const int funcionarios = funcionariosBench(10000);
  if (!base.abre(*engine, QStringLiteral("bench_movements"), funcionarios, erro) ||
      !SchemaCatalogue::ensureTable(*base.c, tabelaLayout(), &erro)) {
    state.SkipWithError(qPrintable(erro));
    return;
  }
  DbConnection &c = *base.c;
  const int idCodigo = base.empresa.idCodigo[EmpresaTeste::CodHorasExtra];
  QList<int> pessoas;
  if (!preparaMovimentos(state, c, base, idCodigo, pessoas))
    return;
  sessao.LigacaoAno = sessao.LigacaoPrincipal = base.conexao;
  sessao.DataTrabalho = base.empresa.inicio.addDays(10);
  sessao.CodUtilizador = QStringLiteral("BENCH");
  RegistoJanelas::defineVerificador([] {
    Direitos::Factos f;
    f.direitos = [](int n) { return n == MovimentosDiario::Direito; };
    f.ligado = true;
    return f;
  });
  MovimentosDiario::Contexto ctx;
  ctx.utilizador = QStringLiteral("BENCH");
  ctx.autorizado = true;
  ctx.dataTrabalho = sessao.DataTrabalho;
  ctx.numPeriodo = base.empresa.periodo;
  QElapsedTimer relogio;

  for (auto _ : state) {
    int gravados = 0;
    qint64 nsLoja = 0;
    if (!gravaPelaLoja(state, c, ctx, base, pessoas, idCodigo, erro, relogio, gravados, nsLoja))
      return;
    double lojaS = 0, bibliotecaS = 0;
    if (!escreveMovimentosPelaBiblioteca(state, motor, c, pessoas, gravados, nsLoja, erro, relogio, lojaS, bibliotecaS))
      return;
    qint64 nsLeitura = 0;
    if (!leFontesDoPeriodo(state, motor, c, base, gravados, relogio, nsLeitura))
      return;
    double primeira = 0, mediana = 0;
    if (!abreDiario(state, motor, gravados, relogio, primeira, mediana))
      return;

    state.SetIterationTime(double(nsLoja) / 1e9);
    state.counters["loja movimentos/s"] = lojaS;
    state.counters["biblioteca linhas/s"] = bibliotecaS;
    state.counters["x biblioteca"] = lojaS > 0 ? bibliotecaS / lojaS : 0.0;
    state.counters["leitura ms"] = ms(nsLeitura);
    state.counters["primeiro ecrã ms"] = primeira;
    state.counters["primeiro ecrã mediana ms"] = mediana;
  }
  RegistoJanelas::defineVerificador({});
  Sessao::definir(nullptr);
  std::fflush(stdout);
}
BENCHMARK(BM_Movements)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
