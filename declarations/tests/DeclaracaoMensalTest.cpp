// The monthly remuneration declaration on both engines: its tables, the
// generation of its lines and totals from the processed slips of the month,
// and its file of 172-character records.
#include "DmrFixture.h"
#include "declarations/FicheiroDMR.h"
#include "declarations/clsDMR.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

class DeclaracaoMensalTest : public DmrTest {
protected:
  // January 2026: two records of one holder (readmitted), one with pay of two
  // years before and an absence discount off the base pay; an employee on a system without its own tax number with
  // three income types; one with an IRS refund, a negative correction and
  // income not subject to IRS.
  void janeiro() {
    const int ana = funcionario("1", "Ana Conceição", "123 456 789", crssComNif);
    const int bruno = funcionario("2", "Bruno Patrício", "234567899", crssSemNif);
    const int carla = funcionario("3", "Carla Simões", "245.678.905", crssComNif);
    const int ana2 = funcionario("5", "Ana Conceição", "123456789", crssComNif);
    int r = recibo(ana, 1, {.sujeito = "1050", .irs = "150", .ss = "112.20"});
    linha(r, "VB", "1000");
    linha(r, "SR", "20", "100");
    linha(r, "RAA", "30");
    desconto(r, "SIND", "10.20");
    desconto(r, "SEG", "25"); // not union dues
    r = recibo(bruno, 1, {.sujeito = "1250", .irs = "105", .sobretaxa = "5", .ss = "137.50"}, 2);
    linha(r, "VB", "600");
    linha(r, "SF", "300");
    linha(r, "SN", "100");
    linha(r, "RAA", "250");
    desconto(r, "SINDF", "15");
    r = recibo(carla, 1, {.sujeito = "790", .irs = "-12.34", .ss = "82.50"});
    linha(r, "VB", "800");
    linha(r, "VB", "-50");
    linha(r, "NT", "40");
    r = recibo(ana2, 1, {.sujeito = "200", .irs = "20", .ss = "27.50"});
    base(r, "VB");
    linha(r, "VB", "200");
    linha(r, "RAA", "50");
    falta(r, "50");
    // Another month's slip is no part of January's declaration.
    linha(recibo(carla, 2, {.sujeito = "999", .irs = "99"}), "VB", "999");
  }

  QString total(const char *coluna, int idDMR) {
    return Money::fromVariant(
               valor(QStringLiteral("SELECT %1 FROM DMR WHERE IdDMR = ?").arg(QLatin1String(coluna)), {idDMR}))
        .toString(2);
  }

  // The month's only slip: every slip before it gone.
  int soRecibo(int idPessoa, int periodo, const Resumo &r) {
    for (const char *t : {"LinhasRecibos", "ResumoRecibo", "Recibos"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    return recibo(idPessoa, periodo, r);
  }

  FicheiroDMR::Dados dados() { return {QStringLiteral("501234560"), 2026, QDate(2026, 2, 10)}; }

  // The header's subject totals made the sums of the lines (their only group here), after a line was changed.
  void totaisDasLinhas() {
    const std::pair<const char *, const char *> totais[] = {{"RS01DMR", "VAnoALin + VRendLin"},
                                                            {"RS02DMR", "RetRendLin"},
                                                            {"RS03DMR", "VSSRendLin"},
                                                            {"RS04DMR", "SindicatoLin"},
                                                            {"RS05DMR", "RetSTaxaLin"}};
    for (const auto &[coluna, soma] : totais)
      exec(QStringLiteral("UPDATE DMR SET %1 = (SELECT COALESCE(SUM(%2), 0) FROM DMRLinha L WHERE L.IdDMR = "
                          "DMR.IdDMR)")
               .arg(QLatin1String(coluna), QLatin1String(soma)));
  }
};

TEST_P(DeclaracaoMensalTest, GeneratesOneLinePerHolderYearTypeAndPlaceWithTheAmountsSpread) {
  janeiro();
  const int id = declaracao("JAN", 1);
  exec(QStringLiteral("UPDATE DMR SET ControloUser = 'RUI', ControloData = '2026-01-20' WHERE IdDMR = ?"), {id});
  QString msg;
  ASSERT_TRUE(gera(id, 1, &msg)) << msg.toStdString();
  // The card's user and date of the last change are a save's: processing keeps the header's and stamps no line.
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloUser FROM DMR WHERE IdDMR = ?"), {id}).toString(),
            QStringLiteral("RUI"));
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloData FROM DMR WHERE IdDMR = ?"), {id}).toDate(), QDate(2026, 1, 20));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DMRLinha WHERE IdDMR = ? AND (ControloUser IS NOT NULL OR "
                                 "ControloData IS NOT NULL)"),
                  {id})
                .toInt(),
            0);
  // Ana's two records make one line per year and type; the pay of 2024 of each
  // is a line of its own, their values differing; her second record's absences come
  // off its base pay (150 of a TS of 200: 75 % of its IRS and contributions). Bruno's 600/300/100/250 of a TS
  // of 1250 take 48 %, 24 %, 8 % and the rest of his IRS, contributions and
  // surtax, his union dues going to his first group. Carla's negative correction comes off her base pay, so
  // that her lines hold her subject total (790), over which her refund and contributions are spread.
  EXPECT_EQ(linhas(id), (QStringList{
                            "123456789 0 A C 0.00 1170.00 160.71 129.61 10.20 0.00 505305500",
                            "123456789 0 A11 C 0.00 100.00 0.00 0.00 0.00 0.00 ",
                            "123456789 2024 A C 30.00 0.00 4.29 3.21 0.00 0.00 505305500",
                            "123456789 2024 A C 50.00 0.00 5.00 6.88 0.00 0.00 505305500",
                            "234567899 0 A C 0.00 600.00 48.00 66.00 15.00 2.40 500715505",
                            "234567899 0 A3 C 0.00 300.00 24.00 33.00 0.00 1.20 500715505",
                            "234567899 0 A4 C 0.00 100.00 8.00 11.00 0.00 0.40 500715505",
                            "234567899 2024 A C 250.00 0.00 20.00 27.50 0.00 1.00 500715505",
                            "245678905 0 A C 0.00 750.00 -11.72 78.33 0.00 0.00 505305500",
                            "245678905 0 A22 C 0.00 40.00 -0.62 4.17 0.00 0.00 505305500",
                        }));
  // Each total is the sum of its group's lines.
  const std::pair<const char *, const char *> totais[] = {
      {"RS01DMR", "3250.00"}, {"RS02DMR", "258.28"}, {"RS03DMR", "355.53"}, {"RS04DMR", "25.20"},
      {"RS05DMR", "5.00"},    {"RI01DMR", "100.00"}, {"RI02DMR", "0.00"},   {"RNS01DMR", "40.00"},
      {"RNS02DMR", "-0.62"},  {"RNS03DMR", "4.17"}};
  for (const auto &[coluna, esperado] : totais)
    EXPECT_EQ(total(coluna, id), QString::fromLatin1(esperado)) << coluna;
  EXPECT_EQ(valor(QStringLiteral("SELECT ProcDMR FROM DMR WHERE IdDMR = ?"), {id}).toInt(), 1);

  // Running it again replaces every line and total.
  ASSERT_TRUE(gera(id, 1, &msg)) << msg.toStdString();
  EXPECT_EQ(linhas(id).size(), 10);
  EXPECT_EQ(total("RS01DMR", id), QStringLiteral("3250.00"));
}

