// The extra fields of a record window while no screen of its number is
// active: no field, nothing read or written, saves let through; on both
// engines, with and without the screens' table.
#include "custom/Cls06NovosCampos.h"
#include "custom/CustomSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

namespace {

class NovosCampos : public DbTest {
protected:
  void criaEcran() {
    CustomSchema::registerSchema();
    const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
    ASSERT_NE(t, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *t, &erro)) << erro.toStdString();
  }
  void ecran(int numero, int activo) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran) "
                                          "VALUES (?, 0, ?, 'Funcionario')"),
                           {numero, activo}))
        << conn->lastError().toStdString();
  }
  // Everything an inactive object answers, and that it touches no companion table.
  void inactivo(Cls06NovosCampos &o) {
    EXPECT_FALSE(o.Activos());
    EXPECT_FALSE(o.CamposActivos());
    EXPECT_FALSE(o.InfoEcra().DetalhesActivos);
    EXPECT_TRUE(o.InfoEcra().SQLDetalhes.isEmpty());
    EXPECT_TRUE(o.InfoEcra().TabCaption(0).isEmpty());
    o.IniciarDados();
    EXPECT_FALSE(o.ReadDados(7));
    EXPECT_TRUE(o.UpdateDados(7));
    EXPECT_FALSE(conn->tableExists(QStringLiteral("u_Funcionario")));
  }
};

TEST_P(NovosCampos, WithoutTheScreensTableOrAConnectionTheFieldsAreInactive) {
  ScriptedDialogs dialogos;
  int falhas = 0;
  {
    Cls06NovosCampos semLigacao;
    QObject::connect(&semLigacao, &Cls06NovosCampos::OnFalha, [&] { ++falhas; });
    EXPECT_FALSE(semLigacao.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    inactivo(semLigacao);
  }
  Cls06NovosCampos o;
  QObject::connect(&o, &Cls06NovosCampos::OnFalha, [&] { ++falhas; });
  o.setAdoCn(conn.get());
  EXPECT_FALSE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  EXPECT_EQ(o.TabelaCampos(), QStringLiteral("u_Funcionario"));
  EXPECT_EQ(o.ChaveCampos(), QStringLiteral("IdPessoa"));
  inactivo(o);
  EXPECT_EQ(falhas, 0);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Screen 1 looked for among screens that are not it, or not active, or that
// this version cannot show: inactive every time, and silent.
TEST_P(NovosCampos, AScreenThatIsNotActiveOrNotBuiltLeavesTheFieldsInactive) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaEcran());
  struct Caso {
    const char *nome;
    int numero, activo;
    bool avisa;
  };
  const Caso casos[] = {{"no screen", 0, 0, false},
                        {"another screen", 2, 1, false},
                        {"inactive", 1, 0, false},
                        {"active, not shown here", 1, 1, true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Ecran")));
    if (c.numero > 0) {
      ASSERT_NO_FATAL_FAILURE(ecran(c.numero, c.activo));
    }
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    EXPECT_FALSE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    inactivo(o);
    EXPECT_EQ(o.Mensagem().contains(QStringLiteral("ecrã 1")), c.avisa) << o.Mensagem().toStdString();
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(NovosCampos, AScreensTableThatCannotBeReadIsToldAndLeavesTheFieldsInactive) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Ecran (Outra INTEGER)")));
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  EXPECT_FALSE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  inactivo(o);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().first().errorDescription.isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(NovosCampos);

} // namespace
