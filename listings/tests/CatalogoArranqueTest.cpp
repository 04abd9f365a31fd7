// A brand-new installation: the main and year databases made from the
// catalogues of every module pass the start-up's schema probe, and the user
// menus of the first menu adjustment find the listings, charts and screens
// tables they read.
#include "ListingsSchema.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "mail/MailSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"
#include "shell/ClsAppContexto.h"
#include "shell/MainSchema.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "tables/TablesSchema.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// What app/main.cpp registers before the first start.
void registaCatalogos() {
  registerMainSchema();
  TablesSchema::registerSchema();
  EmployeesSchema::registerSchema();
  PayrollSchema::registerSchema();
  registerFormKitSchema();
  ListingsSchema::registerSchema();
  CustomSchema::registerSchema();
  MailSchema::registerSchema();
}

class CatalogoArranque : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    registaCatalogos();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ano = testdb::openFresh(engine(), &nomeAno);
    ASSERT_TRUE(ano);
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*ano, &erro, testdb::relogio()))
        << erro.toStdString();

    Sessao::definir(&sessao);
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    sessao.LigacaoAno = testdb::connectionString(engine(), nomeAno);
    Qvt2004Principal::DefineAvisoActualizacao([this](bool precisa) { avisos << precisa; });
  }
  void TearDown() override {
    Qvt2004Principal::DefineAvisoActualizacao({});
    Sessao::definir(nullptr);
    if (ano) {
      ano.reset();
      testdb::dropDatabase(engine(), nomeAno);
    }
    DbTest::TearDown();
  }

  int conta(DbConnection &c, const QString &sql, const QVariantList &params = {}) {
    QSqlQuery q(c.handle());
    EXPECT_TRUE(c.query(q, sql, params)) << c.lastError().toStdString();
    int n = 0;
    while (q.next())
      ++n;
    return n;
  }

  Sessao sessao;
  std::unique_ptr<DbConnection> ano;
  QString nomeAno;
  QList<bool> avisos;
};

TEST_P(CatalogoArranque, NewDatabasesNeedNoUpdateWithAndWithoutAYear) {
  ClsAppContexto::atual().setAppLigacao(false);
  EXPECT_FALSE(Qvt2004Principal::VerificaVersaoBD());
  ClsAppContexto::atual().setAppLigacao(true);
  EXPECT_FALSE(Qvt2004Principal::VerificaVersaoBD());
  EXPECT_EQ(avisos, (QList<bool>{false, false}));
  // The 2013 columns came with the year: the probe had nothing to add.
  for (const char *col : {"SobreTaxaIRS", "TotIRSSobreTaxa", "RemMinGarantida"})
    EXPECT_TRUE(ano->columnExists(QStringLiteral("ResumoRecibo"), QLatin1String(col))) << col;
}

TEST_P(CatalogoArranque, UserMenusReadTheNewTables) {
  // The rights rule of the listing menus, on the copy in either database: a
  // listing saved with the defaults is for every user and a page design,
  // save in the main database on the embedded engine, where it is neither.
  const QString menus = QStringLiteral("SELECT * FROM Listagens WHERE TodosListagem = 1 OR NumListagem IN "
                                       "(SELECT NumListagem FROM UserLista WHERE CodUser = ?)");
  for (DbConnection *c : {conn.get(), ano.get()}) {
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem) "
                                       "VALUES (7, 'Mapa de férias', 1)")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem) "
                                       "VALUES (8, 'Só da Ana', 0)")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO UserLista (CodUser, NumListagem, Registo) VALUES ('ANA', 8, '')")));
    const bool nenhum = c == conn.get() && GetParam() == DbEngine::SQLite;
    EXPECT_EQ(conta(*c, menus, {QStringLiteral("ANA")}), nenhum ? 1 : 2);
    EXPECT_EQ(conta(*c, menus, {QStringLiteral("RUI")}), nenhum ? 0 : 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT TemListagem FROM Listagens WHERE NumListagem = 7")).toInt(),
              nenhum ? 0 : 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT FormListagem FROM Listagens WHERE NumListagem = 7")).toInt(), 0);
    // One grant per user and listing, one row per listing number.
    EXPECT_FALSE(c->exec(QStringLiteral("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('ANA', 8)")));
    EXPECT_FALSE(c->exec(QStringLiteral("INSERT INTO Listagens (NumListagem) VALUES (7)")));

    // The charts of a window's side bar, granted the same way.
    ASSERT_TRUE(
        c->exec(QStringLiteral("INSERT INTO Graficos (NumGraf, DescMenuGraf, FormGraf) VALUES (4, 'Custos', 2)")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO UserGraf (NumGraf, CodUser) VALUES (4, 'ANA')")));
    const QString graficos = QStringLiteral("SELECT MenuGraf, DescMenuGraf, NumGraf FROM Graficos WHERE FormGraf = 2 "
                                            "AND (TodosGraf = 1 OR NumGraf IN "
                                            "(SELECT NumGraf FROM UserGraf WHERE CodUser = ?))");
    EXPECT_EQ(conta(*c, graficos, {QStringLiteral("ANA")}), 1);
    EXPECT_EQ(conta(*c, graficos, {QStringLiteral("RUI")}), 0);
  }

  // The user screens of the menus live in the year.
  ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, MenuEcran, NomeMenuEcran) "
                                       "VALUES (10001, 1, 1, 3, 'Fardamento')")));
  ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, NomeMenuEcran) "
                                       "VALUES (10002, 1, 'Inactivo')")));
  EXPECT_EQ(conta(*ano, QStringLiteral("SELECT * FROM Ecran WHERE TipoEcran = 1 AND NumEcran > 0 AND ActivoEcran = 1 "
                                       "ORDER BY NumEcran")),
            1);
  EXPECT_FALSE(ano->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran) VALUES (10001, 1)")));
}

QV_INSTANTIATE_DB_TEST(CatalogoArranque);

} // namespace