// An employee paid twice in the month (a supplementary slip) declares both slips' income, withholding and
// contributions; a processed slip without its summary declares nothing.
TEST_P(DeclaracaoMensalTest, AnEmployeesSlipsOfTheMonthAreSummedAndOneWithoutSummaryIsLeftOut) {
  const int dora = funcionario("7", "Dora Reis", "234567899", crssComNif);
  linha(recibo(dora, 1, {.sujeito = "600", .irs = "60", .ss = "66"}), "VB", "600");
  linha(recibo(dora, 1, {.sujeito = "400", .irs = "40", .ss = "44"}), "SF", "400");
  const int semResumo =
      id(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, CodPessoa, NumPeriodo, EstadoRecibo) "
                        "VALUES (99, ?, '7', 1, 1)"),
         {dora}, QStringLiteral("IdRecibo"));
  linha(semResumo, "VB", "999");
  const int id = declaracao("JAN", 1);
  QString msg;
  ASSERT_TRUE(gera(id, 1, &msg)) << msg.toStdString();
  EXPECT_EQ(linhas(id), (QStringList{"234567899 0 A C 0.00 600.00 60.00 66.00 0.00 0.00 505305500",
                                     "234567899 0 A3 C 0.00 400.00 40.00 44.00 0.00 0.00 505305500"}));
  EXPECT_EQ(total("RS01DMR", id), QStringLiteral("1000.00"));
  EXPECT_EQ(total("RS02DMR", id), QStringLiteral("100.00"));
}

TEST_P(DeclaracaoMensalTest, SharesFollowTheGroupsAndTheRemainderGoesToTheLast) {
  const int f = funcionario("7", "Eva", "211111112", crssComNif);
  int r = recibo(f, 3, {.sujeito = "1000", .irs = "100", .ss = "0"});
  linha(r, "VB", "600");
  linha(r, "SF", "300");
  linha(r, "SN", "100");
  desconto(r, "SIND", "4");
  desconto(r, "SINDF", "6");
  const int id = declaracao("MAR", 3);
  QString msg;
  ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
  EXPECT_EQ(linhas(id), (QStringList{"211111112 0 A C 0.00 600.00 60.00 0.00 10.00 0.00 ",
                                     "211111112 0 A3 C 0.00 300.00 30.00 0.00 0.00 0.00 ",
                                     "211111112 0 A4 C 0.00 100.00 10.00 0.00 0.00 0.00 "}));

  // A subject total of 0 in the summary spreads by the groups' own values
  // instead of dividing by zero.
  exec(QStringLiteral("UPDATE ResumoRecibo SET TSujIRS = 0"));
  ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
  EXPECT_EQ(linhas(id).at(0), QStringLiteral("211111112 0 A C 0.00 600.00 60.00 0.00 10.00 0.00 "));

  // A share of half a cent goes to the even cent (0.125 to 0.12), and the last group takes the rest.
  const int g = funcionario("8", "Rui", "222222220", crssComNif);
  r = recibo(g, 4, {.sujeito = "1000", .irs = "0.25", .ss = "0"});
  linha(r, "VB", "500");
  linha(r, "SF", "500");
  const int abril = declaracao("ABR", 4);
  ASSERT_TRUE(gera(abril, 4, &msg)) << msg.toStdString();
  EXPECT_EQ(linhas(abril), (QStringList{"222222220 0 A C 0.00 500.00 0.12 0.00 0.00 0.00 ",
                                        "222222220 0 A3 C 0.00 500.00 0.13 0.00 0.00 0.00 "}));
}

// The exempt income goes by year and type apart from the subject: a meal allowance of this year and one of two
// years before, both exempt as A11, are two exempt lines, and their subject excess joins the groups of its year.
TEST_P(DeclaracaoMensalTest, ExemptIncomeIsGroupedByItsYearAndTypeApartFromTheSubject) {
  codigo("SRA", "A", "A11", 2);
  const int f = funcionario("9", "Teresa", "211111112", crssComNif);
  const int r = recibo(f, 5, {.sujeito = "1030", .irs = "103", .ss = "0"});
  linha(r, "VB", "1000");
  linha(r, "SR", "20", "50");
  linha(r, "SRA", "10", "30");
  const int id = declaracao("MAI", 5);
  QString msg;
  ASSERT_TRUE(gera(id, 5, &msg)) << msg.toStdString();
  const QStringList esperadas{
      "211111112 0 A C 0.00 1020.00 102.00 0.00 0.00 0.00 ", "211111112 0 A11 C 0.00 50.00 0.00 0.00 0.00 0.00 ",
      "211111112 2024 A C 10.00 0.00 1.00 0.00 0.00 0.00 ", "211111112 2024 A11 C 30.00 0.00 0.00 0.00 0.00 0.00 "};
  EXPECT_EQ(linhas(id).join(QLatin1Char('|')).toStdString(), esperadas.join(QLatin1Char('|')).toStdString());
}

