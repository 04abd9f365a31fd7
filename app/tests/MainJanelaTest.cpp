// The main window's frame: menus, toolbar, status bar, background panel,
// activation, stored position and leaving.
#include "MainTestApoio.h"

#include "shell/Cls2004Ano.h"
#include "shell/frmLogo.h"

#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/SecretBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>

using namespace mainteste;

namespace {

class MainJanelaTest : public ::testing::Test, public Base {
protected:
  void SetUp() override {
    if (!montar())
      return;
    AppSettings::DeleteSetting(QStringLiteral("QVT2000"), QStringLiteral("Settings"));
  }
  void TearDown() override { desmontar(); }

  QString definicao(const char *chave) {
    return AppSettings::GetSetting(QStringLiteral("QVT2000"), QStringLiteral("Settings"), QString::fromLatin1(chave));
  }
};

QString texto(QWidget *w, const char *nome) {
  auto *l = w->findChild<QLabel *>(QString::fromLatin1(nome));
  return l ? l->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
}

TEST_F(MainJanelaTest, ShowsMenusToolbarStatusBarAndBackgroundPanel) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  QStringList menus;
  for (QAction *a : m.menuBar()->actions())
    menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&Geral", "&Tabelas", "&Funcionários", "&Processamento", "&Mapas", "&Listagens",
                                "&Análises", "&Balanço Social", "&Janela", "&Ajuda"}));

  QStringList chaves;
  for (QAction *a : m.TBar()->actions())
    chaves << a->objectName();
  EXPECT_EQ(chaves, (QStringList{"EMPRESA", "ANO", "SP0", "PESSOA", "FALTAS", "FERIAS", "SP1", "REM", "SP2", "RECIBOS",
                                 "RECLASSIFICA", "SP3", "HELP", "SAIR"}));
  EXPECT_EQ(m.botao("SAIR")->toolTip(), "Terminar Programa");
  EXPECT_EQ(m.statusBar()->objectName(), "StatusBar1");
  for (const char *p : {"DATA", "MODULO", "GRAF", "CAPS", "NUM", "INS", "OPERACAO"})
    EXPECT_NE(m.Painel(QString::fromLatin1(p)), nullptr) << p;
  EXPECT_EQ(m.Painel("DATA")->toolTip(), "Data de Trabalho");

  // A few captions exactly as designed, double blanks included.
  EXPECT_EQ(m.item("mnuOpEspeciais", 12)->text(), "Importar Dados  (*.mdb)");
  EXPECT_EQ(m.item("mnuOpProcessamento", 9)->text(), "&Lista de Remunerações por  Recibo");
  EXPECT_EQ(m.item("mnuOpMapas", 14)->text(), "Remunerações  em Recibos &Reclassificadas");
  EXPECT_EQ(m.item("mnuGeralOp", 13)->text(), "&Sair");
  EXPECT_TRUE(m.item("mnuGeralOp", 0)->isSeparator());
  // Designed hidden until the adjustment decides.
  EXPECT_FALSE(m.item("mnuOpFunc", 18)->isVisible());
  EXPECT_FALSE(m.item("mnuOpMapas", 21)->isVisible());
  EXPECT_TRUE(m.item("mnuOpMapas", 17)->isVisible());

  frmLogo *logo = m.Logo();
  EXPECT_EQ(texto(logo, "lblTitulo"), "v2026.1.00");
  EXPECT_EQ(texto(logo, "lblEmpresa"), "Padaria Central, Lda.");
  EXPECT_EQ(texto(logo, "lblMorada"), "Rua Direita, 10");
  EXPECT_EQ(texto(logo, "lblCPostal"), "3000-100 Coimbra");
  EXPECT_EQ(texto(logo, "lblContribuinte"), "501234567");
  EXPECT_EQ(texto(logo, "lblUser"), "ANA - Ana Supervisora");
  EXPECT_EQ(texto(logo, "lblAnoSal"), "2026");
  EXPECT_TRUE(logo->findChild<QLabel *>("lblVersao")->isHidden());
  EXPECT_TRUE(logo->GridEX1()->isHidden());
  EXPECT_EQ(logo->parentWidget(), m.Mdi()->viewport());
  // Before a log-in the user's line is the separator alone.
  estado.Codigo.clear();
  estado.nome.clear();
  m.ReFazLogo();
  EXPECT_EQ(texto(logo, "lblUser"), " - ");
  // Nor is there a working year yet: the year label stays empty.
  frmMain::servicos().estado = nullptr;
  const QString anoAntes = Cls2004Ano::atual().Ano();
  Cls2004Ano::atual().setAno(QString());
  m.ReFazLogo();
  EXPECT_EQ(texto(logo, "lblAnoSal"), "");
  Cls2004Ano::atual().setAno(anoAntes);
}

