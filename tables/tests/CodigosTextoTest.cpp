// The CAE codes' store on both engines, without a window: a renamed code is
// renamed in the establishments that hold it, in the save's transaction, so
// a rename the table refuses (a code another row took) leaves the
// establishments as they were; a code an establishment holds is not deleted.
#include "tables/OficiaisSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTab06CAE.h"

#include "forms/RecordStore.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

class CodigosTextoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    OficiaisSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    for (const char *sql :
         {"INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711', 'Panificacao')",
          "INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais')",
          "INSERT INTO Estabelecimento (CodEstabelecimento, CAEEstabelecimento) VALUES ('A', '10711')",
          "INSERT INTO Estabelecimento (CodEstabelecimento, CAEEstabelecimento) VALUES ('B', '10711')",
          "INSERT INTO Estabelecimento (CodEstabelecimento, CAEEstabelecimento) VALUES ('C', '01110')"})
      ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString();
    ctx.utilizador = QStringLiteral("RUI");
    ctx.factos.supervisor = true;
    ctx.factos.ligado = ctx.factos.operacional = true;
  }
  // The establishments' CAE codes, A, B and C in order.
  QString estabelecimentos() {
    QSqlQuery q;
    EXPECT_TRUE(
        conn->query(q, QStringLiteral("SELECT CAEEstabelecimento FROM Estabelecimento ORDER BY CodEstabelecimento")));
    QStringList r;
    while (q.next())
      r << q.value(0).toString();
    return r.join(QLatin1Char(' '));
  }
  RegistoDados renomeia(const char *de, const char *para) {
    RegistoDados r;
    r.novo = false;
    r.id = conn->scalar(QStringLiteral("SELECT IdCAE FROM TabCAE WHERE CodCAE = ?"), {QString::fromLatin1(de)});
    r.codigoAntes = QString::fromLatin1(de);
    r.codigo = QString::fromLatin1(para);
    r.poe(QStringLiteral("DescCAE"), QStringLiteral("Panificacao"));
    return r;
  }

  ContextoRegisto ctx;
};

TEST_P(CodigosTextoTest, ARenameReachesTheEstablishmentsInTheSameTransaction) {
  const RecordStore loja(*conn, frmTab06CAE::Configuracao(), ctx);
  QString erro;
  // A save the database refuses leaves the establishments' codes as they were.
  const bool lite = conn->dialect().isSQLite();
  ASSERT_TRUE(conn->exec(
      lite ? QStringLiteral("CREATE TRIGGER RecusaCAE BEFORE UPDATE ON TabCAE BEGIN SELECT RAISE(ABORT, 'x'); END")
           : QStringLiteral("CREATE FUNCTION RecusaCAE() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'x'; END $$ "
                            "LANGUAGE plpgsql")));
  ASSERT_TRUE(lite || conn->exec(QStringLiteral("CREATE TRIGGER RecusaCAE BEFORE UPDATE ON TabCAE FOR EACH ROW "
                                                "EXECUTE FUNCTION RecusaCAE()")));
  RegistoDados recusado = renomeia("10711", "10712");
  EXPECT_EQ(loja.Grava(recusado, erro), RecordStore::Resultado::Falhou);
  EXPECT_EQ(estabelecimentos(), QStringLiteral("10711 10711 01110"));
  ASSERT_TRUE(
      conn->exec(lite ? QStringLiteral("DROP TRIGGER RecusaCAE") : QStringLiteral("DROP TRIGGER RecusaCAE ON TabCAE")));

  RegistoDados livre = renomeia("10711", "10712");
  ASSERT_EQ(loja.Grava(livre, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(estabelecimentos(), QStringLiteral("10712 10712 01110"));
  EXPECT_FALSE(conn->scalar(QStringLiteral("SELECT IdCAE FROM TabCAE WHERE CodCAE = '10711'")).isValid());

  // Held: not deleted; once free, gone.
  EXPECT_EQ(loja.Elimina(QStringLiteral("01110"), erro), RecordStore::Resultado::Recusado);
  EXPECT_EQ(erro, RegistoEmUso::TextoEmUso({QStringLiteral("Estabelecimentos")}));
  ASSERT_TRUE(
      conn->exec(QStringLiteral("UPDATE Estabelecimento SET CAEEstabelecimento = '' WHERE CodEstabelecimento = 'C'")));
  EXPECT_EQ(loja.Elimina(QStringLiteral("01110"), erro), RecordStore::Resultado::Feito) << erro.toStdString();
}

QV_INSTANTIATE_DB_TEST(CodigosTextoTest);

} // namespace
