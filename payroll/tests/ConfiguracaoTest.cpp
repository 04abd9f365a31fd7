#include "ConfigBase.h"
#include "PayrollFixture.h"
#include "ValoresLegais.h"
#include "clsDadosReclassificacao.h"

#include <QSqlRecord>
#include <atomic>
#include <set>
#include <thread>

namespace {
Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}
} // namespace

TEST(ValoresLegais, OfficialValuesOfEachYearAndNoneOutsideTheTable) {
  struct Caso {
    int ano;
    const char *smn, *ias;
  };
  for (const Caso &c : {Caso{2013, "485", "419.22"}, Caso{2016, "530", "419.22"}, Caso{2022, "705", "443.20"},
                        Caso{2023, "760", "480.43"}, Caso{2024, "820", "509.26"}, Caso{2025, "870", "522.50"},
                        Caso{2026, "920", "537.13"}}) {
    const auto v = ValoresLegais::doAno(c.ano);
    ASSERT_TRUE(v) << c.ano;
    EXPECT_EQ(v->salarioMinimo, M(c.smn)) << c.ano;
    EXPECT_EQ(v->ias, M(c.ias)) << c.ano;
  }
  EXPECT_FALSE(ValoresLegais::doAno(2027));
  EXPECT_FALSE(ValoresLegais::doAno(2012));
}

class ConfiguracaoTest : public PayrollDbTest {};

TEST_P(ConfiguracaoTest, LoadsTheRowAndTheYearValues) {
  configuracao();
  struct Caso {
    int ano;
    const char *smn, *ias, *jovem1, *jovem3;
  };
  // Ceiling of band i: factor x IAS / 14, to the cent, halves up.
  for (const Caso &c :
       {Caso{2024, "820", "509.26", "1455.03", "727.51"}, Caso{2025, "870", "522.50", "2052.68", "2052.68"},
        Caso{2026, "920", "537.13", "2110.15", "2110.15"}}) {
    config.setAno(c.ano);
    ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
    EXPECT_TRUE(config.ValoresLegaisDefinidos());
    EXPECT_EQ(config.SalarioMinimo(), M(c.smn)) << c.ano;
    EXPECT_EQ(config.IAS(), M(c.ias)) << c.ano;
    EXPECT_EQ(config.MaxMensalIsentoJovem(1), M(c.jovem1)) << c.ano;
    EXPECT_EQ(config.MaxMensalIsentoJovem(3), M(c.jovem3)) << c.ano;
  }
  EXPECT_EQ(config.UltimoRecibo(), 41);
  EXPECT_EQ(config.UltimoPeriodo(), 3);
  EXPECT_EQ(config.ModeloRecibo(), QStringLiteral("MOD1"));
  EXPECT_EQ(config.MaxSSocial(), Money::fromInt(9999999999LL));
  EXPECT_EQ(config.TaxaIsentoJovem(5), Money());
  EXPECT_EQ(config.TaxaIsentoJovem(0), Money());
  EXPECT_EQ(config.MaxMensalIsentoJovem(6), Money());
  EXPECT_EQ(config.TaxaIsentoJovem(4), Money::fromInt(25));

  // A year the system holds no values for says so and keeps the stored ones.
  config.setAno(2027);
  ASSERT_TRUE(config.LoadConfig(true));
  EXPECT_FALSE(config.ValoresLegaisDefinidos());
  EXPECT_TRUE(config.AvisoValoresLegais().contains(QStringLiteral("2027")));
  EXPECT_EQ(config.SalarioMinimo(), Money::fromInt(700));
  EXPECT_EQ(config.IAS(), Money());
  EXPECT_EQ(config.MaxMensalIsentoJovem(1), Money());
}

TEST_P(ConfiguracaoTest, MissingRowIsReportedAndNumbersRefused) {
  EXPECT_FALSE(config.LoadConfig(true));
  EXPECT_TRUE(config.MsgErro().contains(QStringLiteral("IdConf = 1"))) << config.MsgErro().toStdString();
  EXPECT_TRUE(config.LoadConfig(false));
  EXPECT_EQ(config.NumSeqMapa(), 0);
  EXPECT_FALSE(config.MsgErro().isEmpty());
  EXPECT_FALSE(config.SaveLastRec(1, 1, QDate(2025, 1, 1), QDate(2025, 1, 31), *conn));
  clsDadosReclassificacao r;
  r.setAdoCn(conn.get());
  ASSERT_TRUE(r.GeraNovoNumRecibo());
  EXPECT_EQ(r.NumeroRecibo(), 1);
  EXPECT_FALSE(r.ObterGravarNumeroRecibo());
  EXPECT_TRUE(r.MsgErro().contains(QStringLiteral("IdConf")));
}

