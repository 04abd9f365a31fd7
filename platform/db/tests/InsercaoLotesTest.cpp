#include "platform/db/InsercaoLotes.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDialect.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>

class InsercaoLotesEngines : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return; // skipped or failed: nothing to prepare
    ASSERT_TRUE(conn->exec("CREATE TABLE Lote (Id INTEGER PRIMARY KEY, Texto VARCHAR(40), Valor NUMERIC(19,4))"));
  }

  // Two tables' rows as `guardado` (a SELECT of Id and one text of the row, %1 the table) shows them, row by row:
  // the same ids and texts, and `linhas` of them; `valor` names the value of a row that differs.
  void comparaGuardados(const QString &guardado, const char *esperada, const char *dada, qsizetype linhas,
                        const std::function<std::string(int)> &valor) {
    QSqlQuery a, b;
    ASSERT_TRUE(conn->query(a, guardado.arg(QLatin1String(esperada))));
    ASSERT_TRUE(conn->query(b, guardado.arg(QLatin1String(dada))));
    int n = 0;
    while (a.next()) {
      ASSERT_TRUE(b.next());
      EXPECT_EQ(b.value(0).toInt(), a.value(0).toInt());
      EXPECT_EQ(b.value(1).toString().toStdString(), a.value(1).toString().toStdString()) << valor(n);
      ++n;
    }
    EXPECT_FALSE(b.next());
    EXPECT_EQ(n, linhas);
  }
};

// Row counts around the size of one statement on the server, with a value
// that must arrive unchanged (apostrophe, exact decimals).
TEST_P(InsercaoLotesEngines, EveryRowArrivesWhateverTheBatchBoundary) {
  const int porInstrucao = conn->dialect().rowsPerInsert(3);
  for (int n : {0, 1, porInstrucao - 1, porInstrucao, porInstrucao + 1, 3 * porInstrucao + 7}) {
    ASSERT_TRUE(conn->exec("DELETE FROM Lote"));
    InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"});
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(ins.adiciona({i, QStringLiteral("D'Ávila %1").arg(i), Money::parse("0.0001")->toVariant()}))
          << ins.erro().toStdString();
    ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
    EXPECT_EQ(ins.linhas(), n);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), n) << n;
    if (n) {
      EXPECT_EQ(Money::fromVariant(conn->scalar("SELECT SUM(Valor) FROM Lote")).toString(),
                (*Money::parse("0.0001") * n).toString());
    }
    EXPECT_EQ(conn->scalar("SELECT Texto FROM Lote WHERE Id = 0").toString(), n ? "D'Ávila 0" : "");
  }
}

// A failing row (a repeated key) is reported naming the table, and inside the
// caller's transaction nothing of the batch stays after its rollback.
TEST_P(InsercaoLotesEngines, AFailureIsReportedAndTheCallersRollbackUndoesIt) {
  ASSERT_TRUE(conn->begin());
  InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"});
  bool ok = true;
  for (int i = 0; i < 20 && ok; ++i)
    ok = ins.adiciona({i % 15, QString(), 0});
  if (ok)
    ok = ins.termina();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(ins.erro().startsWith("Falha ao gravar em Lote")) << ins.erro().toStdString();
  ASSERT_TRUE(conn->rollback());
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), 0);
}

