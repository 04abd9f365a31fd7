// The employee window and the identity document's kind (Funcionario.DocIdPessoa), on both engines: opened from
// its menu entry on a year that lost the column or whose update left it out, the window adds it (0 on every row)
// and binds the card's list; where the column cannot be added, one stop says so and the window works without it: the
// list reads 0 for every employee, the card's list offers its entries and a save writes everything else.
#include "FuncionariosJanela.h"

#include "app/Aplicacao.h"
#include "core/ActualizacoesJanela.h"
#include "employees/FichaFuncionario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

using namespace mainteste;

namespace {

class FuncionariosDocId : public FuncionariosJanela {
protected:
  // The year's updates the start installs, as the program has them; taken out again at the end.
  void SetUp() override {
    FuncionariosJanela::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Aplicacao::instalaActualizacoesJanela();
    exec("ALTER TABLE Funcionario DROP COLUMN DocIdPessoa");
    ASSERT_FALSE(temColuna());
  }
  void TearDown() override {
    for (auto q : {ActualizacoesJanela::Qual::ServicosWebSS, ActualizacoesJanela::Qual::TabelasDMR,
                   ActualizacoesJanela::Qual::Rendimentos2013, ActualizacoesJanela::Qual::DocIdPessoa})
      ActualizacoesJanela::Instala(q, nullptr);
    FuncionariosJanela::TearDown();
  }
  bool temColuna() { return ligacao->columnExists(QStringLiteral("Funcionario"), QStringLiteral("DocIdPessoa")); }
  QVariant coluna(const char *c, const char *numero) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = ?").arg(QLatin1String(c)),
                           {QString::fromLatin1(numero)});
  }
  // On employee 902's card: the kind of document "Cartão de Cidadão" chosen, his town typed, GRAVAR.
  void escolheEGrava(ScriptedDialogs &d) {
    mostra(QStringLiteral("902"));
    auto *lista = controlo<QComboBox>("EcrList_6");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Cartão de Cidadão"));
    lista->setFocus();
    lista->setCurrentIndex(1);
    escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
    saiCaixa();
    d.clear();
    d.acknowledge(FichaFuncionario::TextoIncompletoGravado());
    carrega("GRAVAR");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 3) << "saved";
    EXPECT_EQ(coluna("LocaPessoa", "902").toString().trimmed(), QStringLiteral("Viseu"));
  }
};

// A year whose column was lost after the schema step that brought it: the window adds it as it opens, every
// employee on 0, and the card's list is read and saved.
TEST_P(FuncionariosDocId, OpeningAddsTheIdentityDocumentsColumnAYearLost) {
  ScriptedDialogs d;
  abre();
  EXPECT_TRUE(d.messages().isEmpty());
  ASSERT_TRUE(temColuna());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE DocIdPessoa = 0")).toInt(), 3);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
  escolheEGrava(d);
  EXPECT_EQ(coluna("DocIdPessoa", "902").toInt(), 1);
  // Read back on the card as stored.
  carrega("LISTAR");
  mostra(QStringLiteral("902"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_6")->currentText(), QStringLiteral("Cartão de Cidadão"));
}

// The column missing and not addable (the database refuses it on Funcionario): one stop at opening, the window
// on its list with 0 for every employee's kind of document, the card's list shown with its entries but neither
// read nor saved.
TEST_P(FuncionariosDocId, WhereTheColumnCannotBeAddedOneStopAndTheWindowWorksWithoutIt) {
  if (GetParam() == DbEngine::PostgreSQL) {
    // No change of this test's Funcionario is let through (an event trigger sees the whole database, where other
    // tests have schemas of their own).
    const QString esquema = ligacao->scalar(QStringLiteral("SELECT current_schema()")).toString();
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("CREATE FUNCTION recusa_funcionario() RETURNS event_trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                       "EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() WHERE lower(object_identity) = "
                       "lower('%1.funcionario')) THEN RAISE EXCEPTION 'Funcionario não pode ser alterada'; END IF; "
                       "END $$")
            .arg(esquema)))
        << ligacao->lastError().toStdString();
    exec("CREATE EVENT TRIGGER recusa_funcionario ON ddl_command_end WHEN TAG IN ('ALTER TABLE') "
         "EXECUTE FUNCTION recusa_funcionario()");
  } else {
    // The column's filling refused, so its adding is undone with it.
    exec("CREATE TRIGGER recusa_funcionario BEFORE UPDATE OF DocIdPessoa ON Funcionario BEGIN "
         "SELECT RAISE(ABORT, 'Funcionario não pode ser alterada'); END");
  }
  const auto repoe = qScopeGuard([this] {
    if (GetParam() == DbEngine::PostgreSQL) {
      ligacao->exec(QStringLiteral("DROP EVENT TRIGGER recusa_funcionario"));
      ligacao->exec(QStringLiteral("DROP FUNCTION recusa_funcionario()"));
    } else {
      ligacao->exec(QStringLiteral("DROP TRIGGER recusa_funcionario"));
    }
  });
  ScriptedDialogs d;
  d.acknowledgeExactly(QStringLiteral("Erro grave em funcionários. Contacte os serviços técnicos!"),
                       QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4);
  abre();
  EXPECT_EQ(d.pending(), 0);
  EXPECT_EQ(d.messages().size(), 1);
  EXPECT_FALSE(temColuna());
  EXPECT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  for (int i = 0; i < g->rowCount(); ++i) {
    EXPECT_EQ(g->value(i, QStringLiteral("DocIdPessoa")).toInt(), 0) << i;
    EXPECT_EQ(g->text(i, QStringLiteral("DocIdPessoa")), QStringLiteral("Bilhete de Identidade")) << i;
  }
  escolheEGrava(d);
  EXPECT_FALSE(temColuna());
  EXPECT_EQ(d.messages().size(), 1) << "nothing told but the save's own notice";
}

QV_INSTANTIATE_DB_TEST(FuncionariosDocId);

// A year made before the identity document's kind: the year's schema update leaves the column out (its step
// records the version alone), and the window's own update adds it as the window opens, 0 on every row.
TEST_P(FuncionariosDocId, TheUpdateAddsTheIdentityDocumentsColumnToAnOlderYear) {
  ScriptedDialogs d;
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*ligacao, 84, testdb::relogio()));
  QString erro;
  const SchemaCatalogue &catalogo = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ASSERT_TRUE(catalogo.upgrade(*ligacao, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*ligacao), catalogo.version());
  EXPECT_FALSE(temColuna()) << "the window's, not the year's update";
  abre();
  EXPECT_TRUE(temColuna());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE DocIdPessoa = 0")).toInt(), 3);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
  EXPECT_TRUE(d.messages().isEmpty());
}

} // namespace
