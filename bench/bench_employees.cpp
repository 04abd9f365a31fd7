// Employee-window figures: a company of 10 000 employees
// (payslips/tests/EmpresaTeste.h) in a fresh year database of each engine
// (PostgreSQL when QV_TEST_PG names a server), kept by the employee window
// (frmFichaFunc) as the clerk opens it, offscreen:
// - the window made with its browse list and all its joins, its first screen
//   read and painted (the list shows it before the rest is read, which
//   follows when the program is idle), then all its rows;
// - the list read again in the open window (REFRESCAR), every row, and beside
//   it (each the best of five reads) the plain SELECT of the same rows (the list's own query, same joins,
//   read row by row and value by value through the database library itself,
//   prepared once as the window keeps its statements: libsqlite3 or libpq,
//   reached by bench/EscritaBiblioteca.h);
//   beside both the processors' time (the client's thread, and the server's
//   process on PostgreSQL), which a shared machine stretches less than the
//   real time; and the list's first screen alone read in the open window;
// - 1 000 cards opened one after another by their numbers;
// - 1 000 changed employees saved by the store (rules, row and steps in one
//   transaction, as GRAVAR does), and 50 saved by GRAVAR itself, which reads
//   the saved row again in the list (the list is read anew only when the row
//   moves in it or is not read yet); that row's read timed alone beside the
//   list's first screen, which it must cost no more than.
//
// - the goal's comparison, at 10 000 and 100 000 employees (the second
//   argument): the first screen on opening, timed from the window's opening
//   as its menu entry opens it (by the window registry) to the list's first
//   painted rows, against the library reading the list's first screen by
//   the very statement the list read it with (its order, its LIMIT),
//   prepared once and run again each round as the window's connection keeps
//   it (on PostgreSQL planning the list's joins costs more than running
//   them): the plain library's fastest simple form of that read; and beside both the
//   toolkit's own floor: the same read put in a bare window of one plain
//   tree view, shown and painted at the same size (what any window showing
//   those rows pays); rounds of the three alternate (QV_BENCH_VOLTAS, five unless told)
//   and their medians give the ratio, the first opening printed apart (it
//   pays what a process pays once: styles, fonts, the tables' first reads).
//   The company of 100 000 has only this figure measured. Beside it, the
//   list's own part of the opening: from the moment the window begins to
//   read its list (the start of its first load, the value lists read before
//   the rows included) to the list's first painted rows.
//
// Printed: ms of the first screen (the window made with its list, until the
// list painted its rows), rows/s of the whole list with the window, of the
// list read in the open window and of the plain SELECT through the library
// side by side, with how many times the library reads faster than the window
// opened with its whole list and than the list read again,
// ms per card, ms per save (by the store, and by GRAVAR with its processors).
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "bench/Escalonamento.h"
#include "bench/EscritaBiblioteca.h"
#include "bench/PrimeiraPintura.h"
#include "core/CoreModule.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "employees/EmployeesModule.h"
#include "employees/frmFichaFunc.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "payroll/PayrollModule.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/ContextoSessao.h"
#include "tables/TablesModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int kFuncionarios = 10000;
constexpr int kFichas = 1000;
constexpr int kGravar = 50;
constexpr int kLeituras = 5; // reads of the list and of the library's SELECT, the best of them counted
constexpr int kVoltas = 5;   // openings of the window and reads of a screen by the library, medians compared

double ms(qint64 nanos) {
  return double(nanos) / 1e6;
}

