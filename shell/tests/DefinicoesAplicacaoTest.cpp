// The application configuration window driven as the user does, on both
// engines: what it loads, what a save writes to the settings table, the
// installation company row of a single-company installation, and the NIF
// service tab against a local stand-in.
#include "ServicoNifFalso.h"

#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "shell/ClsAppContexto.h"
#include "shell/MainSchema.h"
#include "shell/cls2004GabSettings.h"
#include "shell/cls2004UserGab.h"
#include "shell/frm2004GabCfgApp.h"
#include "shell/frm2004GabEmpresas.h"
#include "shell/frm2004SelBD.h"

#include "core/FormKitSchema.h"
#include "core/Segredos.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// The same window in a single-company installation.
class JanelaEmpresaUnica : public frm2004GabCfgApp {
public:
  using frm2004GabCfgApp::frm2004GabCfgApp;

protected:
  // Answering false gives the window its single-company form: the company tab and the password
  // frame are shown, and a save also writes the row in Empresas. C++ does not reach an override
  // from the base constructor, so the window can obey this answer only where it asks after
  // construction.
  bool Gabinete() const override { return false; }
};

// The fixture creates the main database on the engine of the run and puts a session for it in
// force. The tests then find controls by object name, type and click as a user would, and check
// the result with queries on conn, past the window and its settings object.
class Definicoes : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to leave too
    // before it touches the database.
    if (IsSkipped())
      return;
    registerMainSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // The session points at the same database as conn, so what the window saves is what the
    // queries of the tests see.
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    sessao.DataTrabalho = QDate(2026, 3, 15);
    // Engine number 1 is SQLite and 2 is the server engine.
    sessao.MotorSQL.Iniciar(engine() == DbEngine::SQLite ? 1 : 2);
    Sessao::definir(&sessao);
    // Asked for after definir(), because the context belongs to the session in force; earlier, the
    // values below would go into the program's own context.
    ClsAppContexto &ctx = ClsAppContexto::atual();
    ctx.setMotor(&sessao.MotorSQL);
    ctx.setEmpresaNome(QStringLiteral("Gabinete Central, Lda."));
    ctx.setEmpresaNCtr(QStringLiteral("509999990"));
    ctx.setEmpresaMorada(QStringLiteral("Rua Nova, 1"));
    // Deliberately not the owner's name set above, so a check can tell which of the two companies
    // a text came from.
    ctx.setAppEmpresa(QStringLiteral("Padaria Central, Lda."));
    // This code is expected later in ControloUser of the saved company row.
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
    cls2004UserGab::atual().setSupervisor(true);
  }
  void TearDown() override {
    // The session is a member of this fixture, so it is withdrawn while it still exists and before
    // the base class tears down its part.
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  // Controls are found by object name at any depth, so renaming one in the window breaks the tests
  // that use it. The check is an EXPECT because ASSERT needs a function returning void; the
  // failure names the control that was not found.
  template <typename T> static T *c(QWidget &w, const QString &nome) {
    T *o = w.findChild<T *>(nome);
    EXPECT_NE(o, nullptr) << nome.toStdString();
    return o;
  }
  static QLineEdit *caixa(QWidget &w, const char *nome) { return c<QLineEdit>(w, QLatin1String(nome)); }
  static QPushButton *botao(QWidget &w, const char *nome) { return c<QPushButton>(w, QLatin1String(nome)); }
  static QCheckBox *visto(QWidget &w, const char *nome) { return c<QCheckBox>(w, QLatin1String(nome)); }
  // A click on the box itself (a stretched check box is not clickable in its middle).
  static void clica(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  // Types as the user does: the whole text replaced.
  static void escreve(QLineEdit *e, const QString &texto) {
    // Real keys instead of setText: Qt emits textEdited for typing but not for setText, so the
    // window notices the change as it does with a user.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
  }
  static void mostraTab(frm2004GabCfgApp &w, int tab) {
    // Tabs count from 0: 1 holds the other company data, 2 the folders and sizes, 3 the mail and
    // note texts, 4 the document archive and 5 the NIF service. The tests switch before typing,
    // because the frame of a tab that is not in front is disabled.
    c<QTabWidget>(w, QStringLiteral("SSTabulador"))->setCurrentIndex(tab);
  }
  int linhasSettings() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(); }
  QString valorSettings(int chave) {
    // Reads the stored text as it is, so a test can see whether a secret was ciphered;
    // cls2004GabSettings would give it back in clear.
    return conn->scalar(QStringLiteral("SELECT ValueKey FROM Settings WHERE IDKey = ?"), {chave}).toString();
  }
  QString colunaEmpresa(const char *coluna) {
    // 0000 is the code of the installation's own row. A column name cannot be a bound parameter,
    // so it is put into the SQL text; the callers pass literals.
    return conn->scalar(QStringLiteral("SELECT %1 FROM Empresas WHERE CodEmp = '0000'").arg(QLatin1String(coluna)))
        .toString();
  }
  Sessao sessao;
};

