#include "platform/db/LeituraDireta.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbPgResult.h"
#include "platform/db/LigacaoSqlite.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <sqlite3.h>

class LeituraDiretaEngines : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return; // skipped or failed: nothing to prepare
    ASSERT_TRUE(conn->exec("CREATE TABLE Valores (Id INTEGER PRIMARY KEY, Inteiro INTEGER, Grande BIGINT, Real "
                           "DOUBLE PRECISION, Quantia NUMERIC(19,4), Texto VARCHAR(40), Dia VARCHAR(10), Bytes " +
                           QString(engine() == DbEngine::PostgreSQL ? "BYTEA" : "BLOB") + ")"));
    const QList<QVariantList> linhas{
        {1, 0, qlonglong(0), 0.0, "0", "", "2024-02-29", QByteArray("")},
        {2, -7, qlonglong(9007199254740993LL), 2.5, "1234.5678", "  D'Ávila  ", "2024-12-31",
         QByteArray("\0\x01\xff", 3)},
        {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {4, 2147483647, qlonglong(-9223372036854775807LL), -0.1, "-0.0001", "Ação € 漢字", "31-01-2024",
         QByteArray("x")},
        {5, 1, qlonglong(1), 1e300, "922337203685477.5807", "09:00", "", QByteArray()},
    };
    for (const QVariantList &l : linhas)
      ASSERT_TRUE(conn->exec("INSERT INTO Valores VALUES (?, ?, ?, ?, ?, ?, ?, ?)", l))
          << conn->lastError().toStdString();
  }

  // Every cell of the direct read against the connection's own read: the
  // same kind, the same null, the same value.
  void comparaCom(const QString &sql, const QVariantList &params, int linhasEsperadas, bool porBiblioteca = true) {
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, sql, params)) << conn->lastError().toStdString();
    LeituraDireta d(*conn, sql, params);
    ASSERT_TRUE(d.ok()) << d.erro().toStdString();
    EXPECT_EQ(d.direta(), engine() == DbEngine::SQLite && porBiblioteca);
    const int colunas = q.record().count();
    QStringList nomes;
    for (int i = 0; i < colunas; ++i)
      nomes << q.record().fieldName(i);
    EXPECT_EQ(d.colunas(), nomes);
    int linhas = 0;
    while (q.next()) {
      ASSERT_TRUE(d.next()) << "linha " << linhas;
      // The row's cells at once are those taken one by one, or none when
      // one of them cannot be (bytes); a wrong count gives none.
      std::vector<LeituraDireta::Celula> juntas(size_t(colunas) + 1);
      EXPECT_FALSE(d.celulas(juntas.data(), colunas + 1));
      const bool todas = d.celulas(juntas.data(), colunas);
      bool cadaUma = d.direta();
      for (int i = 0; i < colunas; ++i) {
        LeituraDireta::Celula c;
        cadaUma = d.celula(i, c) && cadaUma;
        if (!todas)
          continue;
        const LeituraDireta::Celula &j = juntas[size_t(i)];
        EXPECT_EQ(j.tipo, c.tipo) << "coluna " << i;
        const QVariant v = LeituraDireta::Celula::valor(j.tipo, j.inteiro, j.real, j.dados, j.tamanho);
        EXPECT_EQ(v, d.value(i)) << "coluna " << i;
        EXPECT_EQ(v.typeId(), d.value(i).typeId()) << "coluna " << i;
      }
      EXPECT_EQ(todas, cadaUma) << "linha " << linhas;
      for (int i = 0; i < colunas; ++i) {
        const QByteArray bytes = d.bytesTexto(i).toByteArray();
        const QVariant a = q.value(i), b = d.value(i);
        // The whole numbers given without a QVariant: SQLite's stored ones,
        // PostgreSQL's small and plain integers.
        const int inteiroDireto =
            engine() == DbEngine::SQLite ? (porBiblioteca ? QMetaType::LongLong : -1) : int(QMetaType::Int);
        qint64 n = 0;
        const bool direto = d.inteiro(i, n);
        EXPECT_EQ(direto, !b.isNull() && b.typeId() == inteiroDireto);
        if (direto) {
          EXPECT_EQ(b.toLongLong(), n);
        }
        // The amounts given without a QVariant: the amount of the value.
        Money m;
        if (d.quantia(i, m)) {
          EXPECT_FALSE(b.isNull());
          EXPECT_EQ(m, Money::fromVariant(b));
        }
        EXPECT_EQ(bytes, a.toString().toUtf8());
        SCOPED_TRACE(testing::Message() << "linha " << linhas << " coluna " << i << ": " << a.toString().toStdString());
        EXPECT_EQ(a.typeId(), b.typeId());
        EXPECT_EQ(a.isNull(), b.isNull());
        EXPECT_EQ(a, b);
        if (a.typeId() == QMetaType::QString) {
          EXPECT_EQ(a.toString().isNull(), b.toString().isNull());
        }
      }
      ++linhas;
    }
    EXPECT_FALSE(d.next());
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(linhas, linhasEsperadas);
  }
};

