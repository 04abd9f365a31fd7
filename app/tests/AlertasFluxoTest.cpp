// The alerts after log-in, on both engines: the main window's menu
// adjustment checks the alert listings open to the user; an alert counting
// the employees without a NISS shows in its window with its message, its
// listing offered, and one whose SQL fails shows its failure there; a user
// with no alert sees nothing.
#include "MainTestApoio.h"
#include "core/RotinasMensagem.h"
#include "custom/frm06Alertas.h"
#include "listings/ListingsSchema.h"
#include "platform/db/SchemaCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace mainteste;

namespace {

class AlertasFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    ListingsSchema::registerSchema();
    for (const char *t : {"Listagens", "UserLista"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *ligacao, *SchemaCatalogue::of(DatabaseKind::Main).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    }
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE Pessoas (Id INTEGER, NISS VARCHAR(11))")));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Pessoas VALUES (1, NULL), (2, '12345678901'), (3, '')")));
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, AlertaListagem, TodosListagem, SQLListagem, "
                       "TipoResListagem, ResultListagem, MsgListagem, OperacaoListagem) VALUES (7001, "
                       "'Funcionários sem NISS', 1, 0, 'SELECT Id FROM Pessoas WHERE COALESCE(NISS, '''') = ''''', 2, "
                       "0, 'Há funcionários sem NISS.', 1)")))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, AlertaListagem, TodosListagem, SQLListagem, "
                       "TipoResListagem, ResultListagem, MsgListagem, OperacaoListagem) VALUES (7002, "
                       "'Contratos a termo', 1, 0, 'SELECT * FROM ContratosQueNaoExistem', 2, 0, 'Contratos.', 1)")))
        << ligacao->lastError().toStdString();
    for (int n : {7001, 7002})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO UserLista (NumListagem, CodUser) VALUES (?, 'ANA')"), {n}));
  }
  void TearDown() override { desmontar(); }
};

TEST_P(AlertasFluxo, AnAlertCountingEmployeesWithoutNissAndAFailingOneShowAfterLogIn) {
  ScriptedDialogs dialogos;
  estado.Codigo = QStringLiteral("ANA");
  frmMain &m = cria();
  m.show();
  m.AjustaMenus(false);
  QApplication::processEvents();
  auto *janela = m.findChild<frm06Alertas *>();
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Alertas"));
  // The year is kept in the main database here: examined as the main one and again as the year's. The alert
  // whose SQL fails is raised with its failure, of the message kind, and nothing is told apart.
  EXPECT_TRUE(dialogos.shown().isEmpty());
  ASSERT_EQ(janela->EcrList()->count(), 4);
  EXPECT_EQ(janela->EcrList()->itemText(0), QStringLiteral("1 / 4 - Funcionários sem NISS"));
  EXPECT_EQ(janela->EcrList()->itemText(1), QStringLiteral("2 / 4 - Contratos a termo"));
  EXPECT_EQ(janela->EcrList()->itemText(2), QStringLiteral("3 / 4 - Funcionários sem NISS"));
  EXPECT_EQ(janela->EcrTxt()->toPlainText(), QStringLiteral("Há funcionários sem NISS."));
  EXPECT_TRUE(janela->Botao(3)->isEnabled()) << "its listing is offered";
  EXPECT_FALSE(janela->Botao(1)->isEnabled());
  EXPECT_TRUE(janela->Botao(2)->isEnabled());
  janela->Botao(2)->click();
  EXPECT_TRUE(janela->EcrTxt()->toPlainText().startsWith(QStringLiteral("Falha ao verificar o Alerta!\n( ")))
      << janela->EcrTxt()->toPlainText().toStdString();
  EXPECT_FALSE(janela->Botao(3)->isEnabled()) << "a failed test offers no listing";
  EXPECT_TRUE(janela->Botao(1)->isEnabled());
  janela->Botao(2)->click();
  janela->Botao(2)->click();
  EXPECT_EQ(janela->EcrList()->currentIndex(), 3);
  EXPECT_FALSE(janela->Botao(2)->isEnabled()) << "the last alert has no next";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoas")).toInt(), 3);
  janela->close();
  // Another user, granted nothing: no window, no notice.
  estado.Codigo = QStringLiteral("RUI");
  frmMain &outra = cria();
  outra.show();
  outra.AjustaMenus(false);
  QApplication::processEvents();
  EXPECT_EQ(outra.findChild<frm06Alertas *>(), nullptr);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  // A check that cannot run is told as information under the standard message title.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE UserLista")));
  // (The listings' own version check tells its failure first.)
  dialogos.answerError(false, QStringLiteral("Actualiza a versão para Listagem Configuráveis"));
  dialogos.acknowledge(QStringLiteral("Falha ao verificar alertas!"));
  outra.AjustaMenus(false);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 2);
  EXPECT_EQ(dialogos.shown().at(1).caption, CV2004RotinasBase::TituloMensagem());
  EXPECT_EQ(dialogos.shown().at(1).kind, 1);
  EXPECT_EQ(outra.findChild<frm06Alertas *>(), nullptr);
}

QV_INSTANTIATE_DB_TEST(AlertasFluxo);

} // namespace