TEST_P(Definicoes, OpeningAndClosingUntouchedWritesNothing) {
  {
    // The inner block destroys the window before the rows are counted, so a write made on closing
    // or on destruction would be caught too.
    frm2004GabCfgApp w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CONFIGURAR DADOS DA APLICAÇÃO"));
    EXPECT_FALSE(botao(w, "btGravar")->isEnabled());
    EXPECT_EQ(c<QTabWidget>(w, QStringLiteral("SSTabulador"))->currentIndex(), 0);
    EXPECT_FALSE(c<QWidget>(w, QStringLiteral("frTab_2"))->isEnabled());
    // Comes from the context filled in SetUp; no identity row has been stored in the database.
    EXPECT_EQ(caixa(w, "TxtEcr_1")->text(), QStringLiteral("Rua Nova, 1"));
    EXPECT_EQ(c<QLabel>(w, QStringLiteral("lblNomeEmp"))->text(), QStringLiteral("Gabinete Central, Lda."));
    // The window shows defaults for settings that have no row. They must stay a display matter:
    // the count at the end still expects an empty table.
    EXPECT_EQ(caixa(w, "TxtDir_3")->text(), QStringLiteral("QVT_[$C]_[$A]"));
    EXPECT_EQ(caixa(w, "InfoTxt_0")->text(), QStringLiteral(" Obs. 1 : "));
    EXPECT_EQ(c<QLabel>(w, QStringLiteral("lblNCre"))->text(), QStringLiteral(" -x-"));
    // The engine boxes name the engines this program runs; the one in use is ticked.
    EXPECT_EQ(visto(w, "sqlserver")->text(), QStringLiteral("Servidor PostgreSQL"));
    EXPECT_EQ(visto(w, "chkMSDE")->text(), QStringLiteral("Base de dados em ficheiro"));
    EXPECT_EQ(visto(w, "sqlserver")->isChecked(), engine() == DbEngine::PostgreSQL);
    EXPECT_EQ(visto(w, "chkMSDE")->isChecked(), engine() == DbEngine::SQLite);
    // The toolbar's three keys show the picture of their key, their caption as tip.
    for (const auto &[chave, texto] : {std::pair{"GRAVAR", "Gravar"}, {"HELP", "Ajuda"}, {"SAIR", "Fechar"}}) {
      QAction *a = c<QAction>(w, QLatin1String(chave));
      ASSERT_NE(a, nullptr);
      EXPECT_FALSE(a->icon().isNull()) << chave;
      EXPECT_EQ(a->text(), QLatin1String(texto));
      EXPECT_EQ(a->toolTip(), QLatin1String(texto));
    }
    const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
    // A picture is taken when the environment names a folder for it, and on one engine alone,
    // since both runs would write the same file.
    if (!pasta.isEmpty() && engine() == DbEngine::SQLite) {
      QDir().mkpath(pasta);
      // At least 900 by 600, or larger where the window's own size hint asks for more.
      w.resize(w.sizeHint().expandedTo(QSize(900, 600)));
      // Let the window settle as the event loop would before it is painted.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      // The line above sends the deferred deletes explicitly because processEvents() leaves them
      // to the event loop.
      QCoreApplication::processEvents();
      EXPECT_TRUE(w.grab().save(QDir(pasta).filePath(QStringLiteral("definicoes.png"))));
    }
    QTest::mouseClick(botao(w, "btSair"), Qt::LeftButton);
  }
  EXPECT_EQ(linhasSettings(), 0);
}

TEST_P(Definicoes, AMultiCompanyInstallationSavesIdentityAndSettingsOnly) {
  // A value the test never edits. The window saves the whole set, so this year must still be there
  // afterwards, which the AnoTaxonomias check below confirms.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (80, '2021')")));
  cls2004GabSettings definicoes;
  // Read before the window gets the object: the window works on this very object and not on a
  // copy, as the KeyWebNIFpt check at the end shows.
  definicoes.ReadSettings(QStringLiteral("QVT"));
  frm2004GabCfgApp w(nullptr, &definicoes);
  w.show();
  EXPECT_FALSE(c<QTabWidget>(w, QStringLiteral("SSTabulador"))->isTabVisible(1));
  EXPECT_FALSE(c<QWidget>(w, QStringLiteral("frSenha"))->isVisible());
  EXPECT_FALSE(c<QWidget>(w, QStringLiteral("EcrValor_1"))->isVisible());
  for (const QLabel *l : w.findChildren<QLabel *>()) // nor its caption
    EXPECT_FALSE(l->isVisible() && l->text() == QStringLiteral(" ID no GEP/RU"));
  EXPECT_TRUE(visto(w, "chkGabinete")->isChecked());

  // The spaces around the address are typed on purpose; the context and the stored row must both
  // have the trimmed text.
  escreve(caixa(w, "TxtEcr_1"), QStringLiteral("  Av. da Liberdade, 200  "));
  EXPECT_TRUE(botao(w, "btGravar")->isEnabled());
  mostraTab(w, 2);
  EXPECT_TRUE(c<QWidget>(w, QStringLiteral("frTab_2"))->isEnabled());
  // Changing tab disables the frame just left, so its boxes can no longer be reached with the
  // keyboard.
  EXPECT_FALSE(c<QWidget>(w, QStringLiteral("frTab_0"))->isEnabled());
  escreve(caixa(w, "TxtDir_0"), QStringLiteral("D:\\Dados"));
  auto *cre = c<QSpinBox>(w, QStringLiteral("TxtCre_0"));
  EXPECT_EQ(cre->suffix(), QStringLiteral(" MB"));
  // The tick changes the unit of the growth value from megabytes to percent and is stored as
  // growth type 1.
  clica(visto(w, "chkTipo_0"));
  EXPECT_EQ(cre->suffix(), QStringLiteral(" %"));
  clica(visto(w, "ChkValidade"));
  mostraTab(w, 3);
  escreve(caixa(w, "EmailTxt_0"), QStringLiteral("smtp.exemplo.pt"));
  // The password is trimmed like the address: it is read back below as "segredo" without the
  // spaces.
  escreve(caixa(w, "EmailTxt_3"), QStringLiteral("  segredo  "));
  escreve(caixa(w, "InfoTxt_2"), QStringLiteral("MODELO 10:"));
  mostraTab(w, 5);
  escreve(caixa(w, "TxtEcr_26"), QStringLiteral("chave-nova"));
  EXPECT_EQ(caixa(w, "TxtEcr_26")->echoMode(), QLineEdit::Normal); // the key is shown as typed

  // Saved from the toolbar this time; the button must follow and go back to disabled, since
  // nothing is left to save.
  c<QAction>(w, QStringLiteral("GRAVAR"))->trigger();
  EXPECT_FALSE(botao(w, "btGravar")->isEnabled());
  // The running program sees the new address at once, without another log-in.
  EXPECT_EQ(ClsAppContexto::atual().EmpresaMorada(), QStringLiteral("Av. da Liberdade, 200"));

  // A fresh object, so the values below can come from the database and not from what the window
  // holds in memory.
  cls2004GabSettings lidas;
  ASSERT_TRUE(lidas.ReadSettings(QStringLiteral("QVT"))) << lidas.MsgErro().toStdString();
  EXPECT_EQ(lidas.DefaultData(), QStringLiteral("D:\\Dados"));
  EXPECT_EQ(lidas.DefaultBackup(), QStringLiteral("D:\\Dados")); // blank backup folder: the data folder
  EXPECT_EQ(lidas.GrowTypeData(), 1);
  EXPECT_FALSE(lidas.BackupControlo());
  EXPECT_TRUE(lidas.EmailGlobal());
  EXPECT_EQ(lidas.EmailSMTP(), QStringLiteral("smtp.exemplo.pt"));
  EXPECT_EQ(lidas.EmailSenha(), QStringLiteral("segredo"));
  EXPECT_EQ(lidas.ObsTxt(2), QStringLiteral("MODELO 10:"));
  EXPECT_EQ(lidas.AnoTaxonomias(), 2021);
  EXPECT_EQ(lidas.KeyWebNIFpt(), QStringLiteral("chave-nova"));
  EXPECT_NE(valorSettings(504), QStringLiteral("segredo"));          // the mail password is not stored in the clear
  EXPECT_FALSE(valorSettings(84).contains(QStringLiteral("chave"))); // nor is the NIF service key
  // The prefix marks a sealed text; the Social Security password of the company row carries the
  // same one.
  EXPECT_TRUE(valorSettings(84).startsWith(QStringLiteral("[SB]")));
  EXPECT_EQ(definicoes.KeyWebNIFpt(), QStringLiteral("chave-nova")); // the program's object, edited in place
  // Nothing of the company row in a multi-company installation.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
  // The identity outlives the program: the next log-in reads it back.
  ClsAppContexto::repor();
  // The reset has emptied the context, so the address checked next can come only from the stored
  // row.
  EXPECT_TRUE(ClsAppContexto::atual().LerConfig(*conn));
  EXPECT_EQ(ClsAppContexto::atual().EmpresaMorada(), QStringLiteral("Av. da Liberdade, 200"));
}

