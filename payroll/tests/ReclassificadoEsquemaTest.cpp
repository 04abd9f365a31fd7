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

// The prizes of a slip and the lines of a prize in their order are reached
// by their own indexes, in a new year and in one the version before made; a
// prize's period has no default of its own.
TEST_P(ReclassificadoEsquemaTest, PrizesAreIndexedBySlipAndTheirLinesByPrizeAndNumber) {
  const auto semPeriodo = [this] {
    EXPECT_TRUE(conn->exec(QStringLiteral("DELETE FROM Premio")));
    EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO Premio (IdPessoa) VALUES (7)")))
        << conn->lastError().toStdString();
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Premio WHERE NumPeriodo IS NULL")).toInt();
  };
  EXPECT_EQ(semPeriodo(), 1);
  const auto indice = [this](const char *nome) {
    const QString sql = conn->engine() == DbEngine::PostgreSQL
                            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE LOWER(indexname) = LOWER(?) "
                                             "AND schemaname = current_schema()")
                            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                             "LOWER(name) = LOWER(?)");
    return conn->scalar(sql, {QString::fromLatin1(nome)}).toInt();
  };
  EXPECT_EQ(indice("ChkOrdem_Premio"), 1);
  EXPECT_EQ(indice("ChkOrdem_PremioLin"), 1);
  for (const char *sql : {"DROP INDEX ChkOrdem_Premio", "DROP INDEX ChkOrdem_PremioLin"})
    ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString();
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 108, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(indice("ChkOrdem_Premio"), 1);
  EXPECT_EQ(indice("ChkOrdem_PremioLin"), 1);
  EXPECT_EQ(semPeriodo(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Premio WHERE IdPessoa = 7")).toInt(), 1);
}

// A new year's prize tables hold their columns in the order they have
// always been made in; an older year keeps its own.
TEST_P(ReclassificadoEsquemaTest, ANewYearsPrizeTablesHaveTheirColumnsInOrder) {
  const auto colunas = [this](const char *tabela) {
    QSqlQuery q;
    const QString nome = QString::fromLatin1(tabela);
    EXPECT_TRUE(conn->query(q, conn->engine() == DbEngine::PostgreSQL
                                   ? QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                    "table_schema = current_schema() AND table_name = LOWER('%1') "
                                                    "ORDER BY ordinal_position")
                                         .arg(nome)
                                   : QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(nome)))
        << conn->lastError().toStdString();
    QStringList l;
    while (q.next())
      l << q.value(0).toString().toLower();
    return l.join(QLatin1Char(' ')).toStdString();
  };
  EXPECT_EQ(colunas("Premio"),
            "idpremio numperiodo idpessoa idrecibo tiporecibo estadorecibo controlodata controlouser registo");
  EXPECT_EQ(colunas("PremioLin"), "idlinpr idpremio nlinhapr idrem idcc idca quantidadepr vunitariopr vdescontopr "
                                  "vacertopr controlodata controlouser registo processado");
}

QV_INSTANTIATE_DB_TEST(ReclassificadoEsquemaTest);

} // namespace
