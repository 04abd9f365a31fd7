// The update window's choices on both engines: only needed steps of one
// group can be run together, "SU" offers every step again to the service
// user, and a step whose probe cannot be made is told in the log and not
// offered; the main database's window lists its own steps.
#include "dbupdate/frmActBD.h"

#include "dbupdate/cls08AltBD.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

const QString kTituloAviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

// The program's main window as far as the update window sees it.
class Principal : public JanelaPrincipal {
public:
  QString Tag() const override { return m_tag; }
  void setTag(const QString &tag) override { m_tag = tag; }
  bool ToolbarVisible() const override { return true; }
  void setToolbarVisible(bool) override {}
  QLabel *Painel(const QString &) const override { return nullptr; }
  frmLogo *Logo() const override { return nullptr; }
  void AjustaMenus(bool) override {}
  bool ActivaListagem(int) override { return false; }

private:
  QString m_tag = QStringLiteral("0");
};

class frmActBDTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    Sessao::definir(&sessao);
    RegistoJanelas::defineVerificador([this] {
      Direitos::Factos f;
      f.supervisor = supervisor;
      return f;
    });
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void cria(DatabaseKind k) {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(k).createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }
  Sessao sessao;
  bool supervisor = false;
};

TEST_P(frmActBDTest, OnlyNeededStepsOfOneGroupRunTogetherAndSUOffersThemAgain) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Funcionario DROP COLUMN FotoPessoa");
  exec("ALTER TABLE Seguradora DROP COLUMN APSeguradora");
  // A supervisor is not the service user: no "SU".
  supervisor = true;
  {
    frmActBD outro(DatabaseKind::CompanyYear);
    outro.AdoCn = conn.get();
    outro.show();
    EXPECT_TRUE(outro.findChild<QPushButton *>(QStringLiteral("Controlo"))->isHidden());
  }
  sessao.CodUtilizador = QStringLiteral("viri");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *actualiza = w.findChild<QPushButton *>(QStringLiteral("botao_0"));
  ASSERT_TRUE(w.caixa(27)->isEnabled());
  ASSERT_TRUE(w.caixa(59)->isEnabled());
  EXPECT_FALSE(w.caixa(61)->isEnabled());
  w.caixa(27)->click();
  EXPECT_TRUE(actualiza->isEnabled());
  w.caixa(59)->click(); // two groups ticked
  EXPECT_FALSE(actualiza->isEnabled());
  w.caixa(27)->click();
  EXPECT_TRUE(actualiza->isEnabled());
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  actualiza->click();
  EXPECT_FALSE(w.caixa(59)->isEnabled());
  EXPECT_TRUE(w.caixa(27)->isEnabled()); // not ticked, not run
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("FotoPessoa")));
  // "SU": a done step offered again; running it finds it done and changes nothing.
  auto *su = w.findChild<QPushButton *>(QStringLiteral("Controlo"));
  ASSERT_FALSE(su->isHidden());
  // Enter on a button moves on and clicks nothing: neither "SU" nor "Sair".
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  for (QPushButton *b : {su, w.findChild<QPushButton *>(QStringLiteral("botao_1"))}) {
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), b) << b->text().toStdString();
  }
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.caixa(61)->isEnabled());
  auto *qp2003 = w.findChild<QPushButton *>(QStringLiteral("ImptabQp2003"));
  EXPECT_TRUE(qp2003->isEnabled());
  su->click();
  EXPECT_TRUE(w.caixa(61)->isEnabled());
  EXPECT_FALSE(qp2003->isEnabled());
  w.caixa(61)->click();
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  actualiza->click();
  EXPECT_TRUE(w.log().contains(QStringLiteral("Fundo de Compensação...Ok!"))) << w.log().toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