// Rows sent as they come: every row arrives across many pieces sent to the
// server; a repeated key is reported at the end; a batch abandoned half-way
// (its statement still open) leaves the connection able to roll back and work.
TEST_P(InsercaoLotesEngines, RowsSentAsTheyComeArriveAndAnAbandonedBatchRollsBack) {
  const int n = 30000; // well over one piece of data sent
  {
    InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"}, InsercaoLotes::Envio::Continuo);
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(ins.adiciona({i, QStringLiteral("linha\t%1").arg(i), Money::parse("1.0001")->toVariant()}))
          << ins.erro().toStdString();
    ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
    EXPECT_EQ(ins.linhas(), n);
  }
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), n);
  EXPECT_EQ(Money::fromVariant(conn->scalar("SELECT SUM(Valor) FROM Lote")).toString(),
            (*Money::parse("1.0001") * n).toString());
  EXPECT_EQ(conn->scalar("SELECT Texto FROM Lote WHERE Id = 29999").toString(), "linha\t29999");

  ASSERT_TRUE(conn->begin());
  {
    InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"}, InsercaoLotes::Envio::Continuo);
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(ins.adiciona({n + i, QStringLiteral("abandonada %1").arg(i), 0}));
  }
  ASSERT_TRUE(conn->rollback()) << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), n);

  ASSERT_TRUE(conn->begin());
  InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"}, InsercaoLotes::Envio::Continuo);
  bool ok = true;
  for (int i = 0; i < 20000 && ok; ++i)
    ok = ins.adiciona({n - 1 - i % 5, QString(), 0});
  if (ok)
    ok = ins.termina();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(ins.erro().startsWith("Falha ao gravar em Lote")) << ins.erro().toStdString();
  ASSERT_TRUE(conn->rollback());
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), n);
}

// Rows sent as they come, over several pieces of data, with a row whose
// moment COPY is not given half-way through it: every row arrives whole and
// unchanged, those before it and those after it (written by INSERT).
TEST_P(InsercaoLotesEngines, RowsSentAsTheyComeArriveWholeAcrossPiecesAndAMomentHalfWay) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Pecas (Id INTEGER, Texto VARCHAR(40), Valor NUMERIC(19,4), "
                                        "Quando %1)")
                             .arg(pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME"))));
  const int n = 24000, momento = 21000; // the moment after some pieces of data were sent
  ASSERT_TRUE(conn->begin());
  InsercaoLotes ins(*conn, "Pecas", {"Id", "Texto", "Valor", "Quando"}, InsercaoLotes::Envio::Continuo);
  for (int i = 0; i < n; ++i) {
    const QVariant quando = i == momento ? QVariant(QDateTime(QDate(2026, 1, 31), QTime(8, 0))) : QVariant();
    ASSERT_TRUE(ins.adiciona({i, QStringLiteral("Conceição\\%1").arg(i),
                              QVariant::fromValue(Money::fromRaw(qint64(i) * 10001 - 50000)), quando}))
        << ins.erro().toStdString();
  }
  ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  EXPECT_EQ(ins.linhas(), n);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, "SELECT Id, Texto, Valor, Quando FROM Pecas ORDER BY Id"));
  int i = 0;
  while (q.next()) {
    ASSERT_EQ(q.value(0).toInt(), i);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Conceição\\%1").arg(i));
    EXPECT_EQ(Money::fromVariant(q.value(2)), Money::fromRaw(qint64(i) * 10001 - 50000)) << i;
    EXPECT_EQ(q.value(3).isNull(), i != momento) << i;
    ++i;
  }
  EXPECT_EQ(i, n);
}

TEST_P(InsercaoLotesEngines, ARowOfTheWrongWidthIsRefusedBeforeWriting) {
  InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"});
  EXPECT_FALSE(ins.adiciona({1, "a"}));
  EXPECT_TRUE(ins.erro().contains("2 valores para 3 colunas")) << ins.erro().toStdString();
  ASSERT_TRUE(ins.termina());
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), 0);
}