// A step timed: the real time and the processors' (the client's thread, the
// server's process when it has one), the least of `vezes` runs each.
struct Medida {
  qint64 real = 0, cliente = 0, servidor = 0;
  bool ok = true;
};
template <class F> Medida mede(const QString &servidor, F &&passo, int vezes = kLeituras) {
  Medida m{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
  QElapsedTimer relogio;
  for (int k = 0; k < vezes && m.ok; ++k) {
    const Escalonamento c0 = escalonamento(QStringLiteral("thread-self"));
    const Escalonamento s0 = servidor.isEmpty() ? Escalonamento() : escalonamento(servidor);
    relogio.start();
    m.ok = passo();
    m.real = std::min(m.real, relogio.nsecsElapsed());
    const Escalonamento c1 = escalonamento(QStringLiteral("thread-self"));
    const Escalonamento s1 = servidor.isEmpty() ? Escalonamento() : escalonamento(servidor);
    m.cliente = std::min(m.cliente, c1.correu - c0.correu);
    m.servidor = std::min(m.servidor, s1.correu - s0.correu);
  }
  return m;
}

// The year database with every table the window reads, and the test company in it.
bool prepara(DbEngine engine, int funcionarios, EmpresaBench::Empresa &e, QString &erro) {
  // Every table the window reads, as the program's start-up registers them.
  TablesModule::registerSchema();
  EmployeesModule::registerSchema();
  PayrollModule::registerSchema();
  CoreModule::registerSchema();
  ContextoSessao::InstalaServicosFicha();
  e.nome = QStringLiteral("bench_employees_%1").arg(QCoreApplication::applicationPid());
  e.conexao = connectionFor(engine, e.dir.path(), e.nome);
  e.c = DbConnection::open(e.conexao, {}, &erro, true);
  if (!e.c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*e.c, &erro, relogioBench()) ||
      !SchemaCatalogue::ensureTable(*e.c, tabelaLayout(), &erro)) // the saved views
    return false;
  e.opcoes.funcionarios = funcionarios;
  if (!EmpresaTeste::preenche(*e.c, e.opcoes, e.empresa, erro))
    return false;
  // The statistics a working database has (as for bench_payrun): the server
  // plans the list's joins on them, and a company filled a moment ago would
  // not have them yet (the server gathers them on its own a little later).
  if (engine == DbEngine::PostgreSQL && !e.c->exec(QStringLiteral("ANALYZE"))) {
    erro = e.c->lastError();
    return false;
  }
  EmpresaTeste::contexto(e.ctx, *e.c, e.conexao, e.opcoes.ano);
  return true;
}

// The start of the list's first load in the window being opened, on the
// opening's clock (-1 until it begins): the employee window registered with a
// step before its list's reads that notes it.
const QElapsedTimer *g_relogioAbertura = nullptr;
qint64 g_inicioLista = -1;

void registaComInicioDaLista() {
  RegistaJanela(frmFichaFunc::Classe, [] {
    RecordWindowConfig c = frmFichaFunc::Configuracao();
    RecordWindowConfig::Passo marca = [](RecordWindow &) {
      if (g_relogioAbertura && g_inicioLista < 0)
        g_inicioLista = g_relogioAbertura->nsecsElapsed();
    };
    marca += std::move(c.antesDaLista);
    c.antesDaLista = std::move(marca);
    return c;
  });
}

// A cell the library read, as the text a plain view shows.
QString textoDaCelula(const EscritaBiblioteca::Celula &c) {
  switch (c.tipo) {
  case EscritaBiblioteca::Tipo::Nulo:
    return {};
  case EscritaBiblioteca::Tipo::Inteiro:
    return QString::number(c.inteiro);
  case EscritaBiblioteca::Tipo::Real:
    return QString::number(c.real);
  default:
    return QString::fromUtf8(c.dados, c.tamanho);
  }
}

double mediana(std::vector<qint64> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? double(v[m]) : (double(v[m - 1]) + double(v[m])) / 2;
}

// The rows of the list the viewport shows (the last one partly).
int linhasNoEcra(QTreeView *v) {
  const QModelIndex ultima = v->indexAt(QPoint(1, v->viewport()->height() - 1));
  return ultima.isValid() ? ultima.row() + 1 : v->model()->rowCount();
}

