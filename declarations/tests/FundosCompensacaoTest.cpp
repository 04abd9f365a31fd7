// The work compensation funds on both engines: the configuration, the period
// rows, and a period processed in one transaction (eligibility, the base, the
// values' rounding, the totals), open, processed and closed slips alike.
#include "DmrFixture.h"
#include "declarations/clsFCT.h"

namespace {

class FundosCompensacaoTest : public DmrTest {
protected:
  void SetUp() override {
    DmrTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("DELETE FROM Periodo"));
    for (int p = 1; p <= 12; ++p)
      exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (?, ?)"), {p, QString::number(p)});
    exec(QStringLiteral("UPDATE CodRemuneracoes SET RVB = 1 WHERE CodRem = 'VB'"));
    exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, DIU) VALUES ('DIU', 'Diuturnidade', 1)"));
  }
  clsFCT fundos() { return clsFCT({conn.get(), QStringLiteral("CLARA"), &relogio}); }
  // The stamps of every table, as "table.column=day" in one line.
  QString carimbos() {
    QStringList l;
    for (const char *c : {"FCT_Cfg.Registo", "FCT_Cfg.ControloData", "FCT_Master.Registo", "FCT_Master.ControloData",
                          "FCT_Detail.Registo", "FCT_Detail.ControloData"}) {
      const QStringList tc = QString::fromLatin1(c).split(QLatin1Char('.'));
      QSqlQuery q;
      EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(tc[1], tc[0])));
      QStringList dias;
      while (q.next())
        dias << q.value(0).toString().left(10); // a date column on PostgreSQL
      dias.sort();
      l << QString::fromLatin1(c) + QLatin1Char('=') + dias.join(QLatin1Char('|'));
    }
    return l.join(QLatin1Char(' '));
  }
  RelogioFixo relogio{QDateTime(QDate(2026, 2, 5), QTime(9, 30))};
  void configura(const char *fctme, const char *fgct) {
    clsFCT f = fundos();
    f.GetConfiguracao();
    f.TxFCTME = Money::parse(QString::fromLatin1(fctme)).value();
    f.TxFGCT = Money::parse(QString::fromLatin1(fgct)).value();
    f.ContaFCTME = QStringLiteral("FCT-1");
    ASSERT_TRUE(f.PutConfiguracao()) << f.Mensagem().toStdString();
    f.IniciarFCT();
    ASSERT_FALSE(f.Erro()) << f.Mensagem().toStdString();
  }
  // A processed slip of the period with base lines and one not of the base.
  int reciboBase(const char *numero, const char *admissao, int estado = 1, int excluido = 0) {
    const int p = funcionario(numero, numero, "123456789", 0);
    exec(QStringLiteral("UPDATE Funcionario SET AdmissaoPessoa = ?, ExcluirFCTPessoa = ? WHERE IdPessoa = ?"),
         {QString::fromLatin1(admissao), excluido, p});
    const int r = recibo(p, 2, {}, estado);
    exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, ValorRem, DescFaltasRem) VALUES "
                        "(?, 'VB', 1000, 50), (?, 'DIU', 34.56, 0), (?, 'SF', 500, 0)"),
         {r, r, r});
    return r;
  }
  QString valores(int recibo) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT vFCTME, vFGCT FROM Recibos WHERE IdRecibo = ?"), {recibo}));
    EXPECT_TRUE(q.next());
    return Money::fromVariant(q.value(0)).toString(2) + QLatin1Char(' ') + Money::fromVariant(q.value(1)).toString(2);
  }
};

// The accounts are stored as the program keeps texts: an apostrophe as "´".
TEST_P(FundosCompensacaoTest, AnAccountKeepsAnApostropheAsTheTableKeepsTexts) {
  clsFCT f = fundos();
  f.GetConfiguracao();
  f.ContaFCTME = QStringLiteral("FCT d'Ouro");
  f.ContaFGCT = QStringLiteral("FGCT'2");
  ASSERT_TRUE(f.PutConfiguracao()) << f.Mensagem().toStdString();
  ASSERT_TRUE(f.PutConfiguracao()) << f.Mensagem().toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT ContaFCTME, ContaFGCT FROM FCT_Cfg")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("FCT d´Ouro"));
  EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("FGCT´2"));
}

TEST(FundosValorTest, TheValueKeepsFourDecimalsThenRoundsAHalfCentUp) {
  const std::tuple<const char *, const char *, const char *> casos[] = {
      {"234.56", "0.925", "2.17"}, // 216.968 -> 2.1697 -> 2.17
      {"1", "0.5", "0.01"},        // 0.0050
      {"0.98", "0.5", "0.00"},     // 0.0049
      {"-1", "0.5", "0.00"},       // -0.0050 goes up, to 0
      {"-2", "0.5", "-0.01"},      // -0.0100
      {"984.56", "0", "0.00"}};
  for (const auto &[base, taxa, esperado] : casos)
    EXPECT_EQ(
        clsFCT::Valor(Money::parse(QString::fromLatin1(base)).value(), Money::parse(QString::fromLatin1(taxa)).value())
            .toString(2),
        QString::fromLatin1(esperado))
        << base << " x " << taxa;
}

