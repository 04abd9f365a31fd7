// The reclassified slips' employee data and slip numbers on both engines: the
// numbers come from the year's one counter, shared with the normal slips and
// between workstations.
#include "costs/clsDadosReclassificacao.h"
#include "payroll/ConfigBase.h"
#include "payroll/tests/PayrollFixture.h"
#include "platform/db/DbConnection.h"

#include <atomic>
#include <set>
#include <thread>

namespace {

class DadosReclassificacaoTest : public PayrollDbTest {};

// ObterNumeroRecibo loads the employee and proposes the counter plus one, but records nothing;
// taking a number for good is left to ObterGravarNumeroRecibo, tested further down.
TEST_P(DadosReclassificacaoTest, TheEmployeesDataAndTheNextNumberAreReadWithoutTakingIt) {
  const QVariant id = conn->insertReturningId(
      QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, HoraDiaPessoa, HorasSemanaPessoa, "
                     "TaxaSSPessoa, TaxaSSEmprPessoa, IdSegSocial, IdTabIRS) VALUES ('7', 'Ana Silva', 8, 37.5, 11, "
                     "23.75, 2, 5)"),
      {}, QStringLiteral("IdPessoa"));
  ASSERT_TRUE(id.isValid()) << conn->lastError().toStdString();
  clsDadosReclassificacao r;
  r.setAdoCn(conn.get());
  EXPECT_EQ(r.TxAdicionalIRS(), -1); // no employee loaded yet
  configuracao(41);
  // Two calls in a row must both give 42 from a counter of 41: had the first one recorded its
  // number, the second would give 43. The period asked for makes no difference to the number.
  for (int periodo : {3, 12}) {
    ASSERT_TRUE(r.ObterNumeroRecibo(id.toInt(), periodo));
    EXPECT_EQ(r.NumRec(), 42);
  }
  EXPECT_EQ(r.HorasDia(), Money::fromInt(8));
  EXPECT_EQ(r.HorasSem(), *Money::parse(QStringLiteral("37.5")));
  // The rates stored on the employee, not the regime's.
  EXPECT_EQ(r.TxSSPessoa(), Money::fromInt(11));
  EXPECT_EQ(r.TxSSEmp(), *Money::parse(QStringLiteral("23.75")));
  EXPECT_EQ(r.TabSS(), 2);
  EXPECT_EQ(r.TabIRS(), 5);
  EXPECT_EQ(r.TxAdicionalIRS(), 0); // a null option reads as none
  // The table ids 2 and 5 come back even where their descriptions are empty, and the employee was
  // stored without a category: none of this makes the load fail.
  EXPECT_TRUE(r.DescTabSS().isEmpty());
  EXPECT_TRUE(r.DescTabIRS().isEmpty());
  EXPECT_TRUE(r.CodCat().isEmpty());
  EXPECT_TRUE(r.DescCat().isEmpty());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase")).toInt(), 41);
  // An unknown employee fails with its message and puts the number back to 0, so the 42 of the
  // earlier calls on this same object is not left behind.
  EXPECT_FALSE(r.ObterNumeroRecibo(999, 3));
  EXPECT_EQ(r.MsgErro(), QStringLiteral("Não Existe este Funcionário."));
  EXPECT_EQ(r.NumRec(), 0);
}

TEST_P(DadosReclassificacaoTest, WithoutTheConfigurationRowNoNumberIsTaken) {
  clsDadosReclassificacao r;
  r.setAdoCn(conn.get());
  // With no counter to read, the proposal starts at 1.
  ASSERT_TRUE(r.GeraNovoNumRecibo());
  EXPECT_EQ(r.NumeroRecibo(), 1);
  // Recording needs the row. The refusal shows only in the return value: the proposed 1 stays in
  // NumeroRecibo and MsgErro stays empty, so a caller has to test the result and not the message.
  EXPECT_FALSE(r.ObterGravarNumeroRecibo());
  EXPECT_EQ(r.NumeroRecibo(), 1);
  EXPECT_TRUE(r.MsgErro().isEmpty()) << r.MsgErro().toStdString();
}

TEST_P(DadosReclassificacaoTest, SlipNumbersAdvanceAndStaleNumbersAreRefused) {
  configuracao(41);
  clsDadosReclassificacao r;
  r.setAdoCn(conn.get());
  ASSERT_TRUE(r.GeraNovoNumRecibo());
  EXPECT_EQ(r.NumeroRecibo(), 42);
  // The 42 proposed above was not used up, so the first recorded number is 42 again and only the
  // second take moves on to 43.
  ASSERT_TRUE(r.ObterGravarNumeroRecibo()) << r.MsgErro().toStdString();
  EXPECT_EQ(r.NumeroRecibo(), 42);
  ASSERT_TRUE(r.ObterGravarNumeroRecibo());
  EXPECT_EQ(r.NumeroRecibo(), 43);
  EXPECT_EQ(config.LeUltimoRecibo(*conn), 43);
  ASSERT_TRUE(config.SaveLastRec(44, 2, QDate(2025, 2, 1), QDate(2025, 2, 28), *conn))
      << config.MsgErro().toStdString();
  // A workstation that read 43 before the other recorded 44 is refused.
  EXPECT_FALSE(config.SaveLastRec(44, 2, QDate(2025, 2, 1), QDate(2025, 2, 28), *conn));
  EXPECT_TRUE(config.MsgErro().contains(QStringLiteral("44")));
  // The accepted SaveLastRec stored the start of its period along with the number 44.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DataIniUltPeriodo FROM ConfigBase")).toString(),
            QStringLiteral("2025-02-01"));
}

