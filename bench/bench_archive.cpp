// Archive-window figures: a document database of 100 000 documents
// (QV_BENCH_ARQUIVO changes the number), a third of them linked to a record,
// in a fresh database of each engine, listed by the archive window
// (frmArquivador) as a document manager opens it without a lower date limit,
// offscreen: the window made with its list, until the list painted its first
// screen (target under 0.2 s); the list read again in the open window, every
// row; and beside it the plain SELECT of the same rows (the list's own query
// and condition, values written in, in its order), read row by row through the database
// library itself (libsqlite3 or libpq, bench/EscritaBiblioteca.h). Target:
// the window's read within 2 x of the library's.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "bench/PrimeiraPintura.h"
#include "core/ClsPlicTabelas.h"
#include "core/Sessao.h"
#include "documents/DocumentosSchema.h"
#include "documents/frmArquivador.h"
#include "forms/RecordWindow.h"
#include "forms/ServicosFicha.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

int documentos() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QV_BENCH_ARQUIVO", &ok);
  return ok && n > 0 ? n : 100000;
}

double ms(qint64 ns) {
  return double(ns) / 1e6;
}

// The list's statement with its values written in, for the library's read.
QByteArray comValores(const QString &sql, const QVariantList &valores) {
  QString r;
  int i = 0;
  for (QChar c : sql) {
    if (c == QLatin1Char('?') && i < valores.size()) {
      const QVariant v = valores.at(i++);
      r += v.typeId() == QMetaType::QString ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'') : v.toString();
    } else {
      r += c;
    }
  }
  return r.toUtf8();
}

bool enche(DbConnection &cn, int n, QString &erro) {
  const qint32 atalho = cn.insertReturningId(QStringLiteral("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, "
                                                            "TabAtalho, BDAtalho) VALUES ('Funcionários', 3, 1, 'm')"),
                                             {}, QStringLiteral("IdAtalho"))
                            .toInt();
  DbTransaction t(cn);
  InsercaoLotes docs(cn, QStringLiteral("Plic"),
                     {QStringLiteral("IdPlic"), QStringLiteral("CodPlic"), QStringLiteral("DescPlic"),
                      QStringLiteral("TipoPlic"), QStringLiteral("DtPlic"), QStringLiteral("PermiPlic"),
                      QStringLiteral("StatusPlic"), QStringLiteral("ControloUser"), QStringLiteral("ControloData"),
                      QStringLiteral("Registo"), QStringLiteral("BD")});
  InsercaoLotes ligas(cn, QStringLiteral("PlicLiga"),
                      {QStringLiteral("IdPlic"), QStringLiteral("IdRef"), QStringLiteral("IdAtalho")});
  const QDate inicio(2020, 1, 1);
  for (int i = 1; i <= n; ++i) {
    const QString dia = inicio.addDays(i % 2500).toString(QStringLiteral("yyyy-MM-dd"));
    if (!docs.adiciona({i, i, QStringLiteral("Documento %1 do arquivo").arg(i), QStringLiteral("pdf"), dia, i % 4, 0,
                        QStringLiteral("BENCH"), dia, dia, QStringLiteral("arq")})) {
      erro = docs.erro();
      return false;
    }
    if (i % 3 == 0 && !ligas.adiciona({i, i % 997 + 1, atalho})) {
      erro = ligas.erro();
      return false;
    }
  }
  if (!docs.termina() || !ligas.termina()) {
    erro = docs.erro() + ligas.erro();
    return false;
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  if (cn.engine() == DbEngine::PostgreSQL) {
    // The identity goes on after the rows written with their ids, as after a working day.
    if (!cn.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('plic', 'idplic'), %1)").arg(n)) ||
        !cn.exec(QStringLiteral("ANALYZE"))) {
      erro = cn.lastError();
      return false;
    }
  }
  return true;
}

