// The holidays' table as the year database keeps it, on both engines: its key
// is IdFerias, and an older year comes to it with its rows and their ids kept.
#include "PayrollFixture.h"

#include <QSqlQuery>

namespace {

class FeriasEsquemaTest : public PayrollDbTest {
protected:
  int conta(const QString &sql) { return conn->scalar(sql).toInt(); }
  // The rows as "id:employee:day:hours", by id.
  QStringList linhas(const QString &chave) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT %1, IdPessoa, sData, CAST(NumHorasFeria AS INTEGER) FROM Ferias "
                                              "ORDER BY %1")
                                   .arg(chave)))
        << conn->lastError().toStdString();
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1:%2:%3:%4")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return r;
  }
  bool actualiza(QString &erro) {
    return SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio());
  }
};

TEST_P(FeriasEsquemaTest, ANewYearKeysItsHolidaysByIdFerias) {
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Ferias"), QStringLiteral("IdFerias")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Ferias"), QStringLiteral("IdFeria")));
  exec(QStringLiteral(
      "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-16', 0, 0)"));
  EXPECT_GT(conta(QStringLiteral("SELECT IdFerias FROM Ferias WHERE IdPessoa = 1")), 0);
}

TEST_P(FeriasEsquemaTest, AnOlderYearKeepsItsHolidaysAndTheirIdsUnderTheNewKey) {
  // The year as the version before made it: the key IdFeria.
  exec(QStringLiteral("ALTER TABLE Ferias RENAME COLUMN IdFerias TO IdFeria"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 73, testdb::relogio()));
  for (const char *l : {"(1, '2026-03-16', 0, 0)", "(1, '2026-03-16', 1, 4)", "(3, '2026-03-17', 1, 4)"})
    exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES ") +
         QLatin1String(l));
  exec(QStringLiteral("DELETE FROM Ferias WHERE IdPessoa = 3"));
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (3, '2026-03-17', 1, "
                      "4)"));
  const QStringList antes = linhas(QStringLiteral("IdFeria"));
  ASSERT_EQ(antes.size(), 3);
  QString erro;
  ASSERT_TRUE(actualiza(erro)) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), SchemaCatalogue::of(DatabaseKind::CompanyYear).version());
  EXPECT_EQ(linhas(QStringLiteral("IdFerias")), antes) << "every row with its id";
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Ferias"), QStringLiteral("IdFeria")));
  // New rows go on from the ids the year had, past the one deleted.
  exec(QStringLiteral(
      "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (4, '2026-03-18', 0, 0)"));
  EXPECT_GT(conta(QStringLiteral("SELECT IdFerias FROM Ferias WHERE IdPessoa = 4")),
            antes.at(2).section(QLatin1Char(':'), 0, 0).toInt());
  // Brought up to date again, nothing changes.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 73, testdb::relogio()));
  ASSERT_TRUE(actualiza(erro)) << erro.toStdString();
  EXPECT_EQ(linhas(QStringLiteral("IdFerias")).size(), 4);
}

QV_INSTANTIATE_DB_TEST(FeriasEsquemaTest);

} // namespace