TEST_P(FundosCompensacaoTest, APeriodIsProcessedOnceWithItsEligibleSlipsAndTotals) {
  {
    clsFCT f = fundos();
    EXPECT_FALSE(f.ProcessarFCT(2));
    EXPECT_EQ(f.Mensagem(), QStringLiteral("Configuração do FCT não definida"));
    f.IniciarFCT();
    EXPECT_EQ(f.Mensagem(), QStringLiteral("Tem de configurar o Fundo de Compensação do Trabalho"));
  }
  configura("0.925", "0.075");
  fundos().IniciarFCT(); // twice: the period rows once
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Master")).toInt(), 12);

  const int elegivel = reciboBase("1", "2013-10-01");
  // An absence line carries its absence type's code: one spelled like the base pay's is no base pay (the absence
  // is already off the base through the pay line's DescFaltasRem).
  exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, TipoDescontoLinha, ValorRem, "
                      "DescFaltasRem) VALUES (?, 'VB', 3, -50, 0)"),
       {elegivel});
  const int antes = reciboBase("2", "2013-09-30");
  const int semData = reciboBase("3", "");
  const int excluido = reciboBase("4", "2020-01-01", 1, 1);
  const int aberto = reciboBase("5", "2020-01-01", 0);
  const int fechado = reciboBase("6", "2020-01-01", 2);
  exec(QStringLiteral("UPDATE Recibos SET vFCTME = 7, vFGCT = 8 WHERE IdRecibo IN (?, ?)"), {fechado, excluido});
  clsFCT f = fundos();
  EXPECT_FALSE(f.PeriodoProcessado(2));
  ASSERT_TRUE(f.ProcessarFCT(2)) << f.Mensagem().toStdString();
  // Base 1000 - 50 + 34.56 = 984.56: 0.925 % is 9.11, 0.075 % is 0.74.
  for (const auto &[r, esperado] :
       {std::pair{elegivel, "9.11 0.74"}, std::pair{aberto, "9.11 0.74"}, std::pair{antes, "0.00 0.00"},
        std::pair{semData, "0.00 0.00"}, std::pair{excluido, "0.00 0.00"}, std::pair{fechado, "9.11 0.74"}})
    EXPECT_EQ(valores(r), QString::fromLatin1(esperado)) << r;
  EXPECT_TRUE(f.PeriodoProcessado(2));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt(), 3);
  const auto totais = [&] {
    return Money::fromVariant(valor(QStringLiteral("SELECT TotalFCTME FROM FCT_Master WHERE Periodo = 2")))
               .toString(2) +
           QLatin1Char(' ') +
           Money::fromVariant(valor(QStringLiteral("SELECT TotalFGCT FROM FCT_Master WHERE Periodo = 2"))).toString(2);
  };
  EXPECT_EQ(totais(), QStringLiteral("27.33 2.22"));
  // Every stamp is the day it was written, by the clock.
  EXPECT_EQ(carimbos(), QStringLiteral("FCT_Cfg.Registo=2026-02-05 FCT_Cfg.ControloData=2026-02-05 "
                                       "FCT_Master.Registo=2026-02-05 FCT_Master.ControloData=2026-02-05 "
                                       "FCT_Detail.Registo=2026-02-05 FCT_Detail.ControloData=2026-02-05"));
  // A run of a later day stamps the period and its lines with that day; the configuration and the period's
  // creation keep theirs.
  relogio.define(QDateTime(QDate(2026, 2, 9), QTime(8, 0)));
  ASSERT_TRUE(fundos().ProcessarFCT(2));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Master WHERE Periodo = 2 AND ControloData = '2026-02-09' "
                                 "AND Registo = '2026-02-05'"))
                .toInt(),
            1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail WHERE Registo = '2026-02-09' AND ControloData = "
                                 "'2026-02-09'"))
                .toInt(),
            3);

  // Again: the same values, totals and detail rows.
  ASSERT_TRUE(fundos().ProcessarFCT(2));
  EXPECT_EQ(valores(elegivel), QStringLiteral("9.11 0.74"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt(), 3);
  EXPECT_EQ(totais(), QStringLiteral("27.33 2.22"));

  // Closed after processing: a new rate reaches it like the others, its detail row rewritten once.
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE IdRecibo = ?"), {elegivel});
  configura("1", "0.075");
  ASSERT_TRUE(fundos().ProcessarFCT(2));
  for (const int r : {elegivel, aberto, fechado})
    EXPECT_EQ(valores(r), QStringLiteral("9.85 0.74")) << r;
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt(), 3);
  EXPECT_EQ(totais(), QStringLiteral("29.55 2.22"));
  // Excluded since: the closed slip goes back to 0 and leaves the totals.
  exec(QStringLiteral("UPDATE Funcionario SET ExcluirFCTPessoa = 1 WHERE IdPessoa = (SELECT IdPessoa FROM Recibos "
                      "WHERE IdRecibo = ?)"),
       {fechado});
  ASSERT_TRUE(fundos().ProcessarFCT(2));
  EXPECT_EQ(valores(fechado), QStringLiteral("0.00 0.00"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt(), 2);
  EXPECT_EQ(totais(), QStringLiteral("19.70 1.48"));
}