// A step that fails stops the run: the ones ticked after it do not run, the
// log says what failed and why, and the tabs count what is still needed.
TEST_P(frmActBDTest, AFailingStepStopsTheRunAndTheTabsCountWhatIsLeft) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Funcionario DROP COLUMN FotoPessoa");
  exec("ALTER TABLE Seguradora DROP COLUMN APSeguradora");
  exec("DROP TABLE ListaMail");
  exec("DROP TABLE FCT_Detail");
  exec("DROP TABLE FCT_Master");
  exec("ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa");
  // An index holds the name of step 61's table: making the table fails.
  exec("CREATE INDEX FCT_Detail ON Funcionario (NomePessoa)");
  const RelogioFixo relogio(QDateTime(QDate(2026, 12, 31), QTime(17, 5, 9)));
  sessao.relogio = &relogio;
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("Separadores"));
  ASSERT_TRUE(tabs);
  auto legendas = [tabs] {
    QStringList l;
    for (int i = 0; i < tabs->count(); ++i)
      l << tabs->tabText(i);
    return l;
  };
  EXPECT_EQ(legendas(), (QStringList{"A1", "A2 ->1", "A3", "A4 ->3"}));
  // The tab of the last needed step is shown.
  EXPECT_EQ(tabs->currentIndex(), 3);
  // A needed box is its caption alone.
  EXPECT_TRUE(w.caixa(61)->toolTip().isEmpty());
  for (int i : {62, 61, 59})
    w.caixa(i)->click();
  // The bar counts a running step's statements, apart from the evaluation's count of the steps.
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QSet<int> passosNaBarra;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0 && barra->maximum() != barra->minimum() && barra->maximum() != 63)
      passosNaBarra << barra->maximum();
  });
  ScriptedDialogs dialogos;
  // A newer step that stops the run: the notice alone, the failure told in the log.
  dialogos.acknowledgeExactly(QStringLiteral("Erros: Verifice os resultados do processo"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.shown().isEmpty());
  EXPECT_EQ(dialogos.shown().last().caption, kTituloAviso);
  const QStringList linhas = w.log().split(QLatin1Char('\n'));
  ASSERT_GE(linhas.size(), 7) << w.log().toStdString();
  // The heading puts the month before the day.
  EXPECT_EQ(linhas.at(0), QStringLiteral("12-31-2026 - 17:05:09"));
  EXPECT_EQ(linhas.at(1), QString(37, QLatin1Char('=')));
  EXPECT_EQ(linhas.at(2), QStringLiteral("Folha Remunerações para as Seguradoras...Ok!"));
  // The log says no more of a step than its caption and its outcome.
  EXPECT_EQ(linhas.at(3), QString(37, QLatin1Char('=')));
  const qsizetype erro = linhas.indexOf(QStringLiteral("Fundo de Compensação...Erro!"));
  ASSERT_GT(erro, 2) << w.log().toStdString();
  EXPECT_EQ(linhas.at(erro - 1), QString(37, QLatin1Char('=')));
  EXPECT_TRUE(linhas.at(erro + 1).startsWith(QStringLiteral("TAB:(CREATE TABLE"))) << w.log().toStdString();
  EXPECT_TRUE(linhas.at(erro + 1).endsWith(QLatin1Char(')')));
  EXPECT_TRUE(linhas.at(erro + 2).startsWith(QStringLiteral("--->")));
  EXPECT_GT(linhas.at(erro + 2).size(), 4);
  EXPECT_FALSE(w.log().contains(QStringLiteral("Utilizar listas de email"))) << w.log().toStdString();
  EXPECT_FALSE(conn->tableExists(QStringLiteral("ListaMail")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
  // What the failed step made before the failure is undone with it.
  EXPECT_FALSE(conn->tableExists(QStringLiteral("FCT_Master")));
  // Evaluated again: the step that committed is done, the failed one and the one after it are offered.
  EXPECT_FALSE(w.caixa(59)->isEnabled());
  EXPECT_TRUE(w.caixa(59)->isChecked());
  for (int i : {61, 62}) {
    EXPECT_TRUE(w.caixa(i)->isEnabled()) << i;
    EXPECT_FALSE(w.caixa(i)->isChecked()) << i;
  }
  EXPECT_EQ(legendas(), (QStringList{"A1", "A2 ->1", "A3", "A4 ->2"}));
  EXPECT_FALSE(passosNaBarra.isEmpty());
  EXPECT_TRUE(barra->isHidden());
  EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("botao_0"))->isEnabled());
}

// Steps 28 to 38 show their bar against the length each gives, whatever
// the number of their statements.
TEST_P(frmActBDTest, TheBarOfSteps28To38IsTheLengthItsStepGives) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Listagens DROP COLUMN FormListagem");
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN ImpDiaRem");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QSet<int> passosNaBarra;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0 && barra->maximum() != 63)
      passosNaBarra << barra->maximum();
  });
  for (int i : {28, 36})
    w.caixa(i)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_FALSE(w.caixa(28)->isEnabled());
  EXPECT_FALSE(w.caixa(36)->isEnabled());
  EXPECT_EQ(passosNaBarra, (QSet<int>{15, 4}));
}

// An older step that fails tells it in its own words alone (nothing of it in
// the log) and the run goes on with the next ticked step: one that needs
// nothing of the failed one runs and commits, showing its statements on its
// own bar; one that needs the table the failed one makes is offered all the
// same (its probe cannot be made), and a step whose table went missing since
// finds it so when it runs and fails alone, leaving the year as it was.
TEST_P(frmActBDTest, AFailingOlderStepIsToldAndTheRunGoesOnWithTheNextTicked) {
  cria(DatabaseKind::CompanyYear);
  exec("DROP TABLE Conta");
  // An index holds the name of the accounts' table: step 1 cannot make it.
  exec("CREATE INDEX Conta ON Funcionario (NomePessoa)");
  exec("ALTER TABLE ResumoRecibo DROP COLUMN AcertoSS");
  exec("ALTER TABLE Modelos DROP COLUMN ImpressoraModelo");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  // Step 22 adds to the accounts' table, which is missing: its probe fails, and it is offered.
  EXPECT_TRUE(w.caixa(22)->isEnabled());
  EXPECT_FALSE(w.caixa(22)->isChecked());
  EXPECT_FALSE(w.log().contains(QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR"))) << w.log().toStdString();
  for (int i : {19, 6, 1})
    w.caixa(i)->click();
  // Step 19's table goes missing after the list was made.
  exec("DROP TABLE Modelos");
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QSet<int> passosNaBarra;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0 && barra->maximum() != 63)
      passosNaBarra << barra->maximum();
  });
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("Falha a actualizar Base de dados."))
      .acknowledgeExactly(QStringLiteral("Actualização Acertos Seg.Social Concluída"))
      .answerError(false, QStringLiteral("Problemas ao Actualizar as Tabelas."))
      .acknowledge(QStringLiteral("Erros: Verifice os resultados do processo\nPasso 1 «Conta de Pagamento»: "));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  ASSERT_FALSE(dialogos.shown().isEmpty());
  EXPECT_TRUE(dialogos.shown().last().text.contains(QStringLiteral("\nPasso 19 «Gestão de Impressoras (v5.1.30)»")))
      << dialogos.shown().last().text.toStdString();
  const QString log = w.log();
  // An older step writes nothing to the log, failed or done: its caption
  // line stays without an ending, the next step's separator right after it.
  EXPECT_TRUE(log.contains(QStringLiteral("Conta de Pagamento...=====")) &&
              log.contains(QStringLiteral("Acertos de S.Social...=====")) &&
              log.endsWith(QStringLiteral("(v5.1.30)...")))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("...\n"))) << log.toStdString();
  for (const char *linha : {"Erro!", "TAB:(", "--->"})
    EXPECT_FALSE(log.contains(QString::fromUtf8(linha))) << linha << log.toStdString();
  // Step 19 tells its failure in its own words for the phase, without the
  // statement, and the reason (its table is missing) as the description.
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_EQ(dialogos.errors().last().text, QStringLiteral("Problemas ao Actualizar as Tabelas."));
  EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(QStringLiteral("Modelos")))
      << dialogos.errors().last().errorDescription.toStdString();
  EXPECT_TRUE(conn->columnExists(QStringLiteral("ResumoRecibo"), QStringLiteral("AcertoSS")));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Conta")));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Modelos")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Listagens"), QStringLiteral("ImpressoraListagem")));
  EXPECT_EQ(conn->transactionDepth(), 0);
  // Step 6's bar (of 7) never moves.
  EXPECT_FALSE(passosNaBarra.contains(7)) << passosNaBarra.size();
  EXPECT_FALSE(w.caixa(6)->isEnabled());
  EXPECT_TRUE(w.caixa(1)->isEnabled());
  EXPECT_TRUE(w.caixa(22)->isEnabled());
}