// Whole numbers, reals, exact amounts, texts (blank, padded, accented,
// beyond Latin-1), days as texts, bytes and nulls, and values computed by the
// statement, read alike; a cell's text bytes asked first, its whole number
// after, change nothing.
TEST_P(LeituraDiretaEngines, EveryValueReadsAsTheConnectionReadsIt) {
  comparaCom("SELECT * FROM Valores ORDER BY Id", {}, 5);
  comparaCom("SELECT V.Id, V.Texto AS \"Nome Dado\", W.Dia FROM Valores V JOIN Valores W ON W.Id = V.Id ORDER BY V.Id",
             {}, 5);
  comparaCom("SELECT Id, Inteiro - 1, -2147483647 - 1, -Id, Quantia + 1, COALESCE(Texto, 'nada'), NULL, 1.5, 'x' FROM "
             "Valores ORDER BY Id",
             {}, 5);
}

// Amounts read without a QVariant are the amounts of the values the
// connection reads: whole numbers, reals and, on PostgreSQL, numerics of up to
// four decimals and eleven whole digits; past those (more decimals or digits)
// and with the precision that reads a numeric as text, the value's own.
TEST_P(LeituraDiretaEngines, AmountsReadAsTheAmountsOfTheValues) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  ASSERT_TRUE(conn->exec("CREATE TABLE Quantias (Id INTEGER PRIMARY KEY, Valor NUMERIC(30,6), Quantia NUMERIC(19,4))"));
  const QList<QVariantList> linhas{
      {1, "12345678901.123400", "-99999999999.9999"},
      {2, "123456789012.5", "0.0001"},
      {3, "0.000050", "-0.0001"},
      {4, "-0.00015", "100"},
      {5, "2.5", "922337203685477.5807"},
      {6, QVariant(), "-0.5"},
  };
  for (const QVariantList &l : linhas)
    ASSERT_TRUE(conn->exec("INSERT INTO Quantias VALUES (?, ?, ?)", l)) << conn->lastError().toStdString();
  const QString sql = "SELECT Id, Valor, Quantia, Valor * 2, Id - 4 FROM Quantias ORDER BY Id";
  comparaCom(sql, {}, 6);
  // Which cells PostgreSQL's text gives straight: eleven whole digits and four decimals at most.
  LeituraDireta d(*conn, sql);
  QStringList diretas;
  while (d.next()) {
    Money m;
    diretas << QStringLiteral("%1%2").arg(d.quantia(1, m) ? 1 : 0).arg(d.quantia(2, m) ? 1 : 0);
  }
  if (pg) {
    EXPECT_EQ(diretas, (QStringList{"01", "01", "01", "01", "00", "01"}));
  }
  // Numerics read as texts: left to the value.
  const auto antes = conn->handle().numericalPrecisionPolicy();
  conn->handle().setNumericalPrecisionPolicy(QSql::HighPrecision);
  comparaCom(sql, {}, 6);
  LeituraDireta texto(*conn, sql);
  ASSERT_TRUE(texto.next());
  Money m;
  EXPECT_EQ(texto.quantia(2, m), !pg);
  conn->handle().setNumericalPrecisionPolicy(antes);
}

