// The program's path from an empty installation: the first start creates
// the main database, the real log-in window lets the new supervisor in (in
// configuration mode, since there is no company yet), the main window opens,
// and leaving it ends the program. The windows are shown without modal loops
// and driven as a user would.
#include "ClsAppContexto.h"
#include "Frm2004Entrada.h"
#include "MainSchema.h"
#include "Qvt2004Principal.h"
#include "Utilizadores.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmPrimeiroArranque.h"

#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class JanelasReais : public Qvt2004Principal::Janelas {
public:
  ~JanelasReais() override {
    if (principal) {
      principal->setFecharDeVez(true);
      delete principal;
    }
  }
  frmMain *principal = nullptr;
  int saidasEmitidas = 0;
  int logins = 0;
  bool loginOk = false;
  bool configuracao = false;
  QString ligacao; // the main connection at the log-in

  bool VerificaComponentes() override { return true; }
  bool GraficosON() override { return true; }
  void CriaJanelaPrincipal() override {
    principal = new frmMain();
    principal->show();
  }
  void ActivaPrincipal(bool activa) override { principal->setActiva(activa); }
  void ReFazLogo() override { principal->ReFazLogo(); }
  bool EscolheEntrada(QString &) override {
    ADD_FAILURE() << "no group file here";
    return false;
  }
  bool PrimeiroArranque(const QString &ligacao) override {
    frmPrimeiroArranque f(ligacao, principal);
    f.show();
    QTest::keyClicks(f.EcrCodigo(), QStringLiteral("admin"));
    QTest::keyClicks(f.EcrSenha(), QStringLiteral("Primeira-Senha9"));
    QTest::keyClicks(f.EcrConfirma(), QStringLiteral("Primeira-Senha9"));
    QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
    return f.bOk();
  }
  bool Login() override {
    ++logins;
    ligacao = Sessao::atual().LigacaoPrincipal;
    frmLogin f(principal);
    f.show();
    // The window opens the main database, then waits for the user (or closes
    // at once when the database cannot be reached).
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible() || f.EstadoJanela() == frmLogin::Estado::Pronto, 10000); }();
    if (!f.isVisible() || f.EstadoJanela() != frmLogin::Estado::Pronto)
      return f.ok();
    const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!pasta.isEmpty()) {
      QDir().mkpath(pasta);
      EXPECT_TRUE(f.grab().save(QDir(pasta).filePath(QStringLiteral("login.png"))));
    }
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("txtUsername")), QStringLiteral("admin"));
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("txtPassword")), QStringLiteral("Primeira-Senha9"));
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 10000); }();
    loginOk = f.ok();
    configuracao =
        !ClsAppContexto::atual().AppLigacao() && Sessao::atual().LigacaoAno == Sessao::atual().LigacaoPrincipal;
    return f.ok();
  }
  void AjustaMenus() override { principal->AjustaMenus(false); }
  void EsperaSaida() override {
    // The user leaves the main window: it stays, and says so.
    QSignalSpy saiu(principal, &frmMain::saiu);
    principal->close();
    saidasEmitidas += saiu.count();
    EXPECT_TRUE(principal->isVisible());
  }
};

class ArranquePrograma : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    conn.reset();
    testdb::dropDatabase(engine(), dbName);
    ASSERT_TRUE(pasta.isValid());
    Sessao::definir(&sessao);
    ClsAppContexto::repor();
    Qvt2004Principal::Repor();
    Frm2004Entrada::Repor();
    frmMain::servicos() = frmMain::Servicos();
    Utilizadores::UsarLimitesMinimos(true);
    ASSERT_TRUE(AppSettings::setInstallationFolder(pasta.path()));
    QFile::remove(ficheiroPorOmissao());
    if (engine() == DbEngine::PostgreSQL) {
      QFile f(QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(testdb::connectionString(engine(), dbName).toUtf8());
    }
  }
  void TearDown() override {
    QFile::remove(ficheiroPorOmissao());
    AppSettings::setInstallationFolder(QString());
    Sessao::definir(nullptr);
    ClsAppContexto::repor();
    Qvt2004Principal::Repor();
    DbTest::TearDown();
  }
  static QString ficheiroPorOmissao() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("QuorventPrincipal.db"));
  }
  QTemporaryDir pasta;
  Sessao sessao;
};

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

QV_INSTANTIATE_DB_TEST(ArranquePrograma);

// A corrupt installation file or a server that does not answer: the log-in
// says why in Portuguese, the program ends, and nothing is created or rewritten.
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
      dialogos.acknowledge(caso.motivo);
      JanelasReais janelas;
      EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
      EXPECT_EQ(janelas.logins, 1);
      EXPECT_FALSE(janelas.loginOk);
      EXPECT_EQ(dialogos.pending(), 0) << caso.motivo.toStdString();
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
