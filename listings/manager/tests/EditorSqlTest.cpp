// The SQL editor's access lock and its test page: the listing's password
// checked against its stored hash, the master password read from the
// installation's setting, three wrong passwords lock the listing for the
// opening, a password change confirmed twice; a test run only for a
// supervisor, with COMMIT refused, on the window's time-out; the SQL shown as
// text from Tmp_File.txt in the program folder; the about box of a listing.
#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "listings/cls2004ListaProp.h"
#include "listings/frm2004ListaSobre.h"
#include "listings/frm2004ListaValidar.h"
#include "listings/manager/frm2004ListaBloqueio.h"
#include "listings/manager/frm2004ListaCmd.h"
#include "listings/manager/frm2004ListaEscSQL.h"
#include "listings/manager/frm2004ListaTxt.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

// A listing as read back from its stored definition: the password only as its hash.
cls2004ListaProp comSenha(const QString &senha) {
  cls2004ListaProp p;
  p.setNumero(5);
  p.setcmdSQL(s("SELECT 1"));
  p.setSenha(senha);
  DefinitionContainer d;
  p.SaveDadosListagem(d, s("Listagens"));
  cls2004ListaProp lida;
  lida.LoadDadosListagem(d);
  return lida;
}

void escreve(frm2004ListaEditor &ed, const QString &senha) {
  ed.findChild<QLineEdit *>(s("txtSenha"))->setText(senha);
  ed.findChild<QPushButton *>(s("Botao_0"))->click();
}

class EditorSql : public ::testing::Test {
protected:
  void TearDown() override { AppSettings::setInstallationKey(frm2004ListaBloqueio::ChaveSenhaMestra, QString()); }
  ScriptedDialogs dialogos;
};

} // namespace