// The columns are checked against the table when the writer is made: a name
// the table lacks, a name given twice (whatever its case) or a missing table
// refuse every row with the column named, and nothing is written. Names are
// found whatever their case, as the engines find unquoted names.
TEST_P(InsercaoLotesEngines, ColumnsAreCheckedByNameBeforeAnyRow) {
  struct Caso {
    const char *tabela;
    QStringList colunas;
    const char *erro;
  };
  const Caso casos[] = {
      {"Lote", {"Id", "Txto", "Valor"}, "a coluna Txto não existe na tabela"},
      {"Lote", {"Id", "Texto", "texto"}, "a coluna texto está indicada duas vezes"},
      {"Lote", {"Id", "Valor", "Id"}, "a coluna Id está indicada duas vezes"},
      {"Lotes", {"Id", "Texto", "Valor"}, "a tabela não existe"},
      {"Lote", {}, "nenhuma coluna indicada"},
  };
  for (const InsercaoLotes::Envio envio : {InsercaoLotes::Envio::PorInstrucao, InsercaoLotes::Envio::Continuo}) {
    for (const Caso &k : casos) {
      InsercaoLotes ins(*conn, k.tabela, k.colunas, envio);
      EXPECT_FALSE(ins.ok()) << k.erro;
      EXPECT_EQ(ins.erro(), QStringLiteral("Falha ao gravar em %1: %2.").arg(k.tabela, QString::fromUtf8(k.erro)));
      EXPECT_FALSE(ins.adiciona({1, "a", 0}));
      EXPECT_FALSE(ins.termina());
      EXPECT_EQ(ins.linhas(), 0);
    }
  }
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), 0);
  // Any case of a name the table has.
  InsercaoLotes ins(*conn, "LOTE", {"ID", "texto", "VaLoR"});
  ASSERT_TRUE(ins.ok()) << ins.erro().toStdString();
  ASSERT_TRUE(ins.adiciona({1, "a", 0}));
  ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), 1);
}

// A row kind declared as a column table: the names and each row's values come
// from the same entries, so the row lands in the columns it names.
TEST_P(InsercaoLotesEngines, AColumnTableGivesTheNamesAndTheValues) {
  struct Linha {
    int id;
    QString texto;
    Money valor;
  };
  using L = const Linha &;
  const ColunaLote<Linha> colunas[] = {
      {"Valor", [](L l) -> QVariant { return l.valor.toVariant(); }},
      {"Id", [](L l) -> QVariant { return l.id; }},
      {"Texto", [](L l) -> QVariant { return l.texto; }},
  };
  EXPECT_EQ(nomesColunas<Linha>(colunas), QStringList({"Valor", "Id", "Texto"}));
  InsercaoLinhas<Linha> ins(*conn, "Lote", colunas);
  ASSERT_TRUE(ins.ok()) << ins.erro().toStdString();
  ASSERT_TRUE(ins.adiciona({7, "sete", *Money::parse("7.0007")}));
  ASSERT_TRUE(ins.adiciona({8, "oito", Money()}));
  ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
  EXPECT_EQ(ins.linhas(), 2);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, "SELECT Id, Texto, Valor FROM Lote ORDER BY Id"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 7);
  EXPECT_EQ(q.value(1).toString(), "sete");
  EXPECT_EQ(Money::fromVariant(q.value(2)), *Money::parse("7.0007"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toString(), "oito");

  // A table naming a column the table lacks is refused, naming it.
  const ColunaLote<Linha> errada[] = {{"Id", [](L l) -> QVariant { return l.id; }},
                                      {"Descricao", [](L l) -> QVariant { return l.texto; }}};
  InsercaoLinhas<Linha> recusada(*conn, "Lote", errada);
  EXPECT_FALSE(recusada.ok());
  EXPECT_TRUE(recusada.erro().contains("a coluna Descricao não existe")) << recusada.erro().toStdString();
  EXPECT_FALSE(recusada.adiciona({9, "nove", Money()}));
}

QV_INSTANTIATE_DB_TEST(InsercaoLotesEngines);