// The main database's window keeps no log and never stops at a failed step:
// each step tells its own outcome, the later ticked ones still run.
TEST_P(frmActBDTest, AStepWhoseProbeFailsIsOfferedAndTheMainWindowListsItsSteps) {
  cria(DatabaseKind::Main);
  exec("ALTER TABLE Empresas DROP COLUMN SubNomeEmp");
  exec("ALTER TABLE Listagens DROP COLUMN ImpressoraListagem");
  exec("DROP TABLE UserLista");
  // Another table holds an index of the name of the listings' user table's:
  // step 0 cannot make it.
  exec("CREATE INDEX ChkPrim_UserLista ON Empresas (ConsEmp)");
  // An index holds the name of the permissions' table: step 1 cannot make it.
  exec("DROP TABLE UsersEmp");
  exec("CREATE INDEX UsersEmp ON Empresas (NomeEmp)");
  QList<bool> avisos;
  Qvt2004Principal::DefineAvisoActualizacao([&](bool precisa) { avisos << precisa; });
  const auto repoe = qScopeGuard([] { Qvt2004Principal::DefineAvisoActualizacao({}); });
  frmActBD w(DatabaseKind::Main);
  w.AdoCn = conn.get();
  w.show();
  EXPECT_EQ(w.objectName(), QStringLiteral("frmActBDMaster"));
  EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("Controlo"))->isHidden());
  EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("InfoTexto"))->isHidden());
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTexto"))->text(),
            QStringLiteral("[Texto de Evolução da Rotina de Actualização]"));
  // The warning comes from the version check, as at the start.
  EXPECT_EQ(avisos.size(), 1);
  for (int i : {0, 1, 2, 3})
    EXPECT_TRUE(w.caixa(i)->isEnabled()) << i;
  EXPECT_FALSE(w.caixa(4)->isEnabled());
  for (int i : {3, 2, 1, 0})
    w.caixa(i)->click();
  // What stands over the steps' boxes while each step's own notice shows.
  struct Dialogos : ScriptedDialogs {
    frmActBD *janela = nullptr;
    QStringList emCurso;
    bool message(const MessageRequest &r) override {
      const auto *act = janela->findChild<QLabel *>(QStringLiteral("lblAct"));
      emCurso << (act && act->isVisible() ? act->text() : QString());
      return ScriptedDialogs::message(r);
    }
  } dialogos;
  dialogos.janela = &w;
  // Step 0's index cannot be made: its own notice, the others still run.
  dialogos.acknowledgeExactly(QStringLiteral("Problemas ao modificar a estrutura das Tabelas."),
                              QStringLiteral("Actualizar Dados MASTER"), 1);
  // Step 1's table cannot be made: the error dialog names the phase.
  dialogos.answerError(false, QStringLiteral("Problemas ao criar a estrutura das Tabelas."));
  dialogos.acknowledge(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"));
  dialogos.acknowledge(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 4);
  EXPECT_EQ(dialogos.shown().at(1).what, ScriptedDialogs::Shown::Error);
  EXPECT_EQ(dialogos.shown().at(1).text, QStringLiteral("Problemas ao criar a estrutura das Tabelas."));
  EXPECT_FALSE(dialogos.shown().at(1).errorDescription.isEmpty());
  EXPECT_EQ(dialogos.emCurso, (QStringList{QStringLiteral("Criar Tabela de Listagens Configuráveis"),
                                           QStringLiteral("Gestão de Impressoras (v5.1.30)"),
                                           QStringLiteral("Gestão de Empresas (v6.1.0)")}));
  EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblAct"))->isHidden());
  EXPECT_FALSE(w.caixa(2)->isHidden());
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTexto"))->text(),
            QStringLiteral("[Texto de Evolução da Rotina de Actualização]"));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("UserLista")));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("UsersEmp")));
  EXPECT_TRUE(w.caixa(1)->isEnabled());
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Listagens"), QStringLiteral("ImpressoraListagem")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Empresas"), QStringLiteral("SubNomeEmp")));
  EXPECT_TRUE(w.caixa(0)->isEnabled());
  EXPECT_FALSE(w.caixa(2)->isEnabled());
  EXPECT_FALSE(w.caixa(3)->isEnabled());
  EXPECT_EQ(avisos.size(), 2);
  // The year's steps on the main database: their tables are not the main database's.
  frmActBD ano(DatabaseKind::CompanyYear);
  ano.AdoCn = conn.get();
  ano.show();
  EXPECT_TRUE(ano.caixa(59)->isEnabled());
  EXPECT_FALSE(ano.caixa(59)->isChecked());
  EXPECT_FALSE(ano.log().contains(QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR"))) << ano.log().toStdString();
  // A main database without its listings: the printers' step, which adds to them, is offered.
  ano.close();
  w.close();
  exec("DROP TABLE Listagens");
  frmActBD sem(DatabaseKind::Main);
  sem.AdoCn = conn.get();
  sem.show();
  EXPECT_TRUE(sem.caixa(2)->isEnabled());
  EXPECT_FALSE(sem.caixa(2)->isChecked());
  EXPECT_EQ(sem.findChild<QLabel *>(QStringLiteral("lblTexto"))->text(),
            QStringLiteral("[Texto de Evolução da Rotina de Actualização]"));
}

// A main database without its listing and permission tables and with the
// older company columns: steps 0, 1 and 3 make them, each says so with the
// progress bar standing at its length, the companies get the new amounts at 0
// and the keys refuse a second listing or permission of one key.
TEST_P(frmActBDTest, TheMainDatabasesStepsMakeTheirTablesAndColumnsAndEachSaysSo) {
  cria(DatabaseKind::Main);
  for (const char *sql :
       {"DROP TABLE UserLista", "DROP TABLE Listagens", "DROP TABLE UsersEmp",
        "ALTER TABLE Empresas DROP COLUMN SubNomeEmp", "ALTER TABLE Empresas DROP COLUMN TaxaEmp",
        "ALTER TABLE Empresas DROP COLUMN TipoRegimeEmp", "ALTER TABLE Empresas DROP COLUMN TipoSujeitoEmp",
        "INSERT INTO Empresas (CodEmp, NomeEmp) VALUES ('E1', 'Padaria Lusa')",
        // An index holds the name of the charts' table: step 7 cannot make it.
        "DROP TABLE UserGraf", "DROP TABLE Graficos", "CREATE INDEX Graficos ON Empresas (ConsEmp)"})
    exec(sql);
  Principal principal;
  frmActBD w(DatabaseKind::Main);
  w.AdoCn = conn.get();
  w.show();
  for (int i : {0, 1, 3, 7})
    EXPECT_TRUE(w.caixa(i)->isEnabled()) << i;
  // Enter moves from box to box and ticks nothing.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.caixa(0)->setFocus();
  QTest::keyClick(w.caixa(0), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w.caixa(1));
  EXPECT_FALSE(w.caixa(0)->isChecked());
  for (int i : {7, 0, 1, 3})
    w.caixa(i)->click();
  // On "Actualiza" and "Sair" too Enter only moves on.
  for (const char *nome : {"botao_0", "botao_1"}) {
    auto *b = w.findChild<QPushButton *>(QString::fromLatin1(nome));
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), b) << nome;
  }
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.caixa(7)->isEnabled()) << "nothing ran";
  struct Dialogos : ScriptedDialogs {
    QProgressBar *barra = nullptr;
    QStringList barras; // the bar while each notice shows: "maximum/visible"
    bool message(const MessageRequest &r) override {
      barras << QStringLiteral("%1/%2").arg(barra->maximum()).arg(barra->isVisible() && barra->value() > 0);
      return ScriptedDialogs::message(r);
    }
  } dialogos;
  dialogos.barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(dialogos.barra);
  dialogos.acknowledgeExactly(QStringLiteral("Actualização p/ Listagens Concluída."),
                              CV2004RotinasBase::TituloMensagem());
  dialogos.acknowledgeExactly(QStringLiteral("Actualização de Permissões de Utilizadores Concluída."),
                              CV2004RotinasBase::TituloMensagem());
  dialogos.acknowledgeExactly(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"), CV2004RotinasBase::TituloMensagem(), 1);
  // The charts' step: what failed, with its statement and, in brackets, why.
  dialogos.acknowledge(QStringLiteral("Problemas ao criar a estrutura das Tabelas: CREATE TABLE"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 4);
  // Steps 0 and 1 tell it in a plain box, step 3 under the information sign.
  EXPECT_EQ(dialogos.shown().at(0).kind, 0);
  EXPECT_EQ(dialogos.shown().at(1).kind, 0);
  EXPECT_EQ(dialogos.shown().at(2).kind, 1);
  EXPECT_TRUE(dialogos.shown().at(3).text.contains(QStringLiteral(")\r\n(")))
      << dialogos.shown().at(3).text.toStdString();
  EXPECT_TRUE(dialogos.shown().at(3).text.endsWith(QLatin1Char(')')));
  EXPECT_EQ(dialogos.shown().at(3).caption, kTituloAviso);
  EXPECT_EQ(dialogos.shown().at(3).kind, 1);
  EXPECT_EQ(dialogos.shown().at(3).owner, &principal) << "told over the main window";
  // The charts' step failed at its first statement: its bar at its length,
  // moved once, where the step's drops stood before its transaction.
  EXPECT_EQ(dialogos.barras, (QStringList{"40/1", "40/1", "18/1", "12/1"}));
  EXPECT_TRUE(dialogos.barra->isHidden());
  for (int i : {0, 1, 3, 5}) {
    EXPECT_FALSE(w.caixa(i)->isEnabled()) << i;
    EXPECT_TRUE(w.caixa(i)->isChecked()) << i;
  }
  // The listings table came with its own columns: the printer's, the form's and the 2006 steps are offered now.
  for (int i : {2, 4, 6, 7}) {
    EXPECT_TRUE(w.caixa(i)->isEnabled()) << i;
    EXPECT_FALSE(w.caixa(i)->isChecked()) << i;
  }
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Listagens"), QStringLiteral("ImpressoraListagem")));
  // The charts' step ran on the update object's own connection to the main database.
  ASSERT_TRUE(w.objecto().AdoCn);
  EXPECT_NE(w.objecto().AdoCn.get(), conn.get());
  EXPECT_EQ(w.objecto().AdoCn->databaseName(), conn->databaseName());
  EXPECT_FALSE(conn->tableExists(QStringLiteral("UserGraf")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT TaxaEmp + TipoRegimeEmp + TipoSujeitoEmp FROM Empresas WHERE CodEmp = "
                                        "'E1'"))
                .toInt(),
            0);
  EXPECT_FALSE(conn->scalar(QStringLiteral("SELECT TaxaEmp FROM Empresas WHERE CodEmp = 'E1'")).isNull());
  exec("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (1, 'Mapa')");
  // Open to all and of a kind on the server; neither on the embedded database.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT TodosListagem + TemListagem FROM Listagens")).toInt(),
            engine() == DbEngine::PostgreSQL ? 2 : 0);
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Listagens (NumListagem) VALUES (1)")));
  exec("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('ANA', 1)");
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('ANA', 1)")));
  exec("INSERT INTO UsersEmp (IdUsr, IdEmp, PermiUsr) VALUES (1, 1, 'S')");
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO UsersEmp (IdUsr, IdEmp) VALUES (1, 1)")));
  // Escape closes the window as "Sair" does.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// Without its connection the window does not open: the error dialog says why.
