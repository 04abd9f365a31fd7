// Registering a year database for its year and company, and the highest
// pay-slip number of a year database.
#include "RegistoBaseDados.h"
#include "AnoNovoFixture.h"

#include <QSqlQuery>

class RegistoBaseTest : public AnoNovoBase {
protected:
  QString registo(const QString &base) {
    auto c = abre(base);
    QSqlQuery q;
    if (!c ||
        !c->query(q, QStringLiteral("SELECT FormatoBasePrecoUnitario, FormatoBaseQuantidade FROM ConfigBase "
                                    "WHERE IdConf = 1")) ||
        !q.next())
      return QStringLiteral("(nenhum)");
    return q.value(0).toString() + '/' + q.value(1).toString();
  }
  // A year database made from the catalogue, registered to nobody.
  QString baseNaoRegistada() {
    const QString b = novaBase();
    auto c = DbConnection::open(testdb::connectionString(engine(), b), {}, nullptr, true);
    QString erro;
    EXPECT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, testdb::relogio()))
        << erro.toStdString();
    return b;
  }
};

TEST_P(RegistoBaseTest, OwnCompanyRegistersAndAnotherIsRefused) {
  const QString base = novaBase();
  ASSERT_TRUE(abreAno(1, 2025, base));
  QString msg;
  EXPECT_TRUE(RegistoBaseDados::RegistaBaseDados(base, QStringLiteral("2025"), 1, msg));
  EXPECT_EQ(msg, QStringLiteral("Base de Dados Registada com Sucesso."));
  // Another year of the same company takes it over.
  EXPECT_TRUE(RegistoBaseDados::RegistaBaseDados(QStringLiteral(" ") + base + ' ', QStringLiteral("2026"), 1, msg));
  EXPECT_EQ(registo(base), QStringLiteral("2026/1"));
  auto c = abre(base);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigBase")).toInt(), 1);
  // Another company may not.
  EXPECT_FALSE(RegistoBaseDados::RegistaBaseDados(base, QStringLiteral("2026"), 2, msg));
  EXPECT_TRUE(msg.contains(QStringLiteral("registada noutra empresa"))) << msg.toStdString();
  EXPECT_EQ(registo(base), QStringLiteral("2026/1"));
}

TEST_P(RegistoBaseTest, UnregisteredDatabaseGetsRowOneUnlessAnotherCompanysYearNamesIt) {
  const QString base = baseNaoRegistada();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, LigacaoCTB) VALUES (2, '2025', ?)"),
                         {base.toUpper()}));
  QString msg;
  EXPECT_FALSE(RegistoBaseDados::RegistaBaseDados(base, QStringLiteral("2025"), 1, msg));
  EXPECT_TRUE(msg.contains(QStringLiteral("registada noutra empresa")));
  EXPECT_EQ(registo(base), QStringLiteral("(nenhum)"));

  EXPECT_TRUE(RegistoBaseDados::RegistaBaseDados(base, QStringLiteral("2025"), 2, msg)) << msg.toStdString();
  EXPECT_EQ(registo(base), QStringLiteral("2025/2"));
  auto c = abre(base);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigBase")).toInt(), 1);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 0);
}

TEST_P(RegistoBaseTest, UnreachableOrForeignDatabaseIsNotWritten) {
  const QString semTabela = novaBase();
  ASSERT_TRUE(DbConnection::open(testdb::connectionString(engine(), semTabela), {}, nullptr, true));
  // A configuration table that refuses the write: a refused statement is
  // told as the failure to connect, as every failure but a row not written.
  const QString recusa = novaBase();
  {
    auto c = DbConnection::open(testdb::connectionString(engine(), recusa), {}, nullptr, true);
    ASSERT_TRUE(c && c->exec(QStringLiteral("CREATE TABLE ConfigBase (IdConf INTEGER, FormatoBasePrecoUnitario "
                                            "VARCHAR(20) CHECK (FormatoBasePrecoUnitario <> '2025'), "
                                            "FormatoBaseQuantidade VARCHAR(20))")));
  }
  const QString semLigacao = QStringLiteral("Não foi possível estabelecer a ligação à Base de Dados.");
  for (const QString &nome : {QStringLiteral("qv_nao_existe_reg"), QStringLiteral("../qv_fora"),
                              QStringLiteral("x;DATABASE=y"), semTabela, recusa}) {
    QString msg;
    EXPECT_FALSE(RegistoBaseDados::RegistaBaseDados(nome, QStringLiteral("2025"), 1, msg)) << nome.toStdString();
    EXPECT_EQ(msg, semLigacao) << nome.toStdString();
  }
  EXPECT_FALSE(conn->databaseExists(QStringLiteral("qv_nao_existe_reg")));
}

TEST_P(RegistoBaseTest, HighestSlipNumberOfTheYear) {
  const QString base = novaBase();
  ASSERT_TRUE(abreAno(1, 2025, base));
  const QString lig = testdb::connectionString(engine(), base);
  const auto maior = [](const QString &l) {
    qint64 n = -1;
    QString erro;
    EXPECT_TRUE(RegistoBaseDados::UltimoReciboSistema(n, erro, l)) << erro.toStdString();
    return n;
  };
  auto c = abre(base);
  if (!c->tableExists(QStringLiteral("RecibosReclass"))) {
    ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE RecibosReclass (NumRecibo INTEGER)")));
  }
  EXPECT_EQ(maior(lig), 0);
  ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo) VALUES (12), (40), (7)")));
  EXPECT_EQ(maior(lig), 40);
  sessao.LigacaoAno = lig;
  EXPECT_EQ(maior(QString()), 40);
  // A database that cannot be read gives no number: the failure is told to the caller.
  ASSERT_TRUE(c->exec(QStringLiteral("DROP TABLE RecibosReclass")));
  for (const QString &l : {lig, testdb::connectionString(engine(), base + QStringLiteral("_nenhuma"))}) {
    qint64 n = 99;
    QString erro;
    EXPECT_FALSE(RegistoBaseDados::UltimoReciboSistema(n, erro, l));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(n, 99);
  }
}

QV_INSTANTIATE_DB_TEST(RegistoBaseTest);