TEST_F(EditorSql, TheLockOpensOnTheStoredPasswordOnlyAndLocksAfterThreeFailures) {
  cls2004ListaProp p = comSenha(s("abc"));
  ASSERT_TRUE(p.Senha().isEmpty()) << "read back, only the hash is held";
  {
    frm2004ListaEscSQL ed(&p, QString(), true);
    ASSERT_TRUE(ed.BloqueioVisivel());
    dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
    escreve(ed, s("abd"));
    EXPECT_TRUE(ed.BloqueioVisivel());
    escreve(ed, s("abc"));
    EXPECT_FALSE(ed.BloqueioVisivel());
    EXPECT_EQ(ed.Tentativas(), 1);
  }
  {
    frm2004ListaEscSQL ed(&p, QString(), true);
    ed.show();
    for (int i = 0; i < 3; ++i) {
      dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
      escreve(ed, s("errada"));
    }
    EXPECT_EQ(dialogos.messages().size(), 4); // one from the opening above, three here
    EXPECT_EQ(dialogos.pending(), 0);
    escreve(ed, s("abc")); // the fourth confirmation closes, right or not
    EXPECT_FALSE(ed.isVisible());
    EXPECT_FALSE(ed.bOk);
    EXPECT_EQ(p.cmdSQL(), s("SELECT 1"));
  }
  // A stored password that ends with a blank: the lock shows, and only the
  // password typed with that blank opens it.
  cls2004ListaProp comBranco = comSenha(s("abc "));
  frm2004ListaEscSQL ed(&comBranco, QString(), true);
  ASSERT_TRUE(ed.BloqueioVisivel());
  dialogos.clear();
  dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
  escreve(ed, s("abc"));
  EXPECT_TRUE(ed.BloqueioVisivel());
  escreve(ed, s("abc "));
  EXPECT_FALSE(ed.BloqueioVisivel());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_F(EditorSql, TheMasterPasswordIsTheInstallationsSettingAndAnEmptyOneOpensNothing) {
  cls2004ListaProp p = comSenha(s("abc"));
  {
    frm2004ListaEscSQL ed(&p, QString(), true);
    dialogos.acknowledge(s("Incorrecta"));
    escreve(ed, QString());
    EXPECT_TRUE(ed.BloqueioVisivel()) << "no master password is set";
  }
  ASSERT_TRUE(AppSettings::setInstallationKey(frm2004ListaBloqueio::ChaveSenhaMestra, s("m4st3r")));
  frm2004ListaEscSQL ed(&p, QString(), true);
  escreve(ed, s("m4st3r"));
  EXPECT_FALSE(ed.BloqueioVisivel());
}

TEST_F(EditorSql, APasswordChangeNeedsTheSameTextTwiceAndEmptyRemovesIt) {
  cls2004ListaProp p;
  frm2004ListaEscSQL ed(&p, QString(), true);
  ASSERT_FALSE(ed.BloqueioVisivel());
  ed.findChild<QPushButton *>(s("btSenha"))->click();
  ASSERT_TRUE(ed.EmAlteracaoSenha());
  ed.findChild<QLineEdit *>(s("txtConf"))->setText(s("outra"));
  dialogos.acknowledge(s("SENHA INVÁLIDA"));
  escreve(ed, s("nova"));
  EXPECT_EQ(dialogos.messages().last().text, s("SENHA INVÁLIDA OU NÃO CONFIRMADA."));
  EXPECT_FALSE(p.TemSenha());
  EXPECT_FALSE(ed.BloqueioVisivel());
  ed.findChild<QPushButton *>(s("btSenha"))->click();
  ed.findChild<QLineEdit *>(s("txtConf"))->setText(s("nova"));
  dialogos.acknowledge(s("SENHA ALTERADA"));
  escreve(ed, s("nova"));
  EXPECT_EQ(dialogos.messages().last().text, s("SENHA ALTERADA COM SUCESSO."));
  EXPECT_TRUE(p.VerificaSenha(s("nova")));
  EXPECT_EQ(ed.findChild<QLineEdit *>(s("txtSenha"))->maxLength(), 8);
}

TEST_F(EditorSql, OkWritesTheTextBackAndCancelAsksAfterAnEdit) {
  cls2004ListaProp p;
  p.setcmdSQL(s("SELECT 1"));
  {
    frm2004ListaEscSQL ed(&p, QString(), true);
    ed.findChild<QPlainTextEdit *>(s("TxtCmd"))->setPlainText(s("SELECT 2"));
    dialogos.answer(false, s("IGNORA AS ALTERAÇÕES EFECTUADAS"));
    ed.findChild<QPushButton *>(s("CancelButton"))->click();
    EXPECT_TRUE(ed.bOk) << "No keeps the window";
    dialogos.answer(true, s("IGNORA AS ALTERAÇÕES EFECTUADAS"));
    ed.findChild<QPushButton *>(s("CancelButton"))->click();
    EXPECT_FALSE(ed.bOk);
    EXPECT_EQ(p.cmdSQL(), s("SELECT 1"));
  }
  frm2004ListaEscSQL ed(&p, QString(), true);
  ed.findChild<QPlainTextEdit *>(s("TxtCmd"))->setPlainText(s("SELECT 3"));
  ed.findChild<QPushButton *>(s("OKButton"))->click();
  EXPECT_TRUE(ed.bOk);
  EXPECT_EQ(p.cmdSQL(), s("SELECT 3"));
}

TEST_F(EditorSql, TheSqlTextViewerReadsTmpFileInTheProgramFolderWhichStays) {
  QTemporaryDir pasta;
  const QString antes = Sessao::atual().PastaInstalacao;
  Sessao::atual().PastaInstalacao = pasta.path();
  const auto repoe = qScopeGuard([&] { Sessao::atual().PastaInstalacao = antes; });
  cls2004ListaProp p;
  frm2004ListaEscSQL ed(&p, QString(), true);
  ed.findChild<QPlainTextEdit *>(s("TxtCmd"))->setPlainText(s("SELECT a\nFROM Ação"));
  const QString ajudaAntes = DialogService::currentHelpFile();
  Sessao::atual().AjudaGeral = s("CVGeralHelp.chm");
  QString ficheiro, mostrado, ajuda;
  QTimer::singleShot(0, [&] {
    auto *v = qobject_cast<frm2004ListaTxt *>(QApplication::activeModalWidget());
    ASSERT_TRUE(v);
    ficheiro = v->NomeFile;
    mostrado = v->Texto();
    v->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(v));
    ajuda = DialogService::currentHelpFile();
    EXPECT_TRUE(QFile::exists(ficheiro));
    v->reject();
  });
  ed.ExportaParaListagem();
  DialogService::setCurrentHelpFile(ajudaAntes);
  EXPECT_EQ(mostrado, s("#SL:SELECT a\n#SL:FROM Ação\n")) << "read in the code page it is written in";
  EXPECT_EQ(ajuda, s("CVGeralHelp.chm")) << "the general help while the viewer is active";
  EXPECT_EQ(ficheiro, QDir(pasta.path()).filePath(s("Tmp_File.txt")));
  EXPECT_TRUE(QFile::exists(ficheiro)) << "the file stays, replaced by the next export";
}

