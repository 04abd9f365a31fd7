// Values travel apart from the statement's text, and arrive and read back as
// the Qt driver's own statements store and read them: every kind of value,
// nulls of every kind, both precisions of numbers, on both engines.
#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace {

class DbValoresEngines : public DbTest {
protected:
  QString tabela(const QString &nome) {
    const bool pg = engine() == DbEngine::PostgreSQL;
    return QStringLiteral("CREATE TABLE %1 (Id INTEGER, L BOOLEAN, P SMALLINT, I INTEGER, G BIGINT, N NUMERIC(19,4), "
                          "D DOUBLE PRECISION, R REAL, DT DATE, H TIME, TS %2, TZ %3, B %4, T TEXT, V VARCHAR(30))")
        .arg(nome, pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME"),
             pg ? QStringLiteral("TIMESTAMPTZ") : QStringLiteral("DATETIME"),
             pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
  }

  // The rows of a table as the Qt driver reads a statement without values.
  QList<QList<QVariant>> peloDriver(const QString &sql, QSqlRecord *campos = nullptr) {
    QSqlQuery q(conn->handle());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    if (campos)
      *campos = q.record();
    return linhas(q);
  }
  static QList<QList<QVariant>> linhas(QSqlQuery &q) {
    QList<QList<QVariant>> out;
    while (q.next()) {
      QList<QVariant> l;
      for (int i = 0; i < q.record().count(); ++i)
        l << q.value(i);
      out << l;
    }
    return out;
  }
  static void iguais(const QList<QList<QVariant>> &a, const QList<QList<QVariant>> &b, const char *onde) {
    ASSERT_EQ(a.size(), b.size()) << onde;
    for (int r = 0; r < a.size(); ++r) {
      ASSERT_EQ(a[r].size(), b[r].size()) << onde;
      for (int c = 0; c < a[r].size(); ++c) {
        const QVariant &x = a[r][c], &y = b[r][c];
        const auto diz = [&] {
          return std::string(onde) + " row " + std::to_string(r) + " column " + std::to_string(c) + ": " +
                 x.typeName() + " '" + x.toString().toStdString() + "' / " + y.typeName() + " '" +
                 y.toString().toStdString() + "'";
        };
        EXPECT_EQ(x.typeId(), y.typeId()) << diz();
        EXPECT_EQ(x.isNull(), y.isNull()) << diz();
        if (x.typeId() == QMetaType::Double && std::isnan(x.toDouble()))
          EXPECT_TRUE(std::isnan(y.toDouble())) << diz();
        else
          EXPECT_TRUE(x == y && x.toString() == y.toString()) << diz();
      }
    }
  }
};

TEST_P(DbValoresEngines, ValuesArriveAndReadBackAsTheDriversOwn) {
  ASSERT_TRUE(conn->exec(tabela(QStringLiteral("Nova"))));
  ASSERT_TRUE(conn->exec(tabela(QStringLiteral("Antiga"))));
  const QByteArray bytes("\x00\x01\xff'\\\"x", 7);
  const QDateTime local(QDate(2024, 2, 29), QTime(17, 30, 9, 123));
  const QDateTime utc(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC);
  const QList<QVariantList> valores = {
      {1, true, 3, -7, qlonglong(5000000000LL), Money::parse("1234567.8912")->toVariant(), 12.5, 1.5f,
       QDate(2024, 2, 29), QTime(8, 30, 1, 5), local, utc, bytes, QStringLiteral("O'Neil\"; DROP TABLE Nova; -- ?"),
       QStringLiteral("ção € \\ $1")},
      // Nulls of every kind, and the values the driver writes as empty ones.
      {2, QVariant(), QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::Int)),
       QVariant(QMetaType(QMetaType::LongLong)), QVariant(QMetaType(QMetaType::QString)),
       QVariant(QMetaType(QMetaType::Double)), QVariant(), QDate(), QTime(), QDateTime(), QVariant(),
       QVariant(QMetaType(QMetaType::QByteArray)), QVariant(QMetaType(QMetaType::QString)), QString("")},
      // Edges: the smallest numbers, a fraction into a whole column, a large
      // and a tiny double, amounts as text, a day and time as text.
      {3, false, -32768, 12.5, std::numeric_limits<qlonglong>::min(), QStringLiteral("-0.0001"), 1e20, 1e-7,
       QStringLiteral("2024-03-01"), QStringLiteral("23:59:59"), QStringLiteral("2024-02-29 17:30:09"),
       QStringLiteral("2024-02-29 17:30:09"), QByteArray(""), QStringLiteral("12.5"), QStringLiteral("?")},
      {4, QVariant(QMetaType(QMetaType::Bool)), uint(7), qulonglong(2147483647), qulonglong(9007199254740993ULL),
       0.1 + 0.2, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), QVariant(),
       QVariant(), QVariant(), QVariant(), QVariant(), QVariant(QChar(u'x')), QVariant(short(-1))},
  };
  const QString colunas = QStringLiteral("(Id, L, P, I, G, N, D, R, DT, H, TS, TZ, B, T, V) VALUES (?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const QVariantList &l : valores) {
    SCOPED_TRACE(l.first().toInt());
    // Through the connection, and through the driver's own prepared statement
    // (on PostgreSQL it writes the values into the statement's text).
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Nova ") + colunas, l)) << conn->lastError().toStdString();
    QSqlQuery q(conn->handle());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Antiga ") + colunas));
    for (const QVariant &v : l)
      q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  const QString le = QStringLiteral("SELECT * FROM %1 ORDER BY Id");
  iguais(peloDriver(le.arg(QStringLiteral("Nova"))), peloDriver(le.arg(QStringLiteral("Antiga"))), "stored");

  // Read back through the connection as the driver reads them, columns too,
  // at both precisions of numbers, the first use and the kept statement.
  for (const QSql::NumericalPrecisionPolicy p : {QSql::LowPrecisionDouble, QSql::HighPrecision}) {
    conn->handle().setNumericalPrecisionPolicy(p);
    QSqlRecord esperados;
    const auto driver = peloDriver(le.arg(QStringLiteral("Nova")), &esperados);
    for (int uso = 0; uso < 2; ++uso) {
      QSqlQuery q = conn->query(QStringLiteral("SELECT * FROM Nova WHERE Id >= ? ORDER BY Id"), {0});
      ASSERT_TRUE(q.isActive()) << conn->lastError().toStdString();
      EXPECT_EQ(q.size(), engine() == DbEngine::PostgreSQL ? 4 : -1);
      const QSqlRecord campos = q.record();
      ASSERT_EQ(campos.count(), esperados.count());
      for (int i = 0; i < campos.count(); ++i) {
        EXPECT_EQ(campos.fieldName(i), esperados.fieldName(i));
        EXPECT_EQ(campos.field(i).metaType(), esperados.field(i).metaType()) << i;
        EXPECT_EQ(campos.field(i).length(), esperados.field(i).length()) << i;
        EXPECT_EQ(campos.field(i).precision(), esperados.field(i).precision()) << i;
      }
      iguais(linhas(q), driver, p == QSql::HighPrecision ? "read, high precision" : "read");
    }
  }
  conn->handle().setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
  // A null text or bytes that are not a null value: as the engine's driver
  // wrote them before, empty on PostgreSQL, null on SQLite.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Nova (Id, B, T) VALUES (?, ?, ?)"), {5, QByteArray(), QString()}));
  QSqlQuery vazios = conn->query(QStringLiteral("SELECT B, T FROM Nova WHERE Id = ?"), {5});
  ASSERT_TRUE(vazios.next()) << conn->lastError().toStdString();
  const bool pg = engine() == DbEngine::PostgreSQL;
  EXPECT_EQ(vazios.value(0).isNull(), !pg);
  EXPECT_EQ(vazios.value(1).isNull(), !pg);
  EXPECT_TRUE(vazios.value(1).toString().isEmpty());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Nova WHERE T = ? AND V LIKE ?"),
                         {valores[0][13], QStringLiteral("ção%")})
                .toInt(),
            1);
}