// A slip's absence discount is income the slip did not make subject: it comes off the declared income of the
// year and type of the slip's base pay, else of most of its subject pay, and what that group cannot take off the
// employee's next groups; a line it empties is no line, and no line goes below nothing.
TEST_P(DeclaracaoMensalTest, AbsenceDiscountsComeOffTheIncomeOfTheBasePay) {
  const int eva = funcionario("7", "Eva", "211111112", crssComNif);
  struct Caso {
    const char *nome, *base;
    std::vector<std::pair<const char *, const char *>> linhas;
    const char *falta, *sujeito, *irs, *declarado;
    QStringList esperadas;
  };
  const Caso casos[] = {
      {"on the base pay's type",
       "SF",
       {{"VB", "600"}, {"SF", "300"}},
       "100",
       "800",
       "80",
       "800",
       {"211111112 0 A C 0.00 600.00 60.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 200.00 20.00 0.00 0.00 0.00 "}},
      {"no base line: the type of most of the pay",
       nullptr,
       {{"SF", "300"}, {"VB", "600"}},
       "100",
       "800",
       "80",
       "800",
       {"211111112 0 A C 0.00 500.00 50.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 300.00 30.00 0.00 0.00 0.00 "}},
      {"no base line, a tie: the first type in order",
       nullptr,
       {{"SF", "300"}, {"VB", "300"}},
       "100",
       "500",
       "50",
       "500",
       {"211111112 0 A C 0.00 200.00 20.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 300.00 30.00 0.00 0.00 0.00 "}},
      {"no base line: this year's pay before an earlier year's larger",
       nullptr,
       {{"VB", "300"}, {"RAA", "600"}},
       "100",
       "800",
       "80",
       "800",
       {"211111112 0 A C 0.00 200.00 20.00 0.00 0.00 0.00 ", "211111112 2024 A C 600.00 0.00 60.00 0.00 0.00 0.00 "}},
      {"on the base pay's year",
       "RAA",
       {{"VB", "600"}, {"RAA", "300"}},
       "100",
       "800",
       "80",
       "800",
       {"211111112 0 A C 0.00 600.00 60.00 0.00 0.00 0.00 ", "211111112 2024 A C 200.00 0.00 20.00 0.00 0.00 0.00 "}},
      {"past its group: the rest off the next, the emptied line left out",
       "SF",
       {{"VB", "600"}, {"SF", "300"}},
       "350",
       "550",
       "80",
       "550",
       {"211111112 0 A C 0.00 550.00 80.00 0.00 0.00 0.00 "}},
      {"past every group, nothing withheld: no line, nothing below nothing",
       "VB",
       {{"VB", "100"}},
       "150",
       "-50",
       "0",
       "0",
       {}},
  };
  const int id = declaracao("MAR", 3);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const int r = soRecibo(eva, 3, {.sujeito = c.sujeito, .irs = c.irs});
    if (c.base)
      base(r, c.base);
    for (const auto &[cod, v] : c.linhas)
      linha(r, cod, v);
    falta(r, c.falta);
    QString msg;
    ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
    EXPECT_EQ(linhas(id), c.esperadas);
    EXPECT_EQ(total("RS01DMR", id), Money::parse(QString::fromLatin1(c.declarado)).value().toString(2));
  }

  // Absences that leave no subject income to carry what was withheld: refused, naming the employee, the
  // lines as they were.
  exec(QStringLiteral("UPDATE ResumoRecibo SET TotalIRS = 10"));
  const QStringList antes = linhas(id);
  QString msg;
  EXPECT_FALSE(gera(id, 3, &msg));
  EXPECT_TRUE(msg.contains(QStringLiteral("O desconto de faltas do funcionário 7 Eva anula o seu rendimento sujeito")))
      << msg.toStdString();
  EXPECT_EQ(linhas(id), antes);
}

// An absence charged on pay exempt from IRS (the absence line's negative exempt value) comes off the declared
// exempt income by the rule of the subject income: the exempt group of the slip's base pay (its year and exempt
// type), else of most of the slip's exempt pay of this year, the rest off the employee's next exempt groups; an
// emptied group is no line, none goes below nothing, and it never refuses the run.
TEST_P(DeclaracaoMensalTest, AbsencesOnExemptPayComeOffTheExemptIncomeOfThePayTheyReduce) {
  codigo("VBX", "A", "A11");    // base pay partly exempt
  codigo("SUB", "A3", "A22");   // an allowance partly not subject
  codigo("SRA", "A", "A11", 2); // exempt pay of two years before
  const int eva = funcionario("7", "Eva", "211111112", crssComNif);
  struct Linha {
    const char *cod, *sujeito, *isento;
  };
  struct Caso {
    const char *nome, *base;
    std::vector<Linha> linhas;
    const char *faltaSujeita, *faltaIsenta, *sujeito, *irs;
    QStringList esperadas;
    const char *rs, *ri, *rns;
  };
  const Caso casos[] = {
      {"both parts off the base pay's own groups",
       "VBX",
       {{"VBX", "800", "200"}, {"SUB", "100", "50"}},
       "80",
       "20",
       "820",
       "0",
       {"211111112 0 A C 0.00 720.00 0.00 0.00 0.00 0.00 ", "211111112 0 A11 C 0.00 180.00 0.00 0.00 0.00 0.00 ",
        "211111112 0 A22 C 0.00 50.00 0.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 100.00 0.00 0.00 0.00 0.00 "},
       "820",
       "180",
       "50"},
      {"no base line: the exempt type of most of the exempt pay",
       nullptr,
       {{"VBX", "800", "100"}, {"SUB", "100", "150"}},
       "0",
       "30",
       "900",
       "0",
       {"211111112 0 A C 0.00 800.00 0.00 0.00 0.00 0.00 ", "211111112 0 A11 C 0.00 100.00 0.00 0.00 0.00 0.00 ",
        "211111112 0 A22 C 0.00 120.00 0.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 100.00 0.00 0.00 0.00 0.00 "},
       "900",
       "100",
       "120"},
      {"past its group: the rest off the next exempt group, the emptied one left out",
       "VBX",
       {{"VBX", "800", "100"}, {"SUB", "100", "50"}},
       "0",
       "120",
       "900",
       "0",
       {"211111112 0 A C 0.00 800.00 0.00 0.00 0.00 0.00 ", "211111112 0 A22 C 0.00 30.00 0.00 0.00 0.00 0.00 ",
        "211111112 0 A3 C 0.00 100.00 0.00 0.00 0.00 0.00 "},
       "900",
       "0",
       "30"},
      {"past every exempt group, with withholding: nothing below nothing, no refusal",
       "VBX",
       {{"VBX", "800", "100"}},
       "0",
       "150",
       "800",
       "10",
       {"211111112 0 A C 0.00 800.00 10.00 0.00 0.00 0.00 "},
       "800",
       "0",
       "0"},
      {"on the base pay's earlier year",
       "SRA",
       {{"VBX", "800", "100"}, {"SRA", "0", "100"}},
       "0",
       "40",
       "800",
       "0",
       {"211111112 0 A C 0.00 800.00 0.00 0.00 0.00 0.00 ", "211111112 0 A11 C 0.00 100.00 0.00 0.00 0.00 0.00 ",
        "211111112 2024 A11 C 60.00 0.00 0.00 0.00 0.00 0.00 "},
       "800",
       "160",
       "0"},
  };
  const int id = declaracao("MAR", 3);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const int r = soRecibo(eva, 3, {.sujeito = c.sujeito, .irs = c.irs});
    if (c.base)
      base(r, c.base);
    for (const Linha &l : c.linhas)
      linha(r, l.cod, l.sujeito, l.isento);
    falta(r, c.faltaSujeita, "FI", c.faltaIsenta);
    QString msg;
    ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
    EXPECT_EQ(linhas(id).join(QLatin1Char('|')).toStdString(), c.esperadas.join(QLatin1Char('|')).toStdString());
    const auto dinheiro = [](const char *v) {
      return Money::parse(QString::fromLatin1(v)).value().toString(2).toStdString();
    };
    EXPECT_EQ(total("RS01DMR", id).toStdString(), dinheiro(c.rs));
    EXPECT_EQ(total("RI01DMR", id).toStdString(), dinheiro(c.ri));
    EXPECT_EQ(total("RNS01DMR", id).toStdString(), dinheiro(c.rns));
  }
}