// A database that cannot be reached: the table list says so, with the Help
// button of the connection's topic.
TEST_F(EditorSql, ATableListThatCannotBeReadIsToldWithItsHelp) {
  cls2004ListaProp p;
  frm2004ListaEscSQL ed(&p, QString(), true);
  dialogos.acknowledgeExactly(s("FALHA NA LIGAÇÃO À BASE DE DADOS"), ed.windowTitle(), 1);
  EXPECT_FALSE(ed.CarregaTabelas());
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().first().helpId, 5000);
}

TEST_F(EditorSql, TheCommandEditorTakesTokensAtTheCaretAndOnlyTheListingsPassword) {
  ASSERT_TRUE(AppSettings::setInstallationKey(frm2004ListaBloqueio::ChaveSenhaMestra, s("m4st3r")));
  cls2004ListaProp p = comSenha(s("abc"));
  p.setcmdSQL(s("exp.exe --u=X"));
  frm2004ListaCmd ed(&p);
  ASSERT_TRUE(ed.BloqueioVisivel());
  dialogos.acknowledge(s("Incorrecta"));
  escreve(ed, s("m4st3r"));
  EXPECT_TRUE(ed.BloqueioVisivel()) << "the master password is the SQL editor's";
  escreve(ed, s("abc"));
  ASSERT_FALSE(ed.BloqueioVisivel());
  QTextCursor c = ed.Comando()->textCursor();
  c.setPosition(12);
  c.setPosition(13, QTextCursor::KeepAnchor);
  ed.Comando()->setTextCursor(c);
  auto *tokens = ed.findChild<QComboBox *>(s("ListaCmds"));
  ed.findChild<QPushButton *>(s("btCmd"))->click();
  EXPECT_EQ(ed.Comando()->toPlainText(), s("exp.exe --u=X")) << "no token chosen: nothing";
  tokens->setCurrentIndex(tokens->findText(s("{USER}")));
  ed.findChild<QPushButton *>(s("btCmd"))->click();
  // "Comando ...": a program for the manager's use, a text file otherwise; its path at the caret.
  QStringList filtros;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &f) {
    QString t = f.filtro; // the pairs as the dialog takes them, NUL between
    t.replace(QChar(0), QLatin1Char('|'));
    while (t.endsWith(QLatin1Char('|')))
      t.chop(1);
    filtros << t;
    f.nomeFicheiro = s("/opt/ferramentas/exp.exe");
    return filtros.size() == 1;
  });
  ed.Comando()->moveCursor(QTextCursor::Start);
  ed.findChild<QPushButton *>(s("brLetra_4"))->click();
  ed.Uso = 1;
  ed.findChild<QPushButton *>(s("brLetra_4"))->click(); // cancelled: nothing
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(filtros, (QStringList{s("Programas(*.exe)|*.exe"), s("Ficheiros Texto(*.txt)|*.txt")}));
  ed.findChild<QPushButton *>(s("OKButton"))->click();
  EXPECT_TRUE(ed.bOk);
  EXPECT_EQ(p.cmdSQL(), s("/opt/ferramentas/exp.exeexp.exe --u={USER}"));
}