// The first screen on opening beside one screen read by the library: rounds
// of the two alternate, their medians printed with the ratio. False when the
// window cannot be opened or the library cannot read.
bool primeiroEcraNaAbertura(benchmark::State &state, const char *motor, DbConnection &c, int funcionarios) {
  const int voltas =
      qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") : kVoltas;
  const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(c);
  std::vector<qint64> aberturas, feitas, ecras, listas, nuas;
  qint64 primeira = -1;
  int linhasEcra = 0, linhasLidas = 0;
  std::unique_ptr<EscritaBiblioteca::Preparada> leitura;
  QString erro;
  QElapsedTimer relogio;
  for (int volta = 0; volta <= voltas; ++volta) {
    g_inicioLista = -1;
    g_relogioAbertura = &relogio;
    relogio.start();
    std::unique_ptr<QWidget> janela(RegistoJanelas::abre(QString::fromLatin1(frmFichaFunc::Classe), nullptr));
    auto *w = qobject_cast<RecordWindow *>(janela.get());
    if (!w) {
      g_relogioAbertura = nullptr;
      state.SkipWithError("janela não aberta pelo registo");
      return false;
    }
    const qint64 nsFeita = relogio.nsecsElapsed();
    const qint64 ns = PrimeiroEcra(w, w->Grelha()->tableView()->viewport(), relogio);
    g_relogioAbertura = nullptr;
    const qint64 nsLista = g_inicioLista >= 0 ? ns - g_inicioLista : 0;
    QTreeView *vista = w->Grelha()->tableView();
    linhasEcra = linhasNoEcra(vista);
    // The library's read of the same rows by the statement the list read its
    // first screen with (its order, its LIMIT); the list's query with a LIMIT
    // of the screen's rows when the list is not ordered.
    QString primeiroSql = w->Grelha()->firstScreenSql(c.dialect(), w->SqlLista());
    if (primeiroSql.isEmpty())
      primeiroSql = QStringLiteral("SELECT * FROM (%1) Q LIMIT %2").arg(w->SqlLista()).arg(linhasEcra);
    const QByteArray sql = primeiroSql.toUtf8();
    janela.reset();
    // Prepared once, as the window's connection keeps the statements it ran
    // (the process's first opening prepared them).
    if (!leitura || leitura->sql() != sql)
      leitura = std::make_unique<EscritaBiblioteca::Preparada>(biblioteca, sql);
    if (volta == 0) {
      primeira = ns; // the process's first opening, apart
      if (!leitura->percorre([](const EscritaBiblioteca::Celula *, int) {}, erro)) {
        state.SkipWithError(qPrintable(QStringLiteral("ecrã pela biblioteca: ") + erro));
        return false;
      }
      continue;
    }
    aberturas.push_back(ns);
    feitas.push_back(nsFeita);
    listas.push_back(nsLista);
    QElapsedTimer b;
    b.start();
    int lidas = 0;
    qint64 soma = 0;
    if (!leitura->percorre(
            [&](const EscritaBiblioteca::Celula *cel, int colunas) {
              for (int i = 0; i < colunas; ++i)
                soma += cel[i].tamanho + cel[i].inteiro;
              ++lidas;
            },
            erro)) {
      state.SkipWithError(qPrintable(QStringLiteral("ecrã pela biblioteca: ") + erro));
      return false;
    }
    ecras.push_back(b.nsecsElapsed());
    linhasLidas = lidas;
    benchmark::DoNotOptimize(soma);
    // The toolkit's own floor: the same read, its rows put as texts in a bare
    // window holding one plain tree view, shown and painted at the same size.
    b.restart();
    QStandardItemModel modelo;
    if (!leitura->percorre(
            [&](const EscritaBiblioteca::Celula *cel, int colunas) {
              QList<QStandardItem *> linha;
              linha.reserve(colunas);
              for (int i = 0; i < colunas; ++i)
                linha << new QStandardItem(textoDaCelula(cel[i]));
              modelo.appendRow(linha);
            },
            erro)) {
      state.SkipWithError(qPrintable(QStringLiteral("janela nua: ") + erro));
      return false;
    }
    QMainWindow nua;
    auto *arvore = new QTreeView;
    arvore->setRootIsDecorated(false);
    arvore->setUniformRowHeights(true);
    arvore->setModel(&modelo);
    nua.setCentralWidget(arvore);
    nuas.push_back(PrimeiroEcra(&nua, arvore->viewport(), b));
  }
  const double abertura = mediana(aberturas), feita = mediana(feitas), ecra = mediana(ecras);
  const double lista = mediana(listas), nua = mediana(nuas);
  std::printf(
      "%s: %d funcionários: primeiro ecrã na abertura (do registo das janelas à lista pintada) %.1f ms "
      "(a janela feita em %.1f ms; a primeira abertura do processo %.1f ms; a parte da lista, do início da "
      "sua leitura à lista pintada, %.1f ms; %d linhas no ecrã) | o primeiro ecrã da lista (%d linhas) lido pela "
      "biblioteca (%s) com a instrução da lista %.2f ms | %.1f x "
      "(medianas de %d voltas; a parte da lista %.1f x)\n",
      motor, funcionarios, abertura / 1e6, feita / 1e6, ms(primeira), lista / 1e6, linhasEcra, linhasLidas,
      biblioteca.biblioteca(), ecra / 1e6, ecra > 0 ? abertura / ecra : 0.0, voltas, ecra > 0 ? lista / ecra : 0.0);
  std::printf("%s: %d funcionários: a mesma leitura pela biblioteca numa janela nua do Qt (uma QTreeView com as "
              "linhas lidas, mostrada e pintada) %.1f ms, %.1f x a leitura | o primeiro ecrã na abertura %.1f x a "
              "janela nua\n",
              motor, funcionarios, nua / 1e6, ecra > 0 ? nua / ecra : 0.0, nua > 0 ? abertura / nua : 0.0);
  state.counters["abertura ms"] = abertura / 1e6;
  state.counters["abertura janela feita ms"] = feita / 1e6;
  state.counters["abertura lista ms"] = lista / 1e6;
  state.counters["ecrã biblioteca ms"] = ecra / 1e6;
  state.counters["x ecrã biblioteca"] = ecra > 0 ? abertura / ecra : 0.0;
  state.counters["janela nua ms"] = nua / 1e6;
  state.counters["x janela nua"] = nua > 0 ? abertura / nua : 0.0;
  state.counters["linhas no ecrã"] = linhasEcra;
  return true;
}