TEST_P(frmActBDTest, AWindowWhoseDatabaseCannotBeOpenedDoesNotOpen) {
  for (DatabaseKind k : {DatabaseKind::CompanyYear, DatabaseKind::Main}) {
    SCOPED_TRACE(int(k));
    const QString semBase = testdb::connectionString(engine(), QStringLiteral("qv_nao_existe_%1").arg(int(k)));
    sessao.LigacaoAno = sessao.LigacaoPrincipal = semBase;
    frmActBD w(k);
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"))
        .answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
    // Should the window open after all, it is closed and the test fails.
    QTimer::singleShot(5000, &w, [&w] {
      w.QDialog::setVisible(true);
      w.done(7);
    });
    w.show();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.exec(), int(QDialog::Rejected));
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.shown().size(), 2);
    EXPECT_FALSE(dialogos.shown().at(0).errorDescription.isEmpty());
    EXPECT_FALSE(w.isVisible());
  }
}

// The declaration steps hand their failure over as the update's message:
// the step's line ends "Erro!", the message stands as the statement and the
// reason, the closing notice names the step, and nothing of it is left.
TEST_P(frmActBDTest, TheDeclarationStepsFailureIsLoggedAsTheUpdatesMessage) {
  cria(DatabaseKind::CompanyYear);
  exec("DROP TABLE DMRLinha");
  exec("DROP TABLE DMR");
  // An index holds the name of the declarations' code index: the step cannot make it.
  exec("CREATE INDEX ChkAlt_DMR ON Funcionario (NumPessoa)");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  ASSERT_TRUE(w.caixa(58)->isEnabled()) << w.log().toStdString();
  w.caixa(58)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Erros: Verifice os resultados do processo"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  const QString inicio = QStringLiteral("\nIRS > DMR (AT)...Erro!\nTAB:(");
  const qsizetype de = w.log().indexOf(inicio);
  ASSERT_GE(de, 0) << w.log().toStdString();
  const qsizetype ate = w.log().indexOf(QStringLiteral(")\n--->"), de);
  ASSERT_GT(ate, de) << w.log().toStdString();
  const QString mensagem = w.log().mid(de + inicio.size(), ate - de - inicio.size());
  ASSERT_FALSE(mensagem.isEmpty());
  // (The engine's message may run over more than one line.)
  EXPECT_TRUE(w.log().contains(QStringLiteral("\nIRS > DMR (AT)...Erro!\nTAB:(") + mensagem +
                               QStringLiteral(")\n--->") + mensagem + QStringLiteral("\n")))
      << w.log().toStdString();
  EXPECT_FALSE(w.log().contains(QStringLiteral("FICOU COMO ESTAVA"))) << w.log().toStdString();
  EXPECT_FALSE(conn->tableExists(QStringLiteral("DMR")));
  EXPECT_TRUE(w.caixa(58)->isEnabled());
}

// Step 51 makes the pay codes' notes without a default (a year made new
// has its table's empty one): a code saved after it without notes has none,
// and 0 in the five the step gives a default.
TEST_P(frmActBDTest, Step51LeavesACodeSavedAfterItWithoutNotes) {
  cria(DatabaseKind::CompanyYear);
  for (const char *c :
       {"NotasRem", "LimIsentoSSRem", "SjProgTxRem", "SjProgRem", "IsentoGlobalSSRem", "IsentoGlobalIRSRem"})
    exec(QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN %1").arg(QLatin1String(c)).toUtf8().constData());
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  ASSERT_TRUE(w.caixa(51)->isEnabled()) << w.log().toStdString();
  w.caixa(51)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R2', 'Prémio')");
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COALESCE(NotasRem, 'sem notas') || ' ' || CAST(LimIsentoSSRem + "
                                        "SjProgTxRem AS INTEGER) || ' ' || (SjProgRem + IsentoGlobalSSRem + "
                                        "IsentoGlobalIRSRem) FROM CodRemuneracoes WHERE CodRem = 'R2'"))
                .toString(),
            QStringLiteral("sem notas 0 0"));
  EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT NotasRem FROM CodRemuneracoes WHERE CodRem = 'R1'")).isNull());
}