// Both command editors: the text sizes stop past 14 and below 10 points; the
// close box after an edit asks its own question; Enter starts a line in the
// command and moves on from the password; GRAVAR at the lock keeps the
// command as it was.
TEST_F(EditorSql, TheEditorsSizesCloseBoxAndKeys) {
  cls2004ListaProp p;
  p.setcmdSQL(s("SELECT 1"));
  std::unique_ptr<frm2004ListaEditor> editores[] = {std::make_unique<frm2004ListaEscSQL>(&p, QString(), true),
                                                    std::make_unique<frm2004ListaCmd>(&p)};
  const QString perguntas[] = {s("Comando SQL Alterado, Ignora alterações"), s("Comando Alterado, Ignora alterações")};
  // The SQL editor's tool bar: its two keys, a separator, then help.
  QStringList barra;
  for (QAction *a : editores[0]->findChild<QToolBar *>(s("TBar"))->actions())
    barra << (a->isSeparator() ? s("|") : a->objectName());
  EXPECT_EQ(barra, (QStringList{s("GRAVAR"), s("ANULAR"), s("|"), s("HELP")}));
  for (int e = 0; e < 2; ++e) {
    frm2004ListaEditor &ed = *editores[e];
    ed.show();
    std::vector<qreal> tamanhos;
    for (const char *b : {"brLetra_1", "brLetra_0", "brLetra_0", "brLetra_0", "brLetra_0", "brLetra_1", "brLetra_1",
                          "brLetra_1", "brLetra_1"}) {
      ed.findChild<QPushButton *>(s(b))->click();
      tamanhos.push_back(ed.Comando()->font().pointSizeF());
    }
    EXPECT_EQ(tamanhos, (std::vector<qreal>{9.75, 11.75, 13.75, 15.75, 15.75, 13.75, 11.75, 9.75, 9.75})) << e;
    // 14 points still grows and 10 still shrinks.
    for (const auto &[de, botao, para] : {std::tuple{14.0, "brLetra_0", 16.0}, std::tuple{10.0, "brLetra_1", 8.0}}) {
      QFont f = ed.Comando()->font();
      f.setPointSizeF(de);
      ed.Comando()->setFont(f);
      ed.findChild<QPushButton *>(s(botao))->click();
      EXPECT_EQ(ed.Comando()->font().pointSizeF(), para) << e << " " << botao;
    }
    ed.Comando()->moveCursor(QTextCursor::End);
    QTest::keyClick(ed.Comando(), Qt::Key_Return);
    EXPECT_EQ(ed.Comando()->toPlainText(), s("SELECT 1\n")) << e;
    if (e == 0) {
      // The SQL editor gives Escape no binding: after an edit it asks nothing and stays open.
      const qsizetype vistas = dialogos.shown().size();
      QTest::keyClick(ed.Comando(), Qt::Key_Escape);
      EXPECT_TRUE(ed.isVisible());
      EXPECT_EQ(dialogos.shown().size(), vistas);
    }
    dialogos.answer(false, perguntas[e]);
    ed.close();
    EXPECT_TRUE(ed.isVisible()) << e;
    dialogos.answer(true, perguntas[e]);
    ed.close();
    EXPECT_FALSE(ed.isVisible()) << e;
    EXPECT_FALSE(ed.bOk) << e;
    EXPECT_EQ(dialogos.pending(), 0) << e;
  }
  EXPECT_EQ(p.cmdSQL(), s("SELECT 1"));

  cls2004ListaProp fechada = comSenha(s("abc"));
  frm2004ListaCmd ed(&fechada);
  ed.show();
  auto *senha = ed.findChild<QLineEdit *>(s("txtSenha"));
  senha->setFocus();
  senha->setText(s("abc"));
  QTest::keyClick(senha, Qt::Key_Return);
  EXPECT_TRUE(ed.BloqueioVisivel()) << "Enter moves on and does not confirm";
  EXPECT_NE(QApplication::focusWidget(), senha);
  ed.findChild<QAction *>(s("GRAVAR"))->trigger();
  EXPECT_TRUE(ed.bOk);
  EXPECT_EQ(fechada.cmdSQL(), s("SELECT 1"));
}