// What the open window's list reads, beside the library reading the same rows.
struct LeiturasDaLista {
  QString servidorJanela;
  Medida relida, ecra, ecraBiblioteca, select;
  qint64 nsRelida = 0;
  double listaS = 0, selectS = 0, relidaS = 0;
};

// The list read again in the open window and its first screen, beside the library reading both;
// printed with the window's opening. False (the benchmark skipped) when the library cannot read it.
bool medeLeiturasDaLista(benchmark::State &state, const char *motor, EmpresaBench::Empresa &base, RecordWindow *w,
                         int linhas, qint64 nsPrimeiro, qint64 nsTodas, QString &erro, LeiturasDaLista &l) {
  // The list read again in the open window (REFRESCAR): the list alone, without making the window;
  // the best of a few reads, as for the library's below (the machine is shared).
  const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*base.c);
  const QString servidorJanela = processoServidor(EscritaBiblioteca::ligacao(*w->Ligacao()).pg);
  const Medida relida = mede(servidorJanela, [&] {
    w->CarregaLista(false);
    w->Grelha()->fetchAll();
    return true;
  });
  // Its first screen alone (as a save that moves its row reads it; the rest follows when idle).
  const Medida ecra = mede(servidorJanela, [&] { return w->CarregaLista(false); });
  // Beside it the library reading the same first screen by the list's own statement, prepared once.
  const QString primeiroSql = w->Grelha()->firstScreenSql(base.c->dialect(), w->SqlLista());
  EscritaBiblioteca::Preparada primeiroEcra(biblioteca, primeiroSql.toUtf8());
  qint64 somaEcra = 0;
  const Medida ecraBiblioteca = mede(processoServidor(biblioteca.pg), [&] {
    return !primeiroSql.isEmpty() && primeiroEcra.percorre(
                                         [&](const EscritaBiblioteca::Celula *cel, int colunas) {
                                           for (int i = 0; i < colunas; ++i)
                                             somaEcra += cel[i].tamanho + cel[i].inteiro;
                                         },
                                         erro);
  });
  benchmark::DoNotOptimize(somaEcra);
  w->Grelha()->fetchAll();

  // The same rows by the list's own query, read through the library and nothing else.
  // Prepared once, as the window's connection keeps the list's statement.
  EscritaBiblioteca::Preparada sqlLista(biblioteca, w->SqlLista().toUtf8());
  int lidas = 0;
  qint64 soma = 0;
  const Medida select = mede(processoServidor(biblioteca.pg), [&] {
    lidas = 0;
    return sqlLista.percorre(
        [&](const EscritaBiblioteca::Celula *cel, int colunas) {
          for (int i = 0; i < colunas; ++i)
            soma += cel[i].tamanho + cel[i].inteiro + (cel[i].dados ? cel[i].dados[0] : 0);
          ++lidas;
        },
        erro);
  });
  benchmark::DoNotOptimize(soma);
  if (!select.ok) {
    state.SkipWithError(qPrintable(QStringLiteral("leitura pela biblioteca: ") + erro));
    return false;
  }
  const qint64 nsRelida = relida.real, nsSelect = select.real;
  const double listaS = linhas * 1e9 / double(nsTodas), selectS = lidas * 1e9 / double(nsSelect);
  const double relidaS = linhas * 1e9 / double(nsRelida);
  std::printf("%s: janela com a lista de %d funcionários e as suas ligações: primeiro ecrã %.1f ms, todas as "
              "linhas %.0f linhas/s (%.0f ms, com a janela feita) | a biblioteca lê %.1f x mais depressa que a "
              "janela aberta com a lista\n",
              motor, linhas, ms(nsPrimeiro), listaS, ms(nsTodas), listaS > 0 ? selectS / listaS : 0.0);
  std::printf("%s: a lista lida na janela aberta %.0f linhas/s (%.0f ms) | o mesmo SELECT lido pela biblioteca "
              "(%s), %d linhas: %.0f linhas/s (%.0f ms) | a biblioteca lê %.1f x mais depressa que a lista\n",
              motor, relidaS, ms(nsRelida), biblioteca.biblioteca(), lidas, selectS, ms(nsSelect),
              relidaS > 0 ? selectS / relidaS : 0.0);
  // The processors' time, which a shared machine stretches less than the real time: the client's thread and the
  // server's process (PostgreSQL), the least of the reads each.
  std::printf("%s: processador da lista relida: cliente %.1f ms, servidor %.1f ms | da biblioteca: cliente %.1f ms, "
              "servidor %.1f ms | %.2f x | o primeiro ecrã da lista na janela aberta %.1f ms (cliente %.1f ms, "
              "servidor %.1f ms)\n",
              motor, ms(relida.cliente), ms(relida.servidor), ms(select.cliente), ms(select.servidor),
              double(relida.cliente + relida.servidor) / double(std::max<qint64>(1, select.cliente + select.servidor)),
              ms(ecra.real), ms(ecra.cliente), ms(ecra.servidor));
  std::printf("%s: o primeiro ecrã da lista na janela aberta (lido, sem pintar) %.2f ms | o mesmo ecrã lido pela "
              "biblioteca com a instrução da lista %.2f ms | %.1f x (o melhor de %d leituras cada)\n",
              motor, ms(ecra.real), ms(ecraBiblioteca.real),
              ecraBiblioteca.ok ? double(ecra.real) / double(ecraBiblioteca.real) : 0.0, kLeituras);
  l = {servidorJanela, relida, ecra, ecraBiblioteca, select, nsRelida, listaS, selectS, relidaS};
  return true;
}

