// Absence-marking figures: a company of 10 000 employees
// (payslips/tests/EmpresaTeste.h) in a fresh year database of each engine
// (PostgreSQL when QV_TEST_PG names a server). Each employee's absences of one
// month are marked on the period calendar as the marking window does it
// (clsFalta::LoadDados, MarcacaoFaltas::Carrega, three days marked,
// MarcacaoFaltas::Grava in its own transaction), then the period's slips are
// generated (not timed) and its absenteeism figures computed
// (clsAbsentismo::CalcularResumo). Beside the marking, the same rows (every
// absence it saved, read back) written once more through the database
// library itself into a copy of Faltas with its indexes, in one transaction:
// a prepared INSERT through libsqlite3, COPY through libpq
// (bench/EscritaBiblioteca.h); the floor the marking is measured against.
//
// Then the holidays of every working day of the month are marked for a group
// of 1 000 employees chosen by number (RegistoDias::FiltraGrupo and
// GravaGrupo, one transaction), and the same holiday rows written once more
// by the library into an indexed copy of Ferias.
//
// Printed: absence rows saved per second by the marking ("marcar/s"),
// employees marked per second, rows written per second by the library
// ("biblioteca/s") and how many times the library's write outruns the
// marking ("x biblioteca"); absence rows of the period read per second by the
// absenteeism figures ("absentismo/s"); holiday rows written per second by
// the group marking ("grupo/s") and by the library ("grupo biblioteca/s").
//
// Last, the absences window on a period of 100 000 absence rows (5 000
// employees, 20 days each): the first screen of its period list, grouped by
// employee and by day as it opens, painted ("primeiro ecrã ms", target below
// 200 ms), beside the same rows read whole
// by the database library itself ("leitura biblioteca ms").
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "bench/EscritaBiblioteca.h"
#include "bench/PrimeiraPintura.h"
#include "core/CoreModule.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "declarations/CensoSchema.h"
#include "forms/Direitos.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "payroll/MarcacaoFaltas.h"
#include "payroll/PayrollModule.h"
#include "payroll/RegistoDias.h"
#include "payroll/clsAbsentismo.h"
#include "payroll/clsFalta.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmFaltas2006.h"
#include "payslips/ExecucaoRecibos.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/ContextoSessao.h"
#include "tables/TablesModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <cstdio>