// A negative remuneration line (a correction) is subject income the slip took back, as an absence is: it comes off
// the declared income of its own year and type first, then off the employee's next groups; it is no line of its
// own, and the declared income is the slips' subject total.
TEST_P(DeclaracaoMensalTest, NegativeCorrectionsComeOffTheIncomeOfTheirOwnYearAndType) {
  const int eva = funcionario("7", "Eva", "211111112", crssComNif);
  struct Caso {
    const char *nome;
    std::vector<std::pair<const char *, const char *>> linhas;
    std::vector<std::pair<const char *, const char *>> faltas; // value, absence type
    const char *sujeito, *irs;
    QStringList esperadas;
  };
  const Caso casos[] = {
      {"off its own type, not the base pay's",
       {{"VB", "600"}, {"SF", "300"}, {"SF", "-100"}},
       {},
       "800",
       "80",
       {"211111112 0 A C 0.00 600.00 60.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 200.00 20.00 0.00 0.00 0.00 "}},
      {"off its own earlier year",
       {{"VB", "600"}, {"RAA", "300"}, {"RAA", "-100"}},
       {},
       "800",
       "80",
       {"211111112 0 A C 0.00 600.00 60.00 0.00 0.00 0.00 ", "211111112 2024 A C 200.00 0.00 20.00 0.00 0.00 0.00 "}},
      {"past its own group: the rest off the next, the emptied line left out",
       {{"VB", "600"}, {"SF", "100"}, {"SF", "-150"}},
       {},
       "550",
       "55",
       {"211111112 0 A C 0.00 550.00 55.00 0.00 0.00 0.00 "}},
      {"of a type he has no pay of: off his groups in order",
       {{"VB", "600"}, {"SF", "300"}, {"SN", "-100"}},
       {},
       "800",
       "80",
       {"211111112 0 A C 0.00 500.00 50.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 300.00 30.00 0.00 0.00 0.00 "}},
      {"with two absence lines of the slip",
       {{"VB", "600"}, {"SF", "300"}, {"SF", "-100"}},
       {{"50", "FI"}, {"30", "FJ"}},
       "720",
       "72",
       {"211111112 0 A C 0.00 520.00 52.00 0.00 0.00 0.00 ", "211111112 0 A3 C 0.00 200.00 20.00 0.00 0.00 0.00 "}},
  };
  const int id = declaracao("MAR", 3);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const int r = soRecibo(eva, 3, {.sujeito = c.sujeito, .irs = c.irs});
    base(r, "VB");
    for (const auto &[cod, v] : c.linhas)
      linha(r, cod, v);
    for (const auto &[v, tipoFalta] : c.faltas)
      falta(r, v, tipoFalta);
    QString msg;
    ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
    EXPECT_EQ(linhas(id), c.esperadas);
    EXPECT_EQ(total("RS01DMR", id), Money::parse(QString::fromLatin1(c.sujeito)).value().toString(2));
  }

  // Corrections that leave no subject income to carry what was withheld: refused, naming the employee and the
  // cause, the lines as they were.
  const QStringList antes = linhas(id);
  const std::pair<bool, const char *> recusas[] = {
      {false, "As correções negativas do funcionário 7 Eva anulam o seu rendimento sujeito a IRS"},
      {true, "As correções negativas e o desconto de faltas do funcionário 7 Eva anulam"}};
  for (const auto &[comFalta, texto] : recusas) {
    exec(QStringLiteral("DELETE FROM LinhasRecibos"));
    exec(QStringLiteral("UPDATE ResumoRecibo SET TSujIRS = 0, TotalIRS = 10"));
    const int r = valor(QStringLiteral("SELECT IdRecibo FROM Recibos")).toInt();
    linha(r, "VB", "100");
    linha(r, "VB", "-100");
    if (comFalta)
      falta(r, "10");
    QString msg;
    EXPECT_FALSE(gera(id, 3, &msg));
    EXPECT_TRUE(msg.contains(QString::fromUtf8(texto))) << msg.toStdString();
    EXPECT_EQ(linhas(id), antes);
  }
}

TEST_P(DeclaracaoMensalTest, TheDefaultBodyNumberIsTheCallersSetting) {
  const int f = funcionario("8", "Rui", "211111112", crssSemNif);
  linha(recibo(f, 4, {.sujeito = "500", .irs = "50", .ss = "55"}), "VB", "500");
  const int id = declaracao("ABR", 4);
  const auto nipc = [&](const QString &definido) {
    auto c = contexto();
    c.nipcSegSocial = definido;
    clsDMR dmr(c);
    EXPECT_TRUE(dmr.GerarDeclaracao(id, 4)) << dmr.Mensagem().toStdString();
    return valor(QStringLiteral("SELECT NIPCSSLin FROM DMRLinha WHERE IdDMR = ?"), {id}).toString();
  };
  EXPECT_EQ(nipc(QStringLiteral("505.305.500")), QStringLiteral("505305500"));
  EXPECT_EQ(nipc(QString()), QStringLiteral("500715505"));
}