// Cards opened and saved one after another.
struct GravacoesDaFicha {
  qint64 nsFichas = 0, nsLoja = 0, nsGravar = 0;
  Medida gravar, linha;
};

// Cards opened by their numbers, saved by the store and by GRAVAR, and the saved row read again
// as GRAVAR reads it; printed. False (the benchmark skipped) when a card is not found or not saved.
bool medeFichasEGravacoes(benchmark::State &state, const char *motor, RecordWindow *w, QElapsedTimer &relogio,
                          const QString &servidorJanela, const Medida &ecra, QString &erro, GravacoesDaFicha &g) {
  // Cards opened one after another by their numbers.
  if (!w->FichaVisivel())
    w->MudaEcra();
  relogio.restart();
  for (int i = 1; i <= kFichas; ++i) {
    w->Codigo()->setText(QString::number(i));
    if (!w->PesquisaRegisto(true)) {
      state.SkipWithError("funcionário não encontrado");
      return false;
    }
  }
  const qint64 nsFichas = relogio.nsecsElapsed();

  // Changed employees saved by the store, as GRAVAR saves them.
  auto *localidade = w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_2"));
  qint64 nsLoja = 0;
  for (int i = 1; i <= kFichas; ++i) {
    w->Codigo()->setText(QString::number(i));
    w->PesquisaRegisto(true);
    localidade->setText(QStringLiteral("Localidade %1").arg(i));
    RegistoDados r = w->DadosFicha();
    relogio.restart();
    if (w->Loja()->Grava(r, erro) != RecordStore::Resultado::Feito) {
      state.SkipWithError(qPrintable(erro));
      return false;
    }
    nsLoja += relogio.nsecsElapsed();
  }
  // And by GRAVAR, which reads the saved row again in the list (and the card) after each save.
  qint64 nsGravar = 0;
  Medida gravar;
  int listaRelida = 0; // saves after which the list was read anew
  for (int i = 1; i <= kGravar; ++i) {
    w->Codigo()->setText(QString::number(i));
    w->PesquisaRegisto(true);
    localidade->setText(QStringLiteral("Outra localidade %1").arg(i));
    const GridRowSource *fonte = w->Grelha()->dataModel()->source();
    const Medida uma = mede(
        servidorJanela, [&] { return w->GravarFicha(); }, 1);
    if (w->Grelha()->dataModel()->source() != fonte)
      ++listaRelida;
    if (!uma.ok) {
      state.SkipWithError("GRAVAR falhou");
      return false;
    }
    gravar.real += uma.real;
    gravar.cliente += uma.cliente;
    gravar.servidor += uma.servidor;
  }
  nsGravar = gravar.real;
  // What GRAVAR reads of the list after a save that leaves the row in its place: the list's query for the saved
  // row alone, by its id, on the window's connection (the best of a few), beside the list's first screen.
  const QString sqlLinha = w->SqlLista() + QStringLiteral(" WHERE IdPessoa = ?");
  const Medida linha = mede(servidorJanela, [&] {
    QSqlQuery q;
    if (!w->Ligacao()->query(q, sqlLinha, {w->IdRegisto()}) || !q.next())
      return false;
    QVariantMap valores;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
      valores.insert(rec.fieldName(i), rec.value(i));
    return !valores.isEmpty();
  });
  std::printf("%s: %d fichas abertas: %.2f ms por ficha; %d funcionários gravados: %.2f ms por gravação (loja); "
              "%d por GRAVAR (a linha gravada relida na lista): %.1f ms por gravação (cliente %.1f ms, servidor "
              "%.1f ms)\n",
              motor, kFichas, ms(nsFichas) / kFichas, kFichas, ms(nsLoja) / kFichas, kGravar, ms(nsGravar) / kGravar,
              ms(gravar.cliente) / kGravar, ms(gravar.servidor) / kGravar);
  std::printf("%s: GRAVAR relê a linha gravada na lista em %.2f ms (cliente %.1f ms, servidor %.1f ms) | o primeiro "
              "ecrã da lista na janela aberta %.1f ms | %d de %d gravações leram a lista de novo\n",
              motor, ms(linha.real), ms(linha.cliente), ms(linha.servidor), ms(ecra.real), listaRelida, kGravar);
  g = {nsFichas, nsLoja, nsGravar, gravar, linha};
  return true;
}

