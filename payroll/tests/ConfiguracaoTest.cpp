#include "ClsDefault.h"
#include "ConfigBase.h"
#include "PayrollFixture.h"
#include "ValoresLegais.h"
#include "core/Sessao.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QSqlRecord>

namespace {
Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}
} // namespace

// What the windows read is the installed session's configuration and
// defaults: the ones it points at, else its own; another session, or the
// same one after a test leaves, keeps nothing of them.
TEST(ConfiguracaoSessao, EachSessionReadsItsOwnOrTheOnesItPointsAt) {
  Sessao a, b;
  Sessao::definir(&a);
  ConfigBase::daSessao().setAno(2025);
  ClsDefault::daSessao().setHorasWorkDia(QStringLiteral("7"));
  EXPECT_EQ(&ConfigBase::daSessao(), &ConfigBase::daSessao(a));
  EXPECT_EQ(&ClsDefault::daSessao(), &ClsDefault::daSessao(a));
  Sessao::definir(&b);
  EXPECT_EQ(ConfigBase::daSessao().Ano(), 0);
  EXPECT_EQ(ClsDefault::daSessao().HorasWorkDia(), QStringLiteral("8"));
  ConfigBase dada;
  dada.setAno(2026);
  ClsDefault omissao;
  omissao.setHorasWorkDia(QStringLiteral("6"));
  b.Configuracao = &dada;
  b.Omissao = &omissao;
  EXPECT_EQ(&ConfigBase::daSessao(), &dada);
  EXPECT_EQ(&ClsDefault::daSessao(), &omissao);
  // A copy of a session shares its own ones.
  Sessao copia = a;
  EXPECT_EQ(&ConfigBase::daSessao(copia), &ConfigBase::daSessao(a));
  Sessao::definir(nullptr);
  EXPECT_EQ(ConfigBase::daSessao(a).Ano(), 2025);
  EXPECT_EQ(ClsDefault::daSessao(a).HorasWorkDia(), QStringLiteral("7"));
  EXPECT_NE(&ConfigBase::daSessao(), &ConfigBase::daSessao(a));
}

TEST(ValoresLegais, OfficialValuesOfEachYearAndNoneOutsideTheTable) {
  struct Caso {
    int ano;
    const char *smn, *ias, *sobretaxa;
  };
  // Every year of the table: a wrong figure for any one year would pay that year wrong.
  for (const Caso &c :
       {Caso{2013, "485", "419.22", "3.5"}, Caso{2014, "505", "419.22", "3.5"}, Caso{2015, "505", "419.22", "3.5"},
        Caso{2016, "530", "419.22", "3.5"}, Caso{2017, "557", "421.32", "0"}, Caso{2018, "580", "428.90", "0"},
        Caso{2019, "600", "435.76", "0"}, Caso{2020, "635", "438.81", "0"}, Caso{2021, "665", "438.81", "0"},
        Caso{2022, "705", "443.20", "0"}, Caso{2023, "760", "480.43", "0"}, Caso{2024, "820", "509.26", "0"},
        Caso{2025, "870", "522.50", "0"}, Caso{2026, "920", "537.13", "0"}}) {
    const auto v = ValoresLegais::doAno(c.ano);
    ASSERT_TRUE(v) << c.ano;
    EXPECT_EQ(v->salarioMinimo, M(c.smn)) << c.ano;
    EXPECT_EQ(v->ias, M(c.ias)) << c.ano;
    EXPECT_EQ(v->sobretaxaIRS, M(c.sobretaxa)) << c.ano;
  }
  // Every year after the table carries the last row's values, IRS Jovem bands included.
  for (const int ano : {2027, 2031}) {
    const auto v = ValoresLegais::doAno(ano);
    ASSERT_TRUE(v) << ano;
    EXPECT_EQ(v->ano, ano);
    EXPECT_EQ(v->anoValores, ValoresLegais::ultimoAno());
    EXPECT_EQ(v->salarioMinimo, M("920"));
    EXPECT_EQ(v->ias, M("537.13"));
    EXPECT_EQ(v->sobretaxaIRS, Money());
    EXPECT_EQ(v->taxaIsentoJovem[1], M("100"));
    EXPECT_EQ(v->taxaIsentoJovem[4], M("25"));
    EXPECT_EQ(v->factorIsentoJovem[3], M("55"));
  }
  EXPECT_EQ(ValoresLegais::doAno(2026)->anoValores, 2026);
  EXPECT_FALSE(ValoresLegais::doAno(2012));
}