// The program's sessions stamp the database server's day, whatever the workstation's clock says.
// The base pay and seniority flags stored as -1 (a file database's yes) count
// as set: the same base as at 1.
TEST_P(FundosCompensacaoTest, FlagsStoredAsMinusOneMakeTheBase) {
  exec(QStringLiteral("UPDATE CodRemuneracoes SET RVB = -1 WHERE CodRem = 'VB'"));
  exec(QStringLiteral("UPDATE CodRemuneracoes SET DIU = -1 WHERE CodRem = 'DIU'"));
  configura("0.925", "0.075");
  const int r = reciboBase("1", "2013-10-01");
  clsFCT f = fundos();
  ASSERT_TRUE(f.ProcessarFCT(2)) << f.Mensagem().toStdString();
  // Base 1000 - 50 + 34.56 = 984.56: 0.925 % is 9.11, 0.075 % is 0.74.
  EXPECT_EQ(valores(r), QStringLiteral("9.11 0.74"));
}

TEST_P(FundosCompensacaoTest, TheProgramsStampsAreTheServersDate) {
  clsFCT::Contexto ctx{conn.get(), QStringLiteral("CLARA"), &relogio, true};
  const QString servidor = valor(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString().left(10);
  ASSERT_NE(servidor, QStringLiteral("2026-02-05"));
  clsFCT f(ctx);
  f.GetConfiguracao();
  f.TxFCTME = Money::parse(QStringLiteral("1")).value();
  ASSERT_TRUE(f.PutConfiguracao()) << f.Mensagem().toStdString();
  f.IniciarFCT();
  reciboBase("1", "2020-01-01");
  ASSERT_TRUE(clsFCT(ctx).ProcessarFCT(2));
  const QString d = QStringLiteral("=") + servidor;
  EXPECT_EQ(carimbos(), QStringLiteral("FCT_Cfg.Registo") + d + QStringLiteral(" FCT_Cfg.ControloData") + d +
                            QStringLiteral(" FCT_Master.Registo") + d + QStringLiteral(" FCT_Master.ControloData") + d +
                            QStringLiteral(" FCT_Detail.Registo") + d + QStringLiteral(" FCT_Detail.ControloData") + d);
}

TEST_P(FundosCompensacaoTest, AFailedRunLeavesThePeriodAsItWas) {
  configura("0.925", "0.075");
  const int r = reciboBase("1", "2020-01-01");
  ASSERT_TRUE(fundos().ProcessarFCT(2));
  // The detail table gone: the run fails part-way and nothing it did stays.
  exec(QStringLiteral("UPDATE FCT_Cfg SET TxFCTME = 2"));
  exec(QStringLiteral("ALTER TABLE FCT_Detail RENAME TO FCT_Detail_Fora"));
  clsFCT f = fundos();
  EXPECT_FALSE(f.ProcessarFCT(2));
  EXPECT_TRUE(f.Erro());
  EXPECT_TRUE(f.Mensagem().startsWith(QStringLiteral("ERRO - PeriodoProcessado:"))) << f.Mensagem().toStdString();
  exec(QStringLiteral("ALTER TABLE FCT_Detail_Fora RENAME TO FCT_Detail"));
  EXPECT_EQ(valores(r), QStringLiteral("9.11 0.74"));
}

// An observer is told of a run: its number of slips before the first, and its end; a run with no eligible slip
// tells no start.
TEST_P(FundosCompensacaoTest, AnObserverIsToldARunsSlipsAndItsEnd) {
  configura("0.925", "0.075");
  QStringList visto;
  const auto observa = [&visto](clsFCT &f) {
    f.AoComecar = [&visto](int &n) { visto << QStringLiteral("começa %1").arg(n); };
    f.AoTerminar = [&visto] { visto << QStringLiteral("termina"); };
  };
  clsFCT vazio = fundos();
  observa(vazio);
  ASSERT_TRUE(vazio.ProcessarFCT(2)) << vazio.Mensagem().toStdString();
  EXPECT_EQ(visto, QStringList{QStringLiteral("termina")});
  visto.clear();
  reciboBase("1", "2020-01-01");
  reciboBase("2", "2020-01-01");
  clsFCT f = fundos();
  observa(f);
  ASSERT_TRUE(f.ProcessarFCT(2)) << f.Mensagem().toStdString();
  EXPECT_EQ(visto, (QStringList{QStringLiteral("começa 2"), QStringLiteral("termina")}));
}

QV_INSTANTIATE_DB_TEST(FundosCompensacaoTest);

} // namespace
