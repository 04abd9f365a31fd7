// The start loop: the entry choice from the group file, the installation
// file, the log-in and the passes after leaving the main window. The windows
// are the real ones, driven as a user would; only the log-in's answer is
// scripted here (the log-in window has its own tests).
#include "ClsAppContexto.h"
#include "Frm2004Entrada.h"
#include "Utilizadores.h"
#include "app/Qvt2004Principal.h"
#include "frmPrimeiroArranque.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

// What the user does in the entry window: choose a row, or leave.
struct PassoEntrada {
  int linha = 0;      // -1: leaves with "Abandonar"
  bool fecha = false; // leaves with the close box
};

class JanelasTeste : public Qvt2004Principal::Janelas {
public:
  std::deque<PassoEntrada> entradas;
  std::deque<bool> logins;
  bool componentes = true;
  int sondas = 0; // the chart components probed
  int criacoes = 0, activacoes = 0, ajustes = 0, saidas = 0, primeiros = 0, profundidade = 0, maxProfundidade = 0;
  QList<int> linhasMostradas; // the row selected when the entry window opened
  QStringList ligacoesLogin;  // LigacaoPrincipal at each log-in
  QString primeiroCodigo = QStringLiteral("SUP");

  bool VerificaComponentes() override { return componentes; }
  bool GraficosON() override {
    ++sondas;
    return true;
  }
  void CriaJanelaPrincipal() override { ++criacoes; }
  void ActivaPrincipal(bool activa) override { activacoes += activa ? 1 : 0; }
  void ReFazLogo() override {}
  bool EscolheEntrada(QString &ligacao) override {
    if (entradas.empty()) {
      ADD_FAILURE() << "entry window shown once too often";
      return false;
    }
    const PassoEntrada passo = entradas.front();
    entradas.pop_front();
    Frm2004Entrada f;
    f.show();
    // The window fills itself on its first tick: waited for, however slow the machine.
    auto *lista = f.findChild<QListWidget *>(QStringLiteral("LstEntradas"));
    EXPECT_TRUE(QTest::qWaitFor([lista] { return lista && lista->count() > 0; }, 10000));
    linhasMostradas << lista->currentRow();
    if (passo.fecha) {
      f.close();
    } else if (passo.linha < 0) {
      QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdAbandonar")), Qt::LeftButton);
    } else {
      lista->setCurrentRow(passo.linha);
      QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdSeleccionar")), Qt::LeftButton);
    }
    ligacao = Frm2004Entrada::myOBDC();
    return !f.bSaida();
  }
  bool PrimeiroArranque(const QString &ligacao) override {
    ++primeiros;
    frmPrimeiroArranque f(ligacao);
    f.show();
    QTest::keyClicks(f.EcrCodigo(), primeiroCodigo);
    QTest::keyClicks(f.EcrSenha(), QStringLiteral("Segredo#1"));
    QTest::keyClicks(f.EcrConfirma(), QStringLiteral("Segredo#1"));
    QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
    return f.bOk();
  }
  bool Login() override {
    ++profundidade;
    maxProfundidade = qMax(maxProfundidade, profundidade);
    ligacoesLogin << Sessao::atual().LigacaoPrincipal;
    bool ok = false;
    if (logins.empty())
      ADD_FAILURE() << "log-in shown once too often";
    else {
      ok = logins.front();
      logins.pop_front();
    }
    --profundidade;
    return ok;
  }
  void AjustaMenus() override { ++ajustes; }
  void EsperaSaida() override { ++saidas; }
};