namespace {

// The user the runs are measured for: a supervisor holds every right.
Direitos::Factos supervisorBench() {
  Direitos::Factos f;
  f.supervisor = true;
  return f;
}

constexpr int kFuncionarios = 10000;

// The marked rows written again through the library into an indexed copy, in one transaction;
// printed beside the marking. False (the benchmark skipped) when the library cannot write them.
bool escreveFaltasPelaBiblioteca(benchmark::State &state, const char *motor, DbConnection *c,
                                 const EscritaBiblioteca::Ligacao &biblioteca, int linhas, int marcados,
                                 qint64 nsMarcar, QString &erro, double &marcarS, double &bibliotecaS,
                                 double &xBiblioteca, QElapsedTimer &relogio) {
  EscritaBiblioteca::Linhas faltas;
  const TableDef copia = EscritaBiblioteca::copia(QStringLiteral("Faltas"), QStringLiteral("Plano"), true, erro);
  if (!EscritaBiblioteca::le(
          biblioteca, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Faltas")), faltas, erro) ||
      !EscritaBiblioteca::cria(*c, copia, erro)) {
    state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
    return false;
  }
  relogio.restart();
  const bool escrito = EscritaBiblioteca::escreveEmTransacao(biblioteca, copia.name, faltas, erro);
  const qint64 nsBiblioteca = relogio.nsecsElapsed();
  if (!escrito || faltas.valores.size() != linhas) {
    state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
    return false;
  }
  marcarS = porSegundo(linhas, nsMarcar);
  bibliotecaS = porSegundo(linhas, nsBiblioteca);
  xBiblioteca = marcarS > 0 ? bibliotecaS / marcarS : 0.0;
  std::printf("%s: marcar e gravar as faltas de %d funcionários (%d linhas): %.0f linhas/s, %.0f funcionários/s "
              "(%.0f ms)\n",
              motor, marcados, linhas, marcarS, porSegundo(marcados, nsMarcar), double(nsMarcar) / 1e6);
  std::printf("%s: as mesmas %d linhas escritas pela biblioteca (%s) numa cópia de Faltas com os seus índices: "
              "%.0f linhas/s (%.0f ms); a biblioteca escreve %.1f x mais depressa que a marcação\n",
              motor, linhas, biblioteca.biblioteca(), bibliotecaS, double(nsBiblioteca) / 1e6, xBiblioteca);
  return true;
}

// The group marking: every working day of the month for employees 1 to 1 000, beside the library
// writing the same rows; printed. False (the benchmark skipped) when either fails.
bool marcaFeriasEmGrupo(benchmark::State &state, const char *motor, DbConnection *c,
                        const EscritaBiblioteca::Ligacao &biblioteca, const EmpresaTeste::Empresa &empresa,
                        const QList<QDate> &uteis, QString &erro, double &grupoS, double &grupoBibliotecaS,
                        QElapsedTimer &relogio) {
  c->exec(QStringLiteral("DELETE FROM Ferias"));
  RegistoDias::FiltroGrupo grupo;
  grupo.numero.inferior = QStringLiteral("1");
  grupo.numero.superior = QStringLiteral("1000");
  RegistoDias::MarcacaoGrupo marcacaoGrupo;
  for (const QDate &d : uteis)
    marcacaoGrupo.dias << d;
  marcacaoGrupo.numPeriodo = empresa.periodo;
  marcacaoGrupo.anoReferente = empresa.inicio.year() - 1;
  marcacaoGrupo.anoProcessamento = empresa.inicio.year();
  marcacaoGrupo.utilizador = QStringLiteral("BENCH");
  relogio.restart();
  int pessoas = 0;
  if (!RegistoDias::FiltraGrupo(*c, QStringLiteral("TmpGrupoBench"), grupo, erro) ||
      !c->exec(QStringLiteral("UPDATE TmpGrupoBench SET ColSel = 1")) ||
      !RegistoDias::GravaGrupo(*c, QStringLiteral("TmpGrupoBench"), marcacaoGrupo, erro, &pessoas)) {
    state.SkipWithError(qPrintable(QStringLiteral("marcação de grupo: ") + erro));
    return false;
  }
  const qint64 nsGrupo = relogio.nsecsElapsed();
  const int linhasGrupo = c->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt();
  EscritaBiblioteca::Linhas ferias;
  const TableDef copiaFerias = EscritaBiblioteca::copia(QStringLiteral("Ferias"), QStringLiteral("Grupo"), true, erro);
  if (!EscritaBiblioteca::le(
          biblioteca, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ferias")), ferias, erro) ||
      !EscritaBiblioteca::cria(*c, copiaFerias, erro)) {
    state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
    return false;
  }
  relogio.restart();
  const bool feriasEscritas = EscritaBiblioteca::escreveEmTransacao(biblioteca, copiaFerias.name, ferias, erro);
  const qint64 nsGrupoBiblioteca = relogio.nsecsElapsed();
  if (!feriasEscritas || ferias.valores.size() != linhasGrupo) {
    state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
    return false;
  }
  grupoS = porSegundo(linhasGrupo, nsGrupo);
  grupoBibliotecaS = porSegundo(linhasGrupo, nsGrupoBiblioteca);
  std::printf("%s: férias de %d dias marcadas em grupo para %d funcionários (%d linhas): %.0f linhas/s (%.0f ms); "
              "a biblioteca (%s) escreve as mesmas linhas a %.0f linhas/s (%.0f ms), %.1f x mais depressa\n",
              motor, int(uteis.size()), pessoas, linhasGrupo, grupoS, double(nsGrupo) / 1e6, biblioteca.biblioteca(),
              grupoBibliotecaS, double(nsGrupoBiblioteca) / 1e6, grupoS > 0 ? grupoBibliotecaS / grupoS : 0.0);
  return true;
}

// The absenteeism figures of the period, over its generated slips; printed. False (the benchmark
// skipped) when the slips or the figures fail.
bool medeAbsentismo(benchmark::State &state, const char *motor, EmpresaBench::Empresa &base, clsPeriodo &periodo,
                    const EmpresaTeste::Empresa &empresa, int linhas, qint64 &nsAbs, QElapsedTimer &relogio) {
  clsDadosGerarRecibos gerar;
  gerar.LimpaDadosGerar(empresa.fim);
  ExecucaoRecibos execucao(base.ctx);
  const ResultadoExecucao r = execucao.gerar(supervisorBench(), periodo, gerar, false);
  if (!r.ok) {
    state.SkipWithError(qPrintable(r.mensagem));
    return false;
  }
  clsAbsentismo absentismo(base.ctx);
  absentismo.setPeriodo(empresa.periodo);
  relogio.restart();
  if (!absentismo.CalcularResumo()) {
    state.SkipWithError(qPrintable(absentismo.Mensagem()));
    return false;
  }
  nsAbs = relogio.nsecsElapsed();
  std::printf("%s: absentismo do período (%d recibos, %d funcionários, %s horas de faltas no trabalho): %.0f ms, "
              "%.0f linhas de faltas/s\n",
              motor, r.recibos, absentismo.NumeroFuncionarios(),
              qPrintable(absentismo.HorasFaltasTrabalho().toString(2)), double(nsAbs) / 1e6, porSegundo(linhas, nsAbs));
  return true;
}

void BM_Absences(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_absences"), kFuncionarios, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  const EmpresaTeste::Empresa &empresa = base.empresa;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  // The schedule lines the marking context reads (their own module is not the pay run's).
  if (!c->tableExists(QStringLiteral("HorarioDia")))
    c->exec(QStringLiteral("CREATE TABLE HorarioDia (IdHorario INTEGER, DiaHDia INTEGER, TipoHDia INTEGER, SeqHDia "
                           "INTEGER, IniHDia VARCHAR(5), FimHDia VARCHAR(5))"));
  // The month starts without absences: every row is the marking's.
  c->exec(QStringLiteral("DELETE FROM Faltas"));
  QElapsedTimer relogio;

  for (auto _ : state) {
    clsPeriodo periodo{relogioBench()};
    periodo.setAdoCn(c);
    periodo.LoadPeriodo(empresa.periodo);
    // The working days of the month, from which each employee's three days are taken.
    QList<QDate> uteis;
    for (QDate d = empresa.inicio; d <= empresa.fim; d = d.addDays(1))
      if (d.dayOfWeek() <= 5)
        uteis << d;
    clsFalta falta;
    falta.setPeriodo(&periodo);
    falta.setFT_FaltaID(1);
    falta.setFT_Desig(QStringLiteral("Falta injustificada"));
    falta.setFT_Desconta(true);
    falta.setFT_PerdeSRF(true);
    MarcacaoFaltas marcacao(*c, periodo, falta);
    relogio.restart();
    int marcados = 0;
    for (int i = 1; i <= empresa.funcionarios; ++i) {
      if (!falta.LoadDados(i) || !marcacao.Carrega()) {
        state.SkipWithError(qPrintable(falta.Mensagem() + marcacao.Mensagem()));
        return;
      }
      for (int k = 0; k < 3; ++k)
        marcacao.MarcaData(uteis.at((i + k * 5) % uteis.size()));
      if (!marcacao.Grava(QStringLiteral("BENCH"), empresa.fim)) {
        state.SkipWithError(qPrintable(marcacao.Mensagem()));
        return;
      }
      ++marcados;
    }
    const qint64 nsMarcar = relogio.nsecsElapsed();
    const int linhas = c->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();

    // The same rows through the library, into an indexed copy, in one transaction.
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
    double marcarS = 0, bibliotecaS = 0, xBiblioteca = 0;
    if (!escreveFaltasPelaBiblioteca(state, motor, c, biblioteca, linhas, marcados, nsMarcar, erro, marcarS,
                                     bibliotecaS, xBiblioteca, relogio))
      return;

    double grupoS = 0, grupoBibliotecaS = 0;
    if (!marcaFeriasEmGrupo(state, motor, c, biblioteca, empresa, uteis, erro, grupoS, grupoBibliotecaS, relogio))
      return;

    qint64 nsAbs = 0;
    if (!medeAbsentismo(state, motor, base, periodo, empresa, linhas, nsAbs, relogio))
      return;
    state.SetIterationTime(double(nsMarcar) / 1e9);
    state.counters["marcar/s"] = marcarS;
    state.counters["biblioteca/s"] = bibliotecaS;
    state.counters["x biblioteca"] = xBiblioteca;
    state.counters["absentismo/s"] = porSegundo(linhas, nsAbs);
    state.counters["grupo/s"] = grupoS;
    state.counters["grupo biblioteca/s"] = grupoBibliotecaS;
  }
  std::fflush(stdout);
}
BENCHMARK(BM_Absences)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kFuncionariosLista = 5000;
constexpr int kDiasLista = 20;

void BM_AbsenceLists(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  TablesModule::registerSchema();
  PayrollModule::registerSchema();
  CoreModule::registerSchema();
  // The social-balance classes the card's absences are classified by.
  CensoSchema::registerSchema();
  ContextoSessao::InstalaServicosFicha();
  Sessao sessao;
  Sessao::definir(&sessao);
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_absences_lista"), kFuncionariosLista, erro) ||
      !SchemaCatalogue::ensureTable(*base.c, tabelaLayout(), &erro)) {
    state.SkipWithError(qPrintable(erro));
    return;
  }
  DbConnection &c = *base.c;
  // Twenty working days of the month for every employee, written in one statement.
  QStringList dias;
  for (QDate d = base.empresa.inicio; d <= base.empresa.fim && dias.size() < kDiasLista; d = d.addDays(1))
    if (d.dayOfWeek() <= 5)
      dias << d.toString(Qt::ISODate);
  if (!c.exec(QStringLiteral("DELETE FROM Faltas")) ||
      !c.exec(QStringLiteral("CREATE TEMPORARY TABLE BenchDias (Dia VARCHAR(10))"))) {
    state.SkipWithError(qPrintable(c.lastError()));
    return;
  }
  for (const QString &d : dias)
    c.exec(QStringLiteral("INSERT INTO BenchDias (Dia) VALUES (?)"), {d});
  if (!c.exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                             "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) SELECT F.IdPessoa, 1, "
                             "D.Dia, 0, 8, 8, 1, 0, 1 FROM Funcionario AS F CROSS JOIN BenchDias AS D"))) {
    state.SkipWithError(qPrintable(c.lastError()));
    return;
  }
  const int linhas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();
  if (*engine == DbEngine::PostgreSQL)
    c.exec(QStringLiteral("ANALYZE Faltas"));
  sessao.LigacaoAno = sessao.LigacaoPrincipal = base.conexao;
  sessao.DataTrabalho = base.empresa.inicio.addDays(10);
  sessao.CodUtilizador = QStringLiteral("BENCH");
  RegistoJanelas::defineVerificador([] {
    Direitos::Factos f;
    f.supervisor = true;
    f.ligado = true;
    return f;
  });
  QElapsedTimer relogio;
  for (auto _ : state) {
    // The window on the period of the working date: its list's first screen painted.
    relogio.start();
    std::unique_ptr<RecordWindow> w(RecordWindow::Cria(frmFaltas2006::Configuracao()));
    const qint64 nsPrimeiro = w ? PrimeiroEcra(w.get(), w->Grelha()->tableView()->viewport(), relogio) : 0;
    if (!w) {
      state.SkipWithError("janela não criada");
      return;
    }
    // The period's dialog the window opens once shown is not part of the first screen.
    w.reset();

    // The same rows read whole by the library itself.
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(c);
    EscritaBiblioteca::Linhas faltas;
    relogio.restart();
    if (!EscritaBiblioteca::le(biblioteca,
                               *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Faltas")), faltas,
                               erro)) {
      state.SkipWithError(qPrintable(QStringLiteral("leitura pela biblioteca: ") + erro));
      return;
    }
    const qint64 nsBiblioteca = relogio.nsecsElapsed();
    std::printf("%s: janela de faltas com %d faltas no período: primeiro ecrã da lista %.1f ms (objectivo < 200 ms); "
                "a biblioteca (%s) lê as mesmas %d linhas inteiras em %.1f ms\n",
                motor, linhas, double(nsPrimeiro) / 1e6, biblioteca.biblioteca(), int(faltas.valores.size()),
                double(nsBiblioteca) / 1e6);
    state.SetIterationTime(double(nsPrimeiro) / 1e9);
    state.counters["primeiro ecrã ms"] = double(nsPrimeiro) / 1e6;
    state.counters["leitura biblioteca ms"] = double(nsBiblioteca) / 1e6;
  }
  RegistoJanelas::defineVerificador({});
  Sessao::definir(nullptr);
  std::fflush(stdout);
}
BENCHMARK(BM_AbsenceLists)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