TEST(ValoresLegais, IRSJovemBandsOfEachYear) {
  struct Caso {
    int ano;
    const char *taxa[5], *factor[5];
  };
  // The exempt share and the ceiling (multiples of the IAS) of each band: a
  // wrong figure would exempt a young worker's income wrongly that year.
  const Caso casos[] = {
      {2019, {"0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}},
      {2020, {"30", "20", "10", "0", "0"}, {"7.5", "5", "2.5", "0", "0"}},
      {2021, {"30", "20", "10", "0", "0"}, {"7.5", "5", "2.5", "0", "0"}},
      {2022, {"30", "30", "20", "20", "10"}, {"7.5", "7.5", "5", "5", "2.5"}},
      {2023, {"50", "40", "30", "30", "20"}, {"12.5", "10", "7.5", "7.5", "5"}},
      {2024, {"100", "75", "50", "50", "25"}, {"40", "30", "20", "20", "10"}},
      {2025, {"100", "75", "50", "25", "0"}, {"55", "55", "55", "55", "0"}},
      {2026, {"100", "75", "50", "25", "0"}, {"55", "55", "55", "55", "0"}},
  };
  for (const Caso &c : casos) {
    const auto v = ValoresLegais::doAno(c.ano);
    ASSERT_TRUE(v) << c.ano;
    for (int b = 0; b < 5; ++b) {
      EXPECT_EQ(v->taxaIsentoJovem[size_t(b + 1)], M(c.taxa[b])) << c.ano << " band " << b + 1;
      EXPECT_EQ(v->factorIsentoJovem[size_t(b + 1)], M(c.factor[b])) << c.ano << " band " << b + 1;
    }
  }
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

  // 2013 to 2015 compute with the wage and surtax kept on the year's card
  // (485 in 2014, before the October rise), the IAS as published.
  exec(QStringLiteral("UPDATE ConfigBase SET RemBaseMinima = 485, SobreTxIRS = 3.5 WHERE IdConf = 1"));
  for (int ano : {2013, 2014, 2015}) {
    config.setAno(ano);
    ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
    EXPECT_EQ(config.SalarioMinimo(), Money::fromInt(485)) << ano;
    EXPECT_EQ(config.SobreTaxaIRS(), M("3.5")) << ano;
    EXPECT_EQ(config.IAS(), M("419.22")) << ano;
  }
  exec(QStringLiteral("UPDATE ConfigBase SET RemBaseMinima = 700, SobreTxIRS = 1.5 WHERE IdConf = 1"));

  // A year before the table says so and keeps the stored ones.
  config.setAno(2012);
  ASSERT_TRUE(config.LoadConfig(true));
  EXPECT_FALSE(config.ValoresLegaisDefinidos());
  EXPECT_TRUE(config.AvisoValoresLegais().contains(QStringLiteral("2012")));
  EXPECT_EQ(config.SalarioMinimo(), Money::fromInt(700));
  EXPECT_EQ(config.IAS(), Money());
  EXPECT_EQ(config.MaxMensalIsentoJovem(1), Money());
}

TEST_P(ConfiguracaoTest, AYearAfterTheTableTakesTheLastValuesOrTheSupervisorsLaterWage) {
  configuracao(); // the row holds an older year's wage (700) and surtax (1.5)
  config.setAno(2027);
  ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
  EXPECT_TRUE(config.ValoresLegaisDefinidos());
  EXPECT_TRUE(config.AvisoValoresLegais().isEmpty());
  EXPECT_EQ(config.SalarioMinimo(), M("920"));
  EXPECT_EQ(config.SobreTaxaIRS(), Money());
  EXPECT_EQ(config.IAS(), M("537.13"));
  // A young worker's exemption goes on from January: 55 x 537.13 / 14.
  EXPECT_EQ(config.TaxaIsentoJovem(1), Money::fromInt(100));
  EXPECT_EQ(config.MaxMensalIsentoJovem(1), M("2110.15"));
  EXPECT_EQ(config.MaxMensalIsentoJovem(4), M("2110.15"));
  EXPECT_EQ(config.TaxaIsentoJovem(5), Money());

  // The 2027 decree's wage, saved on the year's card, holds at the next loading.
  config.setSalarioMinimo(Money::fromInt(970));
  config.setSobreTaxaIRS(Money());
  ASSERT_TRUE(config.SaveConfig(true)) << config.MsgErro().toStdString();
  config.setSalarioMinimo(Money());
  ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
  EXPECT_EQ(config.SalarioMinimo(), Money::fromInt(970));
  EXPECT_EQ(config.IAS(), M("537.13"));
  // A published year keeps its own values whatever the row holds.
  config.setAno(2026);
  ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
  EXPECT_EQ(config.SalarioMinimo(), M("920"));
}

TEST_P(ConfiguracaoTest, MissingRowIsReportedAndNumbersRefused) {
  ScriptedDialogs dialogos;
  // The year's wage, surtax and IAS stay as they were; the IRS Jovem bands
  // are the working year's.
  config.setAno(2025);
  config.setSalarioMinimo(Money::fromInt(600));
  config.setSobreTaxaIRS(M("2.5"));
  EXPECT_FALSE(config.LoadConfig(true));
  EXPECT_EQ(config.SalarioMinimo(), Money::fromInt(600));
  EXPECT_EQ(config.SobreTaxaIRS(), M("2.5"));
  EXPECT_EQ(config.IAS(), Money());
  EXPECT_EQ(config.TaxaIsentoJovem(1), Money::fromInt(100));
  EXPECT_EQ(config.TaxaIsentoJovem(4), Money::fromInt(25));
  EXPECT_FALSE(config.ErroMostrado());
  EXPECT_TRUE(config.MsgErro().contains(QStringLiteral("IdConf = 1"))) << config.MsgErro().toStdString();
  EXPECT_TRUE(config.LoadConfig(false));
  EXPECT_EQ(config.NumSeqMapa(), 0);
  EXPECT_FALSE(config.MsgErro().isEmpty());
  EXPECT_FALSE(config.SaveLastRec(1, 1, QDate(2025, 1, 1), QDate(2025, 1, 31), *conn));
}

// A database failure of any of the four operations is shown in the error
// dialog with its message; the missing row above shows none.
TEST_P(ConfiguracaoTest, ADatabaseFailureIsShownInTheErrorDialog) {
  configuracao();
  exec(QStringLiteral("DROP TABLE ConfigBase"));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("ERRO AO CARREGAR CONFIGURAÇÕES"))
      .answerError(false, QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES"))
      .answerError(false, QStringLiteral("Número sequêncial da Listagem incorrecto.\rContacte o seu revendedor ou "
                                         "os n/ serviços técnicos."))
      .answerError(false, QStringLiteral("REGISTO DE NÚMERO DE RECIBO"));
  EXPECT_FALSE(config.LoadConfig(true));
  EXPECT_TRUE(config.ErroMostrado());
  EXPECT_FALSE(config.SaveConfig(true));
  EXPECT_EQ(config.NumSeqMapa(), 0);
  EXPECT_FALSE(config.SaveLastRec(1, 1, QDate(2025, 1, 1), QDate(2025, 1, 31), *conn));
  ASSERT_EQ(dialogos.errors().size(), 4);
  for (const ScriptedDialogs::Shown &e : dialogos.errors())
    EXPECT_FALSE(e.errorDescription.isEmpty()) << e.text.toStdString();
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

// Every text of the row goes in trimmed with its apostrophes stored as "´",
// the object keeping what was typed.
TEST_P(ConfiguracaoTest, SaveConfigStoresTheTextsTrimmedWithTheApostropheRule) {
  configuracao(41);
  config.setAno(2025);
  ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
  config.setPercentagemFormato(QStringLiteral(" 0.00'%' "));
  config.setUnidadeFormato(QStringLiteral("#,##0' un'"));
  config.setUltimoRecibo(42);
  config.setDataIniUltPeriodo(QStringLiteral(" 2025'06'01"));
  config.setDataFimUltPeriodo(QStringLiteral("2025'06'30 "));
  config.setModeloRecibo(QStringLiteral(" D'OURO "));
  ASSERT_TRUE(config.SaveConfig(true)) << config.MsgErro().toStdString();
  QSqlQuery q = conn->query(QStringLiteral("SELECT FormatoBasePercentagem, FormatoBaseUnidade, DataIniUltPeriodo, "
                                           "DataFimUltPeriodo, NIBEmpresa FROM ConfigBase WHERE IdConf = 1"));
  ASSERT_TRUE(q.next());
  const QStringList guardados{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString()};
  EXPECT_EQ(guardados,
            (QStringList{QStringLiteral("0.00´%´"), QStringLiteral("#,##0´ un´"), QStringLiteral("2025´06´01"),
                         QStringLiteral("2025´06´30"), QStringLiteral("D´OURO")}));
  EXPECT_EQ(config.ModeloRecibo(), QStringLiteral(" D'OURO "));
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

QV_INSTANTIATE_DB_TEST(ConfiguracaoTest);
