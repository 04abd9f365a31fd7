// A page-design listing of 100 000 rows in two group levels, with totals per
// group and the grand total: its SQL prepared and run on a connection of its
// own, the report laid out and written to a PDF, timed as the entry serves it.
// Beside it, in the same run, the same cells (every text and line of the laid
// out pages) drawn straight onto a QPdfWriter with a QPainter: the floor the
// listing is measured against. And the preparation of a listing's SQL that
// holds every token (placeholders, labels, comments, configuration tokens,
// word blocks, work tables, database aliases, a command block), beside the
// same replacements made with plain QString::replace.
// And a data-grid listing of the same rows in its viewer: the first screen of
// the grid (the run of the listing, the grid's query and its first paint)
// beside the first block of the same rows read straight through the library
// (libsqlite3 / libpq), and its CSV export beside the same rows read through
// the library and written as lines of a file.
// Counters: rows/s of the listing ("linhas/s") and of the direct drawing
// ("directo linhas/s"), how many times the drawing outruns it ("x directo"),
// preparations per second ("preparacoes/s", "replace/s").
// SQLite always; PostgreSQL when QV_TEST_PG names a server.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "bench/PrimeiraPintura.h"
#include "listings/ar2004ListaCfgMapa.h"
#include "listings/frm06VerListagem.h"
#include "listings/frmExportCSV.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPdfWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeView>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

double mediana(std::vector<qint64> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0.0
         : v.size() % 2 ? double(v[v.size() / 2])
                        : (double(v[v.size() / 2 - 1]) + double(v[v.size() / 2])) / 2;
}

int linhasPedidas() {
  const int n = qEnvironmentVariableIntValue("QV_BENCH_LISTAGEM");
  return n > 0 ? n : 100000;
}

QTemporaryDir &pasta() {
  static QTemporaryDir d;
  return d;
}

QByteArray definicao() {
  DesenhoListagem d;
  d.definePagina(720, 720, 10000, 720, 0);
  for (auto &s : d.seccoes)
    s.altura = 250;
  d.seccoes[DesenhoListagem::GH1].campo = QStringLiteral("Dep");
  d.seccoes[DesenhoListagem::GH2].campo = QStringLiteral("Sec");
  const auto obj = [](int banda, int x, int w, const QString &texto, const QString &campo, int total = 0,
                      int grupo = 0) {
    ObjectoListagem o;
    o.seccao = banda;
    o.esquerda = x;
    o.largura = w;
    o.altura = 240;
    o.texto = texto;
    o.campo = campo;
    o.totaisTipo = total;
    o.totaisGrupo = grupo;
    if (campo == QLatin1String("Valor"))
      o.formato = QStringLiteral("#,##0.00");
    return o;
  };
  d.objectos << obj(DesenhoListagem::PH, 0, 5000, QStringLiteral("Movimentos"), QString())
             << obj(DesenhoListagem::PH, 6000, 3000, QStringLiteral("Página {pagina} de {paginas}"), QString())
             << obj(DesenhoListagem::GH1, 0, 2000, QString(), QStringLiteral("Dep"))
             << obj(DesenhoListagem::GH2, 300, 2000, QString(), QStringLiteral("Sec"))
             << obj(DesenhoListagem::Detail, 600, 1000, QString(), QStringLiteral("Id"))
             << obj(DesenhoListagem::Detail, 1700, 3000, QString(), QStringLiteral("Nome"))
             << obj(DesenhoListagem::Detail, 4800, 1500, QString(), QStringLiteral("Valor"))
             << obj(DesenhoListagem::GF2, 1700, 3000, QStringLiteral("Total secção"), QString())
             << obj(DesenhoListagem::GF2, 4800, 1500, QString(), QStringLiteral("Valor"), 3, 2)
             << obj(DesenhoListagem::GF1, 1700, 3000, QStringLiteral("Total departamento"), QString())
             << obj(DesenhoListagem::GF1, 4800, 1500, QString(), QStringLiteral("Valor"), 3, 1)
             << obj(DesenhoListagem::RF, 1700, 3000, QStringLiteral("Total geral"), QString())
             << obj(DesenhoListagem::RF, 4800, 1500, QString(), QStringLiteral("Valor"), 1);
  DefinitionContainer c;
  d.escreve(c);
  cls2004ListaProp p;
  p.setNumero(1);
  p.setTipoListagem(1);
  p.setcmdSQL(QStringLiteral("SELECT Dep, Sec, Id, Nome, Valor FROM Movimentos WHERE [!N!Id:>=:De{P:1}] "
                             "ORDER BY Dep, Sec, Id"));
  p.SaveDadosListagem(c, QStringLiteral("Listagens"));
  return c.toBlock();
}