// Decimals read as numbers are the driver's to the last bit: short ones, the
// longest read directly and the first past them, signs, zeros, the column's
// scale and none.
TEST_P(DbValoresEngines, DecimalsReadAsTheDriverReadsThem) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Decimais (Id INTEGER, N NUMERIC(19,4), X NUMERIC)")));
  const char *const textos[] = {"0",
                                "-0",
                                "0.0001",
                                "-0.0001",
                                "0.1",
                                "12.5",
                                "1500",
                                "-1234.5678",
                                "99999999999.9999",
                                "123456789012.3456",
                                "-12345678901.2345",
                                "0.30000000000000004441",
                                "3.1415926535897932384626",
                                "0.0000000000000000000000001",
                                "100000000000000000000000"};
  int id = 0;
  for (const char *t : textos) {
    const QString v = QString::fromLatin1(t);
    const QString n = Money::parse(v) ? Money::parse(v)->toString() : QStringLiteral("0");
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Decimais (Id, N, X) VALUES (?, ?, ?)"), {++id, n, v}))
        << conn->lastError().toStdString();
  }
  const QString le = QStringLiteral("SELECT * FROM Decimais ORDER BY Id");
  QSqlQuery q = conn->query(le);
  ASSERT_TRUE(q.isActive()) << conn->lastError().toStdString();
  iguais(linhas(q), peloDriver(le), "decimals");
}

