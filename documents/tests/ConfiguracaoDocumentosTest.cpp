// The document management's settings in the document database, on both
// engines: saved whole and read back, the keys as other programs wrote
// them, the large parameters, and the listing sequence numbers.
#include "core/ClsPlicTabelas.h"
#include "documents/clsPlicCfgBase.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// Settings are read and written through cfg, while the tests look at the tables and change them
// through conn; both reach the same database. Messages are scripted in dialogos, so a test that
// expects none checks that shown() is empty.
class ConfiguracaoDocumentos : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    cfg.setAdoConnection(testdb::connectionString(engine(), dbName));
    cfg.setTPlic(&tabelas);
    cfg.setUtilizador(QStringLiteral("ANA"));
    // The test clock gives 2031-02-28, the date expected in RegistoCFG and from PmcData().
    cfg.setRelogio(&testdb::relogio());
  }
  int conta(const QString &sql) { return conn->scalar(sql).toInt(); }
  ClsPlicTabelas tabelas;
  clsPlicCfgBase cfg;
  ScriptedDialogs dialogos;
};

TEST_P(ConfiguracaoDocumentos, SavedSettingsReadBackAndReplaceEveryOtherRow) {
  ASSERT_TRUE(conn->exec("DELETE FROM ConfigBase"));
  // A row that no setting owns: its absence after the save shows that the whole table is replaced,
  // not updated key by key.
  ASSERT_TRUE(conn->exec("INSERT INTO ConfigParam (FieldCFG, ValueCFG) VALUES ('OUTRA', 'x')"));
  // These 120 characters are stored in parts: DIR_I2 gets the 70 that follow the first 50, and
  // LoadConfig joins them again.
  cfg.DirImagens = QString(50, 'a') + QString(70, 'b');
  // Of these 25 characters 20 come back, as the reading below shows.
  cfg.PastaTmp = QString(25, 't');
  cfg.Compactar = true;
  cfg.CodigoSeparadores = true;
  cfg.Autorizacao = 2;
  cfg.DiasPlic = 45;
  cfg.BDDocumentos = QStringLiteral("  arq1 ");
  cfg.SaveConfig();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  // One row for each key saved; a setting added to or taken from SaveConfig changes this 13 and
  // the one below.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ConfigParam"), 13);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ConfigParam WHERE FieldCFG = 'OUTRA'"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ConfigParam WHERE RegistoCFG = '2031-02-28' AND UserCFG = 'ANA'"), 13);
  EXPECT_EQ(conn->scalar("SELECT ValueCFG FROM ConfigParam WHERE FieldCFG = 'DIR_I2'").toString(), QString(70, 'b'));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ConfigBase WHERE IdConf = 1"), 1);
  cfg.SaveConfig();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ConfigBase"), 1);

  clsPlicCfgBase lido;
  lido.setAdoConnection(cfg.AdoConnection());
  lido.setTPlic(&tabelas);
  lido.LoadConfig();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(lido.DirImagens, cfg.DirImagens);
  EXPECT_EQ(lido.PastaTmp, QString(20, 't'));
  EXPECT_TRUE(lido.Compactar);
  EXPECT_TRUE(lido.CodigoSeparadores);
  EXPECT_FALSE(lido.CodigoPastas);
  EXPECT_EQ(lido.Autorizacao, 2);
  EXPECT_EQ(lido.DiasPlic, 45);
  EXPECT_EQ(lido.BDDocumentos, "arq1");
  EXPECT_TRUE(lido.NewBDPrincipal); // contents live in the archive databases
}

