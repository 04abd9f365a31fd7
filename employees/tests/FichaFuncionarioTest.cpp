// The employee record's rules without a window: what the card's save refuses
// (a field named in Portuguese), the pay a base salary gives, the IRS
// situation, the completeness mark, a number no two employees share (also
// in the database's own index), the look-ups that must still point at a row,
// and the delete that is refused while anything refers to the employee and
// takes his standing pay with him.
#include "employees/FichaFuncionario.h"
#include "employees/EmployeesSchema.h"

#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"
#include "tables/BancosSchema.h"
#include "tables/TablesSchema.h"

#include <QVariantMap>

namespace {

using namespace FichaFuncionario;

Leitor de(const QVariantMap &m) {
  return [m](const QString &c) { return m.value(c); };
}

// Only the IRS situation is refused: numbers, accounts, dates and amounts
// are stored as typed.
TEST(FichaFuncionarioTest, TheSaveRefusesNothingTypedButTheIrsSituation) {
  const QVariantMap casos[] = {
      {{"CTRPessoa", "123456780"}},
      {{"CTRPessoa", "000000000"}},
      {{"CTRPessoa", "12345"}},
      {{"NumBenefPessoa", "12345678901"}},
      {{"NISSSubstPessoa", "11111111119"}},
      {{"NIBContaBancoPessoa", "003500000000000000028"}},
      {{"NIBContaRefPessoa", "003500000000000000030"}},
      {{"IBANContaPessoa", "PT51003500000000000000029"}},
      {{"AdmissaoPessoa", "2026-01-06"}, {"SaidaPessoa", "2026-01-05"}},
      {{"InicioContratoPessoa", "2026-03-01"}, {"FimContratoPessoa", "2026-02-28"}},
      {{"VencBasePessoa", "-1.00"}},
      {{"VencBasePessoa", "1000000000"}},
      {{"TaxaSSPessoa", "-0.01"}},
  };
  for (const QVariantMap &c : casos) {
    QString erro;
    EXPECT_TRUE(Verifica(de(c), erro)) << c.firstKey().toStdString() << ": " << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
  }
  QString erro;
  EXPECT_FALSE(Verifica(de({{"TitulaIRSPessoa", 3}}), erro));
  EXPECT_EQ(erro, QStringLiteral("Nº de titulares é inválido. Valores permitidos: 1 ou 2"));
}

TEST(FichaFuncionarioTest, TheIrsSituationFollowsTheHoldersAndDependants) {
  struct {
    int titulares;
    bool casado;
    int filhos, deficientes;
    const char *erro;
  } casos[] = {{0, false, 0, 0, nullptr},
               {1, false, 2, 2, nullptr},
               {2, true, 0, 0, nullptr},
               {2, false, 0, 0, "Nº de titulares é inválido. Valor permitido: 1 "},
               {3, true, 0, 0, "Nº de titulares é inválido. Valores permitidos: 1 ou 2"},
               {1, false, 1, 2, "Nº de dependentes deficientes não pode ser superior ao nº de dependentes... "}};
  for (const auto &c : casos) {
    QString erro;
    EXPECT_EQ(ValidaDadosIRS(c.titulares, c.casado, c.filhos, c.deficientes, erro), c.erro == nullptr)
        << c.titulares << c.casado << c.filhos << c.deficientes;
    EXPECT_EQ(erro, c.erro ? QString::fromUtf8(c.erro) : QString());
  }
}

TEST(FichaFuncionarioTest, DailyAndHourlyPayComeFromTheBaseSalary) {
  const auto m = [](const char *t) { return *Money::parse(QString::fromLatin1(t)); };
  // 12 x 1000 / (52 x 40) = 5.769... -> 5.77; 8 x 5.77 = 46.16.
  Vencimentos v = CalculaVencimentos(m("1000"), m("40"), m("8"), 2);
  EXPECT_EQ(v.hora, m("5.77"));
  EXPECT_EQ(v.diario, m("46.16"));
  EXPECT_EQ(HorasDia(m("36"), m("5")), m("7.2"));
  v = CalculaVencimentos(m("1000"), m("36"), m("7.2"), 2);
  EXPECT_EQ(v.hora, m("6.41"));
  EXPECT_EQ(v.diario, m("46.15"));
  // Without weekly hours both pays are 0.
  v = CalculaVencimentos(m("1000"), Money(), m("8"), 2);
  EXPECT_EQ(v.hora, Money());
  EXPECT_EQ(v.diario, Money());
  EXPECT_EQ(HorasDia(Money(), m("5")), Money());
  // Halves go to the even digit: 12 x 6.5 / (52 x 12) = 0.125 an hour -> 0.12.
  EXPECT_EQ(CalculaVencimentos(m("6.5"), m("12"), m("1"), 2).hora, m("0.12"));
}

TEST(FichaFuncionarioTest, ARecordIsCompleteWithItsSituationEstablishmentRegimeAndDays) {
  const QVariantMap completo{
      {"IdStatus", 1}, {"IdEstabelecimento", 3}, {"IdSegSocial", 2}, {"SexoPessoa", 1}, {"DiasMensaisFunc", "30"}};
  EXPECT_TRUE(FichaCompleta(de(completo), 2026));
  EXPECT_TRUE(FichaCompleta(de(completo), 2023)) << "the tables of 2023 need none on the card";
  EXPECT_EQ(EmFalta(de(completo), 2022), QStringList{QStringLiteral("Tabela de I.R.S. (Vencimento)")});
  // Each value taken away (or the one given) and what the record then lacks, by its caption and tab.
  const struct {
    const char *coluna;
    QVariant valor;
    const char *falta; // nullptr: still complete
  } casos[] = {
      {"IdStatus", 0, "Situação"},
      {"IdEstabelecimento", 0, "Estabelecimento (Outros/RU)"},
      {"IdEstabelecimento", QVariant(), "Estabelecimento (Outros/RU)"},
      {"IdSegSocial", -1, "Regime S.Social (Vencimento)"},
      {"DiasMensaisFunc", "0", "Dias Mensais (Vencimento)"},
      {"SexoPessoa", 0, nullptr}, // none chosen: the sex is not required
      {"SexoPessoa", 2, nullptr},
      {"SexoPessoa", 3, "Sexo (Outros)"}, // a stored value the list does not hold
  };
  for (const auto &c : casos) {
    QVariantMap m = completo;
    m.insert(QString::fromLatin1(c.coluna), c.valor);
    const QStringList falta = EmFalta(de(m), 2026);
    EXPECT_EQ(falta, c.falta ? QStringList{QString::fromUtf8(c.falta)} : QStringList()) << c.coluna;
    EXPECT_EQ(FichaCompleta(de(m), 2026), c.falta == nullptr) << c.coluna;
    m.insert(QStringLiteral("ExternaPessoa"), 1);
    EXPECT_TRUE(FichaCompleta(de(m), 2026)) << "an external worker is always complete";
  }
  // Several missing are all found, in the card's order.
  const QStringList falta = EmFalta(de({{"SexoPessoa", 1}, {"DiasMensaisFunc", "30"}, {"IdSegSocial", 2}}), 2026);
  EXPECT_EQ(falta, (QStringList{QStringLiteral("Situação"), QStringLiteral("Estabelecimento (Outros/RU)")}));
}

class FichaFuncionarioDbTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    PayrollSchema::registerSchema();
    EmployeesSchema::registerSchema();
    TablesSchema::registerSchema();
    BancosSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('7', 'Rui Costa')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('8', 'Ana Lopes')");
    idRui = conn->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '7'")).toInt();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }
  int conta(const char *tabela) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
  }
  int idRui = 0;
};