TEST_F(MainJanelaTest, BackgroundPictureFollowsTheThemeAndFillsTheClientArea) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  frmLogo *logo = m.Logo();
  for (int tema : {0, 1, 3, 17, 18}) {
    estado.FundoEcra = tema;
    m.ReFazLogo();
    for (int n = 1; n <= frmLogo::NumeroFundos; ++n)
      EXPECT_EQ(logo->fundo(n)->isVisible(), n == tema) << "tema " << tema << " imagem " << n;
  }
  EXPECT_EQ(logo->geometry(), m.Mdi()->viewport()->rect());
  logo->MarcarErro();
  EXPECT_EQ(texto(logo, "lblVersao"), "TEM DE ACTUALIZAR A BASE DE DADOS");
  EXPECT_TRUE(logo->findChild<QLabel *>("lblVersao")->isVisible());
}

TEST_F(MainJanelaTest, ActivationWritesPanelsCaptionAndShowsToolbarOnlyWithNoRecordWindowOpen) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.Activar();
  EXPECT_EQ(m.windowTitle(), "Quorvent v2026.1.00");
  EXPECT_EQ(m.Painel("DATA")->text(), "15-03-2026");
  EXPECT_EQ(m.Painel("GRAF")->text(), "Graf=Off");
  estado.GraficosActivos = true;

  m.setTag("1");
  m.setToolbarVisible(false);
  m.Activar();
  EXPECT_FALSE(m.ToolbarVisible());
  EXPECT_EQ(m.Painel("GRAF")->text(), "Graf=On");

  m.setTag("0");
  m.Activar();
  EXPECT_TRUE(m.ToolbarVisible());
}

TEST_F(MainJanelaTest, FirstRunOpensAtStoredDefaultsRaisedToTheMinimumSize) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  EXPECT_EQ(m.pos(), QPoint(1000 / 15, 1000 / 15));
  EXPECT_GE(m.width() * 15, 12000);
  EXPECT_GE(m.height() * 15, 8500);
  m.resize(100, 100); // dragging smaller snaps back
  EXPECT_GE(m.width() * 15, 12000);
  EXPECT_GE(m.height() * 15, 8500);
}

TEST_F(MainJanelaTest, LeavingWritesOneLogOffEmitsSaiuAndKeepsTheWindow) {
  ScriptedDialogs dialogos;
  sessao.LigacaoPrincipal =
      QStringLiteral("Provider=PostgreSQL;Data Source=db1;Initial Catalog=qv;User ID=ana;PWD=segredo");
  frmMain &m = cria();
  m.show();
  QSignalSpy saiu(&m, &frmMain::saiu);

  m.close();
  EXPECT_EQ(saiu.count(), 1);
  EXPECT_EQ(saidas, 1);
  EXPECT_TRUE(m.isVisible()) << "the same window serves the next log-in";
  // The corner kept is the frame's, where the next start's move() puts it (as the first run above):
  // the client area's corner would move the window by its frame at every start.
  ASSERT_NE(m.pos(), m.geometry().topLeft()) << "the platform gives the window a frame";
  EXPECT_EQ(definicao("MainLeft"), QString::number(m.pos().x() * 15));
  EXPECT_EQ(definicao("MainTop"), QString::number(m.pos().y() * 15));
  EXPECT_EQ(definicao("MainWidth"), QString::number(m.geometry().width() * 15));
  EXPECT_EQ(definicao("ODBC"), "Provider=PostgreSQL;Data Source=db1;Initial Catalog=qv;User ID=ana;PWD=");

  // The leave command of the menu and of the toolbar: one record each.
  m.item("mnuGeralOp", 13)->trigger();
  EXPECT_EQ(saidas, 2);
  m.botao("SAIR")->trigger();
  EXPECT_EQ(saidas, 3);
  EXPECT_EQ(saiu.count(), 3);

  // Once the start loop is over, the window really closes, with no record.
  m.setFecharDeVez(true);
  m.close();
  EXPECT_EQ(saidas, 3);
  EXPECT_FALSE(m.isVisible());
}

