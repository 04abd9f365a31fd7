// The census company row on both engines: made once from the company's
// identity, refreshed from the head office, saved with bound values; a row
// that cannot be made is said so, once.
#include "AnoCensoTest.h"
#include "CensoTeste.h"
#include "core/RotinasSql.h"

#include "declarations/CensoEmpresa.h"

#include <QSqlQuery>

namespace {

// Has no set-up of its own, so each test makes the rows it needs, the company row included.
class CensoEmpresaTest : public AnoCensoTest {
protected:
  // The column name goes into the SQL as it stands, so pass literals only; a null reads as empty
  // text.
  QString col(const char *c) {
    return conn->scalar(QStringLiteral("SELECT %1 FROM QPessoal WHERE IdEmp = 1").arg(QLatin1String(c))).toString();
  }
};

TEST_P(CensoEmpresaTest, TheRowIsMadeOnceFromTheCompanysIdentity) {
  // The name has 69 characters and an apostrophe, so it meets both the cut to 60 and the stored
  // form of the text.
  const CensoEmpresa::Identidade id{
      QStringLiteral("Padaria d'Avó e Filhos, Comércio de Pão e Pastelaria de Qualidade Lda"),
      QStringLiteral("Rua Direita, 10"),
      QStringLiteral("Coimbra"),
      QStringLiteral("3000-100 COIMBRA"),
      QStringLiteral("10711"),
      QStringLiteral("501 234 567")};
  QString erro;
  ASSERT_TRUE(CensoEmpresa::garanteLinha(*conn, id, QDate(2009, 4, 2), erro)) << erro.toStdString();
  // The same identity on a later day: the call succeeds and writes nothing, which the count of one
  // and the Registo of 2 April show below.
  ASSERT_TRUE(CensoEmpresa::garanteLinha(*conn, id, QDate(2009, 5, 2), erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal")).toInt(), 1);
  EXPECT_EQ(col("NomeEmp"), CV2004RotinasBase::TextoGuardado(id.nome.left(60))) << "an apostrophe kept as ´";
  // The text is split after its eighth character; the rest goes to LPostalEmp with its leading
  // blank.
  EXPECT_EQ(col("CpostalEmp"), QStringLiteral("3000-100"));
  EXPECT_EQ(col("LPostalEmp"), QStringLiteral(" COIMBRA"));
  // The blanks go, which leaves the nine digits.
  EXPECT_EQ(col("NCTREmp"), QStringLiteral("501234567"));
  EXPECT_EQ(col("ControloUser"), QStringLiteral("SYS"));
  EXPECT_EQ(col("Registo"), QStringLiteral("2009-04-02"));

  // Saved with bound values: an apostrophe is kept as "´"; a column the row lacks is refused.
  ASSERT_TRUE(CensoEmpresa::grava(*conn, {{QStringLiteral("ContactoNomeEmp"), QStringLiteral("D'Ávila")}}, erro));
  EXPECT_EQ(col("ContactoNomeEmp"), QStringLiteral("D´Ávila"));
  // A column name cannot be bound. Pasted into the UPDATE, this one would set ControloUser as
  // well, so the stamp is read again afterwards.
  EXPECT_FALSE(
      CensoEmpresa::grava(*conn, {{QStringLiteral("NomeEmp = 'x', ControloUser"), QStringLiteral("y")}}, erro));
  EXPECT_EQ(col("ControloUser"), QStringLiteral("SYS"));
}

TEST_P(CensoEmpresaTest, ARowThatCannotBeMadeIsSaidOnce) {
  // A table that refuses every row.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE QPessoal")));
  // The check turns down a row with IdEmp 1, the number col reads by, while the table can still be
  // queried: the failure comes from the insert.
  ASSERT_TRUE(
      conn->exec(QStringLiteral("CREATE TABLE QPessoal (IdEmp SMALLINT, NomeEmp VARCHAR(60), MoradaEmp "
                                "VARCHAR(50), LocaEmp VARCHAR(20), CpostalEmp VARCHAR(8), LPostalEmp VARCHAR(20), "
                                "CAEEmp VARCHAR(5), NCTREmp VARCHAR(9), ControloUser VARCHAR(10), Registo "
                                "VARCHAR(10), ControloData VARCHAR(10), CHECK (IdEmp <> 1))")));
  QString erro;
  EXPECT_FALSE(CensoEmpresa::garanteLinha(*conn, {QStringLiteral("X"), {}, {}, {}, {}, {}}, QDate(2009, 4, 2), erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO CRIAR OS DADOS DA EMPRESA"))) << erro.toStdString();
}

TEST_P(CensoEmpresaTest, TheHeadOfficeGivesItsValuesOrIsAskedFor) {
  CensoEmpresa::Sede sede;
  QString erro;
  // With no establishment yet the reading still succeeds; existe alone tells that there is no head
  // office.
  ASSERT_TRUE(CensoEmpresa::leSede(*conn, sede, erro)) << erro.toStdString();
  EXPECT_FALSE(sede.existe);
  CensoTeste::Empresa e;
  ASSERT_TRUE(CensoTeste::preenche(*conn, e, erro)) << erro.toStdString();
  ASSERT_TRUE(CensoEmpresa::leSede(*conn, sede, erro)) << erro.toStdString();
  ASSERT_TRUE(sede.existe);
  QMap<QString, QString> v;
  for (const auto &[c, t] : sede.valores)
    v.insert(c, t);
  EXPECT_EQ(v.value(QStringLiteral("MoradaEmp")), QStringLiteral("Rua Augusta 10"));
  // The establishment holds only the code 62010; this text comes from the TabCAE row of that code.
  EXPECT_EQ(v.value(QStringLiteral("ActividadeEmp")), QStringLiteral("Actividades de programação informática"));
  EXPECT_EQ(v.value(QStringLiteral("EmailEmp")), QStringLiteral("geral@exemplo.pt"));
  EXPECT_EQ(sede.codFreguesia, QStringLiteral("110601"));
  QString concelho, distrito;
  // This is the branch's parish, so the look-up goes by the code given and not by the head office.
  EXPECT_TRUE(CensoEmpresa::concelhoDistrito(*conn, QStringLiteral("131201"), concelho, distrito));
  EXPECT_EQ(concelho, QStringLiteral("Porto"));
  EXPECT_FALSE(CensoEmpresa::concelhoDistrito(*conn, QStringLiteral("999999"), concelho, distrito));
  // concelho still held "Porto" from the call before; a code that is not found has to clear it.
  EXPECT_TRUE(concelho.isEmpty());
}

QV_INSTANTIATE_DB_TEST(CensoEmpresaTest);

} // namespace