TEST_P(DeclaracaoMensalTest, RefusalsNameWhatIsWrongAndChangeNothing) {
  janeiro();
  const int id = declaracao("JAN", 1);
  QString msg;
  ASSERT_TRUE(gera(id, 1, &msg)) << msg.toStdString();
  const QStringList antes = linhas(id);

  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    int periodo;
    const char *mensagem;
    bool noAviso = false; // an income type outside the classification: told at once, the run ends with no reason
  };
  const int idPessoaCarla = valor(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '3'")).toInt();
  const Caso casos[] = {
      {"no slips", [] {}, 6, "Não existem recibos/funcionários para gerar a declaração"},
      {"unknown income type", [&] { linha(recibo(idPessoaCarla, 7, {.sujeito = "10"}), "HON", "10"); }, 7,
       "Classificação desconhecida do tipo de rendimento \"B\" (funcionário 3 Carla Simões)", true},
      {"pay code without income type", [&] { linha(recibo(idPessoaCarla, 8, {.sujeito = "10"}), "SEMTIPO", "10"); }, 8,
       "tipo de rendimento \"Z\"", true},
      {"exempt income type in lower case",
       [&] {
         tipo[QStringLiteral("a11")] = this->id(QStringLiteral("INSERT INTO TipoRendimento (CodRend) VALUES ('a11')"),
                                                {}, QStringLiteral("IdRend"));
         codigo("SRM", "A", "a11");
         linha(recibo(idPessoaCarla, 11, {.sujeito = "10"}), "SRM", "10", "5");
       },
       11, "tipo de rendimento \"a11\"", true},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    exec(QStringLiteral("UPDATE DMR SET NumPeriodo = ? WHERE IdDMR = ?"), {c.periodo, id});
    ScriptedDialogs dialogos;
    if (c.noAviso)
      dialogos.acknowledge(QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(gera(id, c.periodo, &msg));
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(c.noAviso ? msg.isEmpty() : msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
    EXPECT_EQ(linhas(id), antes);
    EXPECT_EQ(total("RS01DMR", id), QStringLiteral("3250.00"));
  }
}

// Open slips of the month and an employee whose tax number is unsound or blank do not stop the run: the declaration
// is made of the processed slips and the holder declared as he stands.
TEST_P(DeclaracaoMensalTest, OpenSlipsAreLeftOutAndUnsoundTaxNumbersDeclaredAsTheyStand) {
  struct Caso {
    const char *nome, *codigo, *numero, *nif;
    bool aberto; // with an open slip of the month besides
    int periodo;
  };
  const Caso casos[] = {
      {"open slip", "ABERTO", "3", "211111112", true, 9},
      {"holder without a valid NIF", "NIFERRADO", "9", "123456780", false, 10},
      {"holder with no NIF", "SEMNIF", "10", "", false, 11},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const int f = funcionario(c.numero, "Zé", c.nif, crssComNif);
    linha(recibo(f, c.periodo, {.sujeito = "10"}), "VB", "10");
    if (c.aberto)
      linha(recibo(f, c.periodo, {.sujeito = "5"}, 0), "VB", "5");
    const int id = declaracao(c.codigo, c.periodo);
    QString msg;
    ASSERT_TRUE(gera(id, c.periodo, &msg)) << msg.toStdString();
    const QStringList l = linhas(id);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.at(0).startsWith(QString::fromLatin1(c.nif) + QLatin1Char(' '))) << l.at(0).toStdString();
    EXPECT_EQ(total("RS01DMR", id), QStringLiteral("10.00"));
  }
}

// Withholding, contributions, union dues or surtax are declared on the employee's subject income: an employee who
// has some but no subject income (only exempt pay, or no pay line with a value) is refused by name, never declared
// without them.
TEST_P(DeclaracaoMensalTest, AmountsWithoutSubjectIncomeRefuseTheRunNamingTheEmployee) {
  const int eva = funcionario("7", "Eva", "211111112", crssComNif);
  struct Caso {
    const char *nome;
    Resumo resumo;
    std::function<void(int)> linhas;
    bool recusada;
  };
  const Caso casos[] = {
      {"IRS withheld on exempt pay alone", {.irs = "10"}, [&](int r) { linha(r, "SR", "0", "100"); }, true},
      {"contributions without any pay line", {.ss = "11"}, [](int) {}, true},
      {"union dues without any pay line", {}, [&](int r) { desconto(r, "SINDF", "5"); }, true},
      {"surtax alone", {.irs = "2", .sobretaxa = "2"}, [](int) {}, true},
      {"a refund on exempt pay alone", {.irs = "-3"}, [&](int r) { linha(r, "SR", "0", "100"); }, true},
      {"exempt pay with nothing withheld is declared", {}, [&](int r) { linha(r, "SR", "0", "100"); }, false},
  };
  const int id = declaracao("MAR", 3);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    exec(QStringLiteral("DELETE FROM RemReciboRecl"));
    c.linhas(soRecibo(eva, 3, c.resumo));
    const QStringList antes = linhas(id);
    QString msg;
    EXPECT_EQ(gera(id, 3, &msg), !c.recusada) << msg.toStdString();
    if (c.recusada) {
      EXPECT_TRUE(msg.contains(QStringLiteral("O funcionário 7 Eva tem retenção de IRS, contribuições obrigatórias, "
                                              "quotizações sindicais ou sobretaxa no período, mas nenhum rendimento "
                                              "sujeito a IRS")))
          << msg.toStdString();
      EXPECT_EQ(linhas(id), antes);
    } else {
      EXPECT_EQ(linhas(id), QStringList{"211111112 0 A11 C 0.00 100.00 0.00 0.00 0.00 0.00 "});
    }
  }
}

