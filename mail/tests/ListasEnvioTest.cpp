// Address lists kept by SQL, the recipient picker and the bulk sending of a
// listing by e-mail, on both engines against an SMTP stand-in on 127.0.0.1:
// a template with the employee's name in the subject, a list whose command
// gives the addresses, two recipients picked from it (once each, however
// often the picker reopens), and a listing of three rows sent as three PDFs
// to three addresses.
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindowTools.h"
#include "mail/Cls08GetMail.h"
#include "mail/ClsEnviaEmail.h"
#include "mail/EnvioListagensEmail.h"
#include "mail/EscolhaEnderecos.h"
#include "mail/ListasEmail.h"
#include "mail/MailSchema.h"
#include "mail/frm07ListaEnderecos.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace {

// Fixture for the tests below. It gives each test the mail tables, the saved-view table, four
// people in Pessoal, the database's connection string and a context holding the test clock. Most
// tests start from gravaPessoal, which saves a list, and abreLista, which opens it in the picker.
// The row counts and addresses they assert come from the four people, so changing that data moves
// expectations throughout.
class ListasEnvio : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure inside DbTest::SetUp returns from that function alone, so control
    // still arrives here. Without this check the lines below would go through a null conn.
    if (IsSkipped() || !conn)
      return;
    MailSchema::registerSchema();
    // DocumentoSign is created along with the list and template tables because ClsEnviaEmail keeps
    // its record of sends there. The definitions are looked up in the CompanyYear catalogue after
    // registerSchema, and a missing one ends the set-up at once.
    for (const char *t : {"ListaMail", "CfgMail", "DocumentoSign"}) {
      const TableDef *d = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t));
      ASSERT_NE(d, nullptr);
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *d, &erro)) << erro.toStdString();
    }
    {
      // The picker's saved views.
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    }
    // Each row has its purpose: "Ana Sá" forces an encoded subject, "Rui O'Neill" carries an
    // apostrophe, and "Sem Mail" has an empty address to try to send to. Num gives the order the
    // commands sort by, so grid row 0 is Ana and row 3 is the one without an address.
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Pessoal (Num INTEGER, Nome VARCHAR(40), Mail VARCHAR(60))")));
    // Only the first row spells out std::tuple: the type is deduced from it, and the bare braces
    // that follow are converted to it. With no typed row at all the loop would not compile. Names
    // go through fromUtf8 because of the accent, addresses are plain ASCII.
    for (const auto &[n, nome, mail] : {std::tuple{1, "Ana Sá", "ana@exemplo.pt"},
                                        {2, "Rui O'Neill", "rui@exemplo.pt"},
                                        {3, "Eva Luz", "eva@exemplo.pt"},
                                        {4, "Sem Mail", ""}})
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Pessoal VALUES (?, ?, ?)"),
                             {n, QString::fromUtf8(nome), QString::fromLatin1(mail)}));
    // Linhas, Verifica and the picker take this string to reach the data, while Grava, Todas and
    // Elimina work on conn. Both lead to the same test database, so what one side commits the
    // other can read.
    cadeia = testdb::connectionString(engine(), dbName);
    // The context holds a pointer to the clock, not a copy, so the clock has to outlive every use
    // of ctx.
    ctx.relogio = &testdb::relogio();
  }
  static SmtpAccount conta(quint16 porta) {
    SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = porta;
    a.user = QStringLiteral("conta@exemplo.pt");
    a.password = QStringLiteral("s3gredo");
    a.timeoutSeconds = 10;
    return a;
  }
  // The list "Pessoal" of that command, saved.
  ListasEmail::Lista gravaPessoal(const QString &sql) {
    // Grava writes the new id and code back into the list, which is why the callers use the
    // returned copy. The function returns a value, so it cannot use ASSERT_TRUE, which needs a
    // void function; callers check HasFailure() straight afterwards instead. An empty sql saves a
    // list that has no command.
    ListasEmail::Lista lista;
    lista.DescLista = QStringLiteral("Pessoal");
    lista.SQLLista = sql;
    QString erro;
    EXPECT_TRUE(ListasEmail::Grava(*conn, lista, QStringLiteral("ADM"), testdb::relogio(), erro)) << erro.toStdString();
    return lista;
  }
  // The picker shown as the clerk meets it, its first list opened.
  static void abreLista(frm07ListaEnderecos &w) {
    // The picker drops its combo down on first activation, and that happens through the event
    // loop, so the helper waits for the popup before closing it. Index 0 must then be set before
    // Command1 is clicked: with no list chosen, the button only produces a message.
    w.show();
    w.activateWindow();
    auto *listas = w.findChild<QComboBox *>(QStringLiteral("Listas"));
    QTRY_VERIFY(listas->view()->isVisible());
    listas->hidePopup();
    listas->setCurrentIndex(0);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
  }
  QString cadeia;
  ContextoSqlListagem ctx;
};