// Step 57's income types carry the clerk and, with the program's own clock,
// the database server's day: on PostgreSQL the session is put in a time zone
// whose day is not the workstation's.
TEST_P(frmActBDTest, Step57StampsTheTypesWithTheClerkAndTheServersDay) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  exec("DELETE FROM TipoRendimento");
  sessao.CodUtilizador = QStringLiteral("ANA");
  const bool pg = engine() == DbEngine::PostgreSQL;
  const QString doPosto = QDate::currentDate().toString(Qt::ISODate);
  const QString sql = pg ? QStringLiteral("SELECT TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD')")
                         : QStringLiteral("SELECT date('now', 'localtime')");
  if (pg)
    for (const char *zona :
         {"SET TIME ZONE INTERVAL '+14:00' HOUR TO MINUTE", "SET TIME ZONE INTERVAL '-12:00' HOUR TO MINUTE"}) {
      exec(zona);
      if (conn->scalar(sql).toString() != doPosto)
        break;
    }
  const QString dia = conn->scalar(sql).toString();
  if (pg) {
    ASSERT_NE(dia, doPosto) << "the server's day is not the workstation's";
  }
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  ASSERT_TRUE(w.caixa(57)->isEnabled()) << w.log().toStdString();
  w.caixa(57)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE ControloUser = 'ANA' AND Registo = "
                                        "? AND ControloData = ?"),
                         {dia, dia})
                .toInt(),
            7);
}