// Parameters of each kind bound alike, a null one included; a kind bound
// only by the connection (here a short) takes its path with the same rows.
TEST_P(LeituraDiretaEngines, ParametersSelectTheSameRows) {
  comparaCom("SELECT Id, Texto, Dia FROM Valores WHERE Dia BETWEEN ? AND ? ORDER BY Id",
             {QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")}, 2);
  comparaCom("SELECT Id, Real FROM Valores WHERE Inteiro > ? OR Real = ? ORDER BY Id", {QVariant(-8), QVariant(2.5)},
             4);
  comparaCom("SELECT Id FROM Valores WHERE Grande = ? OR Texto = ? ORDER BY Id",
             {QVariant(qlonglong(9007199254740993LL)), QStringLiteral("Ação € 漢字")}, 2);
  comparaCom("SELECT Id FROM Valores WHERE Inteiro = ? OR Id = ? ORDER BY Id",
             {QVariant::fromValue(short(1)), QVariant(3)}, 2, false);
  comparaCom("SELECT COUNT(*) FROM Valores WHERE Texto = ?", {QVariant(QString())}, 1);
}

// Another statement may run on the connection between rows; a statement that
// fails says so and gives no row.
TEST_P(LeituraDiretaEngines, OtherStatementsRunBetweenRowsAndAFailureIsReported) {
  LeituraDireta d(*conn, "SELECT Id FROM Valores ORDER BY Id");
  ASSERT_TRUE(d.ok()) << d.erro().toStdString();
  int linhas = 0;
  while (d.next()) {
    EXPECT_EQ(d.value(0).toInt(), linhas + 1);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Valores WHERE Id > ?", {d.value(0)}).toInt(), 4 - linhas);
    ++linhas;
  }
  EXPECT_EQ(linhas, 5);
  LeituraDireta falha(*conn, "SELECT Nada FROM Valores");
  EXPECT_FALSE(falha.ok());
  EXPECT_FALSE(falha.erro().isEmpty());
  EXPECT_FALSE(falha.next());
  LeituraDireta contagem(*conn, "SELECT Id FROM Valores WHERE Id = ?", {});
  EXPECT_FALSE(contagem.ok());
  EXPECT_FALSE(contagem.next());
}

// Several reads in one go (the card's look-ups): every cell as the
// connection's own read gives it, kind and null included, each statement's
// rows apart; one that fails fails them all with its message, and the
// connection reads on.
TEST_P(LeituraDiretaEngines, SeveralReadsInOneGoGiveWhatEachQueryGives) {
  const QStringList sqls{"SELECT * FROM Valores ORDER BY Id", "SELECT Id, Texto FROM Valores WHERE Id > 3 ORDER BY Id",
                         "SELECT Id FROM Valores WHERE Id < 0", "SELECT COUNT(*), SUM(Quantia) FROM Valores"};
  QList<QList<QVariantList>> linhas;
  ASSERT_TRUE(conn->consultas(sqls, linhas)) << conn->lastError().toStdString();
  ASSERT_EQ(linhas.size(), sqls.size());
  for (qsizetype k = 0; k < sqls.size(); ++k) {
    SCOPED_TRACE(sqls.at(k).toStdString());
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, sqls.at(k))) << conn->lastError().toStdString();
    qsizetype n = 0;
    while (q.next()) {
      ASSERT_LT(n, linhas.at(k).size());
      const QVariantList &v = linhas.at(k).at(n);
      ASSERT_EQ(v.size(), q.record().count());
      for (int i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v.at(i).isNull(), q.value(i).isNull()) << "linha " << n << " coluna " << i;
        EXPECT_EQ(v.at(i).typeId(), q.value(i).typeId()) << "linha " << n << " coluna " << i;
        EXPECT_EQ(v.at(i), q.value(i)) << "linha " << n << " coluna " << i;
      }
      ++n;
    }
    EXPECT_EQ(n, linhas.at(k).size());
  }
  EXPECT_EQ(linhas.at(0).size(), 5);
  EXPECT_TRUE(linhas.at(2).isEmpty());

  EXPECT_FALSE(conn->consultas({"SELECT Id FROM Valores", "SELECT Nada FROM Valores", "SELECT 1"}, linhas));
  EXPECT_TRUE(linhas.isEmpty());
  EXPECT_TRUE(conn->lastError().contains("nada", Qt::CaseInsensitive)) << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Valores").toInt(), 5);
  ASSERT_TRUE(conn->consultas({}, linhas));
  EXPECT_TRUE(linhas.isEmpty());
}

QV_INSTANTIATE_DB_TEST(LeituraDiretaEngines);