TEST_P(FichaFuncionarioDbTest, AnEmployeeNumberBelongsToOneEmployee) {
  QString erro;
  EXPECT_TRUE(CodigoLivre(*conn, QStringLiteral("9"), QVariant(), erro));
  EXPECT_TRUE(CodigoLivre(*conn, QStringLiteral("7"), idRui, erro)) << "his own number";
  EXPECT_FALSE(CodigoLivre(*conn, QStringLiteral("7"), QVariant(), erro));
  EXPECT_EQ(erro, TextoCodigoOcupado(QStringLiteral("7"), QStringLiteral("Rui Costa")));
  // The database itself refuses a second row of a number, whoever writes it.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('8', 'Outro')")));
  EXPECT_EQ(conta("Funcionario"), 2);
}

// Two workstations creating one number: the second insert is refused by the
// index with a message, and an update finds its row by the id the insert gave.
TEST_P(FichaFuncionarioDbTest, TheRowIsWrittenByItsIdAndASecondNumberIsToldApart) {
  QString erro;
  QVariant id;
  {
    DbTransaction t(*conn);
    ASSERT_TRUE(Grava(*conn, QStringLiteral("9"), {QStringLiteral("NomePessoa")}, {QStringLiteral("Eva")}, id, erro))
        << erro.toStdString();
    ASSERT_TRUE(t.commit());
  }
  EXPECT_EQ(id.toInt(), conn->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '9'")).toInt());
  {
    DbTransaction t(*conn);
    QVariant outro;
    EXPECT_FALSE(
        Grava(*conn, QStringLiteral("9"), {QStringLiteral("NomePessoa")}, {QStringLiteral("Ivo")}, outro, erro));
    EXPECT_EQ(erro, TextoCodigoOcupado(QStringLiteral("9"), QString()));
  }
  {
    DbTransaction t(*conn);
    ASSERT_TRUE(
        Grava(*conn, QStringLiteral("10"), {QStringLiteral("NomePessoa")}, {QStringLiteral("Eva Reis")}, id, erro))
        << erro.toStdString();
    ASSERT_TRUE(t.commit());
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = '10'")).toString(),
            QStringLiteral("Eva Reis"));
  EXPECT_EQ(conta("Funcionario"), 3);
  QVariant perdido(99999);
  DbTransaction t(*conn);
  EXPECT_FALSE(Grava(*conn, QStringLiteral("11"), {}, {}, perdido, erro));
  EXPECT_EQ(erro, QStringLiteral("Falha ao actualizar 0 registo(s)."));
}

TEST_P(FichaFuncionarioDbTest, ALookUpWhoseRowIsGoneIsRefusedByItsCaption) {
  exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('CGD', 'Caixa')");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'BPI')");
  const QVariant status = conn->scalar(QStringLiteral("SELECT IdStatus FROM Status"));
  const QVariant cgd = conn->scalar(QStringLiteral("SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'"));
  const QVariant bpi = conn->scalar(QStringLiteral("SELECT IdBanco FROM Banco WHERE CodBanco = 'BPI'"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) "
                                        "VALUES (?, '0001', 'Sede')"),
                         {cgd}));
  const QVariant agencia = conn->scalar(QStringLiteral("SELECT IdAgenciaBanco FROM AgenciaBanco"));
  const Pesquisa situacao{QStringLiteral("Status"), QStringLiteral("IdStatus"), QStringLiteral("Situação"), status};
  QString erro;
  const Pesquisa balcao{QStringLiteral("AgenciaBanco"), QStringLiteral("IdAgenciaBanco"), QStringLiteral("Balcão"),
                        agencia};
  EXPECT_TRUE(VerificaPesquisas(*conn, {situacao, balcao}, erro)) << erro.toStdString();
  EXPECT_TRUE(VerificaPesquisas(*conn, {{situacao.tabela, situacao.chave, situacao.legenda, 0}}, erro));
  // A branch of another bank than the one chosen is the clerk's to mend: nothing reads the branch's bank.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AgenciaBanco SET IdBanco = ?"), {bpi}));
  EXPECT_TRUE(VerificaPesquisas(*conn, {situacao, balcao}, erro)) << erro.toStdString();
  exec("DELETE FROM Status");
  EXPECT_FALSE(VerificaPesquisas(*conn, {situacao, balcao}, erro));
  EXPECT_EQ(erro, QStringLiteral("O valor escolhido em «Situação» já não existe na tabela. Escolha outro valor."));
}