// The keys and the text-size buttons are pictures, each key its own; the lock's help is a picture; a password
// box that gets the focus has its whole text selected, after a wrong password and in a change alike.
TEST_F(EditorSql, TheKeysAreTheirPicturesAndAPasswordBoxSelectsItsTextOnFocus) {
  cls2004ListaProp p = comSenha(s("abc"));
  std::unique_ptr<frm2004ListaEditor> editores[] = {std::make_unique<frm2004ListaEscSQL>(&p, QString(), true),
                                                    std::make_unique<frm2004ListaCmd>(&p)};
  for (int e = 0; e < 2; ++e) {
    frm2004ListaEditor &ed = *editores[e];
    for (const char *chave : {"GRAVAR", "ANULAR", "HELP"})
      EXPECT_FALSE(ed.findChild<QAction *>(s(chave))->icon().isNull()) << e << " " << chave;
    for (const char *botao : {"brLetra_0", "brLetra_1"}) {
      auto *b = ed.findChild<QPushButton *>(s(botao));
      EXPECT_FALSE(b->icon().isNull()) << e << " " << botao;
      EXPECT_TRUE(b->text().isEmpty()) << e << " " << botao;
    }
    auto *ajuda = ed.findChild<QToolButton *>(s("Imghelp"));
    EXPECT_FALSE(ajuda->icon().isNull()) << e;
    EXPECT_TRUE(ajuda->text().isEmpty()) << e;
  }

  frm2004ListaEditor &ed = *editores[0];
  ed.show();
  ed.activateWindow();
  QApplication::processEvents();
  auto *senha = ed.findChild<QLineEdit *>(s("txtSenha"));
  auto *conf = ed.findChild<QLineEdit *>(s("txtConf"));
  senha->setFocus();
  QTest::keyClicks(senha, s("errada"));
  dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
  ed.findChild<QPushButton *>(s("Botao_0"))->click();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), senha);
  EXPECT_EQ(senha->text(), s("errada")) << "the box is not cleared";
  EXPECT_EQ(senha->selectionStart(), 0);
  EXPECT_EQ(senha->selectionLength(), 6) << "typing replaces the wrong password";
  QTest::keyClicks(senha, s("abc"));
  ed.findChild<QPushButton *>(s("Botao_0"))->click();
  ASSERT_FALSE(ed.BloqueioVisivel());
  // A change: the lock's text is there, selected; the confirmation selects its own on a click.
  ed.findChild<QPushButton *>(s("btSenha"))->click();
  QApplication::processEvents();
  ASSERT_TRUE(conf->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), senha);
  EXPECT_EQ(senha->selectionLength(), 3);
  conf->setText(s("xy"));
  QTest::mouseClick(conf, Qt::LeftButton, {}, QPoint(4, conf->height() / 2));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), conf);
  EXPECT_EQ(conf->selectionLength(), 2);
}

TEST_F(EditorSql, SnippetsGoInAtTheCaretInPlaceOfTheSelection) {
  cls2004ListaProp p;
  frm2004ListaEscSQL ed(&p, QString(), true);
  QPlainTextEdit *cmd = ed.Comando();
  auto *esqueletos = ed.findChild<QComboBox *>(s("ListaCmds_0"));
  auto *pecas = ed.findChild<QComboBox *>(s("ListaCmds_1"));
  ASSERT_EQ(esqueletos->count(), 8);
  ASSERT_EQ(pecas->count(), 48);
  ed.InsereComando(0); // nothing chosen: nothing
  EXPECT_TRUE(cmd->toPlainText().isEmpty());
  esqueletos->setCurrentIndex(1);
  ed.InsereComando(0);
  EXPECT_EQ(cmd->toPlainText(), s("#[ /* ... */ \nUPDATE <Tab> SET <Campo> = <Valor> WHERE <Cond> \n]#\n"));
  EXPECT_EQ(cmd->textCursor().position(), cmd->toPlainText().size());

  // The empty entry removes the selection; "Campo de Filtro" takes the selection's place.
  cmd->setPlainText(s("SELECT a FROM t WHERE x"));
  QTextCursor c = cmd->textCursor();
  c.setPosition(7);
  c.setPosition(8, QTextCursor::KeepAnchor);
  cmd->setTextCursor(c);
  pecas->setCurrentIndex(0);
  ed.InsereComando(1);
  EXPECT_EQ(cmd->toPlainText(), s("SELECT  FROM t WHERE x"));
  c.setPosition(21);
  c.setPosition(22, QTextCursor::KeepAnchor);
  cmd->setTextCursor(c);
  ed.findChild<QPushButton *>(s("brLetra_2"))->click();
  EXPECT_EQ(cmd->toPlainText(), s("SELECT  FROM t WHERE  [!T!<Campo>:>=:<Designação>{<sugerir>}] "));
  pecas->setCurrentIndex(47);
  ed.InsereComando(1);
  EXPECT_TRUE(
      cmd->toPlainText().endsWith(s("#[MÓDULOS [[F]?]], [[F]?]] END \n /* 1º TABELA (RefId, ProdId, Qt)  */\n]#")));
}

