// What the slip processing adds to the published withholding tables, edition
// by edition since July 2023: the disabled dependant's and the disabled
// spouse's amounts off the parcela on the employment tables, one point off
// the marginal rate from three dependants on the employment tables only, the
// disabled armed-forces pensioners' amount. One case per edition, to the
// cent, by hand from the shipped tables' figures.
#include "PayrollFixture.h"
#include "RetencaoIRS.h"
#include "TabelasIRS.h"
#include "TabelasIRSFicheiro.h"

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

SituacaoIRS situacao(bool casado, int titulares, int dependentes, int deficientes = 0) {
  SituacaoIRS s;
  s.funcionario = QStringLiteral("7 - Ana Sousa");
  s.casado = casado;
  s.titulares = titulares;
  s.dependentes = dependentes;
  s.dependentesDeficientes = deficientes;
  return s;
}

class RetencaoIRSAjustesTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PayrollDbTest::SetUp();
    if (!conn)
      return;
    QList<LinhaTabelaIRS> linhas;
    QString erro;
    ASSERT_TRUE(TabelasIRSFicheiro::LeReferencia(linhas, erro)) << erro.toStdString();
    // The shipped tables of January 2024 have no pension table: one of a
    // single line, for the armed-forces amount of that edition.
    LinhaTabelaIRS x;
    x.de = QDate(2024, 1, 1);
    x.ate = QDate(2024, 8, 31);
    x.tabela = QStringLiteral("X");
    x.situacao = QStringLiteral("Pensoes - nao casado ou casado dois titulares - pessoa com deficiencia (incl. "
                                "deficientes das Forcas Armadas: +parcela)");
    x.linha = 1;
    x.taxa = Money::fromInt(10);
    x.abaterFixo = Money();
    x.fonte = QStringLiteral("teste");
    linhas << x;
    ASSERT_TRUE(TabelasIRS::Carrega(*conn, linhas, {}, erro)) << erro.toStdString();
    ASSERT_TRUE(ret.Carrega(*conn, 2026, erro)) << erro.toStdString();
  }
  RetencaoIRS ret;
};

TEST_P(RetencaoIRSAjustesTest, EachEditionSinceJuly2023AddsItsAmounts) {
  SituacaoIRS conjugeDepDef = situacao(true, 1, 1, 1);
  conjugeDepDef.conjugeDeficiente = true;
  SituacaoIRS deficienteDepDef = situacao(false, 1, 2, 1);
  deficienteDepDef.deficiente = true;
  SituacaoIRS deficienteDoisTit = situacao(true, 2, 3, 1);
  deficienteDoisTit.deficiente = true;
  SituacaoIRS conjugeEDep = situacao(true, 1, 1, 1);
  conjugeEDep.conjugeDeficiente = true;
  SituacaoIRS faNaoCasado = situacao(false, 1, 0);
  faNaoCasado.pensionista = faNaoCasado.deficiente = faNaoCasado.fArmadas = true;
  SituacaoIRS faUmTit = situacao(true, 1, 0);
  faUmTit.pensionista = faUmTit.deficiente = faUmTit.fArmadas = true;
  SituacaoIRS pensaoTresDep = situacao(false, 1, 3);
  pensaoTresDep.pensionista = true;
  SituacaoIRS pensaoDepDef = situacao(false, 1, 1, 1);
  pensaoDepDef.pensionista = true;
  struct Caso {
    const char *nome;
    QDate mes;
    SituacaoIRS s;
    const char *r, *tabela, *bruto;
  };
  const Caso casos[] = {
      // II line 6: 1500 x 28.5 % - 198.37 - 2 x 34.29 - 84.82 = 75.73
      {"2023-07, not married, a disabled dependant", QDate(2023, 10, 1), situacao(false, 1, 2, 1), "1500", "II",
       "75.73"},
      // III line 6: 427.50 - 191.23 - 21.43 - 42.41 = 172.43
      {"2023-07, married two holders, a disabled dependant", QDate(2023, 12, 1), situacao(true, 2, 1, 1), "1500", "III",
       "172.43"},
      // III line 6: 2500 x 26 % - 290.07 - 42.86 - 84.82 - 135.71 = 96.54
      {"2024-01, disabled spouse and dependant", QDate(2024, 3, 1), conjugeDepDef, "2500", "III", "96.54"},
      // X, the one line: 1000 x 10 % - 17.18 = 82.82
      {"2024-01, armed-forces pensioner", QDate(2024, 5, 1), faNaoCasado, "1000", "X", "82.82"},
      // I line 9: 3000 x 19.36 % - 383.44 - 21.43 - 42.41 = 133.52
      {"2024-09, married two holders, a disabled dependant", QDate(2024, 10, 1), situacao(true, 2, 1, 1), "3000", "I",
       "133.52"},
      // III line 8: 2500 x 23.62 % - 291.09 - 42.86 - 84.82 - 135.71 = 36.02
      {"2024-11, disabled spouse and dependant", QDate(2024, 12, 1), conjugeEDep, "2500", "III", "36.02"},
      // II line 6 at 24 %: 360 - 185.50 - 3 x 34.29 = 71.63
      {"2024-11, three dependants, one point off", QDate(2024, 11, 1), situacao(false, 1, 3), "1500", "II", "71.63"},
      // V line 4: 4000 x 35.5 % - 727.91 - 2 x 42.86 - 84.82 = 521.55
      {"2025-01, disabled, a disabled dependant", QDate(2025, 2, 1), deficienteDepDef, "4000", "V", "521.55"},
      // II line 10: 4000 x 13.89 % - 344.77 - 2 x 34.29 - 84.82 = 57.43
      {"2025-08, not married, a disabled dependant", QDate(2025, 9, 1), situacao(false, 1, 2, 1), "4000", "II",
       "57.43"},
      // VI line 5 at 33.9 %: 1356 - 700.63 - 3 x 21.43 - 42.41 = 548.67
      {"2025-10, disabled, two holders, three dependants", QDate(2025, 10, 1), deficienteDoisTit, "4000", "VI",
       "548.67"},
      // X line 4: 3000 x 34.9 % - 676.77 - 18.19 = 352.04
      {"2026, armed-forces pensioner", QDate(2026, 3, 1), faNaoCasado, "3000", "X", "352.04"},
      // XI line 3: 3000 x 23.73 % - 564.52 - 36.38 = 111.00
      {"2026, armed-forces pensioner, single holder", QDate(2026, 3, 1), faUmTit, "3000", "XI", "111.00"},
      // VIII line 7, the rate as published: 2000 x 31.1 % - 340.79 - 3 x 34.29 = 178.34
      {"2026, pensioner with three dependants, no point off", QDate(2026, 3, 1), pensaoTresDep, "2000", "VIII",
       "178.34"},
      // VIII line 6, nothing for the disabled dependant on a pension table: 385.60 - 209.96 - 34.29 = 141.35
      {"2026, pensioner with a disabled dependant", QDate(2026, 3, 1), pensaoDepDef, "1600", "VIII", "141.35"},
  };
  for (const Caso &c : casos) {
    const ResultadoRetencaoIRS x = ret.Calcula(c.s, M(c.r), c.mes);
    ASSERT_TRUE(x.ok) << c.nome << ": " << x.erro.toStdString();
    EXPECT_EQ(x.codTabela, QString::fromLatin1(c.tabela)) << c.nome;
    EXPECT_EQ(x.bruto, M(c.bruto)) << c.nome << ": " << x.bruto.toString(4).toStdString();
    EXPECT_EQ(x.valor, M(c.bruto).rounded(0, Money::Rounding::TowardZero)) << c.nome;
  }
}