TEST_P(Definicoes, AnIdentityThatCannotBeStoredIsReportedAndTheSettingsAreStillSaved) {
  ScriptedDialogs dialogs;
  // A row the database refuses.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE ConfigAplicacao")));
  // The table exists, so the failure comes from the write itself: it lacks the columns of the
  // identity, and its check refuses ids of zero and above.
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE ConfigAplicacao (IdApp SMALLINT CHECK (IdApp < 0))")));
  frm2004GabCfgApp w;
  w.show();
  escreve(caixa(w, "TxtEcr_6"), QStringLiteral("Porto d'Ouro"));
  mostraTab(w, 2);
  escreve(caixa(w, "TxtDir_0"), QStringLiteral("/srv/dados"));
  // The answer is queued before the click, because the save shows its message and waits for the
  // reply inside that click.
  dialogs.acknowledge(QStringLiteral("Falha ao gravar os dados da aplicação"));
  QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages().at(0).caption, QStringLiteral("CONFIGURAR DADOS DA APLICAÇÃO"));
  // The identity and the settings are saved separately: the refused row above does not stop the
  // folder from reaching its key.
  EXPECT_EQ(valorSettings(1), QStringLiteral("/srv/dados"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigAplicacao")).toInt(), 0);
  // Once the database takes it, the row is written, apostrophes kept as stored texts keep them.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE ConfigAplicacao")));
  // Puts back the table with the layout the program declares for it, so the same window can save
  // again without being reopened.
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, ClsAppContexto::TabelaConfig()));
  mostraTab(w, 0);
  escreve(caixa(w, "TxtEcr_1"), QStringLiteral("Rua Nova, 2"));
  ASSERT_TRUE(botao(w, "btGravar")->isEnabled());
  QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigAplicacao")).toInt(), 1)
      << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT MoraEmp FROM ConfigAplicacao")).toString(),
            QStringLiteral("Rua Nova, 2"));
  // The town was typed before the failed save and has not been touched since, yet it is in the
  // row: a save writes the whole identity, not just the last change. The straight apostrophe of
  // "d'Ouro" is stored as an acute accent.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT LocaEmp FROM ConfigAplicacao")).toString(),
            QStringLiteral("Porto d´Ouro"));
}

TEST_P(Definicoes, SettingsThatCannotBeStoredAreReportedAndNothingOfThemIsWritten) {
  ScriptedDialogs dialogs;
  // A database that refuses one key (the mail account).
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Settings")));
  // The check refuses key 503 alone, so keys written before it would be accepted. That makes a
  // half-finished save visible.
  ASSERT_TRUE(
      conn->exec(QStringLiteral("CREATE TABLE Settings (IDKey INTEGER, ValueKey VARCHAR(100), CHECK (IDKey <> 503))")));
  // The old value of a key that the save is about to change; it shows afterwards whether the
  // change was taken back.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (1, '/antes')")));
  frm2004GabCfgApp w;
  w.show();
  mostraTab(w, 2);
  escreve(caixa(w, "TxtDir_0"), QStringLiteral("/srv/dados"));
  // Database failures go through the error dialog, which is scripted and recorded apart from the
  // ordinary messages.
  dialogs.answerError(false, QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES"));
  QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors().size(), 1);
  // The report names the key that was refused.
  EXPECT_TRUE(dialogs.errors().at(0).errorDescription.contains(QStringLiteral("503")))
      << dialogs.errors().at(0).errorDescription.toStdString();
  // The settings are stored all together or not at all. The folder under key 1 was acceptable by
  // itself, but the refusal of 503 leaves '/antes' in place and adds no row.
  EXPECT_EQ(linhasSettings(), 1);
  EXPECT_EQ(valorSettings(1), QStringLiteral("/antes"));
  // The window keeps what was typed, ready to save again.
  EXPECT_TRUE(botao(w, "btGravar")->isEnabled());
  EXPECT_EQ(caixa(w, "TxtDir_0")->text(), QStringLiteral("/srv/dados"));
}