// The iteration's time (the first screen) and the counters of every figure.
void registaContadores(benchmark::State &state, qint64 nsPrimeiro, int linhas, const LeiturasDaLista &l,
                       const GravacoesDaFicha &g) {
  const Medida &relida = l.relida, &select = l.select, &ecra = l.ecra, &ecraBiblioteca = l.ecraBiblioteca,
               &linha = g.linha;
  const qint64 nsRelida = l.nsRelida, nsGravar = g.nsGravar, nsFichas = g.nsFichas, nsLoja = g.nsLoja;
  const double listaS = l.listaS, selectS = l.selectS, relidaS = l.relidaS;
  state.SetIterationTime(double(nsPrimeiro) / 1e9);
  state.counters["primeiro ecrã ms"] = ms(nsPrimeiro);
  state.counters["lista linhas/s"] = listaS;
  state.counters["relida linhas/s"] = linhas * 1e9 / double(nsRelida);
  state.counters["biblioteca linhas/s"] = selectS;
  state.counters["x biblioteca"] = relidaS > 0 ? selectS / relidaS : 0.0;
  state.counters["x biblioteca (processador)"] =
      double(relida.cliente + relida.servidor) / double(std::max<qint64>(1, select.cliente + select.servidor));
  state.counters["primeiro ecrã aberta ms"] = ms(ecra.real);
  state.counters["x primeiro ecrã aberta"] = ecraBiblioteca.ok ? double(ecra.real) / double(ecraBiblioteca.real) : 0.0;
  state.counters["GRAVAR ms"] = ms(nsGravar) / kGravar;
  state.counters["GRAVAR relê ms"] = ms(linha.real);
  state.counters["x biblioteca (janela aberta)"] = listaS > 0 ? selectS / listaS : 0.0;
  state.counters["ficha ms"] = ms(nsFichas) / kFichas;
  state.counters["gravar ms"] = ms(nsLoja) / kFichas;
}