// The rows' database of `linhas` rows (those QV_BENCH_LISTAGEM asks for when
// 0), its connection string; empty with the reason when it cannot be made.
// The rows' key (Id) has an index, as a listing's table's key has.
QString base(DbEngine engine, QString &erro, int linhas = 0) {
  if (linhas <= 0)
    linhas = linhasPedidas();
  const QString nome =
      QStringLiteral("bench_listagem_%1_%2_%3").arg(int(engine)).arg(linhas).arg(QCoreApplication::applicationPid());
  auto c = DbConnection::open(connectionFor(engine, pasta().path(), nome), {}, &erro, true);
  if (!c)
    return QString();
  const DbDialect &d = c->dialect();
  c->exec(QStringLiteral("DROP TABLE IF EXISTS Movimentos"));
  if (!c->exec(
          QStringLiteral("CREATE TABLE Movimentos (Id %1, Nome %2, Dep %1, Sec %1, Valor %3)")
              .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 40), d.typeName(ColumnType::Money))) ||
      !c->exec(QStringLiteral("INSERT INTO Movimentos (Id, Nome, Dep, Sec, Valor) "
                              "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                              "SELECT n, 'Nome ' || CAST(n AS TEXT), n % 12, n % 5, n * 0.01 FROM s")
                   .arg(linhas)) ||
      !c->exec(QStringLiteral("CREATE INDEX IX_Movimentos_Id ON Movimentos (Id)")) ||
      (c->dialect().isPostgres() && !c->exec(QStringLiteral("ANALYZE Movimentos")))) {
    erro = c->lastError();
    return QString();
  }
  return c->info().toString();
}

void desenhaDirecto(const ReportDocument &doc, const QString &ficheiro) {
  QPdfWriter w(ficheiro);
  w.setPageLayout(doc.page.toPageLayout());
  w.setResolution(1440);
  QPainter p(&w);
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0)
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

void BM_ListagemPdf(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  const QString cadeia = base(*engine, erro);
  if (cadeia.isEmpty()) {
    state.SkipWithError(erro.toStdString().c_str());
    return;
  }
  PedidoServico pedido;
  pedido.numero = 1;
  pedido.tipo = 1;
  pedido.layout = definicao();
  pedido.cadeiaLigacao = cadeia;
  Cls2004ListaParSql par;
  par.InserirParametro(1, 1);
  pedido.parametros = &par;
  qint64 listagem = 0, directo = 0;
  int paginas = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    auto rpt = ar2004ListaCfgMapa::Prepara(pedido, {}, {}, erro);
    if (!rpt) {
      state.SkipWithError(erro.toStdString().c_str());
      return;
    }
    const ReportDocument doc = rpt->run();
    if (!ReportPdfWriter::write(doc, pasta().filePath(QStringLiteral("listagem.pdf")), &erro)) {
      state.SkipWithError(erro.toStdString().c_str());
      return;
    }
    listagem += t.nsecsElapsed();
    paginas = doc.pageCount();
    state.PauseTiming();
    QElapsedTimer d;
    d.start();
    desenhaDirecto(doc, pasta().filePath(QStringLiteral("directo.pdf")));
    directo += d.nsecsElapsed();
    state.ResumeTiming();
  }
  const qint64 n = qint64(linhasPedidas()) * state.iterations();
  state.counters["linhas/s"] = porSegundo(n, listagem);
  state.counters["directo linhas/s"] = porSegundo(n, directo);
  state.counters["x directo"] = directo > 0 ? double(listagem) / double(directo) : 0.0;
  state.counters["paginas"] = paginas;
}
BENCHMARK(BM_ListagemPdf)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

