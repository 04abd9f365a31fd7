// The year and database information window on both engines: its three uses
// answered from the keyboard, the facts of the working year's database with
// and without a backup in the installation's backup folder, and the main
// window's menu entry and overdue-backup check that open it.
#include "Cls2004Ano.h"
#include "MainTestApoio.h"
#include "frm09GabIniAno.h"
#include "frm2004GabInfoAno.h"
#include "frmLogo.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/RotuloCaminho.h"
#include "shell/tests/AnoNovoFixture.h"
#include "shell/tests/LoginTestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class InfoAnoTest : public AnoNovoBase {
protected:
  void SetUp() override {
    AnoNovoBase::SetUp();
    if (!conn)
      return;
    ClsAppContexto &ctx = ClsAppContexto::atual();
    ctx.setAppEmpresa(QStringLiteral("Padaria Central, Lda."));
    ctx.setAppEmpMorada(QStringLiteral("Rua Direita, 10"));
    ctx.setAppEmpCPostal(QStringLiteral("3000-100 Coimbra"));
    ctx.setAppEmpNCtr(QStringLiteral("501234567"));
    ctx.setAppEmpPathFiles(QStringLiteral("/dados/0001"));
    ctx.setAppLigacao(true);
    Cls2004Ano &ano = Cls2004Ano::atual();
    ano.setEstado(3);
    ano.setMoeda(1);
    ano.setFormatoMoeda(QStringLiteral("#,##0.00:2"));
    sessao.LigacaoAno = sessao.LigacaoPrincipal;
    // The installation's backup folder.
    ASSERT_TRUE(instalacao.isValid());
    sessao.PastaInstalacao = instalacao.path();
    QDir(instalacao.path()).mkdir(QStringLiteral("copias"));
    pasta = instalacao.filePath(QStringLiteral("copias"));
    QFile f(instalacao.filePath(QStringLiteral("BackupCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pasta.toUtf8() + "\r\n");
  }
  void TearDown() override {
    delete janela;
    AnoNovoBase::TearDown();
  }
  void abre(int uso, const QString &pergunta = QString()) {
    delete janela;
    janela = frm2004GabInfoAno::Cria(nullptr);
    ASSERT_NE(janela, nullptr);
    janela->setTipoUso(uso);
    janela->setPerguntaUso(pergunta);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
  }
  QString texto(const QString &nome) {
    auto *l = janela->findChild<QLabel *>(nome);
    EXPECT_NE(l, nullptr) << nome.toStdString();
    return l ? l->text() : QString();
  }
  QPushButton *botao(const char *nome) { return janela->findChild<QPushButton *>(QString::fromLatin1(nome)); }
  void clica(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

  QTemporaryDir instalacao;
  QString pasta;
  QPointer<frm2004GabInfoAno> janela;
};

TEST_P(InfoAnoTest, EachUseAnswersOnlyItsOwnKeys) {
  ScriptedDialogs dialogos;
  const struct {
    int uso;
    Qt::Key tecla;
    bool fecha, continua;
  } casos[] = {
      {2, Qt::Key_S, true, true},       {2, Qt::Key_N, true, false},      {2, Qt::Key_Escape, true, false},
      {2, Qt::Key_F, false, false},     {2, Qt::Key_Return, true, true},  {1, Qt::Key_N, true, false},
      {1, Qt::Key_Return, true, false}, {1, Qt::Key_Escape, true, false}, {1, Qt::Key_S, false, false},
      {0, Qt::Key_F, true, false},      {0, Qt::Key_Return, true, false}, {0, Qt::Key_Escape, true, false},
      {0, Qt::Key_S, false, false},     {0, Qt::Key_N, false, false},
  };
  for (const auto &k : casos) {
    SCOPED_TRACE(testing::Message() << "uso " << k.uso << " tecla " << k.tecla);
    abre(k.uso, QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
    QTest::keyClick(QApplication::focusWidget(), k.tecla);
    EXPECT_EQ(!janela->isVisible(), k.fecha);
    EXPECT_EQ(janela->Continua(), k.continua);
  }
  // What each use shows.
  abre(2, QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
  EXPECT_TRUE(botao("btSim")->isVisible());
  EXPECT_EQ(botao("btSim")->text(), QStringLiteral("&Sim"));
  EXPECT_EQ(botao("btNao")->text(), QStringLiteral("&Não"));
  EXPECT_EQ(texto(QStringLiteral("lblMsg")), QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
  clica(botao("btSim"));
  EXPECT_TRUE(janela->Continua());
  abre(1, QStringLiteral("Copia de segurança excedeu o nº de dias definido..."));
  EXPECT_FALSE(botao("btSim")->isVisible());
  EXPECT_EQ(botao("btNao")->text(), QStringLiteral("&Fechar"));
  EXPECT_TRUE(janela->findChild<QWidget *>(QStringLiteral("lblFundoMsg"))->isVisible());
  abre(0);
  EXPECT_FALSE(janela->findChild<QWidget *>(QStringLiteral("lblFundoMsg"))->isVisible());
  clica(botao("btNao"));
  EXPECT_FALSE(janela->isVisible());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(InfoAnoTest, FactsOfTheYearWithAndWithoutABackup) {
  // The database was made by the tests' clock; the ages are counted by the session's.
  sessao.relogio = &testdb::relogio();
  const QDate hoje = testdb::relogio().hoje();
  ScriptedDialogs dialogos;
  abre(0);
  EXPECT_EQ(texto(QStringLiteral("lEmp_0")), QStringLiteral("Padaria Central, Lda."));
  EXPECT_EQ(texto(QStringLiteral("lEmp_3")), QStringLiteral("501234567"));
  EXPECT_EQ(texto(QStringLiteral("lEstado")), QStringLiteral("Fechada"));
  EXPECT_EQ(texto(QStringLiteral("lMoeda")), QStringLiteral("Euros"));
  EXPECT_EQ(texto(QStringLiteral("lFormato")), QStringLiteral("#,##0.00:2"));
  EXPECT_EQ(texto(QStringLiteral("lblFile")), QStringLiteral(": /dados/0001"));
  EXPECT_EQ(texto(QStringLiteral("lblImagem")), QStringLiteral(": "));
  const QString motor = engine() == DbEngine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
  EXPECT_TRUE(texto(QStringLiteral("lSQL_0")).startsWith(motor)) << texto(QStringLiteral("lSQL_0")).toStdString();
  EXPECT_EQ(texto(QStringLiteral("lbInfo_0")), QStringLiteral(": ") + dbName);
  EXPECT_GT(texto(QStringLiteral("lbInfo_1")).size(), 2);
  // Never backed up: aged from the creation recorded in the database.
  EXPECT_EQ(texto(QStringLiteral("lbInfo_4")), QStringLiteral(": "));
  EXPECT_EQ(texto(QStringLiteral("lbInfo_5")), QStringLiteral(": "));
  // The database group has five lines: no line of the backup's age.
  EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbInfo_3")), nullptr);
  for (const QLabel *l : janela->findChildren<QLabel *>())
    EXPECT_NE(l->text(), QStringLiteral("Idade Backup"));

  // A copy of this database made three days ago, and one of another database.
  const QDateTime quando(hoje.addDays(-3), QTime(21, 30));
  for (const QString &nome : {dbName + QStringLiteral("_copia.bak"), QStringLiteral("zz_outra.bak")}) {
    QFile f(QDir(pasta).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("copia");
    f.flush();
    ASSERT_TRUE(
        f.setFileTime(nome.startsWith(dbName) ? quando : testdb::relogio().agora(), QFileDevice::FileModificationTime));
  }
  abre(0);
  const QString data = quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); // the facts' own text
  EXPECT_EQ(texto(QStringLiteral("lbInfo_4")), QStringLiteral(": ") + data);
  EXPECT_TRUE(texto(QStringLiteral("lbInfo_5")).endsWith(dbName + QStringLiteral("_copia.bak")));
  janela->setTipoUso(2);
  janela->setPerguntaUso(QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
  janela->hide();
  janela->show();
  guardaImagem(janela, QStringLiteral("informacao-ano.png"), engine());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(InfoAnoTest, UnreachableDatabaseIsReportedAndNotShown) {
  ScriptedDialogs dialogos;
  ClsAppContexto::atual().setAppLigacao(false);
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), QStringLiteral("qv_nao_existe_info"));
  dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
  EXPECT_EQ(frm2004GabInfoAno::Cria(nullptr), nullptr);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(conn->databaseExists(QStringLiteral("qv_nao_existe_info")));
}

// However long the data folder's and the backup's paths, the window keeps
// within the screen and nothing in it is cut: the paths are shortened in the
// middle, their whole text kept for the tip.
TEST_P(InfoAnoTest, LongPathsAreShortenedAndTheWindowFitsTheScreen) {
  ScriptedDialogs dialogos;
  const QString longa =
      QStringLiteral("/dados/") + QStringLiteral("pasta-de-uma-empresa-com-nome-comprido/").repeated(6);
  ClsAppContexto::atual().setAppEmpPathFiles(longa);
  ClsAppContexto::atual().setAppEmpPathImagens(longa + QStringLiteral("imagens"));
  abre(2, QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
  QApplication::processEvents();
  EXPECT_EQ(texto(QStringLiteral("lblFile")), QStringLiteral(": ") + longa);
  const QStringList faltas = aspecto::verifica(janela, QStringLiteral("frm2004GabInfoAno"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  EXPECT_LE(janela->width(), aspecto::LarguraEcra);
  auto *ficheiros = janela->findChild<RotuloCaminho *>(QStringLiteral("lblFile"));
  ASSERT_NE(ficheiros, nullptr);
  const QString mostrado = ficheiros->textoMostrado();
  EXPECT_TRUE(mostrado.contains(QChar(0x2026))) << mostrado.toStdString();
  EXPECT_LE(ficheiros->fontMetrics().horizontalAdvance(mostrado), ficheiros->contentsRect().width());
  EXPECT_TRUE(mostrado.startsWith(QStringLiteral(": /dados/")));
}

// The database's own paths (its data file, its journal, its newest backup)
// from a data folder some sixty characters longer than the tests' own: each
// is whole in its text, shortened to the room it has, and the window passes.
TEST_P(InfoAnoTest, ADatabaseInALongDataFolderKeepsTheWindowWhole) {
  ScriptedDialogs dialogos;
  const QString funda = instalacao.filePath(QStringLiteral("dados-da-empresa-com-um-nome-bem-comprido/exercicio-2026"));
  ASSERT_GE(funda.size(), testdb::sqliteFolder().size() + 60);
  ASSERT_TRUE(QDir().mkpath(funda));
  if (engine() == DbEngine::SQLite) {
    const QString ligacao = QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(funda, dbName);
    QString erro;
    auto cn = DbConnection::open(ligacao, {}, &erro, true);
    ASSERT_TRUE(cn) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*cn, &erro, testdb::relogio()))
        << erro.toStdString();
    cn.reset();
    // An empty journal beside it, as a write in progress leaves one.
    QFile diario(QDir(funda).filePath(dbName + QStringLiteral(".db-journal")));
    ASSERT_TRUE(diario.open(QIODevice::WriteOnly));
    sessao.LigacaoAno = ligacao;
  }
  // The backups in a folder under it.
  const QString copias = funda + QStringLiteral("/copias-de-seguranca");
  ASSERT_TRUE(QDir().mkpath(copias));
  QFile backup(QDir(copias).filePath(dbName + QStringLiteral("_copia_de_seguranca_diaria.bak")));
  ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
  backup.write("copia");
  backup.close();
  QFile indicacao(instalacao.filePath(QStringLiteral("BackupCV.txt")));
  ASSERT_TRUE(indicacao.open(QIODevice::WriteOnly | QIODevice::Truncate));
  indicacao.write(copias.toUtf8() + "\r\n");
  indicacao.close();

  abre(2, QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
  QApplication::processEvents();
  QStringList caminhos{QStringLiteral("lbInfo_5")};
  if (engine() == DbEngine::SQLite)
    caminhos << QStringLiteral("lbInfo_1") << QStringLiteral("lbInfo_2");
  for (const QString &nome : caminhos) {
    SCOPED_TRACE(nome.toStdString());
    auto *l = janela->findChild<RotuloCaminho *>(nome);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->text().startsWith(QStringLiteral(": ") + funda)) << l->text().toStdString();
    const QString mostrado = l->textoMostrado();
    EXPECT_LE(l->fontMetrics().horizontalAdvance(mostrado), l->contentsRect().width());
    if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
      EXPECT_TRUE(mostrado.contains(QChar(0x2026))) << mostrado.toStdString();
    else
      EXPECT_EQ(mostrado, l->text());
  }
  EXPECT_TRUE(texto(QStringLiteral("lbInfo_5")).endsWith(QStringLiteral("_copia_de_seguranca_diaria.bak")));
  const QStringList faltas = aspecto::verifica(janela, QStringLiteral("frm2004GabInfoAno"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  EXPECT_LE(janela->width(), aspecto::LarguraEcra);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

QV_INSTANTIATE_DB_TEST(InfoAnoTest);

// The main window: its registry holds both windows, the menu opens the
// information window modally, and an overdue backup asks through it.
class InfoAnoMainTest : public ::testing::TestWithParam<DbEngine>, public mainteste::Base {
protected:
  void SetUp() override {
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "motor indisponível";
    if (!montar(GetParam()))
      return;
    // The main database's tables: the assistant lists companies and years from them.
    registerMainSchema();
    QString erro;
    ASSERT_TRUE(mainteste::criaBaseDoCatalogo(*ligacao, DatabaseKind::Main, &erro)) << erro.toStdString();
    ClsAppContexto::repor();
    ClsAppContexto::atual().setAppLigacao(true);
  }
  void TearDown() override { desmontar(); }

  // Answers the next modal information window with a key; the window's use and message are kept.
  void responde(Qt::Key tecla) {
    auto *t = new QTimer(qApp); // outlives the main window that a test makes anew
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [this, t, tecla] {
      auto *w = qobject_cast<frm2004GabInfoAno *>(QApplication::activeModalWidget());
      if (!w || !w->isVisible())
        return;
      usos << w->TipoUso();
      mensagens << w->findChild<QLabel *>(QStringLiteral("lblMsg"))->text();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, tecla);
      t->stop();
      t->deleteLater();
    });
    t->start();
  }
  bool menusActivos() {
    bool todos = true;
    for (const char *m : {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas"})
      todos = todos && janela->MenuActivo(QString::fromLatin1(m));
    return todos;
  }

  QList<int> usos;
  QStringList mensagens;
};

TEST_P(InfoAnoMainTest, RegistryMenuAndOverdueBackupOpenTheWindows) {
  ScriptedDialogs dialogos;
  cria();
  // Both windows are registered; the assistant takes the company through its property.
  ASSERT_TRUE(RegistoJanelas::existe(QStringLiteral("frm09GabIniAno")));
  ASSERT_TRUE(RegistoJanelas::existe(QStringLiteral("frm2004GabInfoAno")));
  std::unique_ptr<QWidget> assistente(RegistoJanelas::abre(QStringLiteral("frm09GabIniAno"), nullptr));
  ASSERT_NE(qobject_cast<frm09GabIniAno *>(assistente.get()), nullptr);
  ASSERT_TRUE(assistente->setProperty("EmpresaUsoID", 42));
  EXPECT_EQ(qobject_cast<frm09GabIniAno *>(assistente.get())->EmpresaUsoID(), 42);
  assistente.reset();

  // "&Informação": modal, in use 0, closed with F.
  responde(Qt::Key_F);
  janela->clicaMenu(QStringLiteral("mnuGeralOp"), 1);
  EXPECT_EQ(usos, QList<int>{0});

  // An overdue backup with the control off asks; "Não" blocks the working menus, "Sim" does not.
  estado.BackupControlo = false;
  estado.BackupMaxDias = 30;
  frmMain::servicos().infoBackup = [](const QString &) {
    return frmMain::InfoBackup{true, 31, QStringLiteral("Última cópia :2026-02-12"), QString()};
  };
  for (const bool sim : {false, true}) {
    SCOPED_TRACE(sim);
    usos.clear();
    mensagens.clear();
    responde(sim ? Qt::Key_S : Qt::Key_N);
    cria().AjustaMenus(false);
    EXPECT_EQ(usos, QList<int>{2});
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Deve efectuar uma cópia de segurança. Continua?")});
    EXPECT_EQ(menusActivos(), sim);
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, InfoAnoMainTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<DbEngine> &i) {
                           return testdb::engineName(i.param).toStdString();
                         });

} // namespace
