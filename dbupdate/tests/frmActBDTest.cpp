// The update window's choices on both engines: only needed steps of one
// group can be run together, "SU" offers every step again to the service
// user, and a step whose probe cannot be made is told in the log and not
// offered; the main database's window lists its own steps.
#include "dbupdate/frmActBD.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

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
  su->click();
  EXPECT_TRUE(w.caixa(61)->isEnabled());
  w.caixa(61)->click();
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  actualiza->click();
  EXPECT_TRUE(w.log().contains(QStringLiteral("Fundo de Compensação...Ok!"))) << w.log().toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The main database's window keeps no log and never stops at a failed step:
// each step tells its own outcome, the later ticked ones still run.
TEST_P(frmActBDTest, AStepWhoseProbeFailsIsToldAndNotOfferedAndTheMainWindowListsItsSteps) {
  cria(DatabaseKind::Main);
  exec("ALTER TABLE Empresas DROP COLUMN SubNomeEmp");
  exec("ALTER TABLE Listagens DROP COLUMN ImpressoraListagem");
  exec("DROP TABLE UserLista");
  // Another table holds an index of the name of the listings' user table's:
  // step 0 cannot make it.
  exec("CREATE INDEX ChkPrim_UserLista ON Empresas (ConsEmp)");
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
  for (int i : {0, 2, 3})
    EXPECT_TRUE(w.caixa(i)->isEnabled()) << i;
  EXPECT_FALSE(w.caixa(1)->isEnabled());
  for (int i : {3, 2, 0})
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
  dialogos.acknowledge(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"));
  dialogos.acknowledge(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 3);
  EXPECT_EQ(dialogos.emCurso, (QStringList{QStringLiteral("Criar Tabela de Listagens Configuráveis"),
                                           QStringLiteral("Gestão de Impressoras (v5.1.30)"),
                                           QStringLiteral("Gestão de Empresas (v6.1.0)")}));
  EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblAct"))->isHidden());
  EXPECT_FALSE(w.caixa(2)->isHidden());
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTexto"))->text(),
            QStringLiteral("[Texto de Evolução da Rotina de Actualização]"));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("UserLista")));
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
  EXPECT_FALSE(ano.caixa(59)->isEnabled());
  EXPECT_FALSE(ano.caixa(59)->isChecked());
  EXPECT_TRUE(ano.log().contains(QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR O PASSO 59"))) << ano.log().toStdString();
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
    dialogos.acknowledge(QStringLiteral("ACTUALIZAÇÃO NÃO ACTIVA"));
    dialogos.acknowledgeExactly(QStringLiteral("Actualização (Fotos (v7.1.3)) Concluída"));
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(w.log().contains(QStringLiteral("Controlo de Recibos Adicionais...\n=")));
    EXPECT_TRUE(w.log().contains(QStringLiteral("Fotos (v7.1.3)...Ok!"))) << w.log().toStdString();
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

// The older steps each tell their own completion once they committed, the
// newer ones nothing beyond the log; a step another workstation finished
// meanwhile is not told as done here.
TEST_P(frmActBDTest, TheOlderStepsTellTheirOwnCompletion) {
  struct Caso {
    int passo;
    const char *camada; // the layout before the step
    const char *aviso;  // its notice; none for a newer step
    int tipo;           // the notice's kind: plain, or under the information sign
  } const casos[] = {
      {5, "ALTER TABLE Funcionario DROP COLUMN ExameMedicoPessoa", "Actualização p/ Cadastro Concluída.", 0},
      {6, "ALTER TABLE ResumoRecibo DROP COLUMN AcertoSS", "Actualização Acertos Seg.Social Concluída", 0},
      {16, "ALTER TABLE HabilLiterarias DROP COLUMN BSHabili", "Actualização (Balanço Social v2.0) Concluída", 0},
      {18, "ALTER TABLE ResumoRecibo DROP COLUMN TotalIVA", "Actualização (Faltas/Férias (v5.1.26)) Concluída", 0},
      {19, "ALTER TABLE Modelos DROP COLUMN ImpressoraModelo", "ACTUALIZAÇÃO CONCLUÍDA", 1},
      {23, "ALTER TABLE Funcionario DROP COLUMN CtrDiasFAnoPessoa", "Actualização (Controlo de Férias) Concluída", 0},
      {59, "ALTER TABLE Seguradora DROP COLUMN APSeguradora", nullptr, 0},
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
    ScriptedDialogs dialogos;
    if (c.aviso)
      dialogos.acknowledgeExactly(QString::fromUtf8(c.aviso), CV2004RotinasBase::TituloMensagem());
    dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    if (c.aviso) {
      ASSERT_FALSE(dialogos.messages().isEmpty());
      EXPECT_EQ(dialogos.messages().first().kind, c.tipo);
    }
    EXPECT_FALSE(w.caixa(c.passo)->isEnabled());
    // The caption stood in the box's place while it ran; the box is back.
    auto *emCurso = w.findChild<QLabel *>(QStringLiteral("lblAct"));
    ASSERT_TRUE(emCurso);
    EXPECT_EQ(emCurso->text(), w.caixa(c.passo)->text());
    EXPECT_TRUE(emCurso->isHidden());
    EXPECT_FALSE(w.caixa(c.passo)->isHidden());
  }
  // Offered again and found done: no notice of its own.
  sessao.CodUtilizador = QStringLiteral("VIRI");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  w.findChild<QPushButton *>(QStringLiteral("Controlo"))->click();
  w.caixa(5)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(w.log().contains(QStringLiteral("Já estava feito"))) << w.log().toStdString();
}

// The error reporter's texts by phase: in a run, the log lines; on its own,
// the dialog's text; only after the commit may the step go on.
TEST(frmActBDRelato, EachPhaseIsReportedWithItsTextAndTag) {
  using MotorActualizacao::Fase;
  struct Caso {
    Fase fase;
    QStringList linhas;
    const char *dialogo;
    bool continua;
  };
  const QString sql = QStringLiteral("ALTER TABLE X ADD Y INT NULL");
  const Caso casos[] = {
      {Fase::Criar,
       {"Erro!", "TAB:(" + sql + ")", "--->falhou"},
       "Problemas ao criar a estrutura das Tabelas: ",
       false},
      {Fase::Modificar,
       {"Erro!", "DEF:(" + sql + ")", "--->falhou"},
       "Problemas ao modificar a estrutura das Tabelas: ",
       false},
      {Fase::Actualizar, {"Erro!", "ACT:(" + sql + ")", "--->falhou"}, "Problemas ao Actualizar as Tabelas: ", false},
      {Fase::Concluir,
       {"Ok sob Reserva!", "UPD:(" + sql + ")", "--->falhou"},
       "NÃO ACTUALIZOU MAS PODE CONTINUAR: ",
       true},
  };
  for (const Caso &c : casos) {
    const auto lote = MotorActualizacao::relato(c.fase, sql, QStringLiteral("falhou"), true);
    EXPECT_EQ(lote.linhas, c.linhas) << int(c.fase);
    EXPECT_EQ(lote.continua, c.continua) << int(c.fase);
    const auto so = MotorActualizacao::relato(c.fase, sql, QStringLiteral("falhou"), false);
    EXPECT_TRUE(so.linhas.isEmpty());
    EXPECT_EQ(so.dialogo, QString::fromUtf8(c.dialogo) + sql) << int(c.fase);
  }
  // The automatic updates' words, and the text after the commit of the main database and those updates.
  EXPECT_EQ(MotorActualizacao::prefixoMensagem(Fase::Criar), QStringLiteral("CREATE: "));
  EXPECT_EQ(MotorActualizacao::prefixoMensagem(Fase::Modificar), QStringLiteral("DEFAULT: "));
  EXPECT_EQ(MotorActualizacao::prefixoMensagem(Fase::Actualizar), QStringLiteral("UPDATE : "));
  EXPECT_EQ(MotorActualizacao::textoFase(Fase::Concluir, true),
            QStringLiteral("NÃO ACTUALIZOU, SEM PROBLEMAS PODE CONTINUAR: "));
}

QV_INSTANTIATE_DB_TEST(frmActBDTest);

} // namespace
