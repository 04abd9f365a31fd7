#pragma once
// A window of the payroll's reference tables on a fresh company-year database
// (with the saved views' table), the user ANA, who holds the tables right or
// not as the test says.
#include "PayrollFixture.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "custom/CustomSchema.h"
#include "forms/RegistoJanelas.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"

class JanelaTabelaTest : public RegistoJanela<PayrollDbTest> {
protected:
  void SetUp() override {
    RegistoJanela<PayrollDbTest>::SetUp();
    if (!conn)
      return;
    // The windows open their own connection on the session's year database.
    sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
    sessao.CodUtilizador = QStringLiteral("ANA");
    Sessao::definir(&sessao);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    // The year's screens' table, where the windows look up the screen of their extra fields.
    CustomSchema::registerSchema();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
        << erro.toStdString();
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
    podeTabelas(true);
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    RegistoJanela<PayrollDbTest>::TearDown();
    Sessao::definir(nullptr);
  }
  // The user holds the tables right (35), or no right at all.
  void podeTabelas(bool pode) {
    RegistoJanelas::defineVerificador([pode] {
      Direitos::Factos f;
      f.direitos = [pode](int n) { return pode && n == 35; };
      return f;
    });
  }

  Sessao sessao;
};