// Takes one list through its life: saved, run, changed, and deleted at the end. The steps share l,
// linhas, colunas and erro, so their order counts.
TEST_P(ListasEnvio, AListIsSavedWithItsIdAsCodeAndItsCommandGivesTheAddresses) {
  ListasEmail::Lista l;
  l.DescLista = QStringLiteral("Pessoal d'escritório");
  l.SQLLista =
      QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal WHERE Nome <> 'Sem Mail' ORDER BY Num");
  QString erro;
  ASSERT_TRUE(ListasEmail::Grava(*conn, l, QStringLiteral("ADM"), testdb::relogio(), erro)) << erro.toStdString();
  // The id is filled in by Grava through its reference parameter. The code is then that id as
  // text, so id 1 gives code "1".
  ASSERT_GT(l.IdLista, 0);
  EXPECT_EQ(l.CodLista, QString::number(l.IdLista));
  EXPECT_EQ(l.DescLista, QStringLiteral("Pessoal d'escritório"));
  EXPECT_EQ(l.Registo, testdb::relogio().hoje().toString(Qt::ISODate));
  // Stored with "´" for "'", shown and run with "'".
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SQLLista FROM ListaMail")).toString().count(QStringLiteral("´")), 2);
  QList<QVariantMap> linhas;
  QStringList colunas;
  ASSERT_TRUE(ListasEmail::Linhas(cadeia, ctx, l.SQLLista, linhas, colunas, erro)) << erro.toStdString();
  // Four people less "Sem Mail", excluded by the command, leaves three; ordered by Num, Rui is at
  // index 1.
  ASSERT_EQ(linhas.size(), 3);
  // The address column is picked out of the names the result came with, and the rows are then read
  // by that very name, not by the spelling used in the command.
  const QString col = ListasEmail::ColunaEmail(colunas);
  EXPECT_EQ(linhas.at(1).value(col).toString(), QStringLiteral("rui@exemplo.pt"));

  // The list now carries an id, so this second Grava changes its row instead of adding one: Todas
  // still finds a single list, inactive and with SUP as its last user. That count has to be
  // checked here, before the block below saves further lists.
  l.ActivaLista = false;
  ASSERT_TRUE(ListasEmail::Grava(*conn, l, QStringLiteral("SUP"), testdb::relogio(), erro));
  QList<ListasEmail::Lista> todas;
  ASSERT_TRUE(ListasEmail::Todas(*conn, todas, erro));
  ASSERT_EQ(todas.size(), 1);
  EXPECT_FALSE(todas.first().ActivaLista);
  EXPECT_EQ(todas.first().ControloUser, QStringLiteral("SUP"));
  // With the program's own clock a list is stamped with the server's day.
  testdb::EmFusosDistantes(*conn, [&](const QString &dia) {
    ListasEmail::Lista outra;
    outra.DescLista = QStringLiteral("Outra");
    ASSERT_TRUE(ListasEmail::Grava(*conn, outra, QStringLiteral("ADM"), Relogio::sistema(), erro));
    // Both stamps are joined with "|" so that one comparison covers them: the day of creation and
    // the day of the last change must each equal the day handed to the block.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo || '|' || ControloData FROM ListaMail WHERE IdLista = ?"),
                           {outra.IdLista})
                  .toString(),
              dia + QLatin1Char('|') + dia);
  });

  // The test of a command says whether it runs; the rows of a list come
  // without an address column too (the picker tells it at each send).
  erro.clear();
  EXPECT_FALSE(ListasEmail::Verifica(cadeia, ctx, QStringLiteral("SELECT Nada FROM Inexistente"), erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_TRUE(ListasEmail::Verifica(cadeia, ctx, QStringLiteral("SELECT Nome FROM Pessoal"), erro))
      << erro.toStdString();
  EXPECT_TRUE(ListasEmail::Linhas(cadeia, ctx, QStringLiteral("SELECT Nome FROM Pessoal"), linhas, colunas, erro))
      << erro.toStdString();
  // Linhas replaces what the caller's list held: the same variable had three rows from the earlier
  // call, and appending would give seven here, not four.
  EXPECT_EQ(linhas.size(), 4);
  EXPECT_TRUE(ListasEmail::ColunaEmail(colunas).isEmpty());
  // One that would change the database is told it ran, and changes nothing.
  EXPECT_TRUE(ListasEmail::Verifica(cadeia, ctx, QStringLiteral("DELETE FROM Pessoal"), erro)) << erro.toStdString();
  // All four people are still there after the DELETE was tried, though Verifica answered true.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoal")).toInt(), 4);
  // Once the list is deleted, Le must answer false for its id and not hand back an empty list as
  // if it had been found.
  ASSERT_TRUE(ListasEmail::Elimina(*conn, l.IdLista, erro));
  EXPECT_FALSE(ListasEmail::Le(*conn, l.IdLista, l, erro));
}

TEST_P(ListasEnvio, ThePickerAddsEachAddressOnceAndAReopenedPickerDoesNotDoubleThem) {
  // One message is used by three pickers in turn. Each starts from the addresses the message
  // holds, works on its own lists, and touches the message's recipients only on Confirma. Lists 0,
  // 1 and 2 are To, Cc and Bcc.
  Cls07Email mail;
  {
    EscolhaEnderecos p(mail);
    QString erro;
    // Duplicates are judged within one list, ignoring case and outer blanks, and the first
    // spelling stays. Adding one again still answers true, since the address is in the list; only
    // a blank one is false with a reason. List 0 thus receives three valid calls and keeps two
    // entries.
    EXPECT_TRUE(p.JuntaEndereco(QStringLiteral("ANA@exemplo.pt"), 0, erro));
    EXPECT_TRUE(p.JuntaEndereco(QStringLiteral(" ana@exemplo.pt "), 0, erro));
    EXPECT_TRUE(p.JuntaEndereco(QStringLiteral("ana@exemplo.pt"), 1, erro)); // another list may hold it
    EXPECT_TRUE(p.JuntaEndereco(QStringLiteral("rui@exemplo.pt"), 0, erro));
    EXPECT_FALSE(p.JuntaEndereco(QStringLiteral("  "), 0, erro));
    EXPECT_EQ(erro, QStringLiteral("Endereço de email está vazio."));
    p.Confirma();
  }
  EXPECT_TRUE(mail.ok());
  EXPECT_EQ(mail.AdressCount(0), 2);
  EXPECT_EQ(mail.AdressCount(1), 1);
  // Opened again on the same message and confirmed: the lists as shown, once.
  {
    EscolhaEnderecos p(mail);
    EXPECT_EQ(p.Lista(0), (QStringList{QStringLiteral("ANA@exemplo.pt"), QStringLiteral("rui@exemplo.pt")}));
    p.Confirma();
  }
  // Still 2 and 1, where appending on the second confirmation would have given 4 and 2: Confirma
  // replaces the message's lists with those of the picker.
  EXPECT_EQ(mail.AdressCount(0), 2);
  EXPECT_EQ(mail.AdressCount(1), 1);
  {
    EscolhaEnderecos p(mail);
    // The removal is made in the picker's list alone. Abandona drops it and marks the message as
    // given up, so ok() turns false while both To addresses remain.
    p.Remove(0, 0);
    p.Abandona();
  }
  EXPECT_FALSE(mail.ok());
  EXPECT_EQ(mail.AdressCount(0), 2);
}

// A list without a command opens on the one blank row of an empty address
// list, with nothing said; its button shows a picture and no caption.
TEST_P(ListasEnvio, AListWithoutACommandOpensOnABlankRow) {
  // An empty command is a valid list to save. The check that follows ends the test if the helper
  // failed, since an EXPECT inside it does not stop the caller.
  gravaPessoal(QString());
  ASSERT_FALSE(HasFailure());
  ScriptedDialogs dialogos;
  Cls07Email mail;
  frm07ListaEnderecos w(mail, *conn, cadeia, ctx);
  auto *abrir = w.findChild<QPushButton *>(QStringLiteral("Command1"));
  ASSERT_NE(abrir, nullptr);
  EXPECT_TRUE(abrir->text().isEmpty());
  EXPECT_FALSE(abrir->icon().isNull());
  ASSERT_NO_FATAL_FAILURE(abreLista(w));
  auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  // The answer is queued before the click, because the message box is modal and the click does not
  // return until it is closed. A pending() of 0 afterwards proves that the message really
  // appeared.
  dialogos.acknowledge(QStringLiteral("Endereço de email está vazio."));
  grid->setCurrentRow(0);
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btEnviar_0")), Qt::LeftButton);
  EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"))->count(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A list whose command gives no address column opens on its rows, with
// nothing said; each attempt to send from it says so and adds nothing, once
// for each row when every address is asked for.
TEST_P(ListasEnvio, AListWithoutAnAddressColumnOpensAndEachSendSaysSo) {
  // The command gives TITULO alone. Opening such a list is no error, so the grid shows all four
  // rows; the missing column matters only when something is to be sent.
  const ListasEmail::Lista lista = gravaPessoal(QStringLiteral("SELECT Nome AS TITULO FROM Pessoal ORDER BY Num"));
  ASSERT_FALSE(HasFailure());
  ScriptedDialogs dialogos;
  Cls07Email mail;
  frm07ListaEnderecos w(mail, *conn, cadeia, ctx);
  ASSERT_NO_FATAL_FAILURE(abreLista(w));
  // The lists' combo shows each list's code and description.
  auto *listas = w.findChild<QComboBox *>(QStringLiteral("Listas"));
  EXPECT_EQ(listas->itemText(0), QString::number(lista.IdLista) + QStringLiteral(" - Pessoal"));
  auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  const QString semColuna = QStringLiteral("Lista de endereços sem a coluna [EMail] definida.");
  auto *para = w.findChild<QPushButton *>(QStringLiteral("btEnviar_0"));
  // Two single sends show that the message comes back each time and not just the first. With
  // ChkTodos set, the four rows give one message each, so the dialogs shown add up to 1 + 1 + 4 =
  // 6.
  for (const bool todos : {false, false, true}) {
    w.findChild<QCheckBox *>(QStringLiteral("ChkTodos"))->setChecked(todos);
    for (int i = 0; i < (todos ? 4 : 1); ++i)
      dialogos.acknowledge(semColuna);
    QTest::mouseClick(para, Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0) << todos;
  }
  EXPECT_EQ(dialogos.shown().size(), 6);
  EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"))->count(), 0);
}

// The picker driven as the clerk does: a list chosen and opened, two
// addresses sent to "Para" and one to "Bcc", confirmed; opened again on the
// same message and confirmed, the message still holds each once.
TEST_P(ListasEnvio, ThePickerWindowFillsTheMessageOnceFromAList) {
  const ListasEmail::Lista lista =
      gravaPessoal(QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal ORDER BY Num"));
  ASSERT_FALSE(HasFailure());
  ScriptedDialogs dialogos;
  Cls07Email mail;
  // Shows the picker modally, runs the given steps in it and confirms. exec() blocks until the
  // window closes, so the steps are queued first and start once its event loop runs. A failed
  // ASSERT inside faz leaves faz only; the click on Botao_0 still follows and closes the window,
  // so the test does not hang.
  auto abre = [&](const std::function<void(frm07ListaEnderecos &)> &faz) {
    frm07ListaEnderecos w(mail, *conn, cadeia, ctx);
    QTimer::singleShot(0, &w, [&] {
      // The first activation drops the lists down; the clerk closes them.
      auto *listas = w.findChild<QComboBox *>(QStringLiteral("Listas"));
      // Waits at most 250 times 20 ms, five seconds, for the popup; if it never comes, the
      // expectation below fails and the steps go on.
      for (int i = 0; i < 250 && !listas->view()->isVisible(); ++i)
        QTest::qWait(20);
      EXPECT_TRUE(listas->view()->isVisible());
      listas->hidePopup();
      faz(w);
      QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
    });
    w.exec();
  };
  abre([&](frm07ListaEnderecos &w) {
    auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
    // Nothing chosen yet: said so.
    dialogos.acknowledge(QStringLiteral("Nenhuma lista de endereços está seleccionada."));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    w.findChild<QComboBox *>(QStringLiteral("Listas"))->setCurrentIndex(0);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(grid->rowCount(), 4);
    auto *para = w.findChild<QPushButton *>(QStringLiteral("btEnviar_0"));
    // Ana's row is sent twice and Rui's once, yet "Para" ends with two entries: the window keeps
    // the rule that a list holds an address once.
    grid->setCurrentRow(0);
    QTest::mouseClick(para, Qt::LeftButton);
    QTest::mouseClick(para, Qt::LeftButton);
    grid->setCurrentRow(1);
    QTest::mouseClick(para, Qt::LeftButton);
    // The row without an address: said so, nothing added.
    dialogos.acknowledge(QStringLiteral("Endereço de email está vazio."));
    grid->setCurrentRow(3);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btEnviar_2")), Qt::LeftButton);
    grid->setCurrentRow(2);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btEnviar_2")), Qt::LeftButton);
    EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"))->count(), 2);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(mail.ok());
  ASSERT_EQ(mail.AdressCount(0), 2);
  // Positions in the message count from 1, unlike grid rows and list numbers: (0, 2) is the second
  // To address and (2, 1) the first Bcc.
  EXPECT_EQ(mail.GetAdress(0, 2), QStringLiteral("rui@exemplo.pt"));
  EXPECT_EQ(mail.GetAdress(2, 1), QStringLiteral("eva@exemplo.pt"));
  abre([&](frm07ListaEnderecos &w) {
    EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"))->count(), 2);
    // Delete in the To list takes its selected entry away.
    auto *l = w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"));
    // Entry 0 is Ana, so Rui alone stays in "Para". The double click further down can then put Ana
    // in Cc without her being anywhere else.
    l->setCurrentRow(0);
    QTest::keyClick(l, Qt::Key_Delete);
    // The list last focused is where a double click on a row sends, framed with its button.
    w.findChild<QComboBox *>(QStringLiteral("Listas"))->setCurrentIndex(0);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    // Before a recipient list has had the focus, the destination is 0, the To list. Giving Cc the
    // focus moves it to 1, and both frames follow, drawn two pixels outside the list and its
    // button.
    EXPECT_EQ(w.Destino(), 0);
    auto *cc = w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_1"));
    cc->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.Destino(), 1);
    EXPECT_EQ(w.findChild<QFrame *>(QStringLiteral("lblLista"))->geometry(), cc->geometry().adjusted(-2, -2, 2, 2));
    EXPECT_EQ(w.findChild<QFrame *>(QStringLiteral("lblBt"))->geometry(),
              w.findChild<QPushButton *>(QStringLiteral("btEnviar_1"))->geometry().adjusted(-2, -2, 2, 2));
    auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
    QAbstractItemView *v = grid->tableView();
    // A hidden column gives an empty rectangle, so the loop takes the first column of row 0 that
    // has a visible cell. Without one there would be no point to click on.
    QRect celula;
    for (int c = 0; c < v->model()->columnCount() && celula.isEmpty(); ++c)
      celula = v->visualRect(v->model()->index(0, c));
    ASSERT_FALSE(celula.isEmpty());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(cc->count(), 1);
    EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"))->count(), 1);
  });
  // Final tally: Rui in To after the deletion, Ana in Cc from the double click, and Eva in Bcc,
  // untouched since the first opening.
  EXPECT_EQ(mail.AdressCount(0), 1);
  EXPECT_EQ(mail.AdressCount(1), 1);
  EXPECT_EQ(mail.GetAdress(1, 1), QStringLiteral("ana@exemplo.pt"));
  EXPECT_EQ(mail.AdressCount(2), 1);
}

// Opened as every caller opens it, the picker closed by "Fechar" or its close
// box leaves the message as it was: after an earlier confirmation still
// confirmed, its recipients kept; after "Abandonar", still given up.
TEST_P(ListasEnvio, ClosingThePickerLeavesTheMessageAsItWasAndAbandonarGivesItUp) {
  gravaPessoal(QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal ORDER BY Num"));
  ASSERT_FALSE(HasFailure());
  ScriptedDialogs dialogos;
  Cls07Email mail;
  mail.AddAdress(0, QStringLiteral("ana@exemplo.pt"));
  // fecho: the toolbar's "Fechar", the close box, or else the button of that name.
  auto escolhe = [&](const QString &fecho) {
    QTimer::singleShot(0, [&] {
      QWidget *w = nullptr;
      for (int i = 0; i < 250 && !(w = QApplication::activeModalWidget()); ++i)
        QTest::qWait(20);
      ASSERT_TRUE(w);
      auto *listas = w->findChild<QComboBox *>(QStringLiteral("Listas"));
      for (int i = 0; i < 250 && !listas->view()->isVisible(); ++i)
        QTest::qWait(20);
      listas->hidePopup();
      if (fecho == QLatin1String("SAIR"))
        w->findChild<QToolBar *>(QStringLiteral("TBar"))->findChild<QAction *>(fecho)->trigger();
      else if (fecho == QLatin1String("X"))
        w->close();
      else
        QTest::mouseClick(w->findChild<QPushButton *>(fecho), Qt::LeftButton);
    });
    QString erro;
    const bool escolhido = frm07ListaEnderecos::Escolhe(mail, cadeia, ctx, nullptr, erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    return escolhido;
  };
  // The steps share one message, so their order is part of the test. Botao_0 confirms, and the two
  // plain closes after it must still find true; Botao_1 gives up, and the close after that must
  // still find false. The one To address is there after every step.
  const struct {
    const char *fecho;
    bool ok;
  } passos[] = {{"Botao_0", true}, {"SAIR", true}, {"X", true}, {"Botao_1", false}, {"SAIR", false}};
  for (const auto &p : passos) {
    EXPECT_EQ(escolhe(QString::fromLatin1(p.fecho)), p.ok) << p.fecho;
    EXPECT_EQ(mail.ok(), p.ok) << p.fecho;
    EXPECT_EQ(mail.AdressCount(0), 1) << p.fecho;
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The picker's toolbar as the clerk uses it: the grid keys wait for a list to
// be opened, the first activation drops the lists down, a header click sorts
// by that column (again: the other way), the moves walk the rows, a filter
// narrows them, "Limpar endereços de email" empties the three lists and the
// toolbar's "Confirmar" confirms.
TEST_P(ListasEnvio, ThePickersToolbarWorksTheGridAndItsFirstActivationOffersTheLists) {
  const ListasEmail::Lista lista =
      gravaPessoal(QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal WHERE Mail <> '' ORDER BY Num"));
  ASSERT_FALSE(HasFailure());
  ScriptedDialogs dialogos;
  // RecordWindowTools::atual() is shared by the whole process, so the hooks are copied here and
  // put back on the last line. The filter hook is replaced because the real one would wait for
  // input; this one sets a filter on TITULO that leaves just Rui's row.
  RecordWindowTools antes = RecordWindowTools::atual();
  RecordWindowTools::atual().filtrar = [](LayoutGrid &g, QWidget *) {
    g.setColumnFilterText(QStringLiteral("TITULO"), QStringLiteral("(1\r1\rRui\r\r-1)"));
    return true;
  };
  Cls07Email mail;
  // This address in Cc is there to be cleared: "ELIMINAR" has to empty what the message brought
  // along as well as what was picked in the window.
  mail.AddAdress(1, QStringLiteral("antes@exemplo.pt"));
  frm07ListaEnderecos w(mail, *conn, cadeia, ctx);
  auto *barra = w.findChild<QToolBar *>(QStringLiteral("TBar"));
  ASSERT_TRUE(barra);
  auto chave = [&](const char *k) { return barra->findChild<QAction *>(QString::fromLatin1(k)); };
  const QList<std::pair<const char *, const char *>> dicas{{"SELECCIONAR", "Confirmar"},
                                                           {"ELIMINAR", "Limpar endereços de email"},
                                                           {"COLUNAS", "Configurar Colunas"},
                                                           {"AGRUPAR", "Grupos Sim/Não"},
                                                           {"PROCURAR", "Procurar"},
                                                           {"FILTRAR", "Filtrar"},
                                                           {"ORDENAR", "Ordenar"},
                                                           {"LAYOUT", "Guardar Vista"},
                                                           {"MOVETOP", "Primeiro"},
                                                           {"MOVEPREV", "Anterior"},
                                                           {"MOVENEXT", "Seguinte"},
                                                           {"MOVEBOTTOM", "Último"},
                                                           {"HELP", "Ajuda"},
                                                           {"SAIR", "Fechar"}};
  for (const auto &[k, dica] : dicas) {
    ASSERT_TRUE(chave(k)) << k;
    EXPECT_EQ(chave(k)->toolTip(), QString::fromUtf8(dica)) << k;
  }
  EXPECT_TRUE(barra->findChild<QComboBox *>(QStringLiteral("cbViews")));
  // These keys act on the grid and stay disabled until a list is open. "ELIMINAR" works on the
  // recipient lists instead, so it is enabled from the start.
  for (const char *k : {"COLUNAS", "FILTRAR", "ORDENAR", "MOVENEXT", "LAYOUT"})
    EXPECT_FALSE(chave(k)->isEnabled()) << k << " waits for a list";
  EXPECT_TRUE(chave("ELIMINAR")->isEnabled());

  ASSERT_NO_FATAL_FAILURE(abreLista(w));
  auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
  // Three rows, as the command leaves out the person with an empty address.
  ASSERT_EQ(grid->rowCount(), 3);
  for (const char *k : {"COLUNAS", "FILTRAR", "ORDENAR", "MOVENEXT", "LAYOUT"})
    EXPECT_TRUE(chave(k)->isEnabled()) << k;
  // Reads the titles row by row as the grid shows them, so the same lambda checks sorting and
  // filtering alike.
  auto titulos = [&] {
    QStringList t;
    for (int r = 0; r < grid->rowCount(); ++r)
      t << grid->text(r, QStringLiteral("TITULO"));
    return t;
  };
  EXPECT_EQ(titulos(),
            (QStringList{QStringLiteral("Ana Sá"), QStringLiteral("Rui O'Neill"), QStringLiteral("Eva Luz")}));
  // A header click sorts by its column, a second the other way.
  QHeaderView *cabecalho = grid->tableView()->header();
  const int coluna = grid->columnIndex(QStringLiteral("TITULO"));
  // The header's signal is emitted directly, so the result does not depend on where the column
  // happens to be drawn. The first emission must sort upwards, Ana, Eva, Rui, and the second must
  // reverse that.
  emit cabecalho->sectionClicked(coluna);
  EXPECT_EQ(titulos(),
            (QStringList{QStringLiteral("Ana Sá"), QStringLiteral("Eva Luz"), QStringLiteral("Rui O'Neill")}));
  emit cabecalho->sectionClicked(coluna);
  EXPECT_EQ(titulos(),
            (QStringList{QStringLiteral("Rui O'Neill"), QStringLiteral("Eva Luz"), QStringLiteral("Ana Sá")}));
  // The moves.
  chave("MOVEBOTTOM")->trigger();
  // The four moves are traced over three rows: last gives 2, previous 1, first 0, next 1. Each
  // check starts from the row the one before left current.
  EXPECT_EQ(grid->currentRow(), 2);
  chave("MOVEPREV")->trigger();
  EXPECT_EQ(grid->currentRow(), 1);
  chave("MOVETOP")->trigger();
  EXPECT_EQ(grid->currentRow(), 0);
  chave("MOVENEXT")->trigger();
  EXPECT_EQ(grid->currentRow(), 1);
  // The filter narrows the rows; the one left goes to "Para".
  chave("FILTRAR")->trigger();
  EXPECT_EQ(titulos(), QStringList{QStringLiteral("Rui O'Neill")});
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btEnviar_0")), Qt::LeftButton);
  auto *para = w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_0"));
  auto *cc = w.findChild<QListWidget *>(QStringLiteral("ListaEnviar_1"));
  EXPECT_EQ(para->count(), 1);
  EXPECT_EQ(cc->count(), 1);
  // Emptied, then one address again, confirmed from the toolbar.
  chave("ELIMINAR")->trigger();
  EXPECT_EQ(para->count(), 0);
  EXPECT_EQ(cc->count(), 0);
  // The filter is still in force, so the row sent is Rui's, this time to Cc. After confirming, the
  // message holds him alone: the seeded Cc address and the earlier "Para" entry are both gone.
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btEnviar_1")), Qt::LeftButton);
  chave("SELECCIONAR")->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(mail.ok());
  ASSERT_EQ(mail.AdressCount(1), 1);
  EXPECT_EQ(mail.GetAdress(1, 1), QStringLiteral("rui@exemplo.pt"));
  EXPECT_EQ(mail.AdressCount(0), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  RecordWindowTools::atual() = antes;
}

// "Guardar Vista" keeps the list's own view, named after the list's code
// (which the clerk cannot change) and kept for every user; the list takes it
// whenever it is opened again, by this clerk or another.
TEST_P(ListasEnvio, TheListsOwnViewIsSavedUnderItsCodeForEveryUserAndTakenWhenItOpens) {
  const ListasEmail::Lista lista =
      gravaPessoal(QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal ORDER BY Num"));
  ASSERT_FALSE(HasFailure());
  const QString codigo = lista.CodLista.trimmed();
  ASSERT_FALSE(codigo.isEmpty());
  // The session is shared by the process, so it is copied here and restored on the last line. The
  // test points it at this database and uses two user codes in turn to play two clerks.
  Sessao &s = Sessao::atual();
  const Sessao antes = s;
  s.LigacaoAno = cadeia;
  s.CodUtilizador = QStringLiteral("ANA");
  ScriptedDialogs dialogos;
  Cls07Email mail;
  {
    frm07ListaEnderecos w(mail, *conn, cadeia, ctx);
    ASSERT_NO_FATAL_FAILURE(abreLista(w));
    auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
    ASSERT_EQ(grid->rowCount(), 4);
    // Hiding a column makes the saved view differ from the default layout. Otherwise the second
    // window could show the right columns without having loaded anything.
    grid->setColumnVisible(QStringLiteral("TITULO"), false);
    bool visto = false;
    // Triggering "LAYOUT" blocks in a modal dialog, so the clicks in it are queued before the
    // trigger. visto is set once the dialog and its name box are found, which exposes a run in
    // which it never opened.
    QTimer::singleShot(0, &w, [&] {
      QWidget *m = nullptr;
      for (int i = 0; i < 250 && !(m = QApplication::activeModalWidget()); ++i)
        QTest::qWait(20);
      ASSERT_NE(m, nullptr);
      auto *nome = m->findChild<QLineEdit *>();
      ASSERT_NE(nome, nullptr);
      visto = true;
      EXPECT_EQ(nome->text(), codigo);
      EXPECT_FALSE(nome->isEnabled()) << "the name is the list's code";
      QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("botao_2")), Qt::LeftButton);
    });
    w.findChild<QToolBar *>(QStringLiteral("TBar"))->findChild<QAction *>(QStringLiteral("LAYOUT"))->trigger();
    EXPECT_TRUE(visto);
  }
  QSqlQuery q;
  // Read straight from the table to show how the view is shared: its owner is the fixed code
  // "EMAIL", not "ANA", and its description is the list's code. The failing second next() proves
  // that a single row was written.
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodUsr, DescLayout, UsoLayout FROM Layout WHERE IdForm = 30010")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("EMAIL"));
  EXPECT_EQ(q.value(1).toString().trimmed(), codigo);
  EXPECT_EQ(q.value(2).toInt(), 1);
  EXPECT_FALSE(q.next());
  q.finish();
  // Another clerk opens the list: its view comes with it.
  s.CodUtilizador = QStringLiteral("RUI");
  {
    frm07ListaEnderecos w(mail, *conn, cadeia, ctx);
    ASSERT_NO_FATAL_FAILURE(abreLista(w));
    // RUI never saved a view, yet the list opens with the one ANA saved: TITULO is hidden, EMail
    // is shown, and the view combo names the list's code and cannot be changed.
    auto *grid = w.findChild<LayoutGrid *>(QStringLiteral("GridDados"));
    auto *vistas = w.findChild<QComboBox *>(QStringLiteral("cbViews"));
    EXPECT_EQ(vistas->currentText(), codigo);
    EXPECT_FALSE(vistas->isEnabled());
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(grid->column(QStringLiteral("EMail")).visible);
    EXPECT_FALSE(grid->column(QStringLiteral("TITULO")).visible) << "the view's layout";
  }
  EXPECT_EQ(dialogos.pending(), 0);
  s = antes;
}

TEST_P(ListasEnvio, AListingOfThreeRowsGoesAsThreePdfsToThreeAddressesWithTheTemplatesSubject) {
  // The template: the employee's name in the subject.
  Cls08GetMail modelo(conn.get());
  modelo.setCodigo(QStringLiteral("L.PESSOAL"));
  modelo.setSubject(QStringLiteral("Mapa de $Nome$"));
  modelo.setMensagem(QStringLiteral("Caro(a) $Nome$,\nSegue o seu mapa nº $Num$."));
  ASSERT_TRUE(modelo.GravarDefinicoes(QStringLiteral("ADM"), testdb::relogio())) << modelo.MsgErro().toStdString();
  // A second object reads the template back, and the listing below takes its subject and text from
  // this one. What is sent has therefore been through the table and is not just the values set
  // above.
  Cls08GetMail lido(conn.get());
  ASSERT_TRUE(lido.CarregarDefinicoes(QStringLiteral("L.PESSOAL")));

  // The address list and two recipients picked from it.
  const ListasEmail::Lista lista =
      gravaPessoal(QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal ORDER BY Num"));
  ASSERT_FALSE(HasFailure());
  QString erro;
  QList<QVariantMap> enderecos;
  QStringList colunas;
  ASSERT_TRUE(ListasEmail::Linhas(cadeia, ctx, lista.SQLLista, enderecos, colunas, erro)) << erro.toStdString();
  Cls07Email mail;
  EscolhaEnderecos picker(mail);
  const QString col = ListasEmail::ColunaEmail(colunas);
  // Ana goes to To and Eva to Bcc. The picker is used here as the source of two addresses, which
  // the third row below receives as its copy.
  ASSERT_TRUE(picker.JuntaEndereco(enderecos.at(0).value(col).toString(), 0, erro));
  ASSERT_TRUE(picker.JuntaEndereco(enderecos.at(2).value(col).toString(), 2, erro));
  picker.Confirma();
  ASSERT_EQ(mail.AdressCount(0) + mail.AdressCount(2), 2);

  // The viewer's three rows, each to its own address; the third row's copy
  // goes to the two recipients picked.
  QList<EnvioListagensEmail::Linha> linhas;
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT Num, Nome, Mail FROM Pessoal WHERE Num <= 3 ORDER BY Num")));
  while (q.next()) {
    EnvioListagensEmail::Linha l;
    // The names are what ties a row to the definition: Sel marks it as chosen, Num feeds the file
    // name and the listing's parameter, Nome fills $Nome$ in subject and text, and EmailDestino is
    // where it goes.
    l.valores = {{QStringLiteral("Sel"), 1},
                 {QStringLiteral("Num"), q.value(0)},
                 {QStringLiteral("Nome"), q.value(1)},
                 {QStringLiteral("EmailDestino"), q.value(2)}};
    linhas << l;
  }
  ASSERT_EQ(linhas.size(), 3);
  linhas[2].valores << qMakePair(QStringLiteral("EmailCC"),
                                 QVariant(mail.GetAdress(0, 1) + QStringLiteral(";") + mail.GetAdress(2, 1)));
  EnvioListagensEmail::Definicao d;
  d.NumListagem = 4100;
  d.AssuntoEnvio = lido.Subject();
  d.MsgEnvio = lido.Mensagem();
  // "$$$" is replaced by the value of FieldFileEnvio, so the row with Num 2 is sent as Mapa_2.pdf.
  d.FileEnvio = QStringLiteral("Mapa_$$$");
  d.FieldFileEnvio = QStringLiteral("Num");
  d.FieldSelected = QStringLiteral("Sel");
  d.TipoEnvio = 1;
  d.Campos = {QStringLiteral("Num")};
  QTemporaryDir pasta;
  QStringList pedidos;
  // Stands in for the report engine: it notes the parameters it was asked for and writes a small
  // file at the path given. Since Campos names Num alone, the three requests must be "1", "2" and
  // "3", in row order.
  EnvioListagensEmail envio(d, pasta.path(), [&](const QStringList &par, const QString &pdf, QString &) {
    pedidos << par.join(QLatin1Char(','));
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 listagem " + par.value(0).toUtf8());
    return true;
  });
  SmtpStandIn servidor;
  ClsEnviaEmail sender(conn.get());
  const SmtpAccount a = conta(servidor.port());
  sender.setConta(a, QStringLiteral("conta@exemplo.pt"));
  const EnvioListagensEmail::Resultado r = envio.CorreAutomatico(linhas, sender);
  EXPECT_EQ(r.enviados, 3) << r.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(r.parou);
  EXPECT_EQ(pedidos, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 3u);
  const char *nomes[] = {"ana", "rui", "eva"};
  for (int i = 0; i < 3; ++i) {
    const auto &s = sessoes.at(size_t(i));
    EXPECT_EQ(s.recipients.first(), QStringLiteral("<%1@exemplo.pt>").arg(QLatin1String(nomes[i])));
    EXPECT_TRUE(s.data.contains(QStringLiteral("filename=\"Mapa_%1.pdf\"").arg(i + 1).toLatin1())) << s.data.data();
    // The attachment travels in base64, so its start is compared in that form. The fixed text is
    // 18 bytes, six whole groups of three, so its 24 characters do not depend on the row number
    // that follows; the first 20 are compared.
    EXPECT_TRUE(s.data.contains(QByteArray("%PDF-1.4 listagem ").toBase64().left(20)));
  }
  EXPECT_TRUE(sessoes.at(0).data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Mapa de Ana Sá").toUtf8().toBase64()))
      << sessoes.at(0).data.data();
  EXPECT_TRUE(sessoes.at(1).data.contains("Subject: Mapa de Rui O'Neill"));
  // Eva as the row's own address, then the two copies.
  EXPECT_EQ(sessoes.at(2).recipients.size(), 3);
  EXPECT_EQ(r.log.at(2), QStringLiteral("eva@exemplo.pt: Mapa de Eva Luz"));
}

// The run meets seven rows, of which two reach the server. The selection value counts by the
// number it starts with: "S" and "True" give none, 0 and "0,5" give zero, while -1 and " 2x"
// select their rows. The last row is selected but has a blank address, and is passed over without
// a log line.
TEST_P(ListasEnvio, UnselectedRowsAreSkippedARefusedRowIsLoggedAndAListingNotProducedStopsTheRun) {
  auto linha = [](const QVariant &sel, const QString &mail) {
    EnvioListagensEmail::Linha l;
    l.valores = {{QStringLiteral("Sel"), sel}, {QStringLiteral("EmailDestino"), mail}};
    return l;
  };
  const QList<EnvioListagensEmail::Linha> linhas{linha(QStringLiteral("S"), QStringLiteral("a@exemplo.pt")),
                                                 linha(QStringLiteral("True"), QStringLiteral("b@exemplo.pt")),
                                                 linha(0, QStringLiteral("c@exemplo.pt")),
                                                 linha(-1, QStringLiteral("recusado@exemplo.pt")),
                                                 linha(QStringLiteral(" 2x"), QStringLiteral("d@exemplo.pt")),
                                                 linha(QStringLiteral("0,5"), QStringLiteral("e@exemplo.pt")),
                                                 linha(1, QStringLiteral("  "))};
  EnvioListagensEmail::Definicao d;
  // The template begins with "..", and the field put in place of "$$$" holds an address. The path
  // Ficheiro builds from them is checked to begin with the output folder.
  d.FileEnvio = QStringLiteral("../fora_$$$");
  d.FieldFileEnvio = QStringLiteral("EmailDestino");
  d.FieldSelected = QStringLiteral("Sel");
  QTemporaryDir pasta;
  auto escreve = [](const QStringList &, const QString &pdf, QString &) {
    QFile f(pdf);
    return f.open(QIODevice::WriteOnly) && f.write("%PDF") == 4;
  };
  SmtpStandInOptions o;
  o.rejectRecipients << QStringLiteral("<recusado@exemplo.pt>");
  SmtpStandIn servidor(o);
  const SmtpAccount a = conta(servidor.port());
  ClsEnviaEmail sender(conn.get());
  sender.setConta(a, QStringLiteral("conta@exemplo.pt"));
  {
    EnvioListagensEmail envio(d, pasta.path(), escreve);
    EXPECT_TRUE(envio.Ficheiro(linhas.first()).startsWith(pasta.path() + QStringLiteral("/")));
    const auto r = envio.CorreAutomatico(linhas, sender);
    // Row 3 is refused and row 4 goes out, so a refusal by the server is counted and logged but
    // does not end the run. In the log a failed row has " : " after the address and a sent one ":
    // ".
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.falhas, 1);
    ASSERT_EQ(r.log.size(), 2);
    EXPECT_TRUE(r.log.at(0).startsWith(QStringLiteral("recusado@exemplo.pt : ")));
    EXPECT_TRUE(r.log.at(1).startsWith(QStringLiteral("d@exemplo.pt: ")));
    EXPECT_EQ(r.linhaFinal, 6) << "a run gone through leaves the last row current";
  }
  // A listing not produced stops the run at its row.
  {
    EnvioListagensEmail envio(d, pasta.path(), [](const QStringList &, const QString &, QString &e) {
      e = QStringLiteral("Mapa/Listagem Nº 9 não existe no sistema.");
      return false;
    });
    // The first selected row is index 3. Its listing fails, so the run stops there, logs the
    // producer's reason and ends on index 4; nothing reaches the server from this run.
    const auto r = envio.CorreAutomatico(linhas, sender);
    EXPECT_TRUE(r.parou);
    EXPECT_EQ(r.log, QStringList{QStringLiteral("recusado@exemplo.pt : Mapa/Listagem Nº 9 não existe no sistema.")});
    EXPECT_EQ(r.linhaFinal, 4) << "a stopped run moves on past the row that stopped it, and no further";
  }
  // With no rows there is no row to leave current, hence -1.
  EXPECT_EQ(EnvioListagensEmail(d, pasta.path(), escreve).CorreAutomatico({}, sender).linhaFinal, -1);
  // Without a selection column, or with one the grid does not have, no row is selected.
  for (const QString &coluna : {QString(), QStringLiteral("Escolha")}) {
    // The definition is changed first and a new object built from it for each case. "Escolha" is
    // in none of the rows, so it must act just like having no selection column.
    d.FieldSelected = coluna;
    const auto r = EnvioListagensEmail(d, pasta.path(), escreve).CorreAutomatico(linhas, sender);
    EXPECT_TRUE(r.log.isEmpty()) << coluna.toStdString();
    EXPECT_EQ(r.enviados + r.falhas, 0);
  }
  // Both sessions belong to the first run, the refused one included. The stopped run, the empty
  // one and the two without a selection opened none.
  EXPECT_EQ(servidor.sessions().size(), 2u);
}

// Kind 3 sends each selected row's ready file: a row whose file is not ready
// stops the run with the reason, naming the file; a ready one goes out with
// its file attached. A kind outside 0 to 3 sends nothing.
TEST_P(ListasEnvio, TheReadyFileKindSendsEachRowsFileAndStopsAtOneNotReady) {
  auto linha = [](int sel, const QString &num, const QString &mail) {
    EnvioListagensEmail::Linha l;
    l.valores = {{QStringLiteral("Sel"), sel}, {QStringLiteral("Num"), num}, {QStringLiteral("EmailDestino"), mail}};
    return l;
  };
  const QList<EnvioListagensEmail::Linha> linhas{linha(1, QStringLiteral("7"), QStringLiteral("a@exemplo.pt")),
                                                 linha(0, QStringLiteral("8"), QStringLiteral("b@exemplo.pt")),
                                                 linha(1, QStringLiteral("9"), QStringLiteral("recusado@exemplo.pt"))};
  EnvioListagensEmail::Definicao d;
  d.AssuntoEnvio = QStringLiteral("Declaração $Num$");
  d.FileEnvio = QStringLiteral("Decl_$$$");
  d.FieldFileEnvio = QStringLiteral("Num");
  d.FieldSelected = QStringLiteral("Sel");
  d.TipoEnvio = 3;
  QTemporaryDir pasta;
  SmtpStandInOptions o;
  o.rejectRecipients << QStringLiteral("<recusado@exemplo.pt>");
  SmtpStandIn servidor(o);
  ClsEnviaEmail sender(conn.get());
  sender.setConta(conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  int produzidas = 0;
  // Counts its calls and reports success without writing a file. For this kind it must never be
  // called, which the count of 0 near the end confirms.
  const auto produtor = [&produzidas](const QStringList &, const QString &, QString &) { return ++produzidas > 0; };
  {
    // With no preparer set, Decl_7.pdf does not exist in the folder, so the first selected row
    // stops the run before the server is contacted.
    EnvioListagensEmail envio(d, pasta.path(), produtor);
    const auto r = envio.CorreAutomatico(linhas, sender);
    EXPECT_TRUE(r.parou);
    EXPECT_EQ(r.erro, EnvioListagensEmail::TextoSemFicheiro(QStringLiteral("Decl_7.pdf")));
    EXPECT_EQ(r.log, QStringList{QStringLiteral("a@exemplo.pt: O ficheiro Decl_7.pdf não está preparado para envio.")});
    Cls07Email mail;
    QString erro;
    // Sending that single row by hand must fail with the very reason the automatic run gave.
    EXPECT_FALSE(envio.EnviaActual(linhas.first(), {}, {}, mail, erro, true));
    EXPECT_EQ(erro, r.erro);
  }
  EXPECT_TRUE(servidor.sessions().empty());
  {
    EnvioListagensEmail envio(d, pasta.path(), produtor);
    QStringList pedidos;
    // The preparer is given the path the file must have and the row's address, and creates the
    // file there. The requests recorded are for 7 and 9; row 8 is not selected, so no file is
    // prepared for it.
    envio.setPreparador([&pedidos](const QString &ficheiro, const QString &destino, QString &) {
      pedidos << QFileInfo(ficheiro).fileName() + QStringLiteral(" ") + destino;
      QFile f(ficheiro);
      return f.open(QIODevice::WriteOnly) && f.write("%PDF pronto") > 0;
    });
    const auto r = envio.CorreAutomatico(linhas, sender);
    EXPECT_FALSE(r.parou);
    // Row 7 is sent and row 9 refused by the server. Unlike a file that is not ready, a refusal
    // lets the run finish, and for this kind its log line has ": " after the address, as a sent
    // row has.
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.falhas, 1);
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("Decl_7.pdf a@exemplo.pt"),
                                    QStringLiteral("Decl_9.pdf recusado@exemplo.pt")}));
    ASSERT_EQ(r.log.size(), 2);
    EXPECT_EQ(r.log.at(0), QStringLiteral("a@exemplo.pt: Declaração 7"));
    EXPECT_TRUE(r.log.at(1).startsWith(QStringLiteral("recusado@exemplo.pt: "))) << r.log.at(1).toStdString();
  }
  EXPECT_EQ(produzidas, 0) << "no listing is produced for a ready file";
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 2u);
  EXPECT_TRUE(sessoes.front().data.contains("filename=\"Decl_7.pdf\""));
  // The values on either side of the valid range, tried with rows that are selected and files
  // already in the folder: still nothing is logged, counted or sent.
  for (int tipo : {-1, 4}) {
    d.TipoEnvio = tipo;
    EnvioListagensEmail envio(d, pasta.path(), produtor);
    const auto r = envio.CorreAutomatico(linhas, sender);
    EXPECT_TRUE(r.log.isEmpty());
    EXPECT_EQ(r.enviados + r.falhas, 0);
  }
  EXPECT_EQ(servidor.sessions().size(), 2u);
}

} // namespace

// TEST_P only defines the cases; this line supplies the engines they run on. A new TEST_P on this
// fixture is picked up without any change here.
QV_INSTANTIATE_DB_TEST(ListasEnvio);