// Every kind of value a caller hands over arrives as it was given, whatever
// the engine's way of writing it: nulls (of no kind and of a kind, as a read
// hands them over), an empty text, texts with the
// characters a bulk format must escape, whole and decimal numbers, amounts,
// bytes and a day.
TEST_P(InsercaoLotesEngines, EveryKindOfValueArrivesUnchanged) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Tipos (Id INTEGER, T VARCHAR(60), N BIGINT, D %1, "
                                        "V NUMERIC(19,4), S SMALLINT, B %2, Dia DATE)")
                             .arg(pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"),
                                  pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"))));
  const QString especial = QStringLiteral("a\tb\nc\\d\re 'f' \"g\" Ç€ \\N");
  const QByteArray bytes("\x00\x01\\\t\xff", 5);
  const QList<QVariantList> linhas = {
      {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
      {2, QStringLiteral("x"), qint64(-9007199254740993LL), 0.1, Money::parse("-1234.5678")->toVariant(), 1, bytes,
       QDate(2026, 2, 28)},
      {3, QStringLiteral(""), 42, -2.5e-7, Money().toVariant(), 0, QByteArray(""), QStringLiteral("2026-03-01")},
      {4, especial, 7u, 1e300, QStringLiteral("0.0001"), short(-3), QByteArray("abc"), QVariant()},
      {5, QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<qlonglong>()),
       QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<double>()),
       QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QByteArray>()),
       QVariant(QMetaType::fromType<QDate>())}};
  ASSERT_TRUE(conn->begin());
  InsercaoLotes ins(*conn, "Tipos", {"Id", "T", "N", "D", "V", "S", "B", "Dia"});
  for (const QVariantList &l : linhas)
    ASSERT_TRUE(ins.adiciona(l)) << ins.erro().toStdString();
  ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, "SELECT Id, T, N, D, V, S, B, Dia, T IS NULL FROM Tipos ORDER BY Id"));
  ASSERT_TRUE(q.next());
  for (int k = 1; k < 8; ++k)
    EXPECT_TRUE(q.value(k).isNull()) << k;
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("x"));
  EXPECT_EQ(q.value(2).toLongLong(), -9007199254740993LL);
  EXPECT_EQ(q.value(3).toDouble(), 0.1);
  EXPECT_EQ(Money::fromVariant(q.value(4)).toString(), QStringLiteral("-1234.5678"));
  EXPECT_EQ(q.value(5).toInt(), 1);
  EXPECT_EQ(q.value(6).toByteArray(), bytes);
  EXPECT_EQ(q.value(7).toString().left(10), QStringLiteral("2026-02-28"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(8).toInt(), 0); // an empty text is not
  EXPECT_EQ(q.value(1).toString(), QString());
  EXPECT_EQ(q.value(3).toDouble(), -2.5e-7);
  EXPECT_EQ(Money::fromVariant(q.value(4)), Money());
  EXPECT_EQ(q.value(5).toInt(), 0);
  EXPECT_EQ(q.value(7).toString().left(10), QStringLiteral("2026-03-01"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toString(), especial);
  EXPECT_EQ(q.value(2).toLongLong(), 7);
  EXPECT_EQ(q.value(3).toDouble(), 1e300);
  EXPECT_EQ(Money::fromVariant(q.value(4)).toString(), QStringLiteral("0.0001"));
  EXPECT_EQ(q.value(5).toInt(), -3);
  EXPECT_EQ(q.value(6).toByteArray(), QByteArray("abc"));
  ASSERT_TRUE(q.next());
  for (int k = 1; k < 8; ++k)
    EXPECT_TRUE(q.value(k).isNull()) << k;
}

// An amount given as the Money itself is stored as its text (toVariant()) is, in a numeric, a text and an untyped
// column, over magnitudes and signs (zero, whole, the largest and the least), on the COPY, the library's and the
// driver's paths (a day and time sends the rows after it through the driver).
TEST_P(InsercaoLotesEngines, AnAmountGivenAsItselfIsStoredAsItsText) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  QList<Money> quantias = {Money(),
                           Money::fromRaw(1),
                           Money::fromRaw(-1),
                           Money::fromRaw(-5000),
                           Money::fromInt(800),
                           Money::fromRaw(-12345678),
                           Money::fromRaw(std::numeric_limits<qint64>::max()),
                           Money::fromRaw(std::numeric_limits<qint64>::min() + 1)};
  for (qint64 r = 7; r < qint64(1) << 50; r = r * 13 + 3)
    quantias << Money::fromRaw(r) << Money::fromRaw(-r);
  const QString colunas = QStringLiteral("(Id INTEGER, Num NUMERIC(30,4), Txt VARCHAR(40), Quando %1)")
                              .arg(pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME"));
  ASSERT_TRUE(conn->exec("CREATE TABLE PeloTexto " + colunas));
  ASSERT_TRUE(conn->exec("CREATE TABLE PelaQuantia " + colunas));
  ASSERT_TRUE(conn->begin());
  InsercaoLotes texto(*conn, "PeloTexto", {"Id", "Num", "Txt", "Quando"});
  for (int i = 0; i < quantias.size(); ++i) {
    const QVariant quando =
        i == quantias.size() / 2 ? QVariant(QDateTime(QDate(2026, 1, 31), QTime(8, 0))) : QVariant();
    ASSERT_TRUE(texto.adiciona({i, quantias.at(i).toVariant(), quantias.at(i).toVariant(), quando}));
  }
  ASSERT_TRUE(texto.termina()) << texto.erro().toStdString();
  InsercaoLotes quantia(*conn, "PelaQuantia", {"Id", "Num", "Txt", "Quando"});
  for (int i = 0; i < quantias.size(); ++i) {
    const QVariant quando =
        i == quantias.size() / 2 ? QVariant(QDateTime(QDate(2026, 1, 31), QTime(8, 0))) : QVariant();
    const QVariant m = QVariant::fromValue(quantias.at(i));
    ASSERT_TRUE(quantia.adiciona({i, m, m, quando}));
  }
  ASSERT_TRUE(quantia.termina()) << quantia.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  const QString guardado =
      pg ? QStringLiteral("SELECT Id, CAST(Num AS TEXT) || '|' || Txt FROM %1 ORDER BY Id")
         : QStringLiteral("SELECT Id, typeof(Num) || ':' || quote(Num) || '|' || typeof(Txt) || ':' || quote(Txt) "
                          "FROM %1 ORDER BY Id");
  comparaGuardados(guardado, "PeloTexto", "PelaQuantia", quantias.size(),
                   [&quantias](int n) { return quantias.at(n).toSql().toStdString(); });
}

// SQLite: every kind of value, amounts over a wide range of magnitudes and
// signs among them, is stored as the driver's own INSERT stores it, whatever
// the column's affinity (the kind of value stored and the value itself).
TEST_P(InsercaoLotesEngines, SqliteStoresEachValueAsTheDriverDoes) {
  if (engine() != DbEngine::SQLite)
    GTEST_SKIP() << "SQLite only";
  QVariantList valores = {QVariant(),
                          QString(),
                          QStringLiteral(""),
                          QStringLiteral(" 12 "),
                          QStringLiteral("Ç€ d'Ávila"),
                          QStringLiteral("1e3"),
                          QStringLiteral("0012.50"),
                          0,
                          -7,
                          std::numeric_limits<int>::max(),
                          7u,
                          std::numeric_limits<uint>::max(),
                          std::numeric_limits<qint64>::min(),
                          std::numeric_limits<qint64>::max(),
                          qulonglong(18446744073709551615ULL),
                          short(-3),
                          ushort(9),
                          true,
                          false,
                          0.1,
                          -2.5e-7,
                          1e300,
                          12.0,
                          1.5f,
                          QByteArray(),
                          QByteArray(""),
                          QByteArray("\x00\x01\xff", 3),
                          QDate(2026, 2, 28),
                          QDate(),
                          QDateTime(QDate(2026, 3, 1), QTime(13, 45, 7, 123)),
                          QDateTime(),
                          QTime(8, 30),
                          QTime()};
  // Amounts as the payroll writes them: four decimals, whole ones among them.
  qint64 raw = 1;
  for (int i = 0; i < 1500; ++i) {
    // Stepped in unsigned arithmetic, where the wrap is defined; the same sequence.
    raw = qint64(quint64(raw) * 6364136223846793005ULL + 1442695040888963407ULL);
    const qint64 magnitude = qint64(1) << (i % 56);
    const qint64 r = (raw >> 8) % magnitude;
    valores << Money::fromRaw(i % 2 ? -r : r).toVariant();
    if (i % 10 == 0)
      valores << Money::fromRaw(r / 10000 * 10000).toVariant();
  }
  const QString colunas =
      QStringLiteral("(Id INTEGER, Num NUMERIC(19,4), Txt VARCHAR(60), Nada, Ent INTEGER, Dbl REAL)");
  ASSERT_TRUE(conn->exec("CREATE TABLE PeloDriver " + colunas));
  ASSERT_TRUE(conn->exec("CREATE TABLE PorLotes " + colunas));
  ASSERT_TRUE(conn->begin());
  InsercaoLotes ins(*conn, "PorLotes", {"Id", "Num", "Txt", "Nada", "Ent", "Dbl"});
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant &v = valores.at(i);
    ASSERT_TRUE(conn->exec("INSERT INTO PeloDriver (Id, Num, Txt, Nada, Ent, Dbl) VALUES (?, ?, ?, ?, ?, ?)",
                           {i, v, v, v, v, v}))
        << conn->lastError().toStdString();
    ASSERT_TRUE(ins.adiciona({i, v, v, v, v, v})) << ins.erro().toStdString();
  }
  ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  const QString guardado = QStringLiteral(
      "SELECT Id, typeof(Num) || ':' || quote(Num) || '|' || typeof(Txt) || ':' || quote(Txt) || '|' || "
      "typeof(Nada) || ':' || quote(Nada) || '|' || typeof(Ent) || ':' || quote(Ent) || '|' || typeof(Dbl) || "
      "':' || quote(Dbl) FROM %1 ORDER BY Id");
  comparaGuardados(guardado, "PeloDriver", "PorLotes", valores.size(),
                   [&valores](int n) { return valores.at(n).toString().toStdString(); });
}