class ArranqueCiclo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    Sessao::definir(&sessao);
    Qvt2004Principal::Repor();
    Qvt2004Principal::LimpaAposLogin();
    Frm2004Entrada::Repor();
    Utilizadores::UsarLimitesMinimos(true);
    ASSERT_TRUE(AppSettings::setInstallationFolder(pasta.path()));
  }
  void TearDown() override {
    // A step a test registered refers to the test's own variables: no later start may run it.
    Qvt2004Principal::LimpaAposLogin();
    AppSettings::setInstallationFolder(QString());
    Sessao::definir(nullptr);
    Qvt2004Principal::Repor();
    Frm2004Entrada::Repor();
    for (const QString &b : bases)
      testdb::dropDatabase(DbEngine::SQLite, b);
  }
  // A main database that exists, with its supervisor.
  QString baseExistente() {
    const QString nome = testdb::uniqueName(QStringLiteral("princ"));
    bases << nome;
    const QString lig = testdb::connectionString(DbEngine::SQLite, nome);
    QString erro;
    EXPECT_TRUE(Qvt2004Principal::CriaBasePrincipal(lig, QStringLiteral("SUP"), QStringLiteral("x1"), &erro))
        << erro.toStdString();
    return lig;
  }
  void escreve(const QString &ficheiro, const QString &texto) {
    QFile f(QDir(pasta.path()).filePath(ficheiro));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
  }
  QTemporaryDir pasta;
  Sessao sessao;
  ScriptedDialogs dialogos;
  JanelasTeste janelas;
  QStringList bases;
};

TEST_F(ArranqueCiclo, WithoutGroupFileCancellingTheLogInEndsTheProgram) {
  const QString lig = baseExistente();
  escreve(QStringLiteral("InstCV.txt"), QStringLiteral("  ") + lig + QStringLiteral("  \r\nsegunda linha\r\n"));
  janelas.logins = {false};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.ligacoesLogin, QStringList{lig});
  EXPECT_EQ(janelas.criacoes, 1);
  EXPECT_EQ(janelas.saidas, 0);
  EXPECT_EQ(janelas.primeiros, 0);
  EXPECT_EQ(sessao.PastaInstalacao, pasta.path());
  EXPECT_EQ(Qvt2004Principal::CodigoAplicacao, QStringLiteral("QVT"));
  EXPECT_EQ(ClsAppContexto::atual().AppID(), 4);
  EXPECT_EQ(ClsAppContexto::atual().AppCod(), QStringLiteral("QVT"));
}

TEST_F(ArranqueCiclo, WithoutGroupFileLeavingTheMainWindowEndsTheProgram) {
  const QString lig = baseExistente();
  escreve(QStringLiteral("InstCV.txt"), lig);
  janelas.logins = {true};
  int passos = 0;
  Qvt2004Principal::RegistaAposLogin([&] { ++passos; });
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.ligacoesLogin.size(), 1);
  EXPECT_EQ(janelas.saidas, 1);
  EXPECT_EQ(janelas.ajustes, 1);
  EXPECT_EQ(janelas.activacoes, 1);
  EXPECT_EQ(passos, 1);
  EXPECT_EQ(Qvt2004Principal::PassagensArranque, 1);
  // After the log-in: the main database's name and the program's titles.
  EXPECT_EQ(ClsAppContexto::atual().BaseDados(), lig.section(QStringLiteral("DATABASE="), 1));
  EXPECT_FALSE(ClsAppContexto::atual().AppTitulo().isEmpty());
  EXPECT_FALSE(sessao.NomesTabelas.Funcionario.isEmpty());
}

TEST_F(ArranqueCiclo, GroupFileOffersTheListOnEveryPass) {
  const QString a = baseExistente(), b = baseExistente();
  escreve(QStringLiteral("GrupoCV.txt"), QStringLiteral("AP=Escolha\r\nBD=Primeira=%1\r\nBD=Segunda=%2\r\n").arg(a, b));
  // Choose the second entry, fail the log-in; the list comes back on it;
  // then a log-in, leave the main window, and leave the list.
  janelas.entradas = {{1}, {1}, {-1}};
  janelas.logins = {false, true};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.linhasMostradas, (QList<int>{0, 1, 1}));
  EXPECT_EQ(janelas.ligacoesLogin, (QStringList{b, b}));
  EXPECT_EQ(janelas.saidas, 1);
  EXPECT_EQ(janelas.criacoes, 1); // the main window is made once
  EXPECT_EQ(janelas.sondas, 1) << "the charts probed once, on the first pass";
  EXPECT_EQ(janelas.maxProfundidade, 1);
  EXPECT_TRUE(janelas.entradas.empty());
}