// The amounts a line declares are whole cents, whatever the summary's fractions of a cent and the year's
// decimals: the last group's share is rounded as the others, so that every total of the header is the sum of its
// lines and the file's summary records agree with its line totals.
TEST_P(DeclaracaoMensalTest, EveryHeaderTotalIsTheSumOfItsLinesAsWritten) {
  const int eva = funcionario("7", "Eva", "211111112", crssComNif);
  const int rui = funcionario("8", "Rui", "234567899", crssComNif);
  for (const int casas : {2, 4}) {
    SCOPED_TRACE(casas);
    casasDecimais = casas;
    for (const char *t : {"LinhasRecibos", "ResumoRecibo", "Recibos", "DMRLinha", "DMR"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    for (const int f : {eva, rui}) {
      const int r = recibo(f, 3, {.sujeito = "1000.005", .irs = "100.005", .ss = "110.005"});
      linha(r, "VB", "600.0025");
      linha(r, "SF", "400.0025");
      // Union dues of a fraction of a cent: the first group takes them whole, in whole cents.
      desconto(r, "SIND", "12.345");
    }
    const int id = declaracao("MAR", 3);
    QString msg;
    ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
    QSqlQuery q;
    ASSERT_TRUE(
        conn->query(q, QStringLiteral("SELECT NIFLin, VRendLin, RetRendLin, VSSRendLin, SindicatoLin FROM DMRLinha")));
    while (q.next())
      for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Money::fromVariant(q.value(i)).raw() % (Money::Unit / 100), 0)
            << q.value(0).toString().toStdString() << " " << i << ": " << q.value(i).toString().toStdString();
    const std::pair<const char *, const char *> somas[] = {{"RS01DMR", "VAnoALin + VRendLin"},
                                                           {"RS02DMR", "RetRendLin"},
                                                           {"RS03DMR", "VSSRendLin"},
                                                           {"RS04DMR", "SindicatoLin"}};
    for (const auto &[coluna, soma] : somas) {
      const Money linhasSoma = Money::fromVariant(
          valor(QStringLiteral("SELECT SUM(%1) FROM DMRLinha WHERE IdDMR = ?").arg(QLatin1String(soma)), {id}));
      EXPECT_EQ(total(coluna, id), linhasSoma.toString(2)) << coluna;
    }
    FicheiroFixo ficheiro;
    QString erro;
    ASSERT_TRUE(FicheiroDMR::monta(*conn, QStringLiteral("MAR"), dados(), ficheiro, erro)) << erro.toStdString();
    const QStringList &l = ficheiro.textoLinhas();
    ASSERT_EQ(l.size(), 4 + 8);
    // 005's grand totals against 009's: the income (two fields of the lines), the withholding and the contributions.
    const auto cents = [](const QString &campo) { return campo.toLongLong(); };
    const QString &r5 = l.at(4), &r9 = l.at(9);
    EXPECT_EQ(cents(r5.mid(79, 17)), cents(r9.mid(3, 16)) + cents(r9.mid(19, 17)));
    EXPECT_EQ(cents(r5.mid(96, 16)), cents(r9.mid(36, 16)));
    EXPECT_EQ(cents(r5.mid(112, 16)), cents(r9.mid(52, 16)));
  }
}

// The file of January, byte for byte.
const char *const kJaneiro[] = {
#include "dmr_janeiro.inc"
};

TEST_P(DeclaracaoMensalTest, TheFileOfAMonthIsItsGoldenFile) {
  janeiro();
  const int id = declaracao("JAN", 1);
  QString msg;
  ASSERT_TRUE(gera(id, 1, &msg)) << msg.toStdString();
  QTemporaryDir dir;
  const QString caminho = dir.filePath(FicheiroDMR::nomeProposto(QStringLiteral("501234560"), 2026, 1));
  EXPECT_TRUE(caminho.endsWith(QStringLiteral("DMR_5012345602026_01.txt")));
  QString erro;
  ASSERT_TRUE(FicheiroDMR::exporta(*conn, QStringLiteral("JAN"), dados(), caminho, erro)) << erro.toStdString();
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  QByteArray esperado;
  for (const char *l : kJaneiro)
    esperado += QByteArray(l) + "\r\n";
  EXPECT_EQ(bytes.toStdString(), esperado.toStdString());
  for (const QByteArray &l : bytes.split('\n'))
    if (!l.isEmpty()) {
      EXPECT_EQ(l.size(), FicheiroDMR::Comprimento + 1) << l.toStdString();
    }
  for (const RegistoFixo::Definicao &d : FicheiroDMR::definicoes())
    EXPECT_TRUE(d.defeito().isEmpty()) << d.nome().toStdString() << ": " << d.defeito().toStdString();
}

// Only a value that would move the fields after it (an amount past its field) refuses the file; nothing is written
// then and an existing file keeps its content.
TEST_P(DeclaracaoMensalTest, AnAmountPastItsFieldRefusesTheFileAndNothingIsWritten) {
  const int f = funcionario("7", "Eva", "211111112", crssComNif);
  linha(recibo(f, 3, {.sujeito = "1000", .irs = "100", .ss = "110"}), "VB", "1000");
  const int id = declaracao("MAR", 3);
  QString msg;
  ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("dmr.txt"));
  {
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
  }
  struct Caso {
    const char *nome, *sql, *mensagem;
  };
  const Caso casos[] = {
      // A line is named by its employee where one has its number.
      {"an amount past its field", "UPDATE DMRLinha SET RetRendLin = 10000000000000",
       "(funcionário 7 Eva, NIF 211111112), campo Retenção de IRS: 10000000000000.00 não cabe em 14 posições"},
      {"a negative income past its field", "UPDATE DMRLinha SET VRendLin = -100000000000000",
       "campo Rendimentos do ano"},
      {"a declaration without lines", "DELETE FROM DMRLinha", "DECLARAÇÃO ANUAL NÃO ENCONTRADA"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    DbTransaction t(*conn);
    for (const QString &sql : QString::fromLatin1(c.sql).split(QLatin1Char(';')))
      exec(sql.trimmed());
    QString erro;
    EXPECT_FALSE(FicheiroDMR::exporta(*conn, QStringLiteral("MAR"), dados(), caminho, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    t.rollback();
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
  }
  QString erro;
  EXPECT_FALSE(FicheiroDMR::exporta(*conn, QStringLiteral("NAOHA"), dados(), caminho, erro));
  EXPECT_EQ(erro, QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA"));
}

// What the authority would refuse is written as it stands (blanks for an empty text, a text cut to its field) and
// named in a warning by its record and field, the card's caption; the file is written.
TEST_P(DeclaracaoMensalTest, WhatTheAuthorityWouldRefuseIsWrittenAsItStandsAndWarnedOf) {
  const int f = funcionario("7", "Eva", "211111112", crssComNif);
  linha(recibo(f, 3, {.sujeito = "1000", .irs = "100", .ss = "110"}), "VB", "1000");
  const int id = declaracao("MAR", 3);
  QString msg;
  ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("dmr.txt"));
  struct Caso {
    const char *nome, *sql;
    int registo, coluna, largura;
    const char *escrito, *aviso; // aviso empty: no warning
  };
  const Caso casos[] = {
      {"as it is", "SELECT 1", 0, 1, 3, "001", ""},
      {"tax office of two digits", "UPDATE DMR SET RepFinDMR = '12'", 2, 4, 4, "12  ",
       "Registo 003 (declaração MAR), campo Serviço de Finanças: 12 não tem 4 algarismos."},
      {"no tax office", "UPDATE DMR SET RepFinDMR = NULL", 2, 4, 4, "    ",
       "campo Serviço de Finanças: está em branco."},
      {"holder with a wrong check digit", "UPDATE DMRLinha SET NIFLin = '211111113'", 5, 11, 9, "211111113",
       "Registo 006 (NIF 211111113), campo NIF do titular: não é um NIF válido (211111113)."},
      {"holder's number too long, cut", "UPDATE DMRLinha SET NIFLin = '2111111120'", 5, 11, 9, "211111112",
       "campo NIF do titular: não é um NIF válido (2111111120)."},
      {"holder without a number", "UPDATE DMRLinha SET NIFLin = ''", 5, 11, 9, "         ",
       "Registo 006 (NIF vazio), campo NIF do titular: está em branco."},
      {"replacement with a date that does not read", "UPDATE DMR SET TipoDMR = 1, DtAltDMR = 'sem data'", 2, 8, 10,
       "2000000000",
       "campo Data do facto que determinou a obrigação de declarar ou alterar os rendimentos já declarados: a "
       "declaração de substituição não tem a data da alteração (\"sem data\"), escrita como 00000000."},
      {"replacement with its date", "UPDATE DMR SET TipoDMR = 1, DtAltDMR = '2026-02-03'", 2, 8, 10, "2020260203", ""},
      {"an accountant with a wrong number", "UPDATE DMR SET NIFTocDMR = '201234565'", 2, 18, 9, "201234565",
       "campo NIF DO TÉCNICO DE CONTAS: não é um NIF válido (201234565)."},
      {"no accountant's number", "UPDATE DMR SET NIFTocDMR = NULL", 2, 18, 9, "         ",
       "campo NIF DO TÉCNICO DE CONTAS: está em branco."},
      {"a legal representative's number of blanks", "UPDATE DMR SET NIFRespDMR = '   '", 2, 27, 9, "         ",
       "campo NIF DO DECLARANTE OU RESP. LEGAL: está em branco."},
      {"a month outside the year", "UPDATE DMR SET NumPeriodo = 13", 1, 23, 2, "13",
       "Registo 002 (declaração MAR), campo Período a que Respeita: o mês da declaração não é de 1 a 12 (13)."},
      {"a header total that is not its lines'", "UPDATE DMR SET RS02DMR = 99", 3, 20, 15, "+00000000009900",
       "Registo 004 (declaração MAR), campo Retensão IRS (Rend. Sujeito): o total 99.00 não é a soma das linhas "
       "da declaração (100.00); processe a declaração de novo."},
      {"a line's value that is not in its total", "UPDATE DMRLinha SET VSSRendLin = 110.01", 5, 73, 14,
       "+0000000011001",
       "campo Contribuições Obrigatórias (Rend. Sujeito): o total 110.00 não é a soma das linhas da declaração "
       "(110.01)"},
      {"a line of a type of no group", "UPDATE DMRLinha SET TRendLin = 'B'", 5, 54, 3, "B  ",
       "campo Valor dos Rendimentos (Rend. Sujeito): o total 1000.00 não é a soma das linhas da declaração (0.00)"},
      {"a place past its field, cut", "UPDATE DMRLinha SET LRendLin = 'CXX'", 5, 57, 2, "CX", ""},
      {"a short body number, zero-filled", "UPDATE DMRLinha SET NIPCSSLin = '12345'", 5, 87, 9, "000012345", ""},
      {"a long body number, its last nine", "UPDATE DMRLinha SET NIPCSSLin = '99501964843'", 5, 87, 9, "501964843", ""},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    DbTransaction t(*conn);
    exec(QString::fromLatin1(c.sql));
    QString erro;
    QStringList avisos;
    ASSERT_TRUE(FicheiroDMR::exporta(*conn, QStringLiteral("MAR"), dados(), caminho, erro, &avisos))
        << erro.toStdString();
    t.rollback();
    QFile ficheiro(caminho);
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = ficheiro.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 10);
    for (qsizetype i = 0; i < 9; ++i)
      EXPECT_EQ(linhas.at(i).size(), 173) << i; // 172 and the CR
    EXPECT_EQ(linhas.at(c.registo).mid(c.coluna - 1, c.largura), QByteArray(c.escrito));
    if (*c.aviso == 0) {
      EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    } else {
      EXPECT_TRUE(avisos.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.aviso)))
          << avisos.join(QLatin1Char('\n')).toStdString();
    }
  }
  FicheiroDMR::Dados semEmpresa = dados();
  semEmpresa.nifEmpresa.clear();
  QString erro;
  QStringList avisos;
  ASSERT_TRUE(FicheiroDMR::exporta(*conn, QStringLiteral("MAR"), semEmpresa, caminho, erro, &avisos));
  EXPECT_EQ(avisos,
            QStringList{QStringLiteral("Registo 002 (empresa), campo Nº de Identificação Fiscal: está em branco.")});

  // A replacement declaration without its date of the fact: the day's date, no warning.
  exec(QStringLiteral("UPDATE DMR SET TipoDMR = 1, DtAltDMR = ''"));
  avisos.clear();
  const QDate antes = Relogio::sistema().hoje();
  ASSERT_TRUE(FicheiroDMR::exporta(*conn, QStringLiteral("MAR"), dados(), caminho, erro, &avisos))
      << erro.toStdString();
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
  QFile hoje(caminho);
  ASSERT_TRUE(hoje.open(QIODevice::ReadOnly));
  const QByteArray escrito = hoje.readAll().split('\n').at(2).mid(7, 10);
  EXPECT_TRUE(escrito == "20" + antes.toString(QStringLiteral("yyyyMMdd")).toLatin1() ||
              escrito == "20" + Relogio::sistema().hoje().toString(QStringLiteral("yyyyMMdd")).toLatin1())
      << escrito.toStdString();
}

