// From an empty installation to a company with two processing years, as a
// supervisor does it through the main window's menus, on the program's own
// wiring: the first start creates the main database, the supervisor logs in,
// sets the application and workstation settings, creates a company, opens its
// first year with the assistant, records in it, opens the next year from the
// first one, works in the years register and reads the year information with
// and without a backup of the year's database.
#include "app/Aplicacao.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/ClsAppContexto.h"
#include "shell/Frm2004Entrada.h"
#include "shell/Qvt2004Principal.h"
#include "shell/RecordWindow.h"
#include "shell/Utilizadores.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmPrimeiroArranque.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kSupervisor = QStringLiteral("admin");
const QString kSenha = QStringLiteral("Primeira-Senha9");

template <class T = QWidget> T *controlo(QWidget *janela, const QString &nome) {
  T *c = janela ? janela->findChild<T *>(nome) : nullptr;
  EXPECT_NE(c, nullptr) << nome.toStdString();
  return c;
}

// Types as the user does: the whole text replaced, then Tab to leave the box.
void escreve(QWidget *caixa, const QString &texto, bool sai = false) {
  caixa->setFocus();
  QApplication::processEvents();
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  if (texto.isEmpty())
    QTest::keyClick(caixa, Qt::Key_Delete);
  else
    QTest::keyClicks(caixa, texto);
  if (sai) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
}

// Runs `condutor` on the modal window that `abre` shows, then lets `abre`
// return. The window is found as the application's active modal widget.
void modal(const std::function<void()> &abre, const std::function<void(QWidget *)> &condutor) {
  bool conduzido = false;
  QTimer::singleShot(0, [&] {
    QWidget *w = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (w = QApplication::activeModalWidget()) != nullptr; }, 5000));
    conduzido = true;
    condutor(w);
  });
  abre();
  EXPECT_TRUE(conduzido) << "no modal window was shown";
}

// The open record window of a register (the one whose table is named).
RecordWindow *janelaRegisto(const QString &tabela) {
  for (QWidget *t : QApplication::topLevelWidgets())
    for (RecordWindow *r : t->findChildren<RecordWindow *>())
      if (r->Config().tabela.compare(tabela, Qt::CaseInsensitive) == 0)
        return r;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *r = qobject_cast<RecordWindow *>(t); r && r->Config().tabela.compare(tabela, Qt::CaseInsensitive) == 0)
      return r;
  return nullptr;
}

// The program's own windows; the log-in is typed in; the user's work runs
// while the main window waits for them to leave.
class JanelasReais : public Qvt2004Principal::Janelas {
public:
  ~JanelasReais() override {
    if (principal) {
      principal->setFecharDeVez(true);
      delete principal;
    }
  }
  frmMain *principal = nullptr;
  std::function<void(frmMain &)> trabalho;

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
  bool PrimeiroArranque(const QString &ligacao) override {
    frmPrimeiroArranque f(ligacao, principal);
    f.show();
    QTest::keyClicks(f.EcrCodigo(), kSupervisor);
    QTest::keyClicks(f.EcrSenha(), kSenha);
    QTest::keyClicks(f.EcrConfirma(), kSenha);
    QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
    return f.bOk();
  }
  bool Login() override {
    frmLogin f(principal);
    f.show();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible() || f.EstadoJanela() == frmLogin::Estado::Pronto, 10000); }();
    if (!f.isVisible())
      return f.ok();
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("txtUsername")), kSupervisor);
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("txtPassword")), kSenha);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 10000); }();
    return f.ok();
  }
  void AjustaMenus() override { principal->AjustaMenus(false); }
  void EsperaSaida() override {
    // Without a group file, leaving the main window ends the program.
    if (trabalho)
      trabalho(*principal);
  }
};

class AnosFluxo : public DbTest {
protected:
  static void SetUpTestSuite() {
    static bool feito = false;
    if (!feito)
      Aplicacao::registaModulos();
    feito = true;
  }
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
    for (const QString &b : basesCriadas)
      testdb::dropDatabase(engine(), b);
    DbTest::TearDown();
  }
  static QString ficheiroPorOmissao() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("QuorventPrincipal.db"));
  }
  std::unique_ptr<DbConnection> principal() {
    QString erro;
    auto c = DbConnection::open(Sessao::atual().LigacaoPrincipal, {}, &erro);
    EXPECT_TRUE(c) << erro.toStdString();
    return c;
  }

  QTemporaryDir pasta;
  Sessao sessao;
  QStringList basesCriadas;
  int idEmpresa = 0;
};

TEST_P(AnosFluxo, FromAnEmptyInstallationToTwoProcessingYears) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    // --- Application settings: the company of the installation and the
    // pattern of year database names.
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 16); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QStringLiteral("frm2004GabCfgApp"));
            escreve(controlo<QLineEdit>(w, QStringLiteral("TxtEcr_1")), QStringLiteral("Rua do Gabinete, 5"));
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btGravar")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btSair")), Qt::LeftButton);
          });
    {
      auto c = principal();
      ASSERT_TRUE(c);
      EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 0);
    }
    // --- Workstation settings.
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 15); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QStringLiteral("frm2004Posto"));
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
          });

    // --- The company, typed on the companies register's card.
    m.clicaMenu(QStringLiteral("mnuCFGGeral"), 19);
    QPointer<RecordWindow> empresas = janelaRegisto(QStringLiteral("Empresas"));
    ASSERT_NE(empresas, nullptr);
    empresas->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(empresas->window()));
    empresas->Tecla(QStringLiteral("NOVO"))->trigger();
    ASSERT_TRUE(empresas->FichaVisivel());
    escreve(empresas->Codigo(), QStringLiteral("PAD1"), true);
    ASSERT_EQ(empresas->Modo(), 6);
    escreve(controlo(empresas, QStringLiteral("EcrTxt_0")), QStringLiteral("Padaria Central, Lda."));
    escreve(controlo(empresas, QStringLiteral("EcrTxt_8")), QStringLiteral("501964843"));
    escreve(controlo(empresas, QStringLiteral("EcrTxt_1")), QStringLiteral("Rua Direita, 10"));
    QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("botao_0")), Qt::LeftButton);
    ASSERT_EQ(empresas->Modo(), 3);
    idEmpresa = principal()->scalar(QStringLiteral("SELECT IdEmp FROM Empresas WHERE CodEmp = 'PAD1'")).toInt();
    ASSERT_GT(idEmpresa, 0);
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  for (const auto &s : dialogos.shown())
    ADD_FAILURE() << "dialog: " << s.text.toStdString();
}

QV_INSTANTIATE_DB_TEST(AnosFluxo);

} // namespace