class EditorSqlDb : public DbTest {
protected:
  ScriptedDialogs dialogos;
};

TEST_P(EditorSqlDb, OnlyASupervisorTestRunsAndACommitIsRefused) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Quotas (Socio VARCHAR(20))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Quotas VALUES ('Ana'), ('Rui')")));
  const QString ligacao = testdb::connectionString(engine(), dbName);
  cls2004ListaProp p;
  for (const bool supervisor : {false, true}) {
    frm2004ListaEscSQL ed(&p, ligacao, supervisor);
    ed.findChild<QPlainTextEdit *>(s("TxtSQL"))->setPlainText(s("DELETE FROM Quotas; COMMIT"));
    dialogos.answerError(false, s("FALHA AO EXECUTAR O COMANDO"));
    ed.findChild<QPushButton *>(s("btSel"))->click();
    ASSERT_FALSE(dialogos.errors().isEmpty());
    EXPECT_EQ(dialogos.errors().last().text, s("FALHA AO EXECUTAR O COMANDO"));
    EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(supervisor ? s("COMMIT") : s("supervisores")))
        << dialogos.errors().last().errorDescription.toStdString();
    ed.findChild<QPlainTextEdit *>(s("TxtSQL"))->setPlainText(s("SELECT Socio FROM Quotas"));
    if (!supervisor)
      dialogos.answerError(false, s("FALHA AO EXECUTAR O COMANDO"));
    ed.findChild<QPushButton *>(s("btSel"))->click();
    EXPECT_EQ(ed.findChild<QTableWidget *>(s("GridEX1"))->rowCount(), supervisor ? 2 : 0);
  }
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Quotas")).toInt(), 2);
}

TEST_P(EditorSqlDb, TheTestPageListsBaseTablesAndPutsTheirNamesAtTheCaret) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE ZQuotas (Socio VARCHAR(20), Valor INTEGER, Pago INTEGER)")));
  ASSERT_TRUE(conn->exec(s("CREATE TABLE AQuotas (Socio VARCHAR(20))")));
  ASSERT_TRUE(conn->exec(s("CREATE TABLE DTQuotas (Socio VARCHAR(20))")));
  ASSERT_TRUE(conn->exec(s("CREATE VIEW VQuotas AS SELECT Socio FROM ZQuotas")));
  cls2004ListaProp p;
  frm2004ListaEscSQL ed(&p, testdb::connectionString(engine(), dbName), true);
  auto *tabelas = ed.findChild<QComboBox *>(s("ListaTabelas"));
  auto *campos = ed.findChild<QListWidget *>(s("ListaCampos"));
  auto *sql = ed.findChild<QPlainTextEdit *>(s("TxtSQL"));
  ASSERT_TRUE(ed.CarregaTabelas());
  QStringList nomes;
  for (int i = 0; i < tabelas->count(); ++i)
    nomes << tabelas->itemText(i);
  const int a = int(nomes.indexOf(QRegularExpression(s("(?i)aquotas")))),
            z = int(nomes.indexOf(QRegularExpression(s("(?i)zquotas"))));
  ASSERT_GE(a, 0);
  EXPECT_GT(z, a);
  EXPECT_LT(nomes.indexOf(QRegularExpression(s("(?i)dtquotas"))), 0);
  EXPECT_LT(nomes.indexOf(QRegularExpression(s("(?i)vquotas"))), 0);

  tabelas->setCurrentIndex(z);
  ed.CarregaCampos();
  ASSERT_EQ(campos->count(), 3);
  // F5 in the column list: every name at the caret, the caret after the last.
  sql->setPlainText(s("SELECT  FROM ZQuotas"));
  QTextCursor c = sql->textCursor();
  c.setPosition(7);
  sql->setTextCursor(c);
  QTest::keyClick(campos, Qt::Key_F5);
  EXPECT_EQ(sql->toPlainText().toLower(), s("select socio, valor, pago from zquotas"));
  EXPECT_EQ(sql->textCursor().position(), 7 + 18);
  // A double-click on a column goes in before the selection, which stays.
  c.setPosition(0);
  c.setPosition(6, QTextCursor::KeepAnchor);
  sql->setTextCursor(c);
  campos->setCurrentRow(1);
  emit campos->itemDoubleClicked(campos->item(1));
  EXPECT_TRUE(sql->toPlainText().toLower().startsWith(s("valorselect socio")));
  // Insert in the table list: its name at the caret.
  sql->setPlainText(QString());
  QTest::keyClick(tabelas, Qt::Key_Insert);
  EXPECT_EQ(sql->toPlainText(), tabelas->currentText());

  // A table dropped after the list was read: its columns go, with no message.
  ASSERT_TRUE(conn->exec(s("DROP TABLE AQuotas")));
  tabelas->setCurrentIndex(a);
  ed.CarregaCampos();
  EXPECT_EQ(campos->count(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());

  // A time-out below 45 seconds is raised to 45, not to the installation's
  // longer one, and the connection reopened; 60 is kept as typed.
  auto *numSeg = ed.findChild<QSpinBox *>(s("NumSeg"));
  EXPECT_GE(numSeg->value(), 45);
  const int tempoComando = Sessao::atual().TempoComando;
  Sessao::atual().TempoComando = 90;
  for (const auto &[escrito, fica] : {std::pair{10, 45}, std::pair{44, 45}, std::pair{60, 60}}) {
    numSeg->setValue(escrito);
    ed.findChild<QPushButton *>(s("btTime"))->click();
    EXPECT_EQ(numSeg->value(), fica) << escrito;
    EXPECT_TRUE(ed.CarregaTabelas()) << escrito;
  }
  Sessao::atual().TempoComando = tempoComando;
}