TEST_P(Definicoes, UnsavedDocumentArchiveValuesDoNotEnableSaving) {
  frm2004GabCfgApp w;
  frm2004GabCfgApp::DadosArquivo arquivo;
  arquivo.BDDocumentos = QStringLiteral("docs2026");
  arquivo.Autorizacao = 2;
  arquivo.Compactar = true;
  // Given before show(), so the values come from the caller and not from the settings table.
  w.setDadosArquivo(arquivo);
  w.show();
  mostraTab(w, 4);
  EXPECT_EQ(caixa(w, "NomeBD_1")->text(), QStringLiteral("docs2026"));
  // The authorisation level is used directly as the position in the list: 2 selects the third
  // entry.
  EXPECT_EQ(c<QComboBox>(w, QStringLiteral("PermiDef"))->currentIndex(), 2);
  EXPECT_TRUE(visto(w, "EcrFlag_3")->isChecked());
  // The tick, the permission and the temporary folder belong to the archive's own data, so
  // changing the three of them leaves the button disabled.
  clica(visto(w, "EcrFlag_0"));
  c<QComboBox>(w, QStringLiteral("PermiDef"))->setCurrentIndex(3);
  escreve(caixa(w, "PastaTmp"), QStringLiteral("/tmp/x"));
  EXPECT_FALSE(botao(w, "btGravar")->isEnabled());
  // The database name does count as a setting, and this one edit is enough to enable saving.
  escreve(caixa(w, "NomeBD_1"), QStringLiteral("outra"));
  EXPECT_TRUE(botao(w, "btGravar")->isEnabled());
  // Unticking document management locks its frame.
  clica(visto(w, "ChkGereDoc"));
  EXPECT_FALSE(c<QWidget>(w, QStringLiteral("frGerePlic"))->isEnabled());
}

TEST_P(Definicoes, TheDatabaseChooserFillsTheDocumentDatabaseBox) {
  frm2004GabCfgApp w;
  w.show();
  mostraTab(w, 4);
  bool escolheu = false;
  // The chooser is modal: the user's choice is made once it is up, and it is
  // closed in any case so that the test never waits on it.
  QTimer::singleShot(0, &w, [&] {
    // The click further down does not return until the chooser closes. The zero timer therefore
    // fires inside the chooser's own event loop, when it is already the active modal widget.
    auto *escolha = qobject_cast<frm2004SelBD *>(QApplication::activeModalWidget());
    if (!escolha)
      return;
    auto *lista = escolha->findChild<QListWidget *>(QStringLiteral("ListaBD"));
    auto *ok = escolha->findChild<QPushButton *>(QStringLiteral("OKButton"));
    // The list may need time to fill. An enabled OK is taken as the sign that it is ready, with
    // five seconds as the limit.
    if (QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000)) {
      // An exact match, because a server may hold other databases whose names contain this one.
      const QList<QListWidgetItem *> itens = lista->findItems(dbName, Qt::MatchExactly);
      if (!itens.isEmpty()) {
        lista->setCurrentItem(itens.first());
        escolheu = true;
      }
      // Pressed even when the name was not in the list; escolheu then stays false and the test
      // fails after the chooser has closed.
      QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Reached with the chooser still open when OK never became enabled or its click did not close
    // it. Without the reject the click on btSelBd_0 would not return.
    if (escolha->isVisible())
      escolha->reject();
  });
  QTest::mouseClick(botao(w, "btSelBd_0"), Qt::LeftButton);
  // Checked before the box, so a choice that was never made is not mistaken for a box that was not
  // filled.
  ASSERT_TRUE(escolheu);
  EXPECT_EQ(caixa(w, "NomeBD_0")->text(), dbName);
  EXPECT_TRUE(botao(w, "btGravar")->isEnabled());
}

TEST_P(Definicoes, EnterMovesToTheNextControlWhichSelectsItsText) {
  // Set before the window exists, so that the next box opens with a text it can select.
  ClsAppContexto::atual().setEmpresaLocalidade(QStringLiteral("Lisboa"));
  frm2004GabCfgApp w;
  w.show();
  w.activateWindow();
  // Focus follows the active window and a window system may grant activation late, hence the waits
  // here and below instead of immediate checks.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QLineEdit *morada = caixa(w, "TxtEcr_1");
  morada->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([morada] { return morada->hasFocus(); }, 2000));
  QTest::keyClick(morada, Qt::Key_Return);
  QLineEdit *localidade = caixa(w, "TxtEcr_6");
  EXPECT_TRUE(QTest::qWaitFor([localidade] { return localidade->hasFocus(); }, 2000));
  // The selection is waited for apart from the focus, since it may come a moment after it.
  EXPECT_TRUE(QTest::qWaitFor([localidade] { return localidade->selectedText() == QStringLiteral("Lisboa"); }, 2000));
  EXPECT_TRUE(w.isVisible());
  // Enter must be used up as a move and leave no trace in the box it was pressed in.
  EXPECT_FALSE(morada->text().contains(QLatin1Char('\n')));
}

