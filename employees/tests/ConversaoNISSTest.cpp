// The old nine-digit Segurança Social numbers made eleven-digit NISS: the
// rule, the employees it proposes, the conversion in one transaction, and the
// dialog as the clerk uses it from the menu.
#include "employees/ConversaoNISS.h"
#include "employees/EmployeesSchema.h"
#include "employees/frmCvNISS.h"

#include "core/Identificadores.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Checks the conversion at three levels: the bare rule on strings, the proposals and their writing
// against a database, and the window that drives both. The two database fixtures build on each
// other, so the window tests start from the same employees as the rule's database test. Of those
// employees only "10" and "3" hold nine digits, and the expected counts and row positions rest on
// that. Proposals are read first and applied afterwards, and the tests change data or rights
// between the two steps.
TEST(ConversaoNISSTest, NineDigitsTakeTheLeadingOneAndTheCheckDigit) {
  // Input and expected result; an empty result means the input is not converted. Spaces are
  // ignored, but eight or ten digits, a letter or a number already converted give nothing.
  const std::pair<const char *, const char *> casos[] = {
      {"123456789", "11234567892"},
      {" 123 456 789 ", "11234567892"},
      {"000000000", "10000000000"},
      {"12345678", ""},
      {"1234567890", ""},
      {"12345678A", ""},
      {"", ""},
      {"11234567892", ""},
  };
  for (const auto &[nove, onze] : casos) {
    EXPECT_EQ(ConversaoNISS::Converte(QString::fromLatin1(nove)), QString::fromLatin1(onze)) << nove;
    // Inputs that are not converted have no number to validate.
    if (*onze) {
      EXPECT_TRUE(Identificadores::NissValido(QString::fromLatin1(onze))) << onze;
    }
  }
}

class ConversaoNISSDbTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The skip returns from this SetUp only, so a derived SetUp still runs on and must test conn
    // itself.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    const std::pair<const char *, const char *> funcionarios[] = {
        {"10", "123456789"}, {"2", "11234567892"}, {"3", " 987654321"}, {"A1", "12345"}, {"4", ""}};
    for (const auto &[cod, niss] : funcionarios)
      ASSERT_TRUE(conn->exec(
          QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, NumBenefPessoa) "
                         "VALUES (?, ?, ?)"),
          {QString::fromLatin1(cod), QStringLiteral("Nome ") + QLatin1String(cod), QString::fromLatin1(niss)}));
    // Leaves the number column out altogether, unlike employee 4, whose number is an empty string.
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa) VALUES ('5')")));
  }
  QString niss(const char *codigo) {
    return conn
        ->scalar(QStringLiteral("SELECT NumBenefPessoa FROM Funcionario WHERE NumPessoa = ?"),
                 {QString::fromLatin1(codigo)})
        .toString();
  }
};

TEST_P(ConversaoNISSDbTest, OnlyNineDigitNumbersAreProposedAndConvertedOnce) {
  QVector<ConversaoNISS::Proposta> p;
  QString erro;
  ASSERT_TRUE(ConversaoNISS::Propostas(*conn, p, erro)) << erro.toStdString();
  ASSERT_EQ(p.size(), 2);
  // Employee 3 comes before 10 although inserted later; as text, "10" would sort first.
  EXPECT_EQ(p[0].codigo, QStringLiteral("3"));
  EXPECT_EQ(p[0].novo, QStringLiteral("19876543218"));
  EXPECT_EQ(p[1].codigo, QStringLiteral("10"));
  // Employee 3's number is typed again meanwhile: it is left as it is.
  ASSERT_TRUE(
      conn->exec(QStringLiteral("UPDATE Funcionario SET NumBenefPessoa = '12312312312' WHERE NumPessoa = '3'")));
  // Starts at a value no count can have, so the 1 below must come from Aplica.
  int n = -1;
  // p still carries the proposal for employee 3, whose number has changed since: the call succeeds
  // and counts only employee 10.
  ASSERT_TRUE(ConversaoNISS::Aplica(*conn, p, n, erro)) << erro.toStdString();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(niss("10"), QStringLiteral("11234567892"));
  EXPECT_EQ(niss("3"), QStringLiteral("12312312312"));
  EXPECT_EQ(niss("2"), QStringLiteral("11234567892"));
  EXPECT_EQ(niss("A1"), QStringLiteral("12345"));
  // p goes in with two entries and must come out empty, so old proposals are not kept.
  ASSERT_TRUE(ConversaoNISS::Propostas(*conn, p, erro));
  EXPECT_TRUE(p.isEmpty());
}

class frmCvNISSTest : public ConversaoNISSDbTest {
protected:
  void SetUp() override {
    ConversaoNISSDbTest::SetUp();
    if (!conn)
      return;
    // The lambda reads direito at each check, so a test can change the right while its window is
    // open. It holds this fixture's pointer, hence its removal in TearDown.
    RegistoJanelas::defineVerificador([this] {
      Direitos::Factos f;
      f.direitos = [this](int n) { return n == direito; };
      return f;
    });
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    ConversaoNISSDbTest::TearDown();
  }
  // The right number granted; the conversion goes ahead with 58 and is refused with 59.
  int direito = 58;
};

TEST_P(frmCvNISSTest, TheClerkConvertsTheTickedEmployees) {
  frmCvNISS d;
  // Set before show(), after which the grid is already filled.
  d.AdoCn = conn.get();
  d.show();
  auto *grelha = d.findChild<QTableWidget *>(QStringLiteral("GridNISS"));
  ASSERT_NE(grelha, nullptr);
  ASSERT_EQ(grelha->rowCount(), 2);
  EXPECT_EQ(grelha->item(1, 2)->text(), QStringLiteral("123456789"));
  EXPECT_EQ(grelha->item(1, 3)->text(), QStringLiteral("11234567892"));
  // Employee 3 is left out.
  grelha->item(0, 0)->setCheckState(Qt::Unchecked);
  // The replies are queued before the click, because click() returns only after the dialogs have
  // been answered.
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Converter o NISS de 1 funcionário(s)"));
  dialogos.acknowledge(QStringLiteral("NISS convertidos: 1."));
  d.findChild<QPushButton *>(QStringLiteral("cmdConverter"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(niss("10"), QStringLiteral("11234567892"));
  // The leading space is still there: an unticked row is not even tidied.
  EXPECT_EQ(niss("3"), QStringLiteral(" 987654321"));
  // The list is read again: only employee 3 is left.
  ASSERT_EQ(grelha->rowCount(), 1);
  EXPECT_EQ(grelha->item(0, 0)->text(), QStringLiteral("3"));
}

TEST_P(frmCvNISSTest, WithoutTheRightOrAnAnswerNothingChanges) {
  frmCvNISS d;
  d.AdoCn = conn.get();
  d.show();
  ScriptedDialogs dialogos;
  // Withdrawn after the window opened, so the refusal comes from Converter itself: -1, against 0
  // when the clerk answers no.
  direito = 59;
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_EQ(d.Converter(), -1);
  direito = 58;
  // Nothing was unticked, so both employees are counted: rows start ticked.
  dialogos.answer(false, QStringLiteral("Converter o NISS de 2 funcionário(s)"));
  EXPECT_EQ(d.Converter(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(niss("10"), QStringLiteral("123456789"));
  EXPECT_EQ(niss("3"), QStringLiteral(" 987654321"));
}

QV_INSTANTIATE_DB_TEST(ConversaoNISSDbTest);
// The derived fixture is a suite of its own and needs its own instantiation for its TEST_P cases
// to run.
QV_INSTANTIATE_DB_TEST(frmCvNISSTest);

} // namespace