TEST_P(FichaFuncionarioDbTest, AnEmployeeGoesOnlyWhenNothingRefersToHimAndTakesHisStandingPay) {
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem) VALUES (?, 1)"), {idRui}));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, Tipo) VALUES (?, 2, 1)"), {idRui}));
  QString motivo;
  EXPECT_TRUE(PodeEliminar(*conn, QStringLiteral("7"), motivo)) << motivo.toStdString();
  // Each kind of row that refers to him refuses the delete: his slips in the window's own words, the rest with
  // the register's in-use notice alone.
  const char *const emUso = "Não pode eliminar registo! Existem registos associados.";
  const char *const comRecibos = "Existem recibos associados a este funcionário.\r\n Não pode Eliminar.";
  const char *const referem[][2] = {
      {"Recibos", comRecibos}, {"RecibosReclass", comRecibos}, {"Reclassificado", emUso}, {"Faltas", emUso},
      {"Ferias", emUso},       {"PlanoFerias", emUso},         {"Movimento", emUso},      {"Premio", emUso},
      {"Cadastro", emUso}};
  for (const auto &r : referem) {
    // The reclassification's and the holiday plans' tables are other modules': their key column stands for them.
    if (!conn->tableExists(QLatin1String(r[0]))) {
      ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE %1 (IdPessoa INTEGER)").arg(QLatin1String(r[0]))));
    }
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO %1 (IdPessoa) VALUES (?)").arg(QLatin1String(r[0])), {idRui}))
        << conn->lastError().toStdString();
    EXPECT_FALSE(PodeEliminar(*conn, QStringLiteral("7"), motivo)) << r[0];
    EXPECT_EQ(motivo, QString::fromUtf8(r[1])) << r[0];
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(r[0]))));
  }
  // His standing pay goes with him; the rows of the extra fields stay (an id is never given again).
  exec("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Camisola TEXT)");
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO u_Funcionario (IdPessoa, Camisola) VALUES (?, 'M'), (?, 'L')"),
                         {idRui, idRui + 1}));
  DbTransaction t(*conn);
  QString erro;
  ASSERT_TRUE(EliminaDependentes(*conn, QStringLiteral("7"), erro)) << erro.toStdString();
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(conta("Remuneracoes"), 0);
  EXPECT_EQ(conta("Descontos"), 0);
  EXPECT_EQ(conta("u_Funcionario"), 2);
}

QV_INSTANTIATE_DB_TEST(FichaFuncionarioDbTest);

} // namespace