void BM_Employees(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  Sessao sessao;
  Sessao::definir(&sessao);
  QString erro;
  EmpresaBench::Empresa base;
  const int funcionarios = int(state.range(1));
  if (!prepara(*engine, funcionarios, base, erro)) {
    state.SkipWithError(qPrintable(erro));
    return;
  }
  sessao.LigacaoAno = sessao.LigacaoPrincipal = base.conexao;
  sessao.DataTrabalho = QDate(2026, 3, 20);
  sessao.CodUtilizador = QStringLiteral("BENCH");
  RegistoJanelas::defineVerificador([] {
    Direitos::Factos f;
    f.direitos = [](int n) { return n == 57 || n == 58 || n == 59; };
    f.ligado = true;
    return f;
  });
  QElapsedTimer relogio;
  registaComInicioDaLista();

  for (auto _ : state) {
    if (!primeiroEcraNaAbertura(state, motor, *base.c, funcionarios))
      return;
    if (funcionarios != kFuncionarios) {
      state.SetIterationTime(state.counters["abertura ms"] / 1e3);
      continue;
    }
    // The list: the window made on its list face, its first screen, then every row.
    relogio.start();
    std::unique_ptr<RecordWindow> w(RecordWindow::Cria(frmFichaFunc::Configuracao()));
    if (!w) {
      state.SkipWithError("janela não criada");
      return;
    }
    // The first screen is there when the list has painted its rows; the
    // rest is read after it, when the program is idle.
    PrimeiraPintura pintura(w->Grelha()->tableView()->viewport(), relogio);
    w->resize(1024, 700);
    w->show();
    QApplication::processEvents();
    const qint64 nsPrimeiro = pintura.ns >= 0 ? pintura.ns : relogio.nsecsElapsed();
    relogio.restart();
    w->Grelha()->fetchAll();
    const int linhas = w->Grelha()->rowCount();
    const qint64 nsTodas = nsPrimeiro + relogio.nsecsElapsed();
    LeiturasDaLista leituras;
    if (!medeLeiturasDaLista(state, motor, base, w.get(), linhas, nsPrimeiro, nsTodas, erro, leituras))
      return;

    GravacoesDaFicha gravacoes;
    if (!medeFichasEGravacoes(state, motor, w.get(), relogio, leituras.servidorJanela, leituras.ecra, erro, gravacoes))
      return;
    registaContadores(state, nsPrimeiro, linhas, leituras, gravacoes);
    w.reset();
  }
  RegistoJanelas::defineVerificador({});
  Sessao::definir(nullptr);
  std::fflush(stdout);
}
BENCHMARK(BM_Employees)
    ->ArgsProduct({{1, 2}, {kFuncionarios, 100000}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