const QString SqlComTudo = QStringLiteral(
    "/* listagem com todas as marcas */\n"
    "#[CREATE TABLE [[F]1]] (Cod VARCHAR(10), Ano INTEGER) ]#\n"
    "#[INSERT INTO [[F]1]] (Cod, Ano) SELECT Cod, #ANO# FROM Dados WHERE [!T!Cod:>=:Desde{P:1}] AND "
    "'{Desde}' <> '#USR#' ]#\n"
    "SELECT t.Cod, t.Ano, #MES# AS Mes, #ANO-1# AS Anterior, '#{{1|palavra}}#' AS P FROM [[F]1]] t, "
    "[[MASTER]].Dados m WHERE t.Cod = m.Cod AND [!N!t.Ano:>=:Ano{P:2}] AND [!D!#ANO#:<=:Data{}] AND [$$]");

void BM_PreparaSql(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro, nome;
  const QString nomeBase = QStringLiteral("bench_prep_%1_%2").arg(int(*engine)).arg(QCoreApplication::applicationPid());
  auto cn = DbConnection::open(connectionFor(*engine, pasta().path(), nomeBase), {}, &erro, true);
  if (cn)
    cn->exec(QStringLiteral("DROP TABLE IF EXISTS Dados"));
  if (!cn || !cn->exec(QStringLiteral("CREATE TABLE Dados (Cod VARCHAR(10))"))) {
    state.SkipWithError((cn ? cn->lastError() : erro).toStdString().c_str());
    return;
  }
  ContextoSqlListagem ctx;
  ctx.utilizador = QStringLiteral("ANA");
  ctx.anoActual = ctx.anoTrabalho = QStringLiteral("2026");
  ctx.ligacaoPrincipal = cn->info().toString();
  Cls2004ListaParSql par;
  par.InserirParametro(1, QStringLiteral("A"));
  par.InserirParametro(2, 2020);
  cn->begin();
  qint64 n = 0;
  for (auto _ : state) {
    cls2022ListarFazSQL b(ctx);
    b.ListaParametros = &par;
    benchmark::DoNotOptimize(b.Prepara(SqlComTudo, *cn));
    ++n;
  }
  cn->rollback();
  state.counters["preparacoes/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  // The plain floor: the same texts put in with QString::replace, no checks.
  QElapsedTimer t;
  t.start();
  const int vezes = 2000;
  for (int i = 0; i < vezes; ++i) {
    QString s = SqlComTudo;
    s.replace(QStringLiteral("[!T!Cod:>=:Desde{P:1}]"), QStringLiteral("Cod >= 'A'"))
        .replace(QStringLiteral("{Desde}"), QStringLiteral("A"))
        .replace(QStringLiteral("[!N!t.Ano:>=:Ano{P:2}]"), QStringLiteral("t.Ano >= 2020"))
        .replace(QStringLiteral("[!D!#ANO#:<=:Data{}]"), QStringLiteral("2026 <= '2026-01-01'"))
        .replace(QStringLiteral("#ANO-1#"), QStringLiteral("2025"))
        .replace(QStringLiteral("#ANO#"), QStringLiteral("2026"))
        .replace(QStringLiteral("#MES#"), QStringLiteral("1"))
        .replace(QStringLiteral("#USR#"), QStringLiteral("ANA"))
        .replace(QStringLiteral("#{{1|palavra}}#"), QStringLiteral("palavra"))
        .replace(QStringLiteral("[[F]1]]"), QStringLiteral("Z_TEMP_ANA_1"))
        .replace(QStringLiteral("[[MASTER]]"), nomeBase)
        .replace(QStringLiteral("[$$]"), QStringLiteral(" 1 = 1 "));
    benchmark::DoNotOptimize(s);
  }
  state.counters["replace/s"] = porSegundo(vezes, t.nsecsElapsed());
}
BENCHMARK(BM_PreparaSql)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The grid listing's definition: the rows of Movimentos, no parameters.
QByteArray definicaoGrelha() {
  DefinitionContainer c;
  cls2004ListaProp p;
  p.setNumero(2);
  p.setTipoListagem(0);
  p.setcmdSQL(QStringLiteral("SELECT Id, Nome, Dep, Sec, Valor FROM Movimentos ORDER BY Id"));
  p.SaveDadosListagem(c, QStringLiteral("Listagens"));
  return c.toBlock();
}

// The library's own read of the query; `limite` rows at most (0: all), each
// row handed to linha.
template <class F> bool leBiblioteca(DbConnection &cn, const QByteArray &sql, QString &erro, F &&linha) {
  const EscritaBiblioteca::Ligacao l = EscritaBiblioteca::ligacao(cn);
  return EscritaBiblioteca::percorre(l, sql, linha, erro);
}

// The rows' database and the grid listing's request on it; no connection
// (and the benchmark skipped) when it cannot be made.
std::unique_ptr<DbConnection> baseGrelha(benchmark::State &state, PedidoServico &pedido, int linhas = 0) {
  const auto engine = engineOf(state);
  if (!engine)
    return nullptr;
  QString erro;
  const QString cadeia = base(*engine, erro, linhas);
  auto cn = cadeia.isEmpty() ? nullptr : DbConnection::open(cadeia, {}, &erro);
  if (!cn) {
    state.SkipWithError(erro.toStdString().c_str());
    return nullptr;
  }
  pedido.numero = 2;
  pedido.layout = definicaoGrelha();
  pedido.ligacao = cn.get();
  return cn;
}

// The first screen at 10 000, 100 000 and 1 000 000 rows (the second
// argument): it must not grow with the rows.
void BM_GrelhaPrimeiroEcra(benchmark::State &state) {
  PedidoServico pedido;
  auto cn = baseGrelha(state, pedido, int(state.range(1)));
  if (!cn)
    return;
  QString erro;
  qint64 ecra = 0, biblioteca = 0, antes = 0;
  int linhas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto *w = new frm06VerListagem(frm06VerListagem::Variante::Principal, pedido, {});
    w->resize(1000, 700);
    w->show();
    // A listing without parameters runs itself once its window is made (and
    // sets its grid up a moment later): that run is left to end before the
    // one timed, which would otherwise come into the timed wait for the paint.
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 400)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The rows that run read meanwhile, which the timed run lets go of.
    antes += w->grelha()->rowCount();
    QElapsedTimer t;
    state.ResumeTiming();
    t.start();
    PrimeiraPintura pintura(w->grelha()->tableView()->viewport(), t);
    w->ExecutaListagem();
    w->InicializaGrelha(true);
    while (pintura.ns < 0)
      QCoreApplication::processEvents();
    ecra += pintura.ns;
    linhas = w->grelha()->rowCount();
    state.PauseTiming();
    delete w;
    // The library's first block of the same rows.
    QElapsedTimer b;
    b.start();
    int lidas = 0;
    if (!leBiblioteca(*cn, "SELECT Id, Nome, Dep, Sec, Valor FROM Movimentos ORDER BY Id LIMIT 256", erro,
                      [&](const EscritaBiblioteca::Celula *, int) { ++lidas; })) {
      state.SkipWithError(erro.toStdString().c_str());
      return;
    }
    biblioteca += b.nsecsElapsed();
    state.ResumeTiming();
  }
  state.counters["primeiro ecra ms"] = double(ecra) / 1e6 / double(state.iterations());
  state.counters["biblioteca ms"] = double(biblioteca) / 1e6 / double(state.iterations());
  state.counters["x biblioteca"] = biblioteca > 0 ? double(ecra) / double(biblioteca) : 0.0;
  state.counters["linhas lidas"] = linhas;
  state.counters["lidas antes"] = double(antes) / double(state.iterations());
  state.counters["linhas"] = double(state.range(1));
}
BENCHMARK(BM_GrelhaPrimeiroEcra)
    ->ArgsProduct({{1, 2}, {10000, 100000, 1000000}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The CSV export of the grid's rows as the listing's run reads them (the
// grid shows its first screen, the export reads the rest), beside the same
// rows read through the library and written as lines of a file, flushed to
// the disk and renamed into place as the export's file is. Rounds of the
// two alternate (QV_BENCH_VOLTAS, five unless told) and their medians give
// the ratio.
void BM_GrelhaCsv(benchmark::State &state) {
  PedidoServico pedido;
  auto cn = baseGrelha(state, pedido);
  if (!cn)
    return;
  QString erro;
  const int voltas =
      qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") : 5;
  std::vector<qint64> nossos, bibliotecas;
  for (auto _ : state) {
    for (int volta = 0; volta < voltas; ++volta) {
      state.PauseTiming();
      auto w =
          std::unique_ptr<frm06VerListagem>(new frm06VerListagem(frm06VerListagem::Variante::Principal, pedido, {}));
      w->ExecutaListagem();
      w->InicializaGrelha(true);
      state.ResumeTiming();
      QElapsedTimer t;
      t.start();
      frmExportCSV e;
      e.GridDados = w->grelha();
      e.FicheiroCSV = pasta().filePath(QStringLiteral("grelha.csv"));
      if (!e.ExportarDados()) {
        state.SkipWithError("CSV");
        return;
      }
      nossos.push_back(t.nsecsElapsed());
      state.PauseTiming();
      w.reset();
      QElapsedTimer b;
      b.start();
      const QByteArray copia = pasta().filePath(QStringLiteral("biblioteca.tmp")).toLocal8Bit();
      const int fd = ::open(copia.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      QByteArray linha, bloco;
      bool escrito = fd >= 0;
      const auto despeja = [&] {
        escrito = escrito && ::write(fd, bloco.constData(), size_t(bloco.size())) == bloco.size();
        bloco.clear();
      };
      const bool leu = leBiblioteca(*cn, "SELECT Id, Nome, Dep, Sec, Valor FROM Movimentos ORDER BY Id", erro,
                                    [&](const EscritaBiblioteca::Celula *c, int n) {
                                      linha.clear();
                                      for (int i = 0; i < n; ++i) {
                                        if (i)
                                          linha += ';';
                                        if (c[i].tipo == EscritaBiblioteca::Tipo::Texto)
                                          linha.append(c[i].dados, c[i].tamanho);
                                        else if (c[i].tipo == EscritaBiblioteca::Tipo::Inteiro)
                                          linha += QByteArray::number(c[i].inteiro);
                                        else if (c[i].tipo == EscritaBiblioteca::Tipo::Real)
                                          linha += QByteArray::number(c[i].real);
                                      }
                                      linha += "\r\n";
                                      bloco += linha;
                                      if (bloco.size() >= 65536)
                                        despeja();
                                    });
      despeja();
      escrito = escrito && ::fsync(fd) == 0;
      if (fd >= 0)
        escrito = ::close(fd) == 0 && escrito;
      escrito = escrito && ::rename(copia.constData(),
                                    pasta().filePath(QStringLiteral("biblioteca.csv")).toLocal8Bit().constData()) == 0;
      bibliotecas.push_back(b.nsecsElapsed());
      if (!leu || !escrito) {
        state.SkipWithError(leu ? "cópia não escrita" : erro.toStdString().c_str());
        return;
      }
      state.ResumeTiming();
    }
  }
  const double nosso = mediana(nossos), biblioteca = mediana(bibliotecas);
  const double n = linhasPedidas();
  state.counters["linhas/s"] = nosso > 0 ? n * 1e9 / nosso : 0.0;
  state.counters["biblioteca linhas/s"] = biblioteca > 0 ? n * 1e9 / biblioteca : 0.0;
  state.counters["x biblioteca"] = biblioteca > 0 ? nosso / biblioteca : 0.0;
  state.counters["voltas"] = voltas;
}
BENCHMARK(BM_GrelhaCsv)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
