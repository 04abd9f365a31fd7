// The program's path from an empty installation: the first start creates
// the main database, the real log-in window lets the new supervisor in (in
// configuration mode, since there is no company yet), the main window opens,
// and leaving it ends the program. The windows are shown without modal loops
// and driven as a user would.
#include "ArranqueRealFixture.h"
#include "ClsAppContexto.h"
#include "Frm2004Entrada.h"
#include "MainSchema.h"
#include "Utilizadores.h"
#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "frmLogin.h"
#include "frmPrimeiroArranque.h"

#include "FluxoApoio.h"
#include "core/Sessao.h"
#include "dbupdate/frmActBD.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ArranquePrograma : public ArranqueRealBase {};

TEST_P(ArranquePrograma, FirstStartThenLogInThenTheMainWindow) {
  ScriptedDialogs dialogos;
  // Until the listings module declares its tables in the main catalogue, the
  // main window says that a new main database lacks them.
  registerMainSchema();
  if (!SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Listagens")))
    dialogos.answerError(false, QStringLiteral("Listagem"));
  JanelasReais janelas;
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.logins, 1);
  EXPECT_TRUE(janelas.loginOk);
  EXPECT_TRUE(janelas.configuracao);
  EXPECT_EQ(janelas.saidasEmitidas, 1);
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(janelas.ligacao), Qvt2004Principal::EstadoBase::Existe);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(ClsAppContexto::atual().AppTitulo().isEmpty());
  EXPECT_EQ(ClsAppContexto::atual().Motor(), &sessao.MotorSQL);
}

// An older main database is not changed by the start: the log-in goes on,
// the background panel warns, and the update window the clerk opens from
// "&Actualizar Base de Dados" brings it up, the warning gone. One a later
// program has changed stops the start before the log-in.
TEST_P(ArranquePrograma, AnOlderMainDatabaseIsWarnedAndUpdatedFromItsWindowAndANewerOneStopsTheStart) {
  registerMainSchema();
  const int versao = SchemaCatalogue::of(DatabaseKind::Main).version();
  ASSERT_GE(versao, 2);
  QString ligacao;
  {
    ScriptedDialogs dialogos;
    if (!SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Listagens")))
      dialogos.answerError(false, QStringLiteral("Listagem"));
    JanelasReais janelas;
    ASSERT_EQ(Qvt2004Principal::Arranque(janelas), 0);
    ligacao = janelas.ligacao;
  }
  {
    // As the first version of the program left it: no notes of the years, no identity table.
    auto c = DbConnection::open(ligacao);
    ASSERT_TRUE(c && c->exec(QStringLiteral("DROP TABLE ConfigAplicacao")));
    ASSERT_TRUE(c->exec(QStringLiteral("ALTER TABLE AnosInfo DROP COLUMN ObsCTB"))) << c->lastError().toStdString();
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*c, 1, testdb::relogio()));
  }
  {
    Qvt2004Principal::Repor();
    ScriptedDialogs dialogos;
    if (!SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Listagens")))
      dialogos.answerError(false, QStringLiteral("Listagem"));
    frmActBD::Regista();
    QList<bool> avisos;
    Qvt2004Principal::DefineAvisoActualizacao([&](bool precisa) { avisos << precisa; });
    const auto semAviso = qScopeGuard([] {
      Qvt2004Principal::DefineAvisoActualizacao({});
      RegistoJanelas::remove(QStringLiteral("frmActBD"));
      RegistoJanelas::remove(QStringLiteral("frmActBDMaster"));
    });
    JanelasReais janelas;
    int versaoNoTrabalho = -1;
    bool semNotas = false;
    janelas.trabalho = [&](frmMain &m) {
      {
        auto c = DbConnection::open(ligacao);
        ASSERT_TRUE(c);
        versaoNoTrabalho = SchemaCatalogue::storedVersion(*c);
        semNotas = !c->columnExists(QStringLiteral("AnosInfo"), QStringLiteral("ObsCTB"));
      }
      ASSERT_EQ(avisos, QList<bool>{true});
      QAction *entrada = m.item(QStringLiteral("mnuOpEspeciais"), 10);
      ASSERT_NE(entrada, nullptr);
      ASSERT_EQ(entrada->text(), QStringLiteral("&Actualizar Base de Dados"));
      fluxo::modal([&] { entrada->trigger(); },
                   [&](QWidget *w) {
                     EXPECT_EQ(w->objectName(), QStringLiteral("frmActBDMaster"));
                     QTest::keyClick(w, Qt::Key_Escape);
                   });
    };
    EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
    EXPECT_TRUE(janelas.loginOk);
    EXPECT_EQ(versaoNoTrabalho, 1) << "the start leaves the main database as it was";
    EXPECT_TRUE(semNotas);
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_FALSE(avisos.constLast()) << "the update window took the warning away";
    EXPECT_EQ(dialogos.pending(), 0);
  }
  {
    auto c = DbConnection::open(ligacao);
    ASSERT_TRUE(c);
    EXPECT_EQ(SchemaCatalogue::storedVersion(*c), versao);
    EXPECT_TRUE(c->columnExists(QStringLiteral("AnosInfo"), QStringLiteral("ObsCTB")));
    EXPECT_TRUE(c->tableExists(QStringLiteral("ConfigAplicacao")));
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*c, versao + 1, testdb::relogio()));
  }
  // A database a later program has updated: said plainly, and no log-in.
  Qvt2004Principal::Repor();
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("MAIS ANTIGO DO QUE A BASE DE DADOS"));
  JanelasReais janelas;
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.logins, 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(ArranquePrograma);

// A corrupt installation file or a server that does not answer: the log-in's
// connection window shows why until the user confirms, the
// program ends, and nothing is created or rewritten.
TEST(ArranqueProgramaInvalido, BadInstallationFileIsReportedAndKept) {
  const struct {
    QString texto, motivo;
  } casos[] = {
      {QStringLiteral("lixo sem fornecedor"), QStringLiteral("NÃO INDICA O FORNECEDOR")},
      {QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=QuorventPrincipal;UID=a;PWD=b"),
       QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR")},
  };
  for (const auto &caso : casos) {
    QTemporaryDir pasta;
    Sessao sessao;
    Sessao::definir(&sessao);
    Qvt2004Principal::Repor();
    frmMain::servicos() = frmMain::Servicos();
    ASSERT_TRUE(AppSettings::setInstallationFolder(pasta.path()));
    const QString ficheiro = QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt"));
    {
      QFile f(ficheiro);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(caso.texto.toUtf8());
    }
    {
      ScriptedDialogs dialogos;
      JanelasReais janelas;
      EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
      EXPECT_EQ(janelas.logins, 1);
      EXPECT_FALSE(janelas.loginOk);
      EXPECT_TRUE(janelas.falhaLigacao.contains(caso.motivo)) << janelas.falhaLigacao.toStdString();
      EXPECT_TRUE(dialogos.messages().isEmpty()) << caso.motivo.toStdString();
    }
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), caso.texto);
    AppSettings::setInstallationFolder(QString());
    Sessao::definir(nullptr);
    Qvt2004Principal::Repor();
  }
}

} // namespace