TEST_P(Definicoes, SingleCompanyRowIsInsertedThenUpdatedAndTheSSPasswordCiphered) {
  ScriptedDialogs dialogs;
  {
    JanelaEmpresaUnica w;
    w.show();
    EXPECT_TRUE(c<QTabWidget>(w, QStringLiteral("SSTabulador"))->isTabVisible(1));
    EXPECT_TRUE(c<QWidget>(w, QStringLiteral("frSenha"))->isVisible());
    // No row yet: the other-data boxes open empty, the lists on their first item.
    EXPECT_TRUE(caixa(w, "TxtEcr_11")->text().isEmpty());
    EXPECT_EQ(c<QComboBox>(w, QStringLiteral("EcrList_0"))->currentIndex(), 0);
    EXPECT_EQ(caixa(w, "TxtEcr_1")->text(), QStringLiteral("Rua Nova, 1")); // identity from the context
    EXPECT_EQ(caixa(w, "TxtEcr_15")->maxLength(), 11);
    EXPECT_EQ(caixa(w, "TxtEcr_14")->maxLength(), 10);

    escreve(caixa(w, "TxtEcr_9"), QStringLiteral("1234 567890"));
    mostraTab(w, 1);
    // Spaces and apostrophe together: the column keeps the spaces and gets the accent, and the box
    // shows the name trimmed when the window is opened again.
    escreve(caixa(w, "TxtEcr_11"), QStringLiteral(" Manuel d'Almeida "));
    c<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    escreve(caixa(w, "TxtEcr_18"), QStringLiteral("/dados/O'Neill")); // a folder's name keeps its apostrophe
    c<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(0);
    // Position 7 is stored as the number 7, while the entries are numbered from 1; that is why the
    // reopened list reads "8 - Grupos de Sociedades".
    c<QComboBox>(w, QStringLiteral("EcrList_0"))->setCurrentIndex(7);
    mostraTab(w, 0);
    clica(visto(w, "chkSenha"));
    escreve(caixa(w, "EcrSenha_0"), QStringLiteral("abc"));
    escreve(caixa(w, "EcrSenha_1"), QStringLiteral("abd"));
    // The two boxes are compared while typing: "abc" against "abd" turns the text red before any
    // save is tried.
    EXPECT_EQ(caixa(w, "EcrSenha_0")->palette().color(QPalette::Text), QColor(Qt::red));
    // Two different passwords: refused, nothing stored, the boxes keep what was typed.
    dialogs.answer(false, QStringLiteral("Verifique a senha da Segurança social..."));
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).kind, 4);
    // The password check comes before the writing of the row, so a mismatch leaves no company row
    // at all.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
    EXPECT_EQ(caixa(w, "EcrSenha_1")->text(), QStringLiteral("abd"));
    EXPECT_TRUE(botao(w, "btGravar")->isEnabled());

    escreve(caixa(w, "EcrSenha_1"), QStringLiteral("abc"));
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
    // After a good save the password is cleared from the window and its boxes are locked, so the
    // next save does not store it again unless "Senha" is ticked anew.
    EXPECT_FALSE(visto(w, "chkSenha")->isChecked());
    EXPECT_TRUE(caixa(w, "EcrSenha_0")->text().isEmpty());
    EXPECT_FALSE(caixa(w, "EcrSenha_0")->isEnabled());
  }
  EXPECT_EQ(colunaEmpresa("GerenteEmp"), QStringLiteral(" Manuel d´Almeida "));
  EXPECT_EQ(colunaEmpresa("DirFilesEmp"), QStringLiteral("/dados/O'Neill"));
  EXPECT_EQ(colunaEmpresa("TipoRegimeEmp").toInt(), 7);
  // The company name is not typed in this test; it goes into the row from the context.
  EXPECT_EQ(colunaEmpresa("NomeEmp"), QStringLiteral("Gabinete Central, Lda."));
  EXPECT_EQ(colunaEmpresa("ControloUser"), QStringLiteral("ANA"));
  // The registration date is the session's working date, not the date of the computer's clock.
  EXPECT_TRUE(colunaEmpresa("Registo").startsWith(QStringLiteral("2026-03-15")));
  // Kept for the second part of the test, which compares the column with this exact text.
  const QString cifrada = colunaEmpresa("SSDiretaEmp");
  EXPECT_FALSE(cifrada.isEmpty());
  EXPECT_NE(cifrada, QStringLiteral("abc"));
  EXPECT_TRUE(cifrada.startsWith(QStringLiteral("[SB]"))); // sealed under the installation key
  EXPECT_EQ(Segredos::Abre(cifrada, QString()), QStringLiteral("abc"));
  EXPECT_TRUE(ClsAppContexto::atual().EmpresaCOD().isEmpty()); // the installation is the working company

  // Reopened: trimmed, with the apostrophe rule; a save without "Senha" keeps the password.
  {
    JanelaEmpresaUnica w;
    w.show();
    EXPECT_EQ(caixa(w, "TxtEcr_11")->text(), QStringLiteral("Manuel d´Almeida"));
    EXPECT_EQ(caixa(w, "TxtEcr_18")->text(), QStringLiteral("/dados/O'Neill"));
    EXPECT_EQ(c<QComboBox>(w, QStringLiteral("EcrList_0"))->currentText(), QStringLiteral("8 - Grupos de Sociedades"));
    mostraTab(w, 1);
    // Another field is changed and "Senha" stays unticked, so the update must leave the password
    // column out.
    escreve(caixa(w, "TxtEcr_13"), QStringLiteral("Rita TOC"));
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  }
  EXPECT_EQ(colunaEmpresa("TecContasEmp"), QStringLiteral("Rita TOC"));
  // The same text character for character: the password was left alone, not opened and sealed
  // again.
  EXPECT_EQ(colunaEmpresa("SSDiretaEmp"), cifrada);
  // Still one row, so the second save found the first one's row and updated it.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 1);

  // "Senha" ticked with both boxes empty stores an empty password.
  {
    JanelaEmpresaUnica w;
    w.show();
    clica(visto(w, "chkSenha"));
    // Ticking the box alone is no change of the record: saved from the toolbar.
    EXPECT_FALSE(botao(w, "btGravar")->isEnabled());
    // The toolbar saves even while the button is disabled; it is the way to store a change that
    // consists of the tick alone.
    c<QAction>(w, QStringLiteral("GRAVAR"))->trigger();
  }
  // An empty password is stored as an empty text, without the prefix of a sealed one.
  EXPECT_TRUE(colunaEmpresa("SSDiretaEmp").isEmpty());
  // Every scripted answer has been used, so no expected dialog failed to appear.
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_P(Definicoes, AFailedCompanyRowIsReportedAndTheSettingsAreStillSaved) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Empresas")));
  // The table keeps a few of its columns and lacks the rest, so the window can open on it but the
  // row cannot be written.
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Empresas (IdEmp INTEGER, CodEmp VARCHAR(4), NomeEmp VARCHAR(50), "
                                        "DirFilesEmp VARCHAR(50), DirImgEmp VARCHAR(50))")));
  ScriptedDialogs dialogs;
  JanelaEmpresaUnica w;
  w.show();
  mostraTab(w, 2);
  escreve(caixa(w, "TxtDir_1"), QStringLiteral("L:\\Log"));
  dialogs.answerError(false, QStringLiteral("EMPRESA DA INSTALAÇÃO"));
  QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  EXPECT_EQ(dialogs.errors().size(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
  // The settings are written even though the company row failed.
  EXPECT_EQ(valorSettings(2), QStringLiteral("L:\\Log"));
  // The settings went in, so the window counts as saved. A refusal of the settings themselves
  // leaves the button enabled instead.
  EXPECT_FALSE(botao(w, "btGravar")->isEnabled());
}

// The store's checks hold for the installation company as for the register:
// a text wider than its column and a user without the window's right are
// refused with the store's message, nothing of the row is written, and the
// rest of the save goes on.
TEST_P(Definicoes, TheCompanyRowIsSavedThroughTheStoresChecks) {
  ScriptedDialogs dialogs;
  const QString longo = QString(60, QLatin1Char('N'));
  // The name is not a box of this window but comes from the context, so the width check has to
  // work on the values of the row and not on the length limits of the boxes.
  ClsAppContexto::atual().setEmpresaNome(longo); // NomeEmp holds 50
  {
    JanelaEmpresaUnica w;
    w.show();
    escreve(caixa(w, "TxtEcr_1"), QStringLiteral("Rua do Sol, 3"));
    dialogs.answer(false, QStringLiteral("O campo \"NomeEmp\" tem 60 caracteres; o máximo é 50."));
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).caption, QStringLiteral("CONFIGURAR DADOS DA APLICAÇÃO"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
    // The refusal concerns the company row; the identity in the context and the settings have
    // still been saved.
    EXPECT_EQ(ClsAppContexto::atual().EmpresaMorada(), QStringLiteral("Rua do Sol, 3"));
    EXPECT_GT(linhasSettings(), 0);
    EXPECT_FALSE(botao(w, "btGravar")->isEnabled());
  }
  // The proper name is put back, so that the next refusal can come from the missing right alone.
  ClsAppContexto::atual().setEmpresaNome(QStringLiteral("Gabinete Central, Lda."));

  // The window's own demand, as the main window declares it, is asked again when the row is written.
  Direitos::Exigencia direito3;
  direito3.direito = 3;
  // The registry keeps the demand under the window's name, the same name the save has to look up.
  RegistoJanelas::exige(QStringLiteral("frm2004GabCfgApp"), direito3);
  bool temDireito = true;
  // The verifier holds temDireito by reference: changing the variable changes the answer for a
  // window that is already open.
  RegistoJanelas::defineVerificador([&temDireito] {
    Direitos::Factos f;
    // Grants right 3 and no other, so asking for a wrong number would be refused even while
    // temDireito is true.
    f.direitos = [&temDireito](int n) { return n == 3 && temDireito; };
    return f;
  });
  {
    JanelaEmpresaUnica w;
    w.show();
    temDireito = false; // taken away while the window is open
    escreve(caixa(w, "TxtEcr_1"), QStringLiteral("Rua do Sol, 4"));
    dialogs.answer(false, RecordStore::TextoSemDireito());
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 2);
    // The right was there when the window opened, so this empty table shows that it is asked for
    // again at the moment of writing.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
    temDireito = true;
    // The refused save still ended as a save, so a new edit enables the button again. This time
    // the right is there and the row goes in.
    escreve(caixa(w, "TxtEcr_1"), QStringLiteral("Rua do Sol, 5"));
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  }
  // The registry outlives the test, while the verifier refers to a local variable. Both the
  // verifier and the demand are taken away before that variable goes.
  RegistoJanelas::defineVerificador({});
  RegistoJanelas::exige(QStringLiteral("frm2004GabCfgApp"), Direitos::Exigencia{});
  EXPECT_EQ(colunaEmpresa("MoraEmp"), QStringLiteral("Rua do Sol, 5"));
  EXPECT_EQ(dialogs.pending(), 0);
}