TEST_P(DadosReclassificacaoTest, ACounterAtTheLastSlipNumberGivesNoNumberAndStays) {
  // One below the largest 32-bit int: the first take reaches 2147483647 and the next has no number
  // left to give.
  configuracao(2147483646);
  clsDadosReclassificacao r;
  r.setAdoCn(conn.get());
  ASSERT_TRUE(r.ObterGravarNumeroRecibo()) << r.MsgErro().toStdString();
  EXPECT_EQ(r.NumeroRecibo(), 2147483647);
  EXPECT_FALSE(r.ObterGravarNumeroRecibo());
  EXPECT_TRUE(r.MsgErro().startsWith(QStringLiteral("FALHA AO GERAR NUMERO: "))) << r.MsgErro().toStdString();
  // Read as 64 bits, so that a counter pushed past the int range would show here.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase")).toLongLong(), 2147483647LL);
}

TEST_P(DadosReclassificacaoTest, TwoConnectionsNeverReceiveTheSameNumber) {
  configuracao(0);
  const QString ligacao = testdb::connectionString(engine(), dbName);
  constexpr int porPosto = 25;
  std::vector<int> recibos[2], mapas[2];
  std::atomic<int> falhas{0};
  // Each thread has its own connection and writes only to the lists of its own index k, which
  // therefore need no lock. Failures go to the shared atomic counter and are checked once both
  // threads have ended.
  auto posto = [&](int k) {
    QString err;
    auto cn = DbConnection::open(ligacao, {}, &err);
    if (!cn) {
      ++falhas;
      return;
    }
    ConfigBase cfg;
    cfg.setAdoConnection(ligacao);
    for (int i = 0; i < porPosto; ++i) {
      DbTransaction tr(*cn);
      clsDadosReclassificacao r;
      r.setAdoCn(cn.get());
      // A number counts only once its transaction is committed; the commit is not tried when no
      // number was obtained.
      if (!r.ObterGravarNumeroRecibo() || !tr.commit()) {
        ++falhas;
        continue;
      }
      recibos[k].push_back(r.NumeroRecibo());
      const int m = cfg.NumSeqMapa();
      if (m <= 0)
        ++falhas;
      else
        mapas[k].push_back(m);
    }
  };
  std::thread a(posto, 0), b(posto, 1);
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  // Each of the two arrays holds one list per thread. Both counters start from 0 and 2 x 25
  // numbers are taken: 50 distinct values mean no duplicate, and a highest value of 50 means no
  // gap either.
  for (auto *lista : {recibos, mapas}) {
    std::set<int> todos(lista[0].begin(), lista[0].end());
    todos.insert(lista[1].begin(), lista[1].end());
    EXPECT_EQ(todos.size(), size_t(2 * porPosto));
    EXPECT_EQ(*todos.rbegin(), 2 * porPosto);
  }
}

TEST_P(DadosReclassificacaoTest, ANumberTakenInAnOpenTransactionWaitsForIt) {
  configuracao(10);
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName));
  ASSERT_TRUE(outra);
  // The second workstation gives up quickly instead of waiting.
  if (engine() == DbEngine::PostgreSQL)
    ASSERT_TRUE(outra->exec(QStringLiteral("SET lock_timeout = '300ms'")));
  else
    ASSERT_TRUE(outra->exec(QStringLiteral("PRAGMA busy_timeout = 300")));
  DbTransaction tr(*conn);
  clsDadosReclassificacao a;
  a.setAdoCn(conn.get());
  // The 11 is recorded but not yet committed, so the other connection must neither receive 11 as
  // well nor skip ahead to 12.
  ASSERT_TRUE(a.ObterGravarNumeroRecibo());
  EXPECT_EQ(a.NumeroRecibo(), 11);
  {
    // The block ends the failed attempt's transaction before tr commits and before tr3 opens on
    // the same connection.
    DbTransaction tr2(*outra);
    clsDadosReclassificacao b;
    b.setAdoCn(outra.get());
    EXPECT_FALSE(b.ObterGravarNumeroRecibo());
  }
  ASSERT_TRUE(tr.commit());
  DbTransaction tr3(*outra);
  clsDadosReclassificacao b;
  b.setAdoCn(outra.get());
  ASSERT_TRUE(b.ObterGravarNumeroRecibo()) << b.MsgErro().toStdString();
  // With 11 committed, the same request now succeeds and carries on from it.
  EXPECT_EQ(b.NumeroRecibo(), 12);
  EXPECT_TRUE(tr3.commit());
}

QV_INSTANTIATE_DB_TEST(DadosReclassificacaoTest);

} // namespace