TEST_P(ConfiguracaoDocumentos, KeysAsOthersWroteThemAndTheLargeParameters) {
  // Keys match without regard to case or surrounding blanks. A flag is true when its number is 1,
  // so "1.0" counts, while "-1" and "2" give false. "30 dias" gives 30 from its leading digits.
  const char *linhas[][2] = {{" zip ", "1.0"}, {"delo", "-1"},   {"MCOD_0", "2"},     {"MCOD_1", "1"},
                             {"DIR_I2", "so"}, {"DIR_F2", "+f"}, {"DPLIC", "30 dias"}};
  for (const auto &l : linhas)
    ASSERT_TRUE(conn->exec("INSERT INTO ConfigParam (FieldCFG, ValueCFG) VALUES (?, ?)", {l[0], l[1]}));
  // DIR_F2 is a second part with no first part stored, so it is added to the text already in the
  // object: "antes" and "+f" give "antes+f".
  cfg.DirFiles = QStringLiteral("antes");
  cfg.setParametroBIG(3, QStringLiteral("fica"));
  cfg.LoadConfig();
  EXPECT_TRUE(cfg.Compactar);
  EXPECT_FALSE(cfg.Eliminar);
  EXPECT_FALSE(cfg.CodigoPastas);
  EXPECT_TRUE(cfg.CodigoSeparadores);
  EXPECT_EQ(cfg.DirImagens, "so");
  EXPECT_EQ(cfg.DirFiles, "antes+f");
  EXPECT_EQ(cfg.DiasPlic, 30);
  // ConfigBIG was missing: made, nothing read.
  EXPECT_TRUE(conn->tableExists("ConfigBIG"));
  EXPECT_EQ(cfg.ParametroBIG(3), "fica");
  // P1 and P002 are read by number, as 1 and 2. P0 and P11 are out of range and Q3 has the wrong
  // letter; taken as 3, it would replace "fica". The acute accent in P002 comes back as an
  // apostrophe.
  const char *big[][2] = {{"P1", "um"}, {"P002", "d\xc2\xb4ois"}, {"P0", "x"}, {"P11", "x"}, {"Q3", "x"}};
  for (const auto &l : big)
    ASSERT_TRUE(
        conn->exec("INSERT INTO ConfigBIG (FieldCFG, ValueCFG) VALUES (?, ?)", {l[0], QString::fromUtf8(l[1])}));
  cfg.LoadConfig();
  EXPECT_EQ(cfg.ParametroBIG(1), "um");
  EXPECT_EQ(cfg.ParametroBIG(2), "d'ois");
  EXPECT_EQ(cfg.ParametroBIG(3), "fica");
  EXPECT_EQ(cfg.ParametroBIG(0), "");
  EXPECT_EQ(cfg.ParametroBIG(11), "");
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ConfiguracaoDocumentos, SequenceNumbersFollowTheCounter) {
  EXPECT_EQ(cfg.NumSeqMapa(), 1);
  EXPECT_EQ(cfg.NumSeqMapa(), 2);
  ASSERT_TRUE(conn->exec("UPDATE ConfigBase SET NumMapa = 41"));
  EXPECT_EQ(cfg.NumSeqMapa(), 42);
  ASSERT_TRUE(conn->exec("DELETE FROM ConfigBase"));
  EXPECT_EQ(cfg.NumSeqMapa(), 1);
  // With no row there is nowhere to keep the count: each draw gives 1 again and no row is made.
  EXPECT_EQ(cfg.NumSeqMapa(), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ConfigBase"), 0);
  ASSERT_TRUE(conn->exec("DROP TABLE ConfigBase"));
  // Without the table the draw fails: the user is told, and 0 comes back instead of a number.
  dialogos.acknowledge(QStringLiteral("Número sequêncial da Listagem incorrecto."));
  EXPECT_EQ(cfg.NumSeqMapa(), 0);
}

// Two workstations drawing numbers at the same moment, each on its own
// connection: every number is drawn once and the counter ends at the total.
TEST_P(ConfiguracaoDocumentos, NumbersDrawnAtOnceOnTwoConnectionsNeverRepeat) {
  ASSERT_TRUE(conn->exec("DELETE FROM ConfigBase"));
  ASSERT_TRUE(conn->exec("INSERT INTO ConfigBase (IdConf, NumMapa) VALUES (1, 0)"));
  constexpr int kPorPosto = 40;
  // Each thread writes only to its own vector, so no lock is needed; both are read after join().
  std::vector<qint32> numeros[2];
  std::atomic<int> prontos{0};
  std::thread postos[2];
  for (int p = 0; p < 2; ++p)
    postos[p] = std::thread([&, p] {
      clsPlicCfgBase posto;
      posto.setAdoConnection(cfg.AdoConnection());
      posto.setTPlic(&tabelas);
      ++prontos;
      // Each thread waits until the other is ready. Otherwise one could draw its 40 numbers before
      // the other starts, and nothing would overlap.
      while (prontos < 2)
        std::this_thread::yield();
      for (int i = 0; i < kPorPosto; ++i)
        numeros[p].push_back(posto.NumSeqMapa());
    });
  for (std::thread &t : postos)
    t.join();
  std::vector<qint32> todos = numeros[0];
  todos.insert(todos.end(), numeros[1].begin(), numeros[1].end());
  std::sort(todos.begin(), todos.end());
  // The sorted draws must equal 1 to 80: a repeated number or a skipped one makes the vectors
  // differ.
  std::vector<qint32> esperados(2 * kPorPosto);
  std::iota(esperados.begin(), esperados.end(), 1);
  EXPECT_EQ(todos, esperados);
  EXPECT_EQ(conta("SELECT NumMapa FROM ConfigBase WHERE IdConf = 1"), 2 * kPorPosto);
}

TEST_P(ConfiguracaoDocumentos, ALoadStartsFromTheDefaultsOfTheCarriedTexts) {
  // These values differ from the defaults, so each one restored is seen to change; PvpFormato is
  // the exception and has to survive the load.
  cfg.QuantidadeFormato = QStringLiteral("0");
  cfg.PesoFormato = QStringLiteral("0");
  cfg.EmailBCC = cfg.SAFTEmailTO = cfg.SAFTEmailCC = QStringLiteral("a@b.pt");
  cfg.PvpFormato = QStringLiteral("#,##0.00");
  cfg.LoadConfig();
  EXPECT_EQ(cfg.QuantidadeFormato, "#,##0.000");
  EXPECT_EQ(cfg.PesoFormato, "#,##0");
  EXPECT_EQ(cfg.EmailBCC + cfg.SAFTEmailTO + cfg.SAFTEmailCC, "");
  EXPECT_EQ(cfg.PvpFormato, "#,##0.00"); // nothing sets it by default
  EXPECT_EQ(cfg.PmcData(), "2031-02-28");
  EXPECT_EQ(cfg.EmailNome() + cfg.EmailSenha(), "00");
}

// A document database that cannot be opened: each step of the load tells it,
// the settings stay at their defaults and the listing still gets its decimals.
TEST_P(ConfiguracaoDocumentos, ADatabaseThatCannotBeOpenedIsToldByEachStepOfTheLoad) {
  clsPlicCfgBase::ListaCfg lista;
  cfg.setCfgLista(&lista);
  cfg.PvpFormato = QStringLiteral("#,##0.00");
  cfg.setAdoConnection(testdb::connectionString(engine(), dbName + QStringLiteral("_nao_existe")));
  // Answers are queued in the order the load asks for them: two base failures, then the settings
  // one.
  for (int i = 0; i < 2; ++i)
    dialogos.answerError(false, QStringLiteral("ERRO AO LER DADOS DA CONFIGURAÇÃO BASE"));
  dialogos.answerError(false, QStringLiteral("FALHA AO LER CONFIGURAÇÕES"));
  cfg.LoadConfig();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().size(), 3);
  EXPECT_TRUE(cfg.NewBDPrincipal);
  EXPECT_FALSE(cfg.Compactar);
  // Worked out from the PvpFormato held in memory, so no database is needed: "#,##0.00" has two
  // places.
  EXPECT_EQ(lista.DecimaisPvp, 2);
}