TEST_P(DeclaracaoMensalTest, AmountsSignsYearsAndCountsOfTheLineRecords) {
  const int f = funcionario("7", "Eva", "211111112", crssComNif);
  linha(recibo(f, 3, {.sujeito = "1000", .irs = "100", .ss = "110"}), "VB", "1000");
  const int id = declaracao("MAR", 3);
  QString msg;
  ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
  struct Caso {
    const char *sql;
    int inicio, largura;
    const char *esperado;
  };
  const Caso casos[] = {
      {"UPDATE DMRLinha SET RetRendLin = -12.34", 59, 14, "-0000000001234"},
      {"UPDATE DMRLinha SET RetRendLin = 0", 59, 14, "+0000000000000"},
      {"UPDATE DMRLinha SET SindicatoLin = 12.5", 114, 14, "+0000000001250"},
      // A fraction of a cent is cut towards minus infinity, and the total is of the amounts as written.
      {"UPDATE DMRLinha SET VRendLin = 10.019", 39, 15, "+00000000001001"},
      {"UPDATE DMRLinha SET VRendLin = 10.015", 39, 15, "+00000000001001"},
      {"UPDATE DMRLinha SET VRendLin = -0.005", 39, 15, "-00000000000001"},
      {"UPDATE DMRLinha SET VRendLin = -10.011", 39, 15, "-00000000001002"},
      {"UPDATE DMRLinha SET RAnoALin = ''", 35, 4, "0000"},
      {"UPDATE DMRLinha SET RAnoALin = '2023'", 35, 4, "2023"},
      {"UPDATE DMRLinha SET NIFLin = '211.111.112'", 11, 9, "211111112"},
      {"UPDATE DMRLinha SET NIPCSSLin = ''", 87, 9, "000000000"},
      {"UPDATE DMRLinha SET NIPCSSLin = '505 305 500'", 87, 9, "505305500"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.sql);
    DbTransaction t(*conn);
    exec(QString::fromLatin1(c.sql));
    totaisDasLinhas();
    FicheiroFixo ficheiro;
    QString erro;
    ASSERT_TRUE(FicheiroDMR::monta(*conn, QStringLiteral("MAR"), dados(), ficheiro, erro)) << erro.toStdString();
    ASSERT_EQ(ficheiro.linhas(), 9);
    const QStringList &l = ficheiro.textoLinhas();
    EXPECT_EQ(l.at(5).mid(c.inicio - 1, c.largura), QString::fromLatin1(c.esperado));
    EXPECT_EQ(l.at(5).mid(3, 7), QStringLiteral("0000001"));
    // The line totals are the sums of the lines as written.
    if (c.inicio == 39) {
      EXPECT_EQ(l.at(6).mid(19, 17), QString::fromLatin1(c.esperado).left(1) + QStringLiteral("00") +
                                         QString::fromLatin1(c.esperado).mid(1));
    }
    EXPECT_EQ(l.at(6).mid(100, 7), QStringLiteral("0000003"));
    EXPECT_EQ(l.at(7).mid(3, 9), QStringLiteral("000000005"));
    EXPECT_EQ(l.at(8).mid(3, 9), QStringLiteral("000000007"));
    t.rollback();
  }
  // A replacement declaration carries its type and the date of the change; the first, zeros.
  exec(QStringLiteral("UPDATE DMR SET TipoDMR = 1, FoiAltDMR = 1, DtAltDMR = '15-02-2026'"));
  FicheiroFixo ficheiro;
  QString erro;
  ASSERT_TRUE(FicheiroDMR::monta(*conn, QStringLiteral("MAR"), dados(), ficheiro, erro)) << erro.toStdString();
  EXPECT_EQ(ficheiro.textoLinhas().at(2).left(35), QStringLiteral("00312342320260215201234564187654328"));
}