// A test run takes the time-out the window's connection was last given with "<>".
TEST_P(EditorSqlDb, ATestRunTakesTheWindowsTimeOut) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "the run's time-out is read back from the server";
  cls2004ListaProp p;
  frm2004ListaEscSQL ed(&p, testdb::connectionString(engine(), dbName), true);
  auto *numSeg = ed.findChild<QSpinBox *>(s("NumSeg"));
  auto *grelha = ed.findChild<QTableWidget *>(s("GridEX1"));
  ed.findChild<QPlainTextEdit *>(s("TxtSQL"))->setPlainText(s("SHOW statement_timeout"));
  for (const auto &[dado, visto] : {std::pair{90, "90s"}, std::pair{120, "2min"}}) {
    numSeg->setValue(dado);
    ed.findChild<QPushButton *>(s("btTime"))->click();
    ed.findChild<QPushButton *>(s("btSel"))->click();
    ASSERT_EQ(grelha->rowCount(), 1) << dado;
    EXPECT_EQ(grelha->item(0, 0)->text(), s(visto)) << dado;
  }
  // A value typed but not applied leaves the run as it was.
  numSeg->setValue(300);
  ed.findChild<QPushButton *>(s("btSel"))->click();
  EXPECT_EQ(grelha->item(0, 0)->text(), s("2min"));
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

QV_INSTANTIATE_DB_TEST(EditorSqlDb);

TEST(SobreListagem, ShowsNumberVersionDateInOrderAndFitsALargeLogoButNotASmallOne) {
  const auto png = [](int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
  };
  DefinitionContainer d;
  d.addStyle(s("LOGO")).picture = png(800, 200);
  frm2004ListaSobre sobre;
  sobre.myLista = {s("Quotas"), s("(c) Padaria"), s("Ana"), s("Notas"), true, false, true};
  sobre.myGrid = &d;
  sobre.Info1 = s("Nº 12");
  sobre.Info3 = s("v.1.01.01");
  sobre.Info2 = s("15-03-2026");
  sobre.Carrega();
  EXPECT_EQ(sobre.windowTitle(), s("Quotas"));
  EXPECT_EQ(sobre.findChild<QLabel *>(s("lblInfo_1"))->text(), s("v.1.01.01"));
  EXPECT_EQ(sobre.findChild<QLabel *>(s("lblInfo_2"))->text(), s("15-03-2026"));
  EXPECT_EQ(sobre.Logotipo()->size(), QSize(160, 40)) << "shrunk in proportion into its frame";
  EXPECT_EQ(sobre.Logotipo()->pos(), QPoint(0, 0));

  d.style(s("LOGO"))->picture = png(50, 30);
  frm2004ListaSobre pequeno;
  pequeno.myLista = sobre.myLista;
  pequeno.myGrid = &d;
  pequeno.Carrega();
  EXPECT_EQ(pequeno.Logotipo()->size(), QSize(50, 30)) << "never enlarged";

  // A chart's box shows its texts only; a listing without the style shows an empty frame.
  DefinitionContainer vazio;
  frm2004ListaSobre grafico;
  grafico.myLista = {s("Gráfico"), QString(), QString(), QString(), false, true, true};
  grafico.myGrid = &d;
  grafico.Carrega();
  EXPECT_TRUE(grafico.Logotipo()->pixmap().isNull());
  EXPECT_TRUE(grafico.windowIcon().isNull());
  frm2004ListaSobre semLogo;
  semLogo.myLista = sobre.myLista;
  semLogo.myGrid = &vazio;
  semLogo.Carrega();
  EXPECT_TRUE(semLogo.Logotipo()->pixmap().isNull());
}