// A load gives the listing settings the decimals of the price and sales
// formats; the margins are the user's, kept where the start keeps them.
TEST_P(ConfiguracaoDocumentos, ALoadGivesTheListingTheFormatsDecimalsAndTheMarginsAreTheUsers) {
  // The characters after the first point are counted: "#,##0.000" gives 3, "#.#" gives 1, "0.0.00"
  // gives 4 with its second point included, and a format without a point gives 0.
  struct Caso {
    const char *pvp, *vendas;
    int decPvp, decVendas;
  } casos[] = {{"#,##0.00", "#,##0.000", 2, 3}, {"#,##0", "", 0, 0}, {"0.0.00", "#.#", 4, 1}};
  clsPlicCfgBase::ListaCfg lista;
  cfg.setCfgLista(&lista);
  for (const Caso &k : casos) {
    cfg.PvpFormato = QString::fromLatin1(k.pvp);
    cfg.VendasFormato = QString::fromLatin1(k.vendas);
    cfg.LoadConfig();
    EXPECT_EQ(lista.DecimaisPvp, k.decPvp) << k.pvp;
    EXPECT_EQ(lista.DecimaisVendas, k.decVendas) << k.vendas;
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());

  EXPECT_EQ(cfg.LeftMargin() + cfg.TopMargin() + cfg.RightMargin() + cfg.BottomMargin(), 0);
  cfg.setLeftMargin(900); // nowhere to keep it: nothing happens
  EXPECT_EQ(cfg.LeftMargin(), 0);
  float margens[4] = {560, 560, 0, 560};
  clsPlicCfgBase::Margens() = {[&](clsPlicCfgBase::Margem m) { return margens[m]; },
                               [&](clsPlicCfgBase::Margem m, float v) { margens[m] = v; }};
  // Margens() belongs to the class and its functions refer to the local array, so the guard
  // empties it before the array goes out of scope, also when the test ends early.
  const auto semMargens = qScopeGuard([] { clsPlicCfgBase::Margens() = {}; });
  cfg.setTopMargin(720);
  cfg.setRightMargin(300);
  EXPECT_EQ(margens[clsPlicCfgBase::Cima], 720.0f);
  EXPECT_EQ(margens[clsPlicCfgBase::Direita], 300.0f);
  EXPECT_EQ(cfg.LeftMargin(), 560);
  EXPECT_EQ(cfg.TopMargin(), 720);
  EXPECT_EQ(cfg.RightMargin(), 300);
  EXPECT_EQ(cfg.BottomMargin(), 560);
}

QV_INSTANTIATE_DB_TEST(ConfiguracaoDocumentos);

} // namespace
