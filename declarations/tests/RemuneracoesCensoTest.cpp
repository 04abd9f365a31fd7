// How one worker's pay lines of a period split into the census sums under
// each rule set: a table of cases, each a worker with its own lines.
#include "AnoCensoTest.h"
#include "CensoTeste.h"

#include "declarations/CensoCalculo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

using Censo::Regras;
using L = CensoTeste::Linha;

// The amounts as text with two decimals, the form in which the case tables write what they expect.
QString m2(Money m) {
  return m.toString(2);
}

// Each test runs on a database prepared in SetUp. A case hands its pay lines to soma, which stores
// them for a new worker and returns what the calculation makes of them, so no case sees another's
// lines.
class RemuneracoesCensoTest : public AnoCensoTest {
protected:
  void SetUp() override {
    AnoCensoTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
    // before the connection is used.
    if (IsSkipped() || HasFatalFailure())
      return;
    QString erro;
    ASSERT_TRUE(CensoTeste::codigos(*conn, erro)) << erro.toStdString();
  }
  // Stores one worker with one receipt in period 3 and sums that same period. The checks are
  // EXPECT, as ASSERT cannot be used in a function that returns a value; after a failed step the
  // sums come back as they stand and the test goes on.
  Censo::Remuneracao soma(const QList<L> &linhas, Regras r) {
    QString erro;
    int id = 0;
    // The counter gives each worker of a test a number of its own.
    EXPECT_TRUE(CensoTeste::funcionario(*conn, QString::number(++n_), QStringLiteral("T"), 0, 0, id, erro))
        << erro.toStdString();
    EXPECT_TRUE(CensoTeste::recibo(*conn, id, 3, linhas, erro)) << erro.toStdString();
    Censo::Remuneracao out;
    EXPECT_TRUE(Censo::somarRemuneracoes(*conn, id, 3, r, out, erro)) << erro.toStdString();
    return out;
  }
  // Starts at 0 in each test, as the framework builds a new fixture object for each one.
  int n_ = 0;
};

