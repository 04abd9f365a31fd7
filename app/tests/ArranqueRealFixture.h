#pragma once
// The program's start with its own windows, driven as a user would: an empty
// installation folder (the embedded database by default, a server named by
// InstCV.txt on PostgreSQL), the first start typed in, the log-in typed in,
// the real main window, and the user's work while it waits for them to leave.
#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "shell/ClsAppContexto.h"
#include "shell/Frm2004Entrada.h"
#include "shell/Utilizadores.h"
#include "shell/frm2004ODBC.h"
#include "shell/frmLogin.h"
#include "shell/frmPrimeiroArranque.h"

#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class JanelasReais : public Qvt2004Principal::Janelas {
public:
  ~JanelasReais() override {
    if (principal) {
      principal->setFecharDeVez(true);
      delete principal;
    }
  }
  QString codigo = QStringLiteral("admin");
  QString senha = QStringLiteral("Primeira-Senha9");
  // The user's work in the main window; without it the user just leaves.
  std::function<void(frmMain &)> trabalho;
  // What the user sees of the first-start and log-in windows before typing in them.
  std::function<void(QWidget &)> vePrimeiroArranque, veLogin;

  frmMain *principal = nullptr;
  int saidasEmitidas = 0;
  int logins = 0;
  bool loginOk = false;
  bool configuracao = false;
  QString ligacao;      // the main connection at the log-in
  QString falhaLigacao; // what the connection window said when it could not connect

  bool VerificaComponentes() override { return true; }
  bool GraficosON() override { return true; }
  void CriaJanelaPrincipal() override {
    principal = new frmMain();
    principal->resize(1280, 860);
    principal->show();
  }
  void ActivaPrincipal(bool activa) override { principal->setActiva(activa); }
  void ReFazLogo() override { principal->ReFazLogo(); }
  bool EscolheEntrada(QString &) override {
    ADD_FAILURE() << "no group file here";
    return false;
  }
  bool PrimeiroArranque(const QString &ligacaoNova) override {
    frmPrimeiroArranque f(ligacaoNova, principal);
    f.show();
    if (vePrimeiroArranque)
      vePrimeiroArranque(f);
    QTest::keyClicks(f.EcrCodigo(), codigo);
    QTest::keyClicks(f.EcrSenha(), senha);
    QTest::keyClicks(f.EcrConfirma(), senha);
    QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
    return f.bOk();
  }
  bool Login() override {
    ++logins;
    ligacao = Sessao::atual().LigacaoPrincipal;
    frmLogin f(principal);
    // The connection window that cannot connect shows its reason until the
    // user reads it and presses OK.
    QTimer ve;
    ve.setInterval(10);
    QObject::connect(&ve, &QTimer::timeout, &f, [this, &f] {
      auto *c = f.findChild<frm2004ODBC *>();
      auto *ok = c ? c->findChild<QPushButton *>(QStringLiteral("cmdOK")) : nullptr;
      if (!ok || !ok->isVisible())
        return;
      falhaLigacao = c->findChild<QLabel *>(QStringLiteral("lblErro"))->text();
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    ve.start();
    f.show();
    // The window opens the main database, then waits for the user (or closes
    // once the database could not be reached).
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible() || f.EstadoJanela() == frmLogin::Estado::Pronto, 10000); }();
    ve.stop();
    if (!f.isVisible() || f.EstadoJanela() != frmLogin::Estado::Pronto)
      return f.ok();
    const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!pasta.isEmpty()) {
      QDir().mkpath(pasta);
      EXPECT_TRUE(f.grab().save(QDir(pasta).filePath(QStringLiteral("login.png"))));
    }
    if (veLogin)
      veLogin(f);
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("txtUsername")), codigo);
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("txtPassword")), senha);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 10000); }();
    loginOk = f.ok();
    configuracao =
        !ClsAppContexto::atual().AppLigacao() && Sessao::atual().LigacaoAno == Sessao::atual().LigacaoPrincipal;
    return f.ok();
  }
  void AjustaMenus() override { principal->AjustaMenus(false); }
  void EsperaSaida() override {
    if (trabalho) {
      trabalho(*principal);
      return;
    }
    // The user leaves the main window: it stays, and says so.
    QSignalSpy saiu(principal, &frmMain::saiu);
    principal->close();
    saidasEmitidas += saiu.count();
    EXPECT_TRUE(principal->isVisible());
  }
};

// An empty installation of its own for each test; without a group file,
// leaving the main window ends the program.
class ArranqueRealBase : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    conn.reset(); // only the name and the engine are used: the program makes the database
    testdb::dropDatabase(engine(), dbName);
    ASSERT_TRUE(pasta.isValid());
    Sessao::definir(&sessao);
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

// With year databases of the test's own (basesCriadas), dropped afterwards.
class ArranqueComAnos : public ArranqueRealBase {
protected:
  void TearDown() override {
    ArranqueRealBase::TearDown();
    for (const QString &b : basesCriadas)
      testdb::dropDatabase(engine(), b);
  }
  QStringList basesCriadas;
};