// F1 opens the topic of the innermost area holding the focus, the toolbar's
// HELP the window's; the about box answers F1 with its own.
TEST_F(EditorSql, HelpOpensTheTopicOfTheAreaWithTheFocus) {
  cls2004ListaProp p;
  p.setcmdSQL(s("SELECT 1"));
  const auto topicos = [this](QDialog &ed, const char *foco) {
    ed.show();
    (void)QTest::qWaitForWindowExposed(&ed);
    dialogos.clear();
    ed.findChild<QAction *>(s("HELP"))->trigger();
    QWidget *alvo = ed.findChild<QWidget *>(s(foco));
    if (auto *pastas = ed.findChild<QTabWidget *>())
      for (int i = 0; i < pastas->count(); ++i)
        if (pastas->widget(i)->isAncestorOf(alvo))
          pastas->setCurrentIndex(i);
    alvo->setFocus();
    QTest::keyClick(alvo, Qt::Key_F1);
    std::vector<int> r;
    for (const auto &h : dialogos.helps())
      r.push_back(h.helpId);
    return r;
  };
  {
    frm2004ListaEscSQL ed(&p, QString(), true);
    EXPECT_EQ(topicos(ed, "TxtCmd"), (std::vector<int>{10105, 10011}));
    EXPECT_EQ(topicos(ed, "TxtSQL"), (std::vector<int>{10105, 10012}));
  }
  {
    frm2004ListaCmd ed(&p);
    EXPECT_EQ(topicos(ed, "TxtCmd"), (std::vector<int>{10011, 10011}));
    EXPECT_EQ(topicos(ed, "ListaCmds"), (std::vector<int>{10011, 10104}));
    // The help picture of the lock opens the lock's topic.
    ed.AlterarSenha();
    dialogos.clear();
    ed.findChild<QToolButton *>(s("Imghelp"))->click();
    ASSERT_EQ(dialogos.helps().size(), 1);
    EXPECT_EQ(dialogos.helps().at(0).helpId, 10013);
  }
  // The about box and the properties dialog: the general help, which also
  // becomes the application's while either is active.
  const QString ajudaAntes = DialogService::currentHelpFile(), geralAntes = Sessao::atual().AjudaGeral;
  const auto repoe = qScopeGuard([&] {
    DialogService::setCurrentHelpFile(ajudaAntes);
    Sessao::atual().AjudaGeral = geralAntes;
  });
  Sessao::atual().AjudaGeral = s("CVGeralHelp.chm");
  DefinitionContainer grelha;
  frm2004ListaSobre sobre;
  frm2004ListaValidar validar;
  validar.m_Lista = &p;
  validar.m_Grid = &grelha;
  for (const auto &[janela, topico] : {std::pair<QDialog *, int>{&sobre, 10046}, {&validar, 10044}}) {
    DialogService::setCurrentHelpFile(s("Produto.chm"));
    janela->show();
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    EXPECT_EQ(DialogService::currentHelpFile(), s("CVGeralHelp.chm")) << topico;
    dialogos.clear();
    QTest::keyClick(janela, Qt::Key_F1);
    ASSERT_EQ(dialogos.helps().size(), 1);
    EXPECT_EQ(dialogos.helps().at(0).helpId, topico);
    EXPECT_EQ(dialogos.helps().at(0).text, s("CVGeralHelp.chm"));
    janela->hide();
  }
}