// The shared object's steps write their log through its events: the
// designation after the caption, then "Ok!", or the failure's lines and an
// empty one.
TEST_P(frmActBDTest, TheSharedObjectsStepsLogTheirDesignationAndTheirEvents) {
  cria(DatabaseKind::CompanyYear);
  exec("DROP TABLE ListaMail");
  exec("DROP TABLE UserGraf");
  exec("DROP TABLE Graficos");
  // An index holds the name of the charts' table: step 48 cannot make it.
  exec("CREATE INDEX Graficos ON Funcionario (NomePessoa)");
  exec("ALTER TABLE Listagens DROP COLUMN MsgListagem");
  exec("INSERT INTO Listagens (NumListagem, DescListagem, SQLListagem, TemListagem) VALUES (4, 'Antiga', 'SELECT 4', "
       "0)");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  ScriptedDialogs dialogos;
  w.caixa(62)->click();
  // The listings step announces each listings table, and the conversion of its older listings.
  w.caixa(40)->click();
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(w.log().split(QLatin1Char('\n')).mid(2, 5),
            (QStringList{"Estruturas das Listagens...Actualizar tabela:ListagensOk!", "Converter:ListagensOk!", "Ok!",
                         QString(37, QLatin1Char('=')), "Utilizar listas de email...Utilizar listas de emailOk!"}))
      << w.log().toStdString();
  w.caixa(48)->click();
  dialogos.acknowledgeExactly(QStringLiteral("Erros: Verifice os resultados do processo"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  const QStringList linhas = w.log().split(QLatin1Char('\n'));
  ASSERT_GE(linhas.size(), 7) << w.log().toStdString();
  EXPECT_EQ(linhas.at(2), QStringLiteral("Utilizar Gráficos...Utilizar GráficosErro!"));
  EXPECT_TRUE(linhas.at(3).startsWith(QStringLiteral("Problemas ao criar a estrutura das Tabelas: CREATE TABLE")))
      << linhas.at(3).toStdString();
  EXPECT_TRUE(linhas.at(4).startsWith(QStringLiteral("--->")));
  // The stop event's empty line ends the reason (which may run over lines).
  EXPECT_GT(linhas.indexOf(QString(), 5), 4) << w.log().toStdString();
  EXPECT_FALSE(w.log().contains(QStringLiteral("FICOU COMO ESTAVA"))) << w.log().toStdString();
  EXPECT_FALSE(conn->tableExists(QStringLiteral("UserGraf")));
}

// The pay-slip types' step spells out its work under the bar; the last slip's text stays.
TEST_P(frmActBDTest, TheSlipTypesStepTellsItsProgressUnderTheBar) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Recibos DROP COLUMN ObsMapaSS");
  exec("INSERT INTO Recibos (IdRecibo, NumRecibo, NumPeriodo) VALUES (1, 12, 1), (2, 7, 1)");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *texto = w.findChild<QLabel *>(QStringLiteral("lblTexto"));
  ASSERT_TRUE(texto);
  EXPECT_TRUE(texto->text().isEmpty());
  ASSERT_TRUE(w.caixa(0)->isEnabled()) << w.log().toStdString();
  w.caixa(0)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."), kTituloAviso, 1);
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_EQ(texto->text(), QStringLiteral("Actualizar Recibo Nº. 12 ...")) << w.log().toStdString();
}

// The main database's printer and company steps open the window's
// connection anew with 120 s time-outs, the listing-form step with the
// configured ones; the steps before them keep the connection as it was opened.
TEST_P(frmActBDTest, ThePrinterAndFormStepsOpenTheWindowsConnectionWithTheirTimeOuts) {
  cria(DatabaseKind::Main);
  exec("ALTER TABLE Listagens DROP COLUMN ImpressoraListagem");
  exec("ALTER TABLE Listagens DROP COLUMN FormListagem");
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
  sessao.TempoLigacao = 30;
  sessao.TempoComando = 40;
  const bool pg = engine() == DbEngine::PostgreSQL;
  // What the connection holds of its time-outs: the command's on the server, the wait for a lock on the file.
  const auto tempo = [pg](DbConnection *c) {
    return c->scalar(pg ? QStringLiteral("SHOW statement_timeout") : QStringLiteral("PRAGMA busy_timeout")).toString();
  };
  const QString configurado = pg ? QStringLiteral("40s") : QStringLiteral("30000");
  Principal principal;
  frmActBD w(DatabaseKind::Main);
  w.show();
  ASSERT_TRUE(w.ligacaoActual());
  EXPECT_EQ(tempo(w.ligacaoActual()), configurado);
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"), CV2004RotinasBase::TituloMensagem(), 1);
  w.caixa(2)->click();
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(w.ligacaoActual());
  EXPECT_EQ(tempo(w.ligacaoActual()), pg ? QStringLiteral("2min") : QStringLiteral("120000"));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Listagens"), QStringLiteral("ImpressoraListagem")));
  dialogos.acknowledgeExactly(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"), CV2004RotinasBase::TituloMensagem(), 1);
  w.caixa(4)->click();
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(w.ligacaoActual());
  EXPECT_EQ(tempo(w.ligacaoActual()), configurado);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Listagens"), QStringLiteral("FormListagem")));
}

// The main window's warning shows while a step is needed and goes once none is.
TEST_P(frmActBDTest, TheMainWindowsWarningFollowsWhatTheYearStillNeeds) {
  cria(DatabaseKind::CompanyYear);
  QList<bool> avisos;
  Qvt2004Principal::DefineAvisoActualizacao([&](bool precisa) { avisos << precisa; });
  const auto repoe = qScopeGuard([] { Qvt2004Principal::DefineAvisoActualizacao({}); });
  exec("ALTER TABLE Funcionario DROP COLUMN FotoPessoa");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  EXPECT_EQ(avisos, QList<bool>{true});
  w.caixa(27)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Actualização (Fotos (v7.1.3)) Concluída"))
      .acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(avisos, (QList<bool>{true, false}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Step 8 has no work: run with an older step it says so, counts as done and
// the run goes on. Step 10 is needed while the holidays keep their predefined
// month, and done for a year without holidays.
TEST_P(frmActBDTest, TheInactiveStepCountsAsDoneAndTheHolidayStepFollowsItsColumn) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Recibos DROP COLUMN IdRemUnica");
  exec("ALTER TABLE Funcionario DROP COLUMN FotoPessoa");
  exec("ALTER TABLE Ferias ADD MesPreDefinido INTEGER");
  {
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    EXPECT_TRUE(w.caixa(8)->isEnabled());
    EXPECT_TRUE(w.caixa(10)->isEnabled());
    w.caixa(27)->click();
    w.caixa(8)->click();
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("ACTUALIZAÇÃO NÃO ACTIVA"), kTituloAviso, 1);
    dialogos.acknowledgeExactly(QStringLiteral("Actualização (Fotos (v7.1.3)) Concluída"));
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(w.log().contains(QStringLiteral("Controlo de Recibos Adicionais...=====")));
    EXPECT_TRUE(w.log().endsWith(QStringLiteral("Fotos (v7.1.3)..."))) << w.log().toStdString();
    EXPECT_FALSE(w.log().contains(QStringLiteral("Ok!"))) << w.log().toStdString();
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("FotoPessoa")));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Recibos"), QStringLiteral("IdRemUnica")));
  }
  exec("DROP TABLE Ferias");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  EXPECT_FALSE(w.caixa(10)->isEnabled());
  EXPECT_TRUE(w.caixa(10)->isChecked());
  EXPECT_FALSE(w.log().contains(QStringLiteral("PASSO 10"))) << w.log().toStdString();
}

// The older steps each tell their own completion once they committed, over
// their bar as they left it (hidden once the notice is answered), the newer
// ones nothing beyond the log; a step offered again and found done tells its
// completion all the same.
TEST_P(frmActBDTest, TheOlderStepsTellTheirOwnCompletion) {
  struct Caso {
    int passo;
    const char *camada; // the layout before the step
    const char *aviso;  // its notice; none for a newer step
    int tipo;           // the notice's kind: plain, or under the information sign
    int barra;          // the bar's length under the notice; 0 for none shown
    int valor;          // and its value there; -1 for any
  } const casos[] = {
      {5, "ALTER TABLE Funcionario DROP COLUMN ExameMedicoPessoa", "Actualização p/ Cadastro Concluída.", 0, 10, 0},
      {6, "ALTER TABLE ResumoRecibo DROP COLUMN AcertoSS", "Actualização Acertos Seg.Social Concluída", 0, 7, 0},
      {10, "ALTER TABLE Ferias ADD MesPreDefinido INTEGER", "Actualização p/ Férias/Faltas Concluída.", 0, 7, 6},
      {12, "ALTER TABLE CodRemuneracoes DROP COLUMN RemParaSeguro", "Actualização p/ Geral Concluída.", 0, 10, 0},
      {13, "ALTER TABLE CategoriaProf DROP COLUMN CodIRCTCategoria", "Actualização p/ Q.Pessoal 2002 Concluída.", 0, 10,
       0},
      {14, "DROP TABLE FormacaoPessoa", "Actualização p/ Acções de Formação Concluída.", 0, 10, 0},
      {15, "DROP TABLE IntDef", "Actualização (Integrações na Contabilidade) Concluída", 0, 25, 25},
      {16, "ALTER TABLE HabilLiterarias DROP COLUMN BSHabili", "Actualização (Balanço Social v2.0) Concluída", 0, 25,
       -1},
      {18, "ALTER TABLE ResumoRecibo DROP COLUMN TotalIVA", "Actualização (Faltas/Férias (v5.1.26)) Concluída", 0, 25,
       -1},
      {19, "ALTER TABLE Modelos DROP COLUMN ImpressoraModelo", "ACTUALIZAÇÃO CONCLUÍDA", 1, 16, -1},
      {23, "ALTER TABLE Funcionario DROP COLUMN CtrDiasFAnoPessoa", "Actualização (Controlo de Férias) Concluída", 0,
       10, -1},
      {59, "ALTER TABLE Seguradora DROP COLUMN APSeguradora", nullptr, 0, 0, -1},
  };
  cria(DatabaseKind::CompanyYear);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.passo);
    exec(c.camada);
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    ASSERT_TRUE(w.caixa(c.passo)->isEnabled()) << w.log().toStdString();
    w.caixa(c.passo)->click();
    // The bar as it stands while each notice shows.
    struct Dialogos : ScriptedDialogs {
      QProgressBar *barra = nullptr;
      QPushButton *actualiza = nullptr;
      QList<std::pair<int, int>> barras; // (length, value), or (0, 0) when hidden
      QList<bool> actualizaActivo;       // "Actualiza" as each notice shows
      bool message(const MessageRequest &r) override {
        barras << (barra->isVisible() ? std::pair{barra->maximum(), barra->value()} : std::pair{0, 0});
        actualizaActivo << actualiza->isEnabled();
        return ScriptedDialogs::message(r);
      }
    } dialogos;
    dialogos.barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    dialogos.actualiza = w.findChild<QPushButton *>(QStringLiteral("botao_0"));
    ASSERT_TRUE(dialogos.barra);
    ASSERT_TRUE(dialogos.actualiza);
    // The lengths the bar moved at while the step ran (the evaluation after it counts the steps).
    QSet<int> movida;
    QObject::connect(dialogos.barra, &QProgressBar::valueChanged, &w, [&](int v) {
      if (v > 0)
        movida << dialogos.barra->maximum();
    });
    if (c.aviso)
      dialogos.acknowledgeExactly(QString::fromUtf8(c.aviso), CV2004RotinasBase::TituloMensagem());
    dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."), kTituloAviso, 1);
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    if (c.aviso) {
      ASSERT_FALSE(dialogos.messages().isEmpty());
      EXPECT_EQ(dialogos.messages().first().kind, c.tipo);
      ASSERT_EQ(dialogos.barras.size(), 2);
      EXPECT_EQ(dialogos.barras.first().first, c.barra);
      if (c.valor >= 0) {
        EXPECT_EQ(dialogos.barras.first().second, c.valor);
      }
      // A bar held at 0 never moved.
      if (c.valor == 0) {
        EXPECT_FALSE(movida.contains(c.barra));
      }
      // The older steps that rework the tables, 19 to 27 among them, grey "Actualiza" as they start;
      // the batch itself leaves it as it was, so a newer step's notice shows it still on.
      const bool desliga = (c.passo >= 3 && c.passo <= 6) || (c.passo >= 10 && c.passo <= 27);
      EXPECT_EQ(dialogos.actualizaActivo.first(), !desliga);
    }
    EXPECT_TRUE(dialogos.barra->isHidden());
    EXPECT_FALSE(w.caixa(c.passo)->isEnabled());
    // Only a newer step ends its line with "Ok!"; an older one writes nothing after its caption.
    EXPECT_TRUE(c.aviso ? w.log().endsWith(w.caixa(c.passo)->text() + QStringLiteral("..."))
                        : w.log().contains(w.caixa(c.passo)->text() + QStringLiteral("...Ok!\n")))
        << w.log().toStdString();
    EXPECT_EQ(w.log().contains(QStringLiteral("Ok!")), c.aviso == nullptr) << w.log().toStdString();
    // The caption stood in the box's place while it ran; the box is back.
    auto *emCurso = w.findChild<QLabel *>(QStringLiteral("lblAct"));
    ASSERT_TRUE(emCurso);
    EXPECT_EQ(emCurso->text(), w.caixa(c.passo)->text());
    EXPECT_TRUE(emCurso->isHidden());
    EXPECT_FALSE(w.caixa(c.passo)->isHidden());
  }
  // Offered again and found done: its own notice all the same.
  sessao.CodUtilizador = QStringLiteral("VIRI");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  w.findChild<QPushButton *>(QStringLiteral("Controlo"))->click();
  w.caixa(5)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Actualização p/ Cadastro Concluída."),
                              CV2004RotinasBase::TituloMensagem());
  dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  // Found done: its line as any older step's, with nothing more.
  EXPECT_TRUE(w.log().endsWith(QStringLiteral("Cadastro Pessoal..."))) << w.log().toStdString();
}