// The two writers of Empresas store the same row alike: what the settings tab
// wrote, the companies register writes back unchanged, and so the other way.
TEST_P(Definicoes, TheRegisterAndTheSettingsTabWriteTheRowAlike) {
  // The columns that must agree between the two writers. CodEmp serves to find the row, and
  // neither IdEmp nor the sealed password is compared.
  const QStringList colunas{"NomeEmp",      "NCtrEmp",      "SubNomeEmp",    "MoraEmp",       "CPostalEmp",
                            "ConsEmp",      "CapSocEmp",    "ObsEmp",        "LocaEmp",       "DescCAEEmp",
                            "CAEEmp",       "NSSEmp",       "CTAEmp",        "GerenteEmp",    "TeleGerenteEmp",
                            "TecContasEmp", "CodTecEmp",    "NIFGerenteEmp", "NomeRepFinEmp", "CodRepFinEmp",
                            "DirFilesEmp",  "DirImgEmp",    "CSRCEmp",       "CSRCNumEmp",    "EmailEmp",
                            "EmailBccEmp",  "IdRUEmp",      "TipoRegimeEmp", "IvaEmp",        "TipoSujeitoEmp",
                            "TaxonomiaEmp", "ControloUser", "ControloData",  "Registo"};
  // Reads the row into a map from column name to text. As text, the values do not depend on the
  // types an engine returns, and a null counts the same as an empty text. Without a row the map is
  // empty.
  const auto linha = [&] {
    QSqlQuery q(conn->handle());
    EXPECT_TRUE(conn->query(
        q, QStringLiteral("SELECT %1 FROM Empresas WHERE CodEmp = '0000'").arg(colunas.join(QStringLiteral(", ")))));
    QVariantMap m;
    if (q.next())
      for (int i = 0; i < colunas.size(); ++i)
        m.insert(colunas.at(i), q.value(i).toString());
    return m;
  };
  {
    JanelaEmpresaUnica w;
    w.show();
    escreve(caixa(w, "TxtEcr_9"), QStringLiteral("12345678901"));
    escreve(caixa(w, "TxtEcr_1"), QStringLiteral("Rua da Fonte, 1"));
    escreve(caixa(w, "TxtEcr_6"), QStringLiteral("Porto d'Ouro"));
    mostraTab(w, 1);
    escreve(caixa(w, "TxtEcr_11"), QStringLiteral("Manuel d'Almeida"));
    escreve(caixa(w, "TxtEcr_14"), QStringLiteral("123456789"));
    escreve(caixa(w, "TxtEcr_23"), QStringLiteral("geral@exemplo.pt"));
    escreve(caixa(w, "TxtEcr_18"), QStringLiteral("/srv/ficheiros"));
    c<QComboBox>(w, QStringLiteral("EcrList_2"))->setCurrentIndex(3);
    c<QComboBox>(w, QStringLiteral("EcrList_3"))->setCurrentIndex(2);
    mostraTab(w, 0);
    c<QSpinBox>(w, QStringLiteral("EcrValor_1"))->setValue(4321);
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  }
  const QVariantMap peloDefinicoes = linha();
  // Two empty maps would compare equal, so these two checks first make sure that the tab really
  // wrote the row.
  ASSERT_EQ(peloDefinicoes.value("GerenteEmp").toString(), QStringLiteral("Manuel d´Almeida"));
  ASSERT_EQ(peloDefinicoes.value("TipoSujeitoEmp").toInt(), 3);

  // The register shows the row and saves it again, a box retyped as it was.
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout())); // its saved views
  {
    std::unique_ptr<RecordWindow> r(frm2004GabEmpresas::Cria(nullptr));
    // The unique_ptr owns the window; if closing deleted it as well, it would be deleted twice.
    r->setAttribute(Qt::WA_DeleteOnClose, false);
    r->resize(1000, 700);
    r->show();
    r->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.get()));
    r->Tecla(QStringLiteral("FICHA"))->trigger();
    // The code typed and the box left, as the user looks a company up.
    r->Codigo()->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(r->Codigo(), QStringLiteral("0000"));
    // The Tab goes to whatever has the focus by then, since typing the last character of the code
    // may already have moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    // Consulta means that the code was found and its record is on show; the edit below needs that
    // state.
    ASSERT_EQ(r->Modo(), int(EstadoFicha::Modo::Consulta));
    EXPECT_EQ(c<QLineEdit>(*r, QStringLiteral("EcrTxt_6"))->text(), QStringLiteral("Manuel d´Almeida"));
    QLineEdit *nifToc = c<QLineEdit>(*r, QStringLiteral("EcrTxt_14"));
    nifToc->setFocus();
    QApplication::processEvents();
    // Everything is selected and the same digits typed over it. The register takes this as a
    // change, so it will save, while the value stays as it was.
    QTest::keyClick(nifToc, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nifToc, QStringLiteral("123456789"));
    ASSERT_EQ(r->Modo(), int(EstadoFicha::Modo::Alterada));
    QTest::mouseClick(c<QPushButton>(*r, QStringLiteral("botao_0")), Qt::LeftButton);
    // Back to Consulta after the save; a refused save would leave the record in the changed state.
    ASSERT_EQ(r->Modo(), int(EstadoFicha::Modo::Consulta));
  }
  // Compares the whole map at once, so a different default, a missed trim or another spelling of
  // the apostrophe in one column is enough to fail.
  EXPECT_EQ(linha(), peloDefinicoes);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 1);

  // And the settings tab saves what the register wrote as it found it.
  {
    JanelaEmpresaUnica w;
    w.show();
    mostraTab(w, 1);
    // The same number again: enough to enable the save, with nothing different to store.
    escreve(caixa(w, "TxtEcr_14"), QStringLiteral("123456789"));
    QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  }
  EXPECT_EQ(linha(), peloDefinicoes);
}