// The day of a date or a moment without zone, taken from PostgreSQL's own
// text, is the day of the value the connection reads (but for a moment in the
// last half millisecond of its day, which the value rounds into the next); a
// moment with a zone, a year of other than four digits, a day before Christ,
// infinity, a null, a text and every SQLite cell are left to the value.
TEST_P(LeituraDiretaEngines, DaysOfDatesAndMomentsComeFromTheServersText) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Dias (Id INTEGER PRIMARY KEY, Dia DATE, Momento %1, Zona %2, "
                                        "Texto VARCHAR(20))")
                             .arg(pg ? "TIMESTAMP" : "DATETIME", pg ? "TIMESTAMPTZ" : "DATETIME")));
  struct Linha {
    int id;
    const char *dia, *momento;
    bool direto;           // the day and the moment taken from the text on PostgreSQL
    bool comoValor = true; // the value's day is the same
  };
  const Linha linhas[] = {
      {1, "2024-02-29", "2024-02-29 00:00:00", true},
      {2, "2026-12-31", "2026-12-31 23:59:59.999", true},
      {3, "0999-03-04", "0999-03-04 12:00:00", true},
      {4, "12345-01-01", "12345-01-01 00:00:00", false},
      {5, "0044-03-15 BC", "0044-03-15 10:00:00 BC", false},
      {6, "infinity", "-infinity", false},
      {7, "2026-06-30", "2026-06-30 23:59:59.9996", true, false},
  };
  for (const Linha &l : linhas) {
    if (!pg && !l.direto)
      continue; // past what SQLite's days hold as texts
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Dias VALUES (?, ?, ?, ?, ?)"),
                           {l.id, QString::fromLatin1(l.dia), QString::fromLatin1(l.momento),
                            QString::fromLatin1(l.momento), QString::fromLatin1(l.dia)}))
        << conn->lastError().toStdString();
  }
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Dias VALUES (8, NULL, NULL, NULL, NULL)")));
  LeituraDireta d(*conn, QStringLiteral("SELECT Id, Dia, Momento, Zona, Texto FROM Dias ORDER BY Id"));
  ASSERT_TRUE(d.ok()) << d.erro().toStdString();
  int lidas = 0;
  while (d.next()) {
    ++lidas;
    const qint64 id = d.value(0).toLongLong();
    SCOPED_TRACE(id);
    const Linha *linha = id >= 1 && id <= 7 ? &linhas[id - 1] : nullptr;
    const bool direto = pg && linha && linha->direto;
    for (int coluna = 1; coluna <= 4; ++coluna) {
      QString dia = QStringLiteral("nada");
      const bool dado = d.diaTexto(coluna, dia);
      EXPECT_EQ(dado, direto && coluna <= 2) << "coluna " << coluna;
      if (!dado) {
        EXPECT_EQ(dia, QStringLiteral("nada"));
        continue;
      }
      EXPECT_EQ(dia, QString::fromLatin1(linha->dia));
      const QVariant valor = d.value(coluna);
      const QDate doValor = valor.typeId() == QMetaType::QDate ? valor.toDate() : valor.toDateTime().date();
      if (linha->comoValor || coluna == 1) {
        EXPECT_EQ(dia, doValor.toString(QStringLiteral("yyyy-MM-dd"))) << "coluna " << coluna;
      }
    }
  }
  EXPECT_EQ(lidas, pg ? 8 : 5);
}

// A connection closed while its rows are still being read: SQLite's statement
// is let go of first (the library would keep the file open behind a statement
// still running on it), and the rows end with a message; PostgreSQL holds the
// whole result already.
TEST_P(LeituraDiretaEngines, AConnectionClosedWhileItsRowsAreReadEndsThem) {
  QString erro;
  std::unique_ptr<DbConnection> outra = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outra) << erro.toStdString();
  LeituraDireta d(*outra, "SELECT Id FROM Valores ORDER BY Id");
  ASSERT_TRUE(d.next());
  EXPECT_EQ(d.value(0).toInt(), 1);
  outra.reset();
  if (engine() == DbEngine::SQLite) {
    EXPECT_FALSE(d.next());
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.erro(), QStringLiteral("A ligação à base de dados foi fechada."));
  } else {
    int linhas = 1;
    while (d.next())
      ++linhas;
    EXPECT_EQ(linhas, 5);
  }
}

