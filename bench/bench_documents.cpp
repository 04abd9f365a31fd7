// Documents filed and read back: N documents of 1 MB (QV_BENCH_DOCUMENTOS,
// 1000 by default) stored packed through the contents object (document row,
// one-entry archive, content row, read and unpacked) against the same bytes
// zipped by minizip and kept by a plain INSERT and SELECT through libsqlite3
// or libpq, the libraries themselves. Argument 1 SQLite,
// 2 PostgreSQL; the figure is documents a second, and the ratio of the two
// is the closing note's.
#include "BaseBench.h"
#include "EscritaBiblioteca.h"
#include "core/ClsPlicTabelas.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/DocumentosSchema.h"
#include "platform/db/SchemaCatalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <unzip.h>
#include <zip.h>

namespace {

// An unset or non-numeric variable leaves ok false, and zero or a negative count is refused too;
// each of these gives 1000.
int documentosBench() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QV_BENCH_DOCUMENTOS", &ok);
  return ok && n > 0 ? n : 1000;
}

// The bytes come from a xorshift generator, so the same semente gives the same megabyte on each
// run and both benchmarks pack equal input. The state must not start at zero, which would stay
// zero and yield only 'a'.
QByteArray conteudo(int semente) {
  // Text-like bytes that pack to about a third, as scanned pages and contracts do.
  QByteArray b(1024 * 1024, Qt::Uninitialized);
  quint32 x = 2463534242u + quint32(semente);
  for (qsizetype i = 0; i < b.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The low four bits choose one of sixteen letters, 'a' to 'p': a state ending in 5 gives 'f'.
    b[i] = char('a' + (x % 16));
  }
  return b;
}