TEST_P(RemuneracoesCensoTest, BeforeTwoThousandAndTen) {
  // Overtime of a code whose base flags are not given (null): a null flag is no "0".
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, HE, RVB, RCC) "
                                        "VALUES ('QHENULO', 'QHENULO', 1, NULL, NULL)")))
      << conn->lastError().toStdString();
  // A line gives code, amount, hours, then the amount taken off and the mark of a deduction line.
  // The net is what counts: 10 less 15 is -5.00, and a base of 100 less 100 is 0.00 with control
  // code 1, where a base amount of 0 from the start has code 2.
  const struct {
    const char *caso;
    QList<L> linhas;
    const char *base, *extra, *restante, *irregular, *horasExtra;
    int controlo;
  } casos[] = {
      {"no lines", {}, "0.00", "0.00", "0.00", "0.00", "0.00", 2},
      {"base and meal",
       {{"QVB", "850.50", "160"}, {"QSR", "110", "22"}},
       "850.50",
       "0.00",
       "110.00",
       "0.00",
       "0.00",
       0},
      {"overtime and base flags: base only", {{"QHEVB", "100", "10"}}, "100.00", "0.00", "0.00", "0.00", "0.00", 0},
      {"holiday pay with overtime flag: overtime", {{"QSFHE", "40", "4"}}, "0.00", "40.00", "0.00", "0.00", "4.00", 2},
      {"Christmas pay and allowances are irregular",
       {{"QSN", "700", "0"}, {"QAJ", "50", "0"}},
       "0.00",
       "0.00",
       "0.00",
       "750.00",
       "0.00",
       2},
      {"constant pay counts as base", {{"QCC", "30", "0"}}, "30.00", "0.00", "0.00", "0.00", "0.00", 0},
      {"base with hours and no net: code 2", {{"QVB", "0", "160"}}, "0.00", "0.00", "0.00", "0.00", "0.00", 2},
      {"base reduced by absences: code 1 even at net 0",
       {{"QVB", "100", "160", "100"}},
       "0.00",
       "0.00",
       "0.00",
       "0.00",
       "0.00",
       1},
      {"overtime with null base flags is the remainder",
       {{"QHENULO", "40", "4"}},
       "0.00",
       "0.00",
       "40.00",
       "0.00",
       "0.00",
       2},
      {"a code without pay-code row is the remainder",
       {{"QZZ", "12.5", "0"}},
       "0.00",
       "0.00",
       "12.50",
       "0.00",
       "0.00",
       2},
      {"remainder to the even cent (0.125)", {{"QPR", "0.125", "0"}}, "0.00", "0.00", "0.12", "0.00", "0.00", 2},
      {"remainder to the even cent (0.375)", {{"QPR", "0.375", "0"}}, "0.00", "0.00", "0.38", "0.00", "0.00", 2},
      {"a deduction above the gross is negative",
       {{"QPR", "10", "0", "15"}},
       "0.00",
       "0.00",
       "-5.00",
       "0.00",
       "0.00",
       2},
      {"deduction lines are left out",
       {{"QVB", "500", "80"}, {"QVB", "99", "0", "0", 1}},
       "500.00",
       "0.00",
       "0.00",
       "0.00",
       "0.00",
       0},
  };
  // One worker per case; the case's name is printed with a failure, as the loop gives no other
  // hint.
  for (const auto &c : casos) {
    const Censo::Remuneracao r = soma(c.linhas, Regras::QuadroPessoal);
    EXPECT_EQ(m2(r.base), QString::fromLatin1(c.base)) << c.caso;
    EXPECT_EQ(m2(r.extra), QString::fromLatin1(c.extra)) << c.caso;
    // Four decimals with the last two cut, not rounded, so that the sum itself must already be
    // rounded: an unrounded 0.375 would read "0.37" here and fail against "0.38".
    EXPECT_EQ(r.restante.toString(4).left(r.restante.toString(4).size() - 2), QString::fromLatin1(c.restante))
        << c.caso;
    EXPECT_EQ(m2(r.irregular), QString::fromLatin1(c.irregular)) << c.caso;
    EXPECT_EQ(m2(r.horasExtra), QString::fromLatin1(c.horasExtra)) << c.caso;
    EXPECT_EQ(r.controlo, c.controlo) << c.caso;
  }
}

// An amount goes to one kind even when its code carries two flags: the 110 of QSRVB is meal and
// adds nothing to the base. Due is gross and paid is net: 850.50 + 30 = 880.50, less 85.05 =
// 795.45.
TEST_P(RemuneracoesCensoTest, TheWorkerPoolKinds) {
  const struct {
    const char *caso;
    QList<L> linhas;
    // due, paid, overtime, meal, shift, other, irregular, overtime hours
    const char *v[8];
  } casos[] = {
      {"no lines", {}, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
      {"base gross and net",
       {{"QVB", "850.50", "160", "85.05"}, {"QDIU", "30", "0"}},
       {"880.50", "795.45", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
      {"meal before base",
       {{"QSRVB", "110", "22"}},
       {"0.00", "0.00", "0.00", "110.00", "0.00", "0.00", "0.00", "0.00"}},
      {"shift before overtime",
       {{"QSTHE", "45", "0"}},
       {"0.00", "0.00", "0.00", "0.00", "45.00", "0.00", "0.00", "0.00"}},
      {"overtime with its hours",
       {{"QHE", "62.40", "6.5"}, {"QHE", "20", "2"}},
       {"0.00", "0.00", "82.40", "0.00", "0.00", "0.00", "0.00", "8.50"}},
      {"holiday and Christmas pay are other allowances",
       {{"QSN", "700", "0"}},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "700.00", "0.00", "0.00"}},
      {"no pay-code row and no flag are irregular",
       {{"QZZ", "10", "0"}, {"QPR", "5", "0"}, {"QAJ", "7", "0"}},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "22.00", "0.00"}},
  };
  // The same table serves both rule sets, which must agree on these eight sums.
  for (const Regras regras : {Regras::Bolsa2010, Regras::Bolsa2012})
    for (const auto &c : casos) {
      const Censo::Remuneracao r = soma(c.linhas, regras);
      // In the order of the columns of v; the index printed with a failure points to the column.
      const Money got[8] = {r.devida, r.paga, r.supl, r.refeicao, r.turno, r.outros, r.prestIrreg, r.horasSupl};
      for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m2(got[i]), QString::fromLatin1(c.v[i]))
            << c.caso << " #" << i << (regras == Regras::Bolsa2010 ? " 2010" : " later");
    }
}