namespace {
// The statements open on a connection's SQLite handle (-1 on PostgreSQL).
int instrucoesAbertas(DbConnection &c) {
  sqlite3 *db = ligacaoSqlite(c);
  if (!db)
    return -1;
  int n = 0;
  for (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
    ++n;
  return n;
}
QList<QVariantList> linhas(LeituraDireta &d, int colunas, int ate = 1000) {
  QList<QVariantList> out;
  while (int(out.size()) < ate && d.next()) {
    QVariantList l;
    for (int i = 0; i < colunas; ++i)
      l << d.value(i);
    out << l;
  }
  return out;
}
} // namespace

// A screen read again by the same text takes the statement the last read
// left prepared (SQLite), with its new values, and reads the database as it
// stands: a column added since comes in its place, a table gone fails as a
// new statement fails; under the guard nothing is kept, and nothing kept
// outlives the connection.
TEST_P(LeituraDiretaEngines, AStatementKeptForTheNextReadReadsTheDatabaseAsItStands) {
  const bool sqlite = engine() == DbEngine::SQLite;
  const QString sql = QStringLiteral("SELECT * FROM Valores WHERE Id > ? ORDER BY Id");
  using P = LeituraDireta::Preparacao;
  const int antes = instrucoesAbertas(*conn);
  {
    LeituraDireta d(*conn, sql, {1}, P::Mantida);
    ASSERT_TRUE(d.ok()) << d.erro().toStdString();
    const QList<QVariantList> l = linhas(d, 1, 2); // left before its end
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(1).at(0).toInt(), 3);
  }
  if (sqlite) {
    EXPECT_EQ(instrucoesAbertas(*conn), antes + 1);
  }
  for (int vez = 0; vez < 2; ++vez) {
    LeituraDireta d(*conn, sql, {3}, P::Mantida);
    ASSERT_TRUE(d.ok()) << d.erro().toStdString();
    if (sqlite) {
      EXPECT_EQ(instrucoesAbertas(*conn), antes + 1) << "taken back, not prepared again";
    }
    const QList<QVariantList> l = linhas(d, 6);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).at(0).toInt(), 4);
    EXPECT_EQ(l.at(0).at(5).toString(), QStringLiteral("Ação € 漢字"));
    EXPECT_EQ(l.at(1).at(0).toInt(), 5);
  }
  // A second read of the same text while the first is open prepares its own.
  {
    LeituraDireta a(*conn, sql, {0}, P::Mantida), b(*conn, sql, {4}, P::Mantida);
    EXPECT_EQ(linhas(b, 1), (QList<QVariantList>{{5}}));
    EXPECT_EQ(linhas(a, 1).size(), 5);
  }
  // A column put in front of the others since: the names and the values as they now stand.
  ASSERT_TRUE(conn->exec("ALTER TABLE Valores RENAME TO ValoresAntes"));
  ASSERT_TRUE(conn->exec("CREATE TABLE Valores (Nova INTEGER, Id INTEGER, Texto VARCHAR(40))"));
  ASSERT_TRUE(conn->exec("INSERT INTO Valores SELECT 9, Id, Texto FROM ValoresAntes"));
  {
    LeituraDireta d(*conn, sql, {3}, P::Mantida);
    ASSERT_TRUE(d.ok()) << d.erro().toStdString();
    EXPECT_EQ(d.colunas().join(QLatin1Char(',')).toLower(), QStringLiteral("nova,id,texto"));
    const QList<QVariantList> l = linhas(d, 3);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0), (QVariantList{9, 4, QStringLiteral("Ação € 漢字")}));
  }
  // The table gone: the message a statement prepared now gives.
  ASSERT_TRUE(conn->exec("DROP TABLE Valores"));
  {
    LeituraDireta nova(*conn, sql, {3});
    LeituraDireta d(*conn, sql, {3}, P::Mantida);
    EXPECT_FALSE(nova.ok());
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.erro(), nova.erro());
    EXPECT_FALSE(d.next());
  }
  ASSERT_TRUE(conn->exec("ALTER TABLE ValoresAntes RENAME TO Valores"));

  // Under the guard a read keeps nothing.
  QString erro;
  std::unique_ptr<DbConnection> outra = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outra) << erro.toStdString();
  const int antesOutra = instrucoesAbertas(*outra);
  ASSERT_TRUE(outra->begin(true));
  outra->ligaGuarda(30);
  {
    LeituraDireta d(*outra, sql, {4}, P::Mantida);
    EXPECT_EQ(linhas(d, 1), (QList<QVariantList>{{5}}));
  }
  EXPECT_EQ(instrucoesAbertas(*outra), antesOutra);
  outra->desligaGuarda();
  ASSERT_TRUE(outra->rollback());
  {
    LeituraDireta d(*outra, sql, {4}, P::Mantida);
    EXPECT_EQ(linhas(d, 1), (QList<QVariantList>{{5}}));
  }
  if (sqlite) {
    EXPECT_EQ(instrucoesAbertas(*outra), antesOutra + 1);
  }
  // The connection closed: its handle, left idle and taken again, holds none of them.
  outra.reset();
  outra = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outra) << erro.toStdString();
  EXPECT_EQ(instrucoesAbertas(*outra), antesOutra);
  {
    LeituraDireta d(*outra, sql, {4}, P::Mantida);
    EXPECT_EQ(linhas(d, 1), (QList<QVariantList>{{5}}));
  }
}

