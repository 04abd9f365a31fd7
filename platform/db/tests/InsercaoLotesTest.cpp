#include "platform/db/InsercaoLotes.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDialect.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

class InsercaoLotesEngines : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(conn->exec("CREATE TABLE Lote (Id INTEGER PRIMARY KEY, Texto VARCHAR(40), Valor NUMERIC(19,4))"));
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

TEST_P(InsercaoLotesEngines, ARowOfTheWrongWidthIsRefusedBeforeWriting) {
  InsercaoLotes ins(*conn, "Lote", {"Id", "Texto", "Valor"});
  EXPECT_FALSE(ins.adiciona({1, "a"}));
  EXPECT_TRUE(ins.erro().contains("2 valores para 3 colunas")) << ins.erro().toStdString();
  ASSERT_TRUE(ins.termina());
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Lote").toInt(), 0);
}

QV_INSTANTIATE_DB_TEST(InsercaoLotesEngines);