// The NIF service tab.
class DefinicoesNif : public Definicoes {
protected:
  // The window has to be shown on the service tab first, because its controls are disabled while
  // another tab is in front.
  void abreNif(frm2004GabCfgApp &w) {
    w.show();
    mostraTab(w, 5);
  }
  // Returns void because it uses ASSERT. A failed ASSERT leaves this helper but not the test that
  // called it.
  void creditos(frm2004GabCfgApp &w, int n) {
    auto *s = c<QSpinBox>(w, QStringLiteral("EcrNCre"));
    s->selectAll();
    QTest::keyClicks(s, QString::number(n));
    ASSERT_EQ(s->value(), n);
  }
  QString resposta(frm2004GabCfgApp &w) { return c<QTextEdit>(w, QStringLiteral("verRefMB"))->toPlainText(); }
  // Stands in for the service: a test sets the body or the status it answers with, and reads the
  // queries it received in pedidos.
  ServicoNifFalso servico;
};

TEST_P(DefinicoesNif, ThePriceFollowsTheCreditsAndPurchasesBelow100AreRefused) {
  ScriptedDialogs dialogs;
  frm2004GabCfgApp w;
  abreNif(w);
  auto *preco = c<QLabel>(w, QStringLiteral("lblNCre"));
  // With no credits asked for there is nothing to buy, so the button starts disabled.
  EXPECT_FALSE(botao(w, "btRefMB")->isEnabled());
  // A credit costs one cent: 100 credits are 1,00€ and 99 are 0,99€, with the decimal comma.
  creditos(w, 100);
  EXPECT_EQ(preco->text(), QStringLiteral(" = 1,00€"));
  creditos(w, 99);
  EXPECT_EQ(preco->text(), QStringLiteral(" = 0,99€"));
  // The minimum is not enforced by disabling the button: 99 credits can be clicked, and the
  // refusal comes as a message before a request is sent.
  ASSERT_TRUE(botao(w, "btRefMB")->isEnabled());
  dialogs.answer(false, QStringLiteral("Nº MÍNIMO DE CRÉDITOS É 100..."));
  QTest::mouseClick(botao(w, "btRefMB"), Qt::LeftButton);
  EXPECT_EQ(dialogs.messages().at(0).kind, 4);
  EXPECT_TRUE(servico.pedidos.isEmpty());
  // Going back to zero restores the opening state, both in the price text and in the button.
  creditos(w, 0);
  EXPECT_EQ(preco->text(), QStringLiteral(" -x-"));
  EXPECT_FALSE(botao(w, "btRefMB")->isEnabled());
  EXPECT_FALSE(botao(w, "btGravar")->isEnabled()); // the credits box is not a change of the configuration
}