TEST_P(ConfiguracaoTest, AnEmptyPercentageFormatReadsTheDefaultAndASaveWritesIt) {
  configuracao();
  exec(QStringLiteral("UPDATE ConfigBase SET FormatoBasePercentagem = ''"));
  config.setAno(2025);
  ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
  EXPECT_EQ(config.PercentagemFormato(), QStringLiteral("#0.00"));
  ASSERT_TRUE(config.SaveConfig(true));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT FormatoBasePercentagem FROM ConfigBase")).toString(),
            QStringLiteral("#0.00"));
}

TEST_P(ConfiguracaoTest, SaveConfigNeverMovesTheSlipCounterBack) {
  configuracao(41);
  ASSERT_TRUE(config.LoadConfig(true));
  // Another workstation numbered slip 60 of period 5 meanwhile.
  ASSERT_TRUE(config.SaveLastRec(60, 5, QDate(2025, 5, 1), QDate(2025, 5, 31), *conn));
  config.setModeloRecibo(QStringLiteral("MOD2"));
  ASSERT_TRUE(config.SaveConfig(true)) << config.MsgErro().toStdString();
  auto linha = [&] {
    QSqlQuery q = conn->query(
        QStringLiteral("SELECT NumUltRecibo, NumUltPeriodo, DataIniUltPeriodo, DataFimUltPeriodo FROM ConfigBase"));
    EXPECT_TRUE(q.next());
    return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
  };
  EXPECT_EQ(linha(), (QStringList{"60", "5", "2025-05-01", "2025-05-31"}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NIBEmpresa FROM ConfigBase")).toString(), QStringLiteral("MOD2"));
  // This workstation's own later run is written whole.
  config.setUltimoRecibo(61);
  config.setUltimoPeriodo(6);
  config.setDataIniUltPeriodo(QStringLiteral("2025-06-01"));
  config.setDataFimUltPeriodo(QStringLiteral("2025-06-30"));
  ASSERT_TRUE(config.SaveConfig(true)) << config.MsgErro().toStdString();
  EXPECT_EQ(linha(), (QStringList{"61", "6", "2025-06-01", "2025-06-30"}));
}

TEST_P(ConfiguracaoTest, SlipNumbersAdvanceAndStaleNumbersAreRefused) {
  configuracao(41);
  clsDadosReclassificacao r;
  r.setAdoCn(conn.get());
  ASSERT_TRUE(r.GeraNovoNumRecibo());
  EXPECT_EQ(r.NumeroRecibo(), 42);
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
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DataIniUltPeriodo FROM ConfigBase")).toString(),
            QStringLiteral("2025-02-01"));
}

TEST_P(ConfiguracaoTest, TwoConnectionsNeverReceiveTheSameNumber) {
  configuracao(0);
  const QString ligacao = testdb::connectionString(engine(), dbName);
  constexpr int porPosto = 25;
  std::vector<int> recibos[2], mapas[2];
  std::atomic<int> falhas{0};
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
  for (auto *lista : {recibos, mapas}) {
    std::set<int> todos(lista[0].begin(), lista[0].end());
    todos.insert(lista[1].begin(), lista[1].end());
    EXPECT_EQ(todos.size(), size_t(2 * porPosto));
    EXPECT_EQ(*todos.rbegin(), 2 * porPosto);
  }
}

TEST_P(ConfiguracaoTest, ANumberTakenInAnOpenTransactionWaitsForIt) {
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
  ASSERT_TRUE(a.ObterGravarNumeroRecibo());
  EXPECT_EQ(a.NumeroRecibo(), 11);
  {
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
  EXPECT_EQ(b.NumeroRecibo(), 12);
  EXPECT_TRUE(tr3.commit());
}

QV_INSTANTIATE_DB_TEST(ConfiguracaoTest);