// 005's grand totals add each number's three stored amounts as they are and round the sum once, halves away from
// zero: the fractions of a cent of the summary count together, not each on its own.
TEST_P(DeclaracaoMensalTest, TheGrandTotalsAddTheStoredAmountsAndRoundOnce) {
  const int f = funcionario("7", "Eva", "211111112", crssComNif);
  linha(recibo(f, 3, {.sujeito = "1000", .irs = "100", .ss = "110"}), "VB", "1000");
  const int id = declaracao("MAR", 3);
  QString msg;
  ASSERT_TRUE(gera(id, 3, &msg)) << msg.toStdString();
  const struct {
    const char *rs, *ri, *rns, *esperado;
  } casos[] = {
      {"0.005", "0.005", "0", "+0000000000000001"},        {"0.004", "0.004", "0.004", "+0000000000000001"},
      {"0.0025", "0.0025", "0", "+0000000000000001"},      {"-0.005", "-0.005", "0", "-0000000000000001"},
      {"1000.004", "0.003", "0.002", "+0000000000100001"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.rs);
    DbTransaction t(*conn);
    exec(QStringLiteral("UPDATE DMR SET RS01DMR = %1, RI01DMR = %2, RNS01DMR = %3 WHERE IdDMR = ?")
             .arg(QLatin1String(c.rs), QLatin1String(c.ri), QLatin1String(c.rns)),
         {id});
    FicheiroFixo ficheiro;
    QString erro;
    ASSERT_TRUE(FicheiroDMR::monta(*conn, QStringLiteral("MAR"), dados(), ficheiro, erro)) << erro.toStdString();
    EXPECT_EQ(ficheiro.textoLinhas().at(4).mid(79, 17), QString::fromLatin1(c.esperado));
    t.rollback();
  }
}

TEST_P(DeclaracaoMensalTest, CountsGoPastSixteenBits) {
  // 40 000 lines: a count of 16 bits would wrap; the file counts on.
  const int id = declaracao("MAR", 3);
  exec(QStringLiteral("UPDATE DMR SET ProcDMR = 1, RS01DMR = 40000 WHERE IdDMR = ?"), {id});
  {
    DbTransaction t(*conn);
    InsercaoLotes ins(*conn, QStringLiteral("DMRLinha"),
                      {QStringLiteral("IdDMR"), QStringLiteral("NIFLin"), QStringLiteral("RAnoALin"),
                       QStringLiteral("TRendLin"), QStringLiteral("LRendLin"), QStringLiteral("VRendLin")});
    for (int i = 0; i < 40000; ++i)
      ASSERT_TRUE(ins.adiciona(
          {id, QStringLiteral("211111112"), QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("C"), m("1")}));
    ASSERT_TRUE(ins.termina()) << ins.erro().toStdString();
    ASSERT_TRUE(t.commit());
  }
  FicheiroFixo ficheiro;
  QString erro;
  ASSERT_TRUE(FicheiroDMR::monta(*conn, QStringLiteral("MAR"), dados(), ficheiro, erro)) << erro.toStdString();
  const QStringList &l = ficheiro.textoLinhas();
  ASSERT_EQ(l.size(), 40008);
  EXPECT_EQ(l.at(40004).mid(3, 7), QStringLiteral("0040000"));
  EXPECT_EQ(l.at(40005).mid(100, 7), QStringLiteral("0040002"));
  EXPECT_EQ(l.at(40005).mid(19, 17), QStringLiteral("+0000000004000000"));
  EXPECT_EQ(l.at(40007).left(12), QStringLiteral("999000040006"));
}

// A read of the lines that fails after some of them were read writes no file: a file of part of the lines would
// be consistent with itself and taken for the declaration.
TEST_P(DeclaracaoMensalTest, AReadOfTheLinesThatFailsMidwayWritesNothing) {
  janeiro();
  const int id = declaracao("JAN", 1);
  QString msg;
  ASSERT_TRUE(gera(id, 1, &msg)) << msg.toStdString();
  // The lines behind a view whose last holder's value cannot be computed: on SQLite, the rows before it are read
  // (in the order of an index, so that no sort reads them all first) and then the statement fails.
  exec(QStringLiteral("CREATE TABLE DMRLinhaGuardada AS SELECT * FROM DMRLinha"));
  exec(QStringLiteral("DROP TABLE DMRLinha"));
  exec(QStringLiteral("CREATE INDEX IX_DMRLinhaGuardada ON DMRLinhaGuardada (IdDMR, NIFLin, RAnoALin, TRendLin, "
                      "LRendLin)"));
  exec(QStringLiteral("CREATE VIEW DMRLinha AS SELECT IdDMR, NIFLin, RAnoALin, VAnoALin, CASE WHEN NIFLin = "
                      "'245678905' THEN abs(length(NIFLin) * 0 - 9223372036854775807 - 1) ELSE VRendLin END AS "
                      "VRendLin, TRendLin, LRendLin, RetRendLin, VSSRendLin, NIPCSSLin, SindicatoLin, RetSTaxaLin "
                      "FROM DMRLinhaGuardada"));
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("dmr.txt"));
  {
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
  }
  QString erro;
  EXPECT_FALSE(FicheiroDMR::exporta(*conn, QStringLiteral("JAN"), dados(), caminho, erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(erro.contains(QStringLiteral("NÃO ENCONTRADA"))) << erro.toStdString();
  if (engine() == DbEngine::SQLite) {
    EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO LER AS LINHAS DA DECLARAÇÃO"))) << erro.toStdString();
  }
  QFile antigo(caminho);
  ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
  EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
}

TEST(ClassificacaoDMRTest, CodesFallInTheirGroupsByTextRanges) {
  const std::pair<const char *, GrupoDMR> casos[] = {
      {"A", GrupoDMR::Sujeito},      {"A5", GrupoDMR::Sujeito},     {"A68", GrupoDMR::Sujeito},
      {"A69", GrupoDMR::Nenhum},     {"A11", GrupoDMR::Isento},     {"A19", GrupoDMR::Isento},
      {"A1", GrupoDMR::Nenhum},      {"A82", GrupoDMR::Isento},     {"A83", GrupoDMR::Nenhum},
      {"A20", GrupoDMR::NaoSujeito}, {"A27", GrupoDMR::NaoSujeito}, {"A28", GrupoDMR::Nenhum},
      {"A33", GrupoDMR::NaoSujeito}, {"A34", GrupoDMR::Nenhum},     {"Z", GrupoDMR::Nenhum},
      {"", GrupoDMR::Nenhum},        {"B", GrupoDMR::Nenhum}};
  for (const auto &[codigo, grupo] : casos)
    EXPECT_EQ(classificaRendimentoDMR(QString::fromLatin1(codigo)), grupo) << codigo;
}

QV_INSTANTIATE_DB_TEST(DeclaracaoMensalTest);

} // namespace