TEST_P(DbValoresEngines, NoValueBecomesStatementText) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "the server's view of the statement is PostgreSQL's";
  // The server shows the statement as it received it.
  const QString marca = QStringLiteral("marca-9f3e'; --");
  const QString sql =
      QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = pg_backend_pid() AND ? <> '' AND ? > 0");
  for (bool transaccao : {false, true}) {
    DbTransaction t(*conn);
    if (!transaccao)
      t.rollback();
    for (int uso = 0; uso < 3; ++uso) { // the first use and the kept statement
      const QString vista = conn->scalar(sql, {marca, 41 + uso}).toString();
      ASSERT_FALSE(vista.isEmpty()) << conn->lastError().toStdString();
      EXPECT_FALSE(vista.contains(QStringLiteral("marca"))) << vista.toStdString();
      EXPECT_FALSE(vista.contains(QStringLiteral("41"))) << vista.toStdString();
      EXPECT_TRUE(vista.contains(QStringLiteral("$1"))) << vista.toStdString();
    }
  }
  // A value whose type only the text around it gives, alone in a select list.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ?"), {marca}).toString(), marca);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ?"), {QStringLiteral("x")}).toString(), "x");
}

TEST_P(DbValoresEngines, ATextWithANulCharacterIsRefused) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "SQLite keeps the character";
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE C (Id INTEGER, T VARCHAR(20))")));
  const QString nulo = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  for (bool guardada : {false, true}) { // the first use, then a kept statement
    if (guardada) {
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO C (Id, T) VALUES (?, ?)"), {1, QStringLiteral("x")}));
    }
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO C (Id, T) VALUES (?, ?)"), {2, nulo}));
    EXPECT_TRUE(conn->lastError().contains(QStringLiteral("CARÁCTER NULO"))) << conn->lastError().toStdString();
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM C WHERE Id = 2")).toInt(), 0);
}

// The whole part of a stored amount, on a money column and on a product with
// a decimal literal, as both engines compute it: never rounded up.
TEST_P(DbValoresEngines, TheWholePartOfANumberIsNeverRoundedUp) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE W (Id INTEGER, N NUMERIC(19,4))")));
  const struct {
    const char *valor;
    qint64 inteira;
    qint64 escudos; // the whole part of N * 200.482
  } casos[] = {{"880", 880, 176424},
               {"2.7", 2, 541},
               {"0.9999", 0, 200},
               {"-2.5", -3, -502},
               {"-3", -3, -602},
               {"0", 0, 0},
               {"999999999", 999999999, 200481999799}};
  int id = 0;
  for (const auto &c : casos)
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO W (Id, N) VALUES (?, ?)"),
                           {++id, Money::parse(QString::fromLatin1(c.valor))->toVariant()}))
        << conn->lastError().toStdString();
  const DbDialect &d = conn->dialect();
  id = 0;
  for (const auto &c : casos) {
    ++id;
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT %1 FROM W WHERE Id = ?").arg(d.integerPart(QStringLiteral("N"))), {id})
            .toLongLong(),
        c.inteira)
        << c.valor;
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT %1 FROM W WHERE Id = ?").arg(d.integerPart(QStringLiteral("N * 200.482"))),
                     {id})
            .toLongLong(),
        c.escudos)
        << c.valor;
  }
}

QV_INSTANTIATE_DB_TEST(DbValoresEngines);

} // namespace
