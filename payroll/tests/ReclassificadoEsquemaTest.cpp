// The reclassified lines' table as the year database keeps it, on both
// engines: its key is IdRecl, and an older year comes to it with its rows and
// their ids kept.
#include "PayrollFixture.h"

#include <QSqlQuery>

namespace {

class ReclassificadoEsquemaTest : public PayrollDbTest {
protected:
  // The rows as "id:slip:code", by id.
  QStringList linhas(const QString &chave) {
    QSqlQuery q;
    EXPECT_TRUE(
        conn->query(q, QStringLiteral("SELECT %1, NumRecibo, CodRem FROM Reclassificado ORDER BY %1").arg(chave)))
        << conn->lastError().toStdString();
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return r;
  }
  void insere(int recibo, const char *codigo) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Reclassificado (NumRecibo, CodRem) VALUES (?, ?)"),
                           {recibo, QString::fromLatin1(codigo)}))
        << conn->lastError().toStdString();
  }
};

TEST_P(ReclassificadoEsquemaTest, AnOlderYearKeepsItsLinesAndTheirIdsUnderIdRecl) {
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Reclassificado"), QStringLiteral("IdRecl")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Reclassificado"), QStringLiteral("IdReclassificado")));
  // The year as the version before made it.
  ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Reclassificado RENAME COLUMN IdRecl TO IdReclassificado")));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 101, testdb::relogio()));
  insere(1, "R01");
  insere(1, "R02");
  insere(2, "R01");
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Reclassificado WHERE CodRem = 'R02'")));
  insere(2, "R03");
  const QStringList antes = linhas(QStringLiteral("IdReclassificado"));
  ASSERT_EQ(antes.size(), 3);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(linhas(QStringLiteral("IdRecl")), antes) << "every line with its id";
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Reclassificado"), QStringLiteral("IdReclassificado")));
  // New lines go on from the ids the year had.
  insere(3, "R04");
  EXPECT_GT(conn->scalar(QStringLiteral("SELECT IdRecl FROM Reclassificado WHERE NumRecibo = 3")).toInt(),
            antes.at(2).section(QLatin1Char(':'), 0, 0).toInt());
}

QV_INSTANTIATE_DB_TEST(ReclassificadoEsquemaTest);

} // namespace