// The rest of a query the connection ran, every value as the connection
// gives it: on SQLite, once the rows read ahead are handed out, stepped on
// from the library's statement, to the end or to a failing row (before that
// the query keeps its rows); on PostgreSQL a result not read yet, whole.
TEST_P(LeituraDiretaEngines, TheRestOfAQueryIsReadOnFromTheRowAfterTheLast) {
  const bool sqlite = engine() == DbEngine::SQLite;
  const QString sql = "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 70) SELECT s.n, V.* "
                      "FROM Valores V, s ORDER BY s.n, V.Id";
  QList<QVariantList> todas;
  {
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString();
    while (q.next()) {
      QVariantList &l = todas.emplace_back();
      for (int i = 0; i < q.record().count(); ++i)
        l << q.value(i);
    }
  }
  ASSERT_EQ(todas.size(), 350);
  int lidas = 0;
  const auto confere = [&](LeituraDireta &d) {
    for (; d.next(); ++lidas)
      for (int i = 0; i < todas.at(lidas).size(); ++i) {
        const QVariant a = todas.at(lidas).at(i), b = d.value(i);
        SCOPED_TRACE(testing::Message() << "linha " << lidas << " coluna " << i);
        EXPECT_EQ(a.typeId(), b.typeId());
        EXPECT_EQ(a.isNull(), b.isNull());
        EXPECT_EQ(a, b);
      }
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(lidas, 350);
  };
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, sql));
  std::unique_ptr<LeituraDireta> d = LeituraDireta::continua(*conn, q);
  if (!sqlite) {
    ASSERT_TRUE(d);
    confere(*d);
    ASSERT_TRUE(conn->query(q, sql));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(LeituraDireta::continua(*conn, q)) << "a result partly read";
    return;
  }
  EXPECT_FALSE(d) << "the rows read ahead are the query's to give";
  for (; lidas < 255 && q.next(); ++lidas)
    EXPECT_EQ(q.value(0), todas.at(lidas).at(0));
  EXPECT_FALSE(LeituraDireta::continua(*conn, q)) << "one row read ahead is still to give";
  ASSERT_TRUE(q.next());
  ++lidas;
  d = LeituraDireta::continua(*conn, q);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->direta());
  EXPECT_FALSE(q.isActive()) << "the result moved into the reader";
  confere(*d);
  d.reset();
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM (" + sql + ") t").toInt(), 350) << "the statement runs again";

  // A row past those read ahead that fails: the rows before it, then the
  // library's reason.
  ASSERT_TRUE(conn->query(q, "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 400) SELECT "
                             "n, CASE WHEN n = 300 THEN abs(-9223372036854775807 - 1) ELSE n END FROM s"));
  for (lidas = 0; lidas < 256 && q.next(); ++lidas) {
  }
  d = LeituraDireta::continua(*conn, q);
  ASSERT_TRUE(d);
  while (d->next())
    ++lidas;
  EXPECT_EQ(lidas, 299);
  EXPECT_FALSE(d->ok());
  EXPECT_TRUE(d->erro().contains(QStringLiteral("overflow"))) << d->erro().toStdString();
}

// A small or plain integer's text read as atoi reads it, whatever the text.
TEST(DbPgResultTexto, WholeNumbersReadAsAtoiReadsThem) {
  for (const char *t : {"0", "7", "-7", "-0", "0012", "2147483647", "-2147483648", "2147483648", "-2147483649",
                        "4294967295", "9999999999", "99999999999", "+5", " 5", "5 ", "", "-", "12a", "1e3"})
    EXPECT_EQ(DbPgResult::inteiroTexto(t), std::atoi(t)) << t;
}
