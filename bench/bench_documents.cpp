// Documents filed and read back: N documents of 1 MB (QV_BENCH_DOCUMENTOS,
// 1000 by default) stored packed through the contents object (document row,
// one-entry archive, content row, read and unpacked) against the same bytes
// zipped by hand and kept by a plain INSERT and SELECT. Argument 1 SQLite,
// 2 PostgreSQL; the figure is documents a second, and the ratio of the two
// is the closing note's.
#include "BaseBench.h"
#include "core/ArquivoZip.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/ClsPlicTabelas.h"
#include "documents/DocumentosSchema.h"
#include "platform/db/SchemaCatalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

int documentosBench() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QV_BENCH_DOCUMENTOS", &ok);
  return ok && n > 0 ? n : 1000;
}

QByteArray conteudo(int semente) {
  // Text-like bytes that pack to about a third, as scanned pages and contracts do.
  QByteArray b(1024 * 1024, Qt::Uninitialized);
  quint32 x = 2463534242u + quint32(semente);
  for (qsizetype i = 0; i < b.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b[i] = char('a' + (x % 16));
  }
  return b;
}

std::unique_ptr<DbConnection> prepara(benchmark::State &state, const QTemporaryDir &dir, const char *prefixo) {
  const auto engine = engineOf(state);
  if (!engine)
    return nullptr;
  static const bool registado = (DocumentosSchema::registerSchema(), true);
  (void)registado;
  QString err;
  auto cn = openFresh(*engine, dir, QString::fromLatin1(prefixo), err);
  if (!cn || !SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*cn, &err, relogioBench())) {
    state.SkipWithError(err.toStdString().c_str());
    return nullptr;
  }
  return cn;
}

void BM_ArquivaELeDocumentos(benchmark::State &state) {
  QTemporaryDir dir;
  auto cn = prepara(state, dir, "docs");
  if (!cn)
    return;
  const int n = documentosBench();
  ClsPlicTabelas tabelas;
  ClsPlicEditSys s;
  s.setTPlic(&tabelas);
  s.setBDDocumentos(cn->databaseName());
  s.setDirTmp(dir.path());
  s.setRelogio(&relogioBench());
  const QByteArray base = conteudo(1);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
      const qint32 id =
          cn->insertReturningId("INSERT INTO Plic (DescPlic, TipoPlic) VALUES ('Doc', 'PDF')", {}, "IdPlic").toInt();
      QByteArray b = base;
      b[i % b.size()] = char('A' + i % 26);
      if (!s.GravaConteudo(*cn, ClsPlicEditSys::TipoDocumento, cn->databaseName(), id, b, true)) {
        state.SkipWithError(s.Mensagem().toStdString().c_str());
        return;
      }
      QByteArray lido;
      if (!s.GetDocumento(*cn, ClsPlicEditSys::TipoDocumento, cn->databaseName(), id, lido, false, false) ||
          lido != b) {
        state.SkipWithError("conteúdo lido difere");
        return;
      }
    }
    state.counters["docs_s"] = porSegundo(n, t.nsecsElapsed());
  }
  s.RemoveAllFiles();
}

void BM_ZipEInsertSimples(benchmark::State &state) {
  QTemporaryDir dir;
  auto cn = prepara(state, dir, "zip");
  if (!cn)
    return;
  const int n = documentosBench();
  const QByteArray base = conteudo(1);
  const QString zip = QDir(dir.path()).filePath("simples.zip");
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
      QByteArray b = base;
      b[i % b.size()] = char('A' + i % 26);
      ArquivoZip::escreve(zip, {{QStringLiteral("d.txt"), b}}, relogioBench().agora());
      QFile f(zip);
      f.open(QIODevice::ReadOnly);
      const QByteArray packed = f.readAll();
      f.close();
      cn->exec("INSERT INTO Documento (IdPlic, ObjPlic, Zipado) VALUES (?, ?, 1)", {i + 1, packed});
      QFile w(zip);
      w.open(QIODevice::WriteOnly);
      w.write(cn->scalar("SELECT ObjPlic FROM Documento WHERE IdPlic = ?", {i + 1}).toByteArray());
      w.close();
      ArquivoZip a(zip);
      QByteArray lido;
      if (!a.le(QStringLiteral("d.txt"), lido) || lido != b) {
        state.SkipWithError("conteúdo lido difere");
        return;
      }
    }
    state.counters["docs_s"] = porSegundo(n, t.nsecsElapsed());
  }
}

} // namespace

BENCHMARK(BM_ArquivaELeDocumentos)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ZipEInsertSimples)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