// The hours of the absence lines add up, 2 + 5 = 7.00, and each line with a known type adds its
// reason to a quoted list. The list runs from fewer to more hours, whatever the order of the
// lines.
TEST_P(RemuneracoesCensoTest, LaterRulesAbsencesReduceTheHoursAndGiveTheReasons) {
  // The number in each name is the line's hours. Illness and strike swap theirs between the pairs,
  // so that "1;4" turning into "4;1" shows the hours decide the order.
  const L doenca2{"QD", "20", "2", "0", 1, 3}, greve5{"QG", "50", "5", "0", 1, 3};
  const L doenca5{"QD", "50", "5", "0", 1, 3}, greve2{"QG", "20", "2", "0", 1, 3};
  // An absence line is "FF" even when its code also is a pay code with flags.
  const L faltaComFlags{"QVB", "30", "3", "0", 1, 3};
  const L semTipo{"QZ", "10", "4", "0", 1, 3};
  const struct {
    const char *caso;
    QList<L> linhas;
    const char *horasFalta, *motivos;
  } casos[] = {
      {"no absence", {{"QVB", "800", "160"}}, "0.00", ""},
      {"by hours", {doenca2, greve5}, "7.00", "\"1;4\""},
      {"by hours, swapped", {doenca5, greve2}, "7.00", "\"4;1\""},
      {"repeats kept", {doenca2, doenca5}, "7.00", "\"1;1\""},
      {"a pay code's flags do not matter", {faltaComFlags}, "3.00", "\"\""},
      {"without absence type: hours only", {semTipo}, "4.00", "\"\""},
  };
  // A worker with no absence has a wholly empty text; one whose absences have no reason has a pair
  // of quotes with nothing between.
  for (const auto &c : casos) {
    const Censo::Remuneracao r = soma(c.linhas, Regras::Bolsa2012);
    EXPECT_EQ(m2(r.horasFalta), QString::fromLatin1(c.horasFalta)) << c.caso;
    EXPECT_EQ(r.motivos, QString::fromLatin1(c.motivos)) << c.caso;
  }
  // The 2010 rules see no absence lines.
  const Censo::Remuneracao r = soma({doenca2, {"QVB", "800", "160"}}, Regras::Bolsa2010);
  // Not even the pair of quotes is given here, while the base of 800 still counts.
  EXPECT_TRUE(r.horasFalta.isZero());
  EXPECT_TRUE(r.motivos.isEmpty());
  EXPECT_EQ(m2(r.devida), QStringLiteral("800.00"));
}

// The TEST_P bodies above run only once their suite is instantiated with parameters.
QV_INSTANTIATE_DB_TEST(RemuneracoesCensoTest);

// Needs no database, hence a plain TEST outside the fixture.
TEST(MotivoFalta, EachClassificationHasItsReason) {
  // Covers 0 to 11: classifications 2 and 3 share reason 1, and the gaps 4, 5 and 7 fall to 9 as
  // do the values just outside the range.
  const std::pair<int, char> casos[] = {{1, '3'},  {2, '1'}, {3, '1'}, {6, '2'}, {8, '4'}, {9, '5'},
                                        {10, '6'}, {0, '9'}, {4, '9'}, {5, '9'}, {7, '9'}, {11, '9'}};
  for (const auto &[c, m] : casos)
    EXPECT_EQ(Censo::motivoFalta(c), QLatin1Char(m)) << c;
}

} // namespace