TEST_F(MainJanelaTest, StoredConnectionNeverHoldsAPassword) {
  const struct {
    const char *ligacao, *guardada;
  } casos[] = {
      {"DRIVER=SQL;SERVER=s1;DATABASE=cv;UID=sa;PWD=abc", "DRIVER=SQL;SERVER=s1;DATABASE=cv;UID=sa;PWD="},
      {"Provider=PostgreSQL;Password=x1;Data Source=h", "Provider=PostgreSQL;Password=;Data Source=h"},
      {"Provider=SQLite;Data Source=/d", "Provider=SQLite;Data Source=/d"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(frmMain::LigacaoSemSenha(QString::fromLatin1(c.ligacao)), QString::fromLatin1(c.guardada));
}

// The listings' login password, as the administrator typed it into the
// installation file, is never written in the clear on leaving: it is stored
// sealed (one sealed already is kept as it is), and it opens again.
TEST_F(MainJanelaTest, StoredConnectionSealsTheListingsPassword) {
  ScriptedDialogs dialogos;
  const QString selada = SecretBox::seal(QStringLiteral("outra"));
  for (const QString &valor : {QStringLiteral("uma senha forte"), selada}) {
    sessao.LigacaoPrincipal =
        QStringLiteral("Provider=PostgreSQL;Data Source=h;UtilizadorListagens=rel;SenhaListagens=") + valor +
        QStringLiteral(";UID=u;PWD=abc");
    frmMain &m = cria();
    m.show();
    m.close();
    const QString odbc = definicao("ODBC");
    EXPECT_FALSE(odbc.contains(QStringLiteral("forte"))) << odbc.toStdString();
    EXPECT_TRUE(odbc.endsWith(QStringLiteral(";UID=u;PWD="))) << odbc.toStdString();
    const QRegularExpression item(QStringLiteral("SenhaListagens=([^;]*)"));
    const QString guardada = item.match(odbc).captured(1);
    ASSERT_TRUE(SecretBox::isSealed(guardada)) << odbc.toStdString();
    QString clara;
    ASSERT_TRUE(SecretBox::open(guardada, clara));
    EXPECT_EQ(clara, valor == selada ? QStringLiteral("outra") : valor);
  }
}

// The "CAPS", "NUM" and "INS" panels follow the keyboard as the key presses
// of the window and its children tell it: the lock states carried by each
// event (as before that key; a lock key turns its own over), the insert state
// turned over by each Insert pressed.
TEST_F(MainJanelaTest, KeyboardPanelsFollowTheKeyPresses) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  auto *filho = new QLabel(m.Logo());
  const auto estados = [&] {
    return QList<bool>{m.Painel("CAPS")->isEnabled(), m.Painel("NUM")->isEnabled(), m.Painel("INS")->isEnabled()};
  };
  EXPECT_EQ(estados(), (QList<bool>{false, false, false}));
  EXPECT_EQ(m.Painel("CAPS")->text(), "CAPS");
  const struct {
    int tecla;
    quint32 nativos; // X keyboard state before the key: 0x02 caps lock, 0x10 num lock
    QList<bool> depois;
  } casos[] = {
      {Qt::Key_A, 0x02, {true, false, false}},        {Qt::Key_A, 0x12, {true, true, false}},
      {Qt::Key_CapsLock, 0x12, {false, true, false}}, {Qt::Key_NumLock, 0x00, {false, true, false}},
      {Qt::Key_Insert, 0x10, {false, true, true}},    {Qt::Key_B, 0x10, {false, true, true}},
      {Qt::Key_Insert, 0x00, {false, false, false}},
  };
  quint64 quando = 1000;
  for (const auto &c : casos) {
    QKeyEvent e(QEvent::KeyPress, c.tecla, Qt::NoModifier, 0, 0, c.nativos);
    e.setTimestamp(++quando);
    QApplication::sendEvent(filho, &e);
    EXPECT_EQ(estados(), c.depois) << c.tecla << " " << c.nativos;
  }
  // A key press of another window leaves them as they are.
  QWidget outra;
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier, 0, 0, 0x02);
  e.setTimestamp(++quando);
  QApplication::sendEvent(&outra, &e);
  EXPECT_EQ(estados(), (QList<bool>{false, false, false}));
}

TEST_F(MainJanelaTest, LeavingWhileMinimizedKeepsThePositionButWritesTheConnection) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  m.close();
  const QString largura = definicao("MainWidth");
  m.resize(1200, 900);
  m.showMinimized();
  if (!m.isMinimized())
    GTEST_SKIP() << "this platform does not minimize";
  AppSettings::DeleteSetting(QStringLiteral("QVT2000"), QStringLiteral("Settings"), QStringLiteral("ODBC"));
  m.close();
  EXPECT_EQ(definicao("MainWidth"), largura);
  EXPECT_FALSE(definicao("ODBC").isEmpty());
}

TEST_F(MainJanelaTest, LeavingUsesTheLogInAuditWriterAndGoesOnWhenItFails) {
  // No service of its own: the audit writer of the log-in records the log-off.
  // Its main database cannot be reached here, so it reports "LOGOFF USER";
  // leaving goes on regardless.
  ScriptedDialogs dialogos;
  dialogos.answerError(false, "LOGOFF USER");
  sessao.LigacaoPrincipal = QStringLiteral("Provider=SQLite;Data Source=/nao/existe/pasta;Initial Catalog=qvmain");
  frmMain::servicos().registaSaida = nullptr;
  frmMain &m = cria();
  QSignalSpy saiu(&m, &frmMain::saiu);
  m.close();
  EXPECT_EQ(saiu.count(), 1);
  EXPECT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_F(MainJanelaTest, ScreenshotAfterLogIn) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1024, 700);
  m.show();
  m.Activar();
  m.AjustaMenus(false);
  QApplication::processEvents();
  const QPixmap imagem = m.grab();
  EXPECT_FALSE(imagem.isNull());
  const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
  if (!pasta.isEmpty() && QDir(pasta).exists()) {
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(QStringLiteral("main.png"))));
  }
}

} // namespace