// The day and hour salaries and the social balance count the employees on
// the bar: its length becomes their number and it moves once for each; the
// social balance's stays so under its notice, and, in a year without
// employees, at 0 of its 10.
TEST_P(frmActBDTest, TheSalaryAndSocialBalanceStepsCountTheEmployeesOnTheBar) {
  cria(DatabaseKind::CompanyYear);
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana Maria Lopes'), ('2', 'Rui'), ('3', 'Eva "
       "Sousa')");
  exec("ALTER TABLE Funcionario DROP COLUMN HorasMesPessoa");
  exec("ALTER TABLE Funcionario DROP COLUMN NomeAbrevPessoa");
  struct Dialogos : ScriptedDialogs {
    QProgressBar *barra = nullptr;
    QList<std::pair<int, int>> barras; // under each notice: (length, value), or (0, 0) when hidden
    bool message(const MessageRequest &r) override {
      barras << (barra->isVisible() ? std::pair{barra->maximum(), barra->value()} : std::pair{0, 0});
      return ScriptedDialogs::message(r);
    }
  };
  const auto corre = [&](int passo, const QString &aviso, QList<std::pair<int, int>> &contados,
                         QList<std::pair<int, int>> &sobAviso) {
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    ASSERT_TRUE(w.caixa(passo)->isEnabled()) << w.log().toStdString();
    w.caixa(passo)->click();
    Dialogos dialogos;
    dialogos.barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    ASSERT_TRUE(dialogos.barra);
    // Each value the shown bar takes while the step runs, against the bar's length then.
    QObject::connect(dialogos.barra, &QProgressBar::valueChanged, &w, [&](int v) {
      if (dialogos.barra->isVisible() && dialogos.barra->maximum() != 63)
        contados << std::pair{dialogos.barra->maximum(), v};
    });
    if (!aviso.isEmpty())
      dialogos.acknowledgeExactly(aviso);
    dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."), kTituloAviso, 1);
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    EXPECT_FALSE(w.caixa(passo)->isEnabled());
    sobAviso = dialogos.barras;
  };
  const QList<std::pair<int, int>> tres{{3, 1}, {3, 2}, {3, 3}};
  QList<std::pair<int, int>> contados, sobAviso;
  corre(7, QString(), contados, sobAviso);
  ASSERT_GE(contados.size(), 3);
  EXPECT_EQ(contados.mid(contados.size() - 3), tres);
  contados.clear();
  corre(11, QStringLiteral("Actualização p/ Contrato Concluída."), contados, sobAviso);
  ASSERT_GE(contados.size(), 3);
  EXPECT_EQ(contados.mid(contados.size() - 3), tres);
  ASSERT_EQ(sobAviso.size(), 2);
  EXPECT_EQ(sobAviso.first(), (std::pair{3, 3}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomeAbrevPessoa FROM Funcionario WHERE NumPessoa = '1'")).toString(),
            QStringLiteral("Ana Lopes"));
  // No employee: the bar keeps its length of 10 and is set back to 0.
  exec("DELETE FROM Funcionario");
  exec("ALTER TABLE Funcionario DROP COLUMN NomeAbrevPessoa");
  corre(11, QStringLiteral("Actualização p/ Contrato Concluída."), contados, sobAviso);
  ASSERT_EQ(sobAviso.size(), 2);
  EXPECT_EQ(sobAviso.first(), (std::pair{10, 0}));
}

QV_INSTANTIATE_DB_TEST(frmActBDTest);

} // namespace