// The employee list names each employee's table from the tables' headers
// alone: the same table as the pay run's full read, in every edition (the
// older tables of 2022, mapped through Proc2018, too), and no withholding.
TEST_P(RetencaoIRSAjustesTest, TheHeadersAloneChooseTheTableThePayRunChooses) {
  const QVariant antiga = conn->insertReturningId(
      QStringLiteral("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS, NumTitulaIRS, DataIniTab, DataFimTab) "
                     "VALUES ('A2', 'Antiga casado dois titulares', 2, '2022-01-01', '2022-12-31')"),
      {}, QStringLiteral("IdTabIRS"));
  ASSERT_TRUE(antiga.isValid()) << conn->lastError().toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) "
                                        "VALUES (?, 1, 99999, 5)"),
                         {antiga}))
      << conn->lastError().toStdString();
  if (conn->tableExists(QStringLiteral("Proc2018"))) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"), {antiga, antiga}));
  }
  QString erro;
  ASSERT_TRUE(ret.Carrega(*conn, 2026, erro)) << erro.toStdString();
  RetencaoIRS cabecalhos;
  ASSERT_TRUE(cabecalhos.CarregaCabecalhos(*conn, erro)) << erro.toStdString();
  ASSERT_EQ(cabecalhos.NumTabelas(), ret.NumTabelas());
  int escolhidas = 0, semTabela = 0;
  for (QDate mes(2022, 1, 15); mes <= QDate(2026, 12, 31); mes = mes.addMonths(1))
    for (int casado = 0; casado < 2; ++casado)
      for (int titulares = 1; titulares <= 3; ++titulares)
        for (int dependentes : {0, 1, 3})
          for (int extra = 0; extra < 8; ++extra) {
            SituacaoIRS s = situacao(casado == 1, titulares, dependentes);
            s.deficiente = extra & 1;
            s.pensionista = extra & 2;
            s.fArmadas = extra & 4;
            s.idTabelaAntiga = antiga.toInt();
            const ResultadoRetencaoIRS a = ret.TabelaDe(s, mes), b = cabecalhos.TabelaDe(s, mes);
            ASSERT_EQ(a.ok, b.ok) << mes.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(a.codTabela, b.codTabela);
            EXPECT_EQ(a.descTabela, b.descTabela);
            EXPECT_EQ(a.erro, b.erro);
            (a.ok ? escolhidas : semTabela)++;
          }
  EXPECT_GT(escolhidas, 0);
  EXPECT_GT(semTabela, 0);
  SituacaoIRS antes2023 = situacao(true, 2, 0);
  antes2023.idTabelaAntiga = antiga.toInt();
  EXPECT_EQ(cabecalhos.TabelaDe(antes2023, QDate(2022, 6, 1)).descTabela,
            QStringLiteral("Antiga casado dois titulares"));
  // The lines were not read: no withholding is made of the headers.
  const SituacaoIRS s = situacao(false, 1, 0);
  ASSERT_TRUE(ret.Calcula(s, M("1500"), QDate(2026, 3, 1)).ok);
  const ResultadoRetencaoIRS x = cabecalhos.Calcula(s, M("1500"), QDate(2026, 3, 1));
  EXPECT_FALSE(x.ok);
  EXPECT_EQ(x.erro, QStringLiteral("As tabelas de IRS foram lidas sem os escalões (funcionário 7 - Ana Sousa)."));
}

QV_INSTANTIATE_DB_TEST(RetencaoIRSAjustesTest);

} // namespace