void BM_Arquivador(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  static const bool registado = (DocumentosSchema::registerSchema(), true);
  (void)registado;
  QTemporaryDir dir;
  QString erro;
  auto cn = openFresh(*engine, dir, QStringLiteral("arqbench"), erro);
  if (!cn || !SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*cn, &erro, relogioBench()) ||
      !enche(*cn, documentos(), erro)) {
    state.SkipWithError(qPrintable(erro));
    return;
  }
  Sessao sessao;
  Sessao::definir(&sessao);
  const QString ligacao = connectionFor(*engine, dir.path(), QString());
  sessao.LigacaoAno = sessao.LigacaoPrincipal = ligacao;
  sessao.DataTrabalho = QDate(2026, 12, 1);
  ClsPlicTabelas::global().setBD(cn->databaseName());
  ServicosFicha::Servicos s;
  s.contexto = [] {
    ContextoRegisto c;
    c.utilizador = QStringLiteral("BENCH");
    c.dataTrabalho = QDate(2026, 12, 1);
    return c;
  };
  ServicosFicha::instala(s);
  Arquivador::Abertura a;
  a.livreDatas = true;
  a.gestorPlic = true;
  a.utilizador = QStringLiteral("BENCH");
  QElapsedTimer relogio;
  for (auto _ : state) {
    relogio.start();
    std::unique_ptr<RecordWindow> w(RecordWindow::Cria(frmArquivador::Configuracao(a)));
    if (!w || !w->Ligacao()) {
      state.SkipWithError("janela não criada");
      return;
    }
    const qint64 nsFeita = relogio.nsecsElapsed();
    const qint64 nsPrimeiro = PrimeiroEcra(w.get(), w->Grelha()->tableView()->viewport(), relogio);
    // The first screen alone, read again in the open window.
    qint64 nsEcra = std::numeric_limits<qint64>::max();
    for (int k = 0; k < 3; ++k) {
      relogio.restart();
      w->CarregaLista(false);
      nsEcra = std::min(nsEcra, relogio.nsecsElapsed());
    }
    // The list read again in the open window, every row: the best of three.
    qint64 nsJanela = std::numeric_limits<qint64>::max();
    int linhas = 0;
    for (int k = 0; k < 3; ++k) {
      relogio.restart();
      w->CarregaLista(false);
      w->Grelha()->fetchAll();
      nsJanela = std::min(nsJanela, relogio.nsecsElapsed());
      linhas = w->Grelha()->rowCount();
    }
    // The same statement through the library, the best of three.
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*cn);
    // In the list's order, as the window reads it.
    const QByteArray sql = comValores(w->SqlLista() + QStringLiteral(" ORDER BY CodPlic"), w->Config().valoresCondicao);
    qint64 nsSelect = std::numeric_limits<qint64>::max();
    int lidas = 0;
    qint64 soma = 0;
    for (int k = 0; k < 3; ++k) {
      lidas = 0;
      relogio.restart();
      if (!EscritaBiblioteca::percorre(
              biblioteca, sql,
              [&](const EscritaBiblioteca::Celula *cel, int colunas) {
                for (int i = 0; i < colunas; ++i)
                  soma += cel[i].tamanho + cel[i].inteiro + (cel[i].dados ? cel[i].dados[0] : 0);
                ++lidas;
              },
              erro)) {
        state.SkipWithError(qPrintable(QStringLiteral("leitura pela biblioteca: ") + erro));
        return;
      }
      nsSelect = std::min(nsSelect, relogio.nsecsElapsed());
    }
    benchmark::DoNotOptimize(soma);
    std::printf("%s: a janela feita em %.1f ms; o primeiro ecrã da lista relido na janela aberta %.1f ms\n", motor,
                ms(nsFeita), ms(nsEcra));
    std::printf("%s: arquivador com %d documentos: primeiro ecrã da lista %.1f ms (objectivo < 200 ms) | a lista "
                "inteira lida na janela %.0f ms, %d linhas | o mesmo SELECT pela biblioteca (%s) %.0f ms, %d linhas "
                "| %.2f x (objectivo < 2 x)\n",
                motor, documentos(), ms(nsPrimeiro), ms(nsJanela), linhas, biblioteca.biblioteca(), ms(nsSelect), lidas,
                double(nsJanela) / double(std::max<qint64>(1, nsSelect)));
    state.counters["primeiro ecrã ms"] = ms(nsPrimeiro);
    state.counters["janela / biblioteca"] = double(nsJanela) / double(std::max<qint64>(1, nsSelect));
  }
}

} // namespace

BENCHMARK(BM_Arquivador)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