TEST_P(DefinicoesNif, OnlyTheSavedKeyIsSentAndTheAnswersAreShown) {
  ScriptedDialogs dialogs;
  // The figures all differ, so two values shown in each other's place would be noticed.
  servico.corpo = R"({"credits":{"month":1000,"day":50,"hour":10,"minute":1,"paid":250}})";
  frm2004GabCfgApp w;
  abreNif(w);
  // Nothing stored yet: the client's own failure text, and nothing sent.
  QTest::mouseClick(botao(w, "btVerCreNIF"), Qt::LeftButton);
  EXPECT_TRUE(resposta(w).contains(QStringLiteral("chave")));
  EXPECT_TRUE(servico.pedidos.isEmpty());

  escreve(caixa(w, "TxtEcr_26"), QStringLiteral("chave-escrita"));
  QTest::mouseClick(botao(w, "btVerCreNIF"), Qt::LeftButton);
  EXPECT_TRUE(servico.pedidos.isEmpty()); // typed, not saved: not the key in use
  // Saving makes the typed key the one in use, so the same button now reaches the service.
  QTest::mouseClick(botao(w, "btGravar"), Qt::LeftButton);
  QTest::mouseClick(botao(w, "btVerCreNIF"), Qt::LeftButton);
  ASSERT_EQ(servico.pedidos.size(), 1);
  EXPECT_EQ(ServicoNifFalso::valor(servico.pedidos[0], QStringLiteral("key")), QStringLiteral("chave-escrita"));
  // Carriage returns are taken out before comparing, so the expected text can be written with
  // plain line feeds.
  EXPECT_EQ(resposta(w).replace(QLatin1String("\r"), QString()),
            QStringLiteral(" Créditos disponíveis (n/ pagos)\n      No Mês   : 1000\n      No dia   : 50\n"
                           "      Na hora  : 10\n      No minuto: 1\n Disponíveis pagos:250\n"));

  servico.corpo = R"({"mb":{"entity":"11249","reference":"999 888 777","amount":"1.5"}})";
  creditos(w, 150);
  // Kept to show that a declined purchase leaves the earlier answer on the screen.
  const QString antes = resposta(w);
  dialogs.answer(false, QStringLiteral("Confirma o pedido de compra de créditos?"));
  QTest::mouseClick(botao(w, "btRefMB"), Qt::LeftButton);
  EXPECT_EQ(dialogs.messages().last().kind, 5);
  EXPECT_EQ(resposta(w), antes);
  // Still the one request from the credit check: the question is asked before anything is sent.
  EXPECT_EQ(servico.pedidos.size(), 1);
  dialogs.answer(true, QStringLiteral("Confirma o pedido"));
  QTest::mouseClick(botao(w, "btRefMB"), Qt::LeftButton);
  ASSERT_EQ(servico.pedidos.size(), 2);
  const QString q = servico.pedidos[1];
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("buy")), QStringLiteral("150"));
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("invoice_nif")), QStringLiteral("509999990"));
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("invoice_name")), QStringLiteral("Padaria Central, Lda."));
  // The service writes the amount with a point, "1.5", and the window shows it with a comma, 1,5.
  EXPECT_EQ(resposta(w).replace(QLatin1String("\r"), QString()),
            QStringLiteral(" PAGAMENTO MB\n      Entidade   : 11249\n      Referência : 999 888 777\n"
                           "      Valor      : 1,5\n"));
  EXPECT_EQ(dialogs.pending(), 0);

  // A failure of the service replaces the answer with its reason, never the key.
  servico.estado = 500;
  QTest::mouseClick(botao(w, "btVerCreNIF"), Qt::LeftButton);
  EXPECT_TRUE(resposta(w).contains(QStringLiteral("HTTP 500")));
  // The key travels in the query itself, so a failure text that quoted the request would put it on
  // the screen.
  EXPECT_FALSE(resposta(w).contains(QStringLiteral("chave-escrita")));
}

// TEST_P cases run only for a fixture that has been instantiated, here once per engine.
// DefinicoesNif needs a line of its own: inheriting from Definicoes does not bring the
// instantiation with it.
QV_INSTANTIATE_DB_TEST(Definicoes);
QV_INSTANTIATE_DB_TEST(DefinicoesNif);

} // namespace