// PostgreSQL: decimal numbers (doubles of every magnitude and sign, the
// amounts of the payroll among them as the pay run hands them over) arrive in
// a NUMERIC and a DOUBLE PRECISION column as the driver's own INSERT stores
// them, and whole numbers beside them.
TEST_P(InsercaoLotesEngines, PostgresStoresNumbersAsTheDriverDoes) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "PostgreSQL only";
  QVariantList valores = {0.0,
                          -0.0,
                          0.1,
                          -2.5e-7,
                          1e-5,
                          0.00005,
                          1e300,
                          -1e-300,
                          12.0,
                          1e15,
                          1e16,
                          1e21,
                          1e22,
                          123456789012.3456,
                          0.30000000000000004,
                          -0.0001,
                          5e-324,
                          2.5,
                          -7,
                          std::numeric_limits<int>::max(),
                          std::numeric_limits<int>::min(),
                          qint64(-9007199254740993LL)};
  qint64 raw = 1;
  for (int i = 0; i < 1500; ++i) {
    raw = qint64(quint64(raw) * 6364136223846793005ULL + 1442695040888963407ULL);
    const qint64 magnitude = qint64(1) << (i % 50);
    const qint64 r = (raw >> 8) % magnitude;
    valores << double(i % 2 ? -r : r) / 10000.0;
    valores << double(r) * std::pow(10.0, double(i % 40 - 20));
  }
  const QString colunas = QStringLiteral("(Id INTEGER, Num NUMERIC(19,4), Dbl DOUBLE PRECISION)");
  ASSERT_TRUE(conn->exec("CREATE TABLE PeloDriverPg " + colunas));
  ASSERT_TRUE(conn->exec("CREATE TABLE PorLotesPg " + colunas));
  ASSERT_TRUE(conn->begin());
  InsercaoLotes ins(*conn, "PorLotesPg", {"Id", "Num", "Dbl"});
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant &v = valores.at(i);
    // NUMERIC(19,4) holds amounts up to 15 digits before the point.
    const QVariant num = std::abs(v.toDouble()) < 1e14 ? v : QVariant();
    ASSERT_TRUE(conn->exec("INSERT INTO PeloDriverPg (Id, Num, Dbl) VALUES (?, ?, ?)", {i, num, v}))
        << conn->lastError().toStdString();
    ASSERT_TRUE(ins.adiciona({i, num, v})) << ins.erro().toStdString();
  }
  ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, "SELECT A.Id, CAST(A.Num AS TEXT), CAST(B.Num AS TEXT), "
                             "CAST(A.Dbl AS TEXT), CAST(B.Dbl AS TEXT), A.Dbl = B.Dbl "
                             "FROM PeloDriverPg A JOIN PorLotesPg B ON B.Id = A.Id ORDER BY A.Id"));
  int n = 0;
  while (q.next()) {
    const int i = q.value(0).toInt();
    EXPECT_EQ(q.value(2).toString().toStdString(), q.value(1).toString().toStdString()) << i;
    EXPECT_EQ(q.value(4).toString().toStdString(), q.value(3).toString().toStdString()) << i;
    EXPECT_TRUE(q.value(5).toBool()) << i;
    ++n;
  }
  EXPECT_EQ(n, valores.size());
}