// Null tells the caller to return at once without touching the state again.
std::unique_ptr<DbConnection> prepara(benchmark::State &state, const QTemporaryDir &dir, const char *prefixo) {
  const auto engine = engineOf(state);
  if (!engine)
    return nullptr;
  // The static initialiser registers the schema once per process, although both benchmarks come
  // through here for each engine.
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
  // Declared before s, which is given its address, so it is destroyed after s.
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
      // The row goes in first because its new id is the key the content is filed and read under.
      const qint32 id =
          cn->insertReturningId("INSERT INTO Plic (DescPlic, TipoPlic) VALUES ('Doc', 'PDF')", {}, "IdPlic").toInt();
      QByteArray b = base;
      // Writing detaches b from base, so base stays as it was. Document 27 gets 'B' at position
      // 27; base has no capitals, so no two of the first 1 048 576 documents are equal.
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

// The plain limit: the same bytes packed as a one-entry archive by minizip
// itself, kept and read back through the database library itself (a prepared
// INSERT and SELECT of the blob through libsqlite3, or libpq with binary
// parameters and results), all in one transaction, and unpacked by minizip.
namespace simples {

// Creating with APPEND_STATUS_CREATE replaces what the path held, which lets the caller reuse one
// file for each document.
bool empacota(const char *ficheiro, const QByteArray &b) {
  zipFile z = zipOpen64(ficheiro, APPEND_STATUS_CREATE);
  if (!z)
    return false;
  zip_fileinfo info{};
  bool ok = zipOpenNewFileInZip64(z, "d.txt", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                                  1) == ZIP_OK &&
            zipWriteInFileInZip(z, b.constData(), unsigned(b.size())) == ZIP_OK && zipCloseFileInZip(z) == ZIP_OK;
  // zipClose stands before ok so that the archive is closed even when adding the entry failed.
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

// The entry name must match the one empacota writes. The size recorded in the archive sizes the
// buffer, and a read that returns fewer bytes counts as failure.
bool desempacota(const char *ficheiro, QByteArray &b) {
  unzFile u = unzOpen64(ficheiro);
  if (!u)
    return false;
  unz_file_info64 info{};
  bool ok = unzLocateFile(u, "d.txt", 0) == UNZ_OK &&
            unzGetCurrentFileInfo64(u, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
            unzOpenCurrentFile(u) == UNZ_OK;
  if (ok) {
    b.resize(qsizetype(info.uncompressed_size));
    ok = unzReadCurrentFile(u, b.data(), unsigned(b.size())) == int(b.size());
    unzCloseCurrentFile(u);
  }
  unzClose(u);
  return ok;
}

// A file that cannot be opened gives an empty array, the same as an empty file; the caller notices
// when a later step of its chain fails.
QByteArray le(const char *ficheiro) {
  QByteArray b;
  if (FILE *f = std::fopen(ficheiro, "rb")) {
    char bloco[65536];
    for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;)
      b.append(bloco, qsizetype(n));
    std::fclose(f);
  }
  return b;
}

bool escreve(const char *ficheiro, const char *dados, size_t n) {
  FILE *f = std::fopen(ficheiro, "wb");
  if (!f)
    return false;
  const bool ok = std::fwrite(dados, 1, n, f) == n;
  // fclose flushes what is still buffered and can fail itself, so its result counts; it comes
  // first so that a short write still closes the file.
  return std::fclose(f) == 0 && ok;
}

// One document kept and read back through the library; false with erro.
class Tabela {
public:
  // Both statements are prepared once and run again for each document. If a preparation fails,
  // guarda or le returns false when it runs that statement.
  explicit Tabela(const EscritaBiblioteca::Ligacao &l) : l_(l) {
    if (l_.sqlite) {
      sqlite3_prepare_v2(l_.sqlite, "INSERT INTO Documento (IdPlic, ObjPlic, Zipado) VALUES (?, ?, 1)", -1, &ins_,
                         nullptr);
      sqlite3_prepare_v2(l_.sqlite, "SELECT ObjPlic FROM Documento WHERE IdPlic = ?", -1, &sel_, nullptr);
    } else if (l_.pg) {
      PQclear(PQprepare(l_.pg, "ins", "INSERT INTO Documento (IdPlic, ObjPlic, Zipado) VALUES ($1::int, $2, 1)", 2,
                        nullptr));
      PQclear(PQprepare(l_.pg, "sel", "SELECT ObjPlic FROM Documento WHERE IdPlic = $1::int", 1, nullptr));
    }
  }
  // Finalising a null statement does nothing, so PostgreSQL needs no branch. This must run before
  // the connection closes.
  ~Tabela() {
    sqlite3_finalize(ins_);
    sqlite3_finalize(sel_);
  }
  // A copy would finalise the same statements a second time.
  Tabela(const Tabela &) = delete;
  Tabela &operator=(const Tabela &) = delete;

  bool guarda(int id, const QByteArray &b) {
    if (l_.sqlite) {
      sqlite3_bind_int(ins_, 1, id);
      // SQLITE_STATIC makes no copy, so b has to live until the step below has finished.
      sqlite3_bind_blob(ins_, 2, b.constData(), int(b.size()), SQLITE_STATIC);
      const bool ok = sqlite3_step(ins_) == SQLITE_DONE;
      // Without the reset, the next document's binds would be refused.
      sqlite3_reset(ins_);
      return ok;
    }
    const QByteArray n = QByteArray::number(id);
    const char *valores[2] = {n.constData(), b.constData()};
    // The id travels as text, whose length is ignored; the archive travels as binary with its
    // length, since it can hold zero bytes.
    const int tamanhos[2] = {0, int(b.size())}, formatos[2] = {0, 1};
    PGresult *r = PQexecPrepared(l_.pg, "ins", 2, valores, tamanhos, formatos, 1);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
  }
  bool le(int id, QByteArray &b) {
    if (l_.sqlite) {
      sqlite3_bind_int(sel_, 1, id);
      const bool ok = sqlite3_step(sel_) == SQLITE_ROW;
      // The bytes are copied out before the reset, which invalidates the column's pointer.
      if (ok)
        b = QByteArray(static_cast<const char *>(sqlite3_column_blob(sel_, 0)), sqlite3_column_bytes(sel_, 0));
      sqlite3_reset(sel_);
      return ok;
    }
    const QByteArray n = QByteArray::number(id);
    const char *valores[1] = {n.constData()};
    // The closing 1 asks for a binary result, so the value is the raw archive and not its text
    // form.
    PGresult *r = PQexecPrepared(l_.pg, "sel", 1, valores, nullptr, nullptr, 1);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    if (ok)
      b = QByteArray(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
    PQclear(r);
    return ok;
  }

private:
  // The handles belong to the caller's connection and are not closed here.
  EscritaBiblioteca::Ligacao l_;
  sqlite3_stmt *ins_ = nullptr, *sel_ = nullptr;
};

} // namespace simples

void BM_ZipEInsertSimples(benchmark::State &state) {
  QTemporaryDir dir;
  auto cn = prepara(state, dir, "zip");
  if (!cn)
    return;
  const EscritaBiblioteca::Ligacao l = EscritaBiblioteca::ligacao(*cn);
  if (!l) {
    state.SkipWithError("ligação sem biblioteca");
    return;
  }
  const int n = documentosBench();
  const QByteArray base = conteudo(1);
  // One path serves both to pack and to unpack.
  const QByteArray zip = QDir(dir.path()).filePath("simples.zip").toLocal8Bit();
  for (auto _ : state) {
    // Built before the timer starts, so preparing the statements is not measured.
    simples::Tabela tabela(l);
    QElapsedTimer t;
    t.start();
    QString erro;
    if (!EscritaBiblioteca::comando(l, "BEGIN", &erro)) {
      state.SkipWithError(erro.toStdString().c_str());
      return;
    }
    for (int i = 0; i < n; ++i) {
      QByteArray b = base;
      b[i % b.size()] = char('A' + i % 26);
      QByteArray guardado, lido;
      // The order matters: the archive file is overwritten with the bytes read from the database
      // before it is unpacked, so the comparison with b tests what was stored and not what was
      // packed.
      if (!simples::empacota(zip.constData(), b) || !tabela.guarda(i + 1, simples::le(zip.constData())) ||
          !tabela.le(i + 1, guardado) ||
          !simples::escreve(zip.constData(), guardado.constData(), size_t(guardado.size())) ||
          !simples::desempacota(zip.constData(), lido) || lido != b) {
        state.SkipWithError(("conteúdo lido difere: " + EscritaBiblioteca::erroDe(l)).toStdString().c_str());
        return;
      }
    }
    // The commit falls inside the measured time.
    if (!EscritaBiblioteca::comando(l, "COMMIT", &erro)) {
      state.SkipWithError(erro.toStdString().c_str());
      return;
    }
    state.counters["docs_s"] = porSegundo(n, t.nsecsElapsed());
    state.SetLabel(l.biblioteca());
  }
}

} // namespace

BENCHMARK(BM_ArquivaELeDocumentos)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);
// One iteration already covers all n documents; a second would insert ids 1 to n again.
BENCHMARK(BM_ZipEInsertSimples)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