TEST_F(ArranqueCiclo, LeavingTheEntryWindowEndsTheProgram) {
  escreve(QStringLiteral("GrupoCV.txt"), QStringLiteral("BD=Primeira=%1\r\n").arg(baseExistente()));
  for (const PassoEntrada passo : {PassoEntrada{-1, false}, PassoEntrada{0, true}}) {
    Qvt2004Principal::Repor();
    janelas.entradas = {passo};
    EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
    EXPECT_TRUE(janelas.ligacoesLogin.isEmpty());
  }
}

TEST_F(ArranqueCiclo, ManyLogOffsLeaveNoGrowingStack) {
  const QString a = baseExistente();
  escreve(QStringLiteral("GrupoCV.txt"), QStringLiteral("BD=Unica=%1\r\n").arg(a));
  for (int i = 0; i < 20; ++i) {
    janelas.entradas.push_back({0});
    janelas.logins.push_back(true);
  }
  janelas.entradas.push_back({-1});
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.saidas, 20);
  EXPECT_EQ(janelas.maxProfundidade, 1);
  EXPECT_EQ(janelas.criacoes, 1);
}

TEST_F(ArranqueCiclo, EntryWithoutConnectionStringUsesTheInstallationFile) {
  const QString lig = baseExistente();
  escreve(QStringLiteral("InstCV.txt"), lig);
  // The chosen entry carries no connection string: the installation file's is used.
  escreve(QStringLiteral("GrupoCV.txt"), QStringLiteral("BD=Vazia=\r\n"));
  janelas.entradas = {{0}, {-1}};
  janelas.logins = {true};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.ligacoesLogin, QStringList{lig});
}

TEST_F(ArranqueCiclo, APlainPasswordOfTheInstallationFileIsSealedOnceItLedToALogIn) {
  const QString lig = baseExistente() + QStringLiteral(";UID=rh;PWD=Claro-123");
  const QString ficheiro = QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt"));
  auto le = [&] {
    QFile f(ficheiro);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  escreve(QStringLiteral("InstCV.txt"), lig);
  // A log-in that fails leaves the file as it was.
  janelas.logins = {false};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(le(), lig);
  Qvt2004Principal::Repor();
  janelas.logins = {true};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.ligacoesLogin.last(), lig); // the session had it in the clear
  const QString depois = le();
  EXPECT_FALSE(depois.contains(QStringLiteral("Claro-123"))) << depois.toStdString();
  EXPECT_TRUE(depois.contains(QStringLiteral(";UID=rh;PWD=[SB]"))) << depois.toStdString();
  EXPECT_EQ(CV2004RotinasBase::DecifraSenhaLigacao(depois.trimmed()), lig);
}

TEST_F(ArranqueCiclo, FailedComponentCheckEndsBeforeTheMainWindow) {
  janelas.componentes = false;
  EXPECT_NE(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.criacoes, 0);
}

TEST_F(ArranqueCiclo, SettingsOfTheRoutineAreReadAtEveryPass) {
  escreve(QStringLiteral("InstCV.txt"), baseExistente());
  ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("APP_CV_004"), QStringLiteral("PRINT"), QStringLiteral("DPrint"),
                                       QStringLiteral("0")));
  janelas.logins = {true};
  Qvt2004Principal::Arranque(janelas);
  EXPECT_FALSE(sessao.ImpressaoDirecta);
  EXPECT_EQ(sessao.TemaFundo, 17);
  EXPECT_TRUE(sessao.AjudaAplicacao.endsWith(QStringLiteral("CVQvtHelp.chm")));
  EXPECT_TRUE(sessao.AjudaGeral.startsWith(pasta.path()));
  AppSettings::DeleteSetting(QStringLiteral("APP_CV_004"), QStringLiteral("PRINT"));
}

} // namespace