// PostgreSQL: rows sent in COPY's binary form (every column of a type it
// writes) are stored as the same rows sent as text (a BYTEA column keeps the
// other table on text): texts of every kind of character, whole numbers at
// their columns' bounds, amounts and doubles in a NUMERIC of four decimals
// and in one of no set scale (which keeps the scale the text shows), doubles,
// booleans, days and moments. A value whose binary form is not its text's (a
// text with blanks in a whole number's column) sends its row and the rest as
// text; one the column cannot hold fails as a text does.
TEST_P(InsercaoLotesEngines, PostgresBinaryRowsAreWhatTheirTextGives) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "PostgreSQL only";
  const QString colunas = QStringLiteral("Id INTEGER, T VARCHAR(40), C CHAR(6), S SMALLINT, I INTEGER, N BIGINT, "
                                         "V NUMERIC(19,4), L NUMERIC, D DOUBLE PRECISION, B BOOLEAN, Dia DATE, "
                                         "M TIMESTAMP");
  ASSERT_TRUE(conn->exec("CREATE TABLE PorBinario (" + colunas + ")"));
  ASSERT_TRUE(conn->exec("CREATE TABLE PorTexto (" + colunas + ", X BYTEA)"));
  const QString especial = QStringLiteral("a\tb\nc\\d\re 'f' \"g\" Ç€ \\N");
  const QList<QVariantList> linhas = {
      {especial, QStringLiteral("ab"), short(-32768), std::numeric_limits<int>::min(),
       std::numeric_limits<qint64>::min(), Money::parse("-1234.5678")->toVariant(), QStringLiteral("12.50"), 0.1, true,
       QDate(2026, 2, 28), QStringLiteral("2026-01-31")},
      {QString(), QStringLiteral("Ç"), 32767, std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(),
       0.30000000000000004, 1e-5, 1e300, false, QDate(1, 1, 1), QStringLiteral("2026-01-31 08:30:00")},
      {QStringLiteral(""), QString(), 0, -7, qint64(9007199254740993LL), 5e-324, -0.00005, -2.5e-7, 1, QDate(),
       QStringLiteral("1999-12-31T23:59:59.25")},
      {QStringLiteral("x"), QStringLiteral("abcdef"), short(-3), 7u, 42, 123456789012.3456, 100, 7, 0,
       QDate(2000, 1, 1), QDate(2026, 3, 1)},
      {QStringLiteral("y"), QStringLiteral("z"), 1, 2, 3, QVariant::fromValue(Money::parse("0.0001").value()),
       QStringLiteral("-0.000"), 0.0, QVariant(), QDate(2024, 2, 29), QStringLiteral("0001-01-01 00:00:00.000001")},
      {QStringLiteral("w"), QStringLiteral("w"), short(5), -2147483647, qint64(-5),
       QVariant::fromValue(Money::parse("-0.5").value()),
       QVariant::fromValue(Money::parse("123456789012.3456").value()), 3, true, QDate(9999, 12, 31),
       QStringLiteral("2026-01-31 23:59:59.999999")},
      {QStringLiteral("z"), QStringLiteral("z"), 1, QStringLiteral(" 12 "), 3, 12, 1e21, -0.0, true, QDate(2026, 1, 1),
       QStringLiteral("2026-01-31")},
      {QStringLiteral("depois"), QStringLiteral("z"), 2, 3, 4, Money::parse("9.9999")->toVariant(), 1.5, 2.5, true,
       QDate(2026, 1, 2), QDate(2026, 1, 2)},
  };
  const QStringList nomes = {"Id", "T", "C", "S", "I", "N", "V", "L", "D", "B", "Dia", "M"};
  ASSERT_TRUE(conn->begin());
  InsercaoLotes binario(*conn, "PorBinario", nomes);
  for (int i = 0; i < linhas.size(); ++i)
    ASSERT_TRUE(binario.adiciona(QVariantList{i} + linhas.at(i))) << binario.erro().toStdString();
  ASSERT_TRUE(binario.termina()) << binario.erro().toStdString();
  InsercaoLotes texto(*conn, "PorTexto", nomes + QStringList{"X"}, InsercaoLotes::Envio::Continuo);
  for (int i = 0; i < linhas.size(); ++i)
    ASSERT_TRUE(texto.adiciona(QVariantList{i} + linhas.at(i) + QVariantList{QByteArray("b")}))
        << texto.erro().toStdString();
  ASSERT_TRUE(texto.termina()) << texto.erro().toStdString();
  // Sent while they are written, as the pay run sends its lines.
  ASSERT_TRUE(conn->exec("CREATE TABLE PorBinarioContinuo (" + colunas + ")"));
  InsercaoLotes continuo(*conn, "PorBinarioContinuo", nomes, InsercaoLotes::Envio::Continuo);
  for (int i = 0; i < linhas.size(); ++i)
    ASSERT_TRUE(continuo.adiciona(QVariantList{i} + linhas.at(i))) << continuo.erro().toStdString();
  ASSERT_TRUE(continuo.termina()) << continuo.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  QStringList partes;
  for (const QString &c : nomes.mid(1))
    partes << QStringLiteral("COALESCE(CAST(%1 AS TEXT), 'nulo')").arg(c);
  const QString guardado = QStringLiteral("SELECT Id, ") + partes.join(QStringLiteral(" || '|' || ")) +
                           QStringLiteral(" FROM %1 ORDER BY Id");
  const auto descreve = [&linhas](int n) {
    QStringList v;
    for (const QVariant &x : linhas.at(n))
      v << x.toString();
    return v.join(QLatin1Char('|')).toStdString();
  };
  comparaGuardados(guardado, "PorTexto", "PorBinario", linhas.size(), descreve);
  comparaGuardados(guardado, "PorTexto", "PorBinarioContinuo", linhas.size(), descreve);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, "SELECT CAST(L AS TEXT), CAST(M AS TEXT) FROM PorBinario WHERE Id = 0"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("12.50")); // the scale its text shows
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-01-31 00:00:00"));
  q.finish();

  ASSERT_TRUE(conn->begin());
  InsercaoLotes fora(*conn, "PorBinario", {"Id", "S"});
  EXPECT_TRUE(fora.adiciona({1, 70000}));
  EXPECT_FALSE(fora.termina());
  EXPECT_TRUE(fora.erro().contains(QStringLiteral("smallint"))) << fora.erro().toStdString();
  conn->rollback();

  // A quoted column that differs only in case from the one written: the
  // values go in the written column's own type.
  ASSERT_TRUE(conn->exec("CREATE TABLE Parecidas (\"VALOR\" BIGINT, Valor NUMERIC(19,4))"));
  ASSERT_TRUE(conn->begin());
  InsercaoLotes parecidas(*conn, "Parecidas", {"Valor"});
  ASSERT_TRUE(parecidas.adiciona({qint64(7)})) << parecidas.erro().toStdString();
  ASSERT_TRUE(parecidas.termina()) << parecidas.erro().toStdString();
  ASSERT_TRUE(conn->commit());
  ASSERT_TRUE(conn->query(q, "SELECT CAST(Valor AS TEXT), \"VALOR\" IS NULL FROM Parecidas"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("7.0000"));
  EXPECT_TRUE(q.value(1).toBool());
}
