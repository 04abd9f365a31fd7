// A small register (Artigos) built on the record window and driven as a user
// would: keys typed into the card, toolbar keys, window keys, the search box,
// saved views and the grid tools, on both engines.
#include "RecordWindowArtigos.h"

#include <QCompleter>
#include <tuple>

namespace artigosteste {
namespace {

// The same test runs three openings: an empty table, a table of two rows, and an emptied table
// with abreSempreNaLista set. One ScriptedDialogs covers all three, so the count of zero messages
// at the end speaks for each of them.
TEST_P(RecordWindowTest, OpensOnTheCardWhenEmptyAndOnTheListOtherwise) {
  ScriptedDialogs dialogos;
  abre(config());
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_TRUE(controlo<QFrame>("FrDados")->isVisible());
  EXPECT_FALSE(controlo<QFrame>("FrGrid")->isVisible());
  // Mode 4 is the blank new card. No code is typed yet, so saving is off while cancelling stays
  // on. Typing a code and leaving the box is what turns the other inputs on.
  EXPECT_EQ(janela->Modo(), 4);
  EXPECT_TRUE(janela->EmInsercao());
  EXPECT_EQ(codigo()->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), codigo());
  EXPECT_FALSE(tecla("GRAVAR")->isEnabled());
  EXPECT_TRUE(tecla("ANULAR")->isEnabled());
  EXPECT_FALSE(nome()->isEnabled()) << "inputs are off until a code is given";
  delete janela;

  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  abre(config());
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_TRUE(controlo<QFrame>("FrGrid")->isVisible());
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("A1"));
  // A column name the list does not have gives an empty string, the same as an empty value would,
  // so a caller cannot tell the two apart.
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NaoExiste")), QString());
  EXPECT_FALSE(tecla("GRAVAR")->isEnabled());
  EXPECT_TRUE(tecla("NOVO")->isEnabled());
  EXPECT_TRUE(tecla("ELIMINAR")->isEnabled());
  EXPECT_FALSE(controlo<QComboBox>("DataPesquisa")->isVisible());
  // Enter on the list opens the card of the current row.
  janela->Grelha()->tableView()->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_TRUE(janela->FichaVisivel());
  // Mode 3 is a stored record shown unchanged. The other tests wait for this value as proof that a
  // lookup, a save or a cancel ended on a stored record.
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_0")->isChecked());
  delete janela;

  conn->exec(QStringLiteral("DELETE FROM Artigos"));
  RecordWindowConfig c = config();
  // Without this switch the emptied table would open on the blank card, as in the first part. With
  // it the list face opens with no row, and ELIMINAR has to be off because there is nothing to
  // delete.
  c.comp.abreSempreNaLista = true;
  abre(c);
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_FALSE(tecla("ELIMINAR")->isEnabled());
  EXPECT_EQ(dialogos.messages().size(), 0);
}

// A list longer than its first screen shows that screen, sorted by code, before
// the rest is read; every row still reaches the list and the search box, and
// a record beyond the rows read is found and saved, the list on its new values.
TEST_P(RecordWindowTest, AListLongerThanItsFirstScreenShowsItAtOnceAndKeepsEveryRow) {
  ScriptedDialogs dialogos;
  // The count has to exceed the first screen, or the rowCount check below could not hold. The
  // insert gives row n the code 13001 - n and the name "Nome n": n = 1 is K13000, n = 1501 is
  // K11500, n = 2 is K12999 and n = 3000 is K10001. The expected names further down follow from
  // this.
  constexpr int kArtigos = 3000;
  // Inserted last code first: only the sort puts K10001 on top.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) "
                                        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                        "SELECT 'K' || CAST(%2 - n AS TEXT), 'Nome ' || CAST(n AS TEXT), 1 FROM s")
                             .arg(kArtigos)
                             .arg(10001 + kArtigos)))
      << conn->lastError().toStdString();
  // Showing is kept apart from building, so that the list can be looked at, or its idle reading
  // turned off, before an event runs. An ASSERT that fails in here leaves only the lambda; the
  // test itself goes on.
  const auto mostra = [this] {
    janela->resize(900, 600);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QApplication::processEvents();
  };
  janela = new RecordWindow(config());
  LayoutGrid *lista = janela->Grelha();
  // Checked before the window is shown and before this test lets events run, so idle reading has
  // had no turn and the count is that of the first screen alone.
  EXPECT_LT(lista->rowCount(), kArtigos) << "the first screen does not wait for the rest";
  EXPECT_TRUE(lista->canFetchMore());
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K10001"));
  mostra();
  // qWait runs the event loop, which gives the idle reading its turns. The loop ends as soon as
  // nothing is left to read and gives up after 2000 waits of 10 ms, about 20 seconds.
  for (int i = 0; i < 2000 && lista->canFetchMore(); ++i)
    QTest::qWait(10);
  ASSERT_FALSE(lista->canFetchMore()) << "the rest is read while the program is idle";
  ASSERT_EQ(lista->rowCount(), kArtigos);
  // Row r must hold K(10001 + r), from K10001 in row 0 to K13000 in row 2999. Comparing row by row
  // finds a record lost, repeated or out of order where two blocks of reading meet, which the
  // count alone could miss.
  for (int r = 0; r < kArtigos; ++r)
    ASSERT_EQ(lista->value(r, QStringLiteral("CodArt")).toString(), QStringLiteral("K%1").arg(10001 + r)) << r;
  EXPECT_EQ(controlo<QComboBox>("DataPesquisa")->count(), kArtigos);
  fecha();

  // Without the idle reading, only the rows a step needs are read.
  janela = new RecordWindow(config());
  lista = janela->Grelha();
  // This has to come before mostra, whose event processing would otherwise let the idle reading
  // start and could leave nothing unread for the steps below.
  lista->setIdleFetch(false);
  mostra();
  ASSERT_TRUE(lista->canFetchMore());
  paraFicha();
  escreve(codigo(), QStringLiteral("K11500"));
  sai();
  ASSERT_EQ(janela->Modo(), 3);
  // K11500 is 13001 - 1501, hence "Nome 1501". Its place in the sorted list is row 1499.
  EXPECT_EQ(nome()->text(), QStringLiteral("Nome 1501"));
  escreve(nome(), QStringLiteral("Renomeado"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(nomeGravado(QStringLiteral("K11500")).toString(), QStringLiteral("Renomeado"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K11500"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeArt")), QStringLiteral("Renomeado"));
  // The row above the saved one is K11499, so the list was read on continuously up to the record.
  // A row merely added after the first screen would have another neighbour.
  EXPECT_EQ(lista->value(lista->currentRow() - 1, QStringLiteral("CodArt")).toString(), QStringLiteral("K11499"));

  // The search box finds a record the list had not read yet.
  ASSERT_TRUE(lista->canFetchMore());
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  pesquisa->setFocus();
  // The text is set without choosing an entry from the box, so the record has to be found from the
  // typed code when the focus leaves. K12999 stands in row 2998, the last but one, far beyond what
  // the list needed so far.
  pesquisa->setEditText(QStringLiteral("K12999"));
  sai();
  EXPECT_EQ(codigo()->text(), QStringLiteral("K12999"));
  EXPECT_EQ(nome()->text(), QStringLiteral("Nome 2"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K12999"));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// A save reads the saved row again where the list shows it, without reading
// the list anew; a row whose place in the list's order changes, the list anew.
TEST_P(RecordWindowTest, ASaveReadsItsRowAgainInPlaceUnlessItMovesInTheList) {
  ScriptedDialogs dialogos;
  // Row n gets the code K(10000 + n) and the name "Nome (1000 + n)", so K10005 is "Nome 1005". The
  // numbers in the names run from 1001 to 4000, always four digits, so sorting them as text gives
  // the same order as the codes.
  ASSERT_TRUE(
      conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) "
                                "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 3000) "
                                "SELECT 'K' || CAST(10000 + n AS TEXT), 'Nome ' || CAST(1000 + n AS TEXT), 1 "
                                "FROM s")))
      << conn->lastError().toStdString();
  janela = new RecordWindow(config());
  LayoutGrid *lista = janela->Grelha();
  // With idle reading on, the row count could grow between the two measurements below, and
  // comparing it would say nothing about the save.
  lista->setIdleFetch(false);
  janela->resize(900, 600);
  janela->show();
  QApplication::processEvents();
  ASSERT_TRUE(lista->canFetchMore());
  // The source's address stands for one reading of the list: the same pointer after a save means
  // the row was refreshed in place, a different one means the list was read again.
  const GridRowSource *fonte = lista->dataModel()->source();
  const int lidas = lista->rowCount();
  paraFicha();
  escreve(codigo(), QStringLiteral("K10005"));
  sai();
  escreve(nome(), QStringLiteral("Nome 1005 alterado"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(lista->dataModel()->source(), fonte) << "the list was not read anew";
  // The count must not move either: reading one row again neither adds a second copy of it nor
  // pulls in further rows.
  EXPECT_EQ(lista->rowCount(), lidas);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K10005"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeArt")), QStringLiteral("Nome 1005 alterado"));

  // Sorted by name, a name that moves the row reads the list anew, the row where it now stands.
  lista->setSortKeys({GridLayout::Level{QStringLiteral("NomeArt"), 1, 0}});
  fonte = lista->dataModel()->source();
  // "Aaa" sorts before each "Nome ..." in the table, so K10005 moves from row 4 to row 0.
  // Refreshing it in place would leave it out of order, which is why this save has to read the
  // list again.
  escreve(nome(), QStringLiteral("Aaa"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_NE(lista->dataModel()->source(), fonte);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K10005"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeArt")), QStringLiteral("Aaa"));
  EXPECT_EQ(lista->currentRow(), 0);
}

// Follows a new record through its modes: 4 blank card, 5 code being typed, 6 new code accepted, 1
// fields changed, 3 stored. A second save of the same card must then update the row and not insert
// another.
TEST_P(RecordWindowTest, NewRecordTypedAndSavedReadsItsIdBack) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  tecla("NOVO")->trigger();
  ASSERT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Modo(), 4);
  EXPECT_EQ(QApplication::focusWidget(), codigo());

  QTest::keyClicks(codigo(), QStringLiteral("C3"));
  // Mode 5 lasts while the code is being typed. The lookup happens when the focus leaves the box,
  // and that decides between a stored record (3) and a new one (6).
  EXPECT_EQ(janela->Modo(), 5);
  EXPECT_EQ(janela->TextoOperacao(), QStringLiteral("Modificar Código"));
  sai();
  EXPECT_EQ(janela->Modo(), 6) << "a code no record has: a new record keeping it";
  EXPECT_EQ(codigo()->text(), QStringLiteral("C3"));
  EXPECT_TRUE(janela->EmInsercao());
  EXPECT_TRUE(tecla("GRAVAR")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), nome());

  QTest::keyClicks(nome(), QStringLiteral("Gama"));
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_EQ(janela->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  // The first change to a field locks the code box. The typed data therefore stays tied to the
  // code it was entered for until it is saved or cancelled.
  EXPECT_FALSE(codigo()->isEnabled());
  QTest::keyClick(controlo<QCheckBox>("EcrFlag_0"), Qt::Key_Space);
  QTest::mouseClick(controlo<QPushButton>("botao_0"), Qt::LeftButton); // "&Gravar"

  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(nomeGravado(QStringLiteral("C3")).toString(), QStringLiteral("Gama"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Activo FROM Artigos WHERE CodArt = 'C3'")).toInt(), 1);
  const QVariant id = conn->scalar(QStringLiteral("SELECT IdArt FROM Artigos WHERE CodArt = 'C3'"));
  // The id is compared with the one in the table because the window has to learn it from the
  // insert. The second save below depends on the card being tied to that row.
  EXPECT_EQ(janela->IdRegisto().toLongLong(), id.toLongLong());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdArt FROM Historico WHERE Nota = 'novo'")).toLongLong(),
            id.toLongLong())
      << "the step inside the save's transaction saw the new row's id";
  EXPECT_EQ(janela->Modo(), 3);
  // Saving has to clear all three states together. One left set would bring up a question about
  // unsaved changes on a card that is already stored.
  EXPECT_FALSE(janela->EmInsercao() || janela->DadosAlterados() || janela->CodigoAlterado());
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("C3"));
  EXPECT_GE(controlo<QComboBox>("DataPesquisa")->findText(QStringLiteral("C3")), 0);

  // A second save of the same record updates it.
  QTest::keyClicks(nome(), QStringLiteral(" II"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("C3")).toString(), QStringLiteral("Gama II"));
  // Still two rows, A1 and C3: the save after " II" was typed changed C3 and did not insert it
  // again.
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 2);
}

// Leaving the code box gives one of three results: a stored record, a new record that keeps the
// typed code, or the blank card. None of them asks a question, as typing a code alone does not
// count as changed data.
TEST_P(RecordWindowTest, CodeBoxShowsFoundRecordsAndKeepsNewCodes) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  abre(config());
  paraFicha();
  ASSERT_EQ(nome()->text(), QStringLiteral("Alfa"));

  struct Caso {
    QString codigo;
    int modo;
    QString nome;
  };
  // The cases run one after the other on the same card, so each begins with what the one before
  // left. Z9 starts with "Beta" on the card and must clear the name; the empty code starts from a
  // new record and must go back to mode 4.
  const Caso casos[] = {{QStringLiteral("B2"), 3, QStringLiteral("Beta")},
                        {QStringLiteral("  B2"), 3, QStringLiteral("Beta")}, // the code is trimmed
                        {QStringLiteral("Z9"), 6, QString()},
                        {QString(), 4, QString()}};
  for (const Caso &c : casos) {
    escreve(codigo(), c.codigo);
    sai();
    EXPECT_EQ(janela->Modo(), c.modo) << c.codigo.toStdString();
    EXPECT_EQ(nome()->text(), c.nome) << c.codigo.toStdString();
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// There are three ways to leave an edited card: LISTAR, closing the window and F12. Each has its
// own wording, which the scripted answers match, so the texts here cannot be unified. No keeps the
// card as it is; Yes drops the edits without saving them.
TEST_P(RecordWindowTest, UnsavedChangesAreQuestionedBeforeTheyAreLost) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  paraFicha();
  QTest::keyClicks(nome(), QStringLiteral("X"));
  ASSERT_TRUE(janela->DadosAlterados());

  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  tecla("LISTAR")->trigger();
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(nome()->text(), QStringLiteral("AlfaX"));
  EXPECT_TRUE(janela->DadosAlterados());

  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"));
  // close() returns false when the clerk answers No. A caller closing several windows can tell
  // from this that the window stayed open.
  EXPECT_FALSE(janela->close());
  EXPECT_TRUE(janela->isVisible());

  dialogos.answer(true, QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"));
  // The focus is put in a field so that F12 is pressed from inside the card, as a clerk in the
  // middle of typing would do it.
  nome()->setFocus();
  tecla(Qt::Key_F12);
  EXPECT_FALSE(janela->FichaVisivel());
  ASSERT_EQ(dialogos.messages().size(), 3);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("ARTIGOS"));
  // Yes means going on without the changes. The table still has "Alfa", so leaving the card saved
  // nothing on its way out.
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));

  // An empty new card nobody typed into goes to the list without a question,
  // and the window closes without one.
  tecla("NOVO")->trigger();
  // NOVO alone puts the card in insertion mode but changes no data. The question depends on typed
  // changes and not on the mode, so the message count stays at three.
  tecla("LISTAR")->trigger();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 3);
  EXPECT_TRUE(janela->close());
}

// Mode 6 has a typed code but no changed field. By default the window closes without a word; with
// fechoPerguntaComGravar it asks, and the scripted No keeps it open.
TEST_P(RecordWindowTest, ClosingANewRecordWithATypedCodeAsksOnlyWhereTheSwitchSaysSo) {
  for (const bool pergunta : {false, true}) {
    // A new script for each pass, so that an answer left over from one setting cannot serve the
    // other.
    ScriptedDialogs dialogos;
    RecordWindowConfig c = config();
    c.comp.fechoPerguntaComGravar = pergunta;
    abre(c);
    QTest::keyClicks(codigo(), QStringLiteral("N1"));
    sai();
    ASSERT_EQ(janela->Modo(), 6);
    if (pergunta)
      dialogos.answer(false, QStringLiteral("Confirma a saída ?"));
    // Both sides turn on the switch: without a question close() succeeds, with the question
    // answered No it returns false.
    EXPECT_EQ(janela->close(), !pergunta);
    EXPECT_EQ(dialogos.pending(), 0);
    fecha();
  }
}

// ANULAR reads the stored record again and puts the focus in the code box. The steps that follow
// rely on that focus, since they type straight into the box.
TEST_P(RecordWindowTest, CancelAndEscapeShowTheStoredRecordAgain) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  paraFicha();
  QTest::keyClicks(nome(), QStringLiteral("XYZ"));
  ASSERT_EQ(janela->Modo(), 1);
  tecla("ANULAR")->trigger();
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_FALSE(janela->DadosAlterados());
  EXPECT_EQ(QApplication::focusWidget(), codigo());

  // Escape with only the code edited cancels; with nothing pending it goes to "&Fechar".
  QTest::keyClicks(codigo(), QStringLiteral("Q"));
  ASSERT_EQ(janela->Modo(), 5);
  tecla(Qt::Key_Escape);
  // No record has the edited code, so cancelling ends on the blank card (4). Leaving the box in
  // the ordinary way would have kept the code as a new record (6) instead.
  EXPECT_EQ(janela->Modo(), 4) << "the typed code is looked up, not the one shown before";
  escreve(codigo(), QStringLiteral("A1"));
  sai();
  ASSERT_EQ(janela->Modo(), 3);
  codigo()->setFocus();
  tecla(Qt::Key_Escape);
  // With nothing to cancel, Escape on the card only moves the focus to the closing button. It
  // takes a further key press to close the window.
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_4"));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The search box acts when the focus leaves it: a known code replaces the card, an unknown one is
// reported and cleared, and an empty one does nothing.
TEST_P(RecordWindowTest, SearchBoxShowsAChosenRecordOrSaysItIsMissing) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  abre(config());
  paraFicha();
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  ASSERT_TRUE(pesquisa->isVisible());
  // This edit is left unsaved on purpose, so that choosing another record has to ask first. The
  // check near the end that A1 is still "Alfa" shows that the Yes did not save it.
  QTest::keyClicks(nome(), QStringLiteral("perdido"));

  dialogos.answer(true, QStringLiteral("não estão gravadas"));
  escreve(pesquisa, QStringLiteral("B2"));
  sai();
  EXPECT_EQ(nome()->text(), QStringLiteral("Beta")) << "the chosen record replaces the edits the clerk let go";
  EXPECT_EQ(janela->Modo(), 3);
  // The list's current row follows the search. Deleting or moving from here on would otherwise
  // start from a different record than the one on the card.
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("B2"));

  dialogos.acknowledge(QStringLiteral("Registo não encontrado."));
  escreve(pesquisa, QStringLiteral("ZZ"));
  sai();
  // The unknown text is cleared once it has been reported, so leaving the box again does not
  // repeat the message. The card keeps the record it had.
  EXPECT_EQ(pesquisa->currentText(), QString());
  EXPECT_EQ(nome()->text(), QStringLiteral("Beta"));

  escreve(pesquisa, QString());
  sai();
  // Two messages in all, the question and the missing record: leaving the box empty added none.
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("ARTIGOS"));
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));

  // Entered by a click, it selects its text from the start over its trimmed length.
  pesquisa->setEditText(QStringLiteral("Be  "));
  nome()->setFocus();
  // The click lands near the left edge, where a plain click would only place the cursor. The box
  // holds "Be" and two spaces, four characters, and just the first two must be selected.
  QTest::mouseClick(pesquisa->lineEdit(), Qt::LeftButton, {}, QPoint(2, pesquisa->lineEdit()->height() / 2));
  QApplication::processEvents();
  EXPECT_EQ(pesquisa->lineEdit()->selectedText(), QStringLiteral("Be"));
  // The box is emptied before the focus moves on, because leaving it with "Be  " would start a
  // search and bring up a message that the last count does not allow for.
  pesquisa->setEditText(QString());
  nome()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().size(), 2);
}

// The window asks the register's own rule first and the clerk second. A1 has a movement, so it is
// refused without a question; B2 and C3 are free, and the answer decides.
TEST_P(RecordWindowTest, DeleteIsRefusedWhileInUseAndAskedOtherwise) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  artigo(QStringLiteral("C3"), QStringLiteral("Gama"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Movimentos (CodArt) VALUES ('A1')")));
  abre(config());
  ASSERT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("A1"));

  dialogos.acknowledge(QStringLiteral("O artigo tem movimentos e não pode ser eliminado."));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 3);
  EXPECT_EQ(dialogos.messages().size(), 1) << "no confirmation is asked for a record in use";

  // The list grid's Delete key on another row: answered No, then Yes.
  janela->Grelha()->setCurrentRow(1);
  // Delete belongs to the list grid, so the table needs the focus. After the No the current row
  // and the focus are unchanged, and the same key can be pressed again without setting them up
  // anew.
  janela->Grelha()->tableView()->setFocus();
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla(Qt::Key_Delete);
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla(Qt::Key_Delete);
  EXPECT_FALSE(nomeGravado(QStringLiteral("B2")).isValid());
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  // findText returns -1 when the text is absent. The search box has to lose the deleted code along
  // with the list, or it would go on offering a record that no longer exists.
  EXPECT_EQ(controlo<QComboBox>("DataPesquisa")->findText(QStringLiteral("B2")), -1);

  // On the card: the record on the card goes and the card shows its neighbour.
  janela->Grelha()->setCurrentRow(1);
  paraFicha();
  ASSERT_EQ(codigo()->text(), QStringLiteral("C3"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  QTest::mouseClick(controlo<QPushButton>("botao_2"), Qt::LeftButton); // "&Eliminar"
  EXPECT_FALSE(nomeGravado(QStringLiteral("C3")).isValid());
  // C3 was the last row, so no record follows it and the card shows the one before, A1. The card
  // must not stay on the deleted record, where a save would have no row to update.
  EXPECT_EQ(codigo()->text(), QStringLiteral("A1"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Two kinds of failure are covered: a step that fails inside the transaction, which must undo what
// was already written, and a rule that refuses before the first write. In both cases the card
// stays open for another try.
TEST_P(RecordWindowTest, FailedSaveLeavesTheStoredRecordAsItWas) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  paraFicha();
  // The count is noted before the first save, so that later checks can tell a history row undone
  // with its transaction from one left behind.
  const int historico = conta(QStringLiteral("Historico"));

  // A step of the transaction fails after the row was updated.
  escreve(nome(), QStringLiteral("FALHA"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));
  EXPECT_EQ(conta(QStringLiteral("Historico")), historico);
  EXPECT_EQ(nome()->text(), QStringLiteral("FALHA")) << "the card keeps what the user typed";
  // Still mode 1 with GRAVAR on: the card counts as unsaved after the failure, so the clerk can
  // correct it and save again, or is asked before leaving it.
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_TRUE(tecla("GRAVAR")->isEnabled());

  // The rules refuse before anything is written.
  escreve(nome(), QString());
  dialogos.acknowledge(QStringLiteral("O nome é obrigatório."));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));

  // A new record whose step fails is not inserted; the connection still works afterwards.
  tecla("ANULAR")->trigger();
  // NOVO comes after ANULAR because the refused empty name is still an unsaved change. Without the
  // cancel there would be edits on the card that nobody has let go.
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("N1"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  QTest::keyClicks(nome(), QStringLiteral("FALHA"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 1);
  // If the card took itself for stored after the failed insert, the next save would try to update
  // a row that does not exist.
  EXPECT_TRUE(janela->EmInsercao()) << "a failed insert stays a new record";
  escreve(nome(), QStringLiteral("Novo"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("N1")).toString(), QStringLiteral("Novo"));
  // One more than at the start: of all the saves tried in this test, only the last one leaves a
  // history row.
  EXPECT_EQ(conta(QStringLiteral("Historico")), historico + 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// In mode 2 the code box renames the stored record and no longer looks one up. An empty or taken
// code holds the focus, a free one lets it go, and GRAVAR makes the same check on its own.
TEST_P(RecordWindowTest, ChangeCodeModeRefusesTakenCodesAndSavesANewOne) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  // The id is noted beforehand to show at the end that A9 is the same row under a new code, and
  // not a new row with A1 deleted.
  const qint64 id = conn->scalar(QStringLiteral("SELECT IdArt FROM Artigos WHERE CodArt = 'A1'")).toLongLong();
  abre(config());
  paraFicha();
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(janela->Modo(), 2);
  EXPECT_TRUE(janela->MudarCodigo());
  // The other fields are off while the code is being changed, so a rename cannot be mixed with
  // changes to the data.
  EXPECT_FALSE(nome()->isEnabled());

  escreve(codigo(), QString());
  sai();
  EXPECT_EQ(QApplication::focusWidget(), codigo()) << "an empty code keeps the focus, without a message";
  EXPECT_EQ(dialogos.shown().size(), 0);

  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreve(codigo(), QStringLiteral("B2"));
  sai();
  EXPECT_EQ(QApplication::focusWidget(), codigo());
  // The refusal leaves the window in mode 2. Were it to fall back to mode 3, typing B2 would show
  // that record and abandon the rename.
  EXPECT_EQ(janela->Modo(), 2);
  // Left again with the same code: refused again, aloud.
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  sai();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), codigo());

  // GRAVAR straight from the code box checks the code too.
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreve(codigo(), QStringLiteral("B2"));
  tecla("GRAVAR")->trigger();
  // GRAVAR is triggered without leaving the box first, so the check made on leaving cannot be
  // relied on. The name still stored under A1 and the count of two show that nothing was written.
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 2);

  escreve(codigo(), QStringLiteral("A9"));
  sai();
  EXPECT_NE(QApplication::focusWidget(), codigo());
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdArt FROM Artigos WHERE CodArt = 'A9'")).toLongLong(), id);
  EXPECT_FALSE(nomeGravado(QStringLiteral("A1")).isValid());
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_FALSE(janela->MudarCodigo());

  // The code label does nothing once a field was changed.
  QTest::keyClicks(nome(), QStringLiteral("!"));
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  // The mode stays 1, so the click neither starts a rename nor drops the "!" just typed.
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Moving drops the card's edits only after the clerk's yes; unedited cards move freely.
TEST_P(RecordWindowTest, MovingThroughTheListAsksBeforeDroppingEdits) {
  // Four moves are made but only the first two find edits on the card. The final count of two
  // dialogs therefore shows that Ctrl+End and MOVETOP went ahead unasked.
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  artigo(QStringLiteral("C3"), QStringLiteral("Gama"));
  abre(config());
  paraFicha();
  QTest::keyClicks(nome(), QStringLiteral("X"));
  dialogos.answer(false, QStringLiteral("não estão gravadas"));
  tecla(Qt::Key_PageDown);
  EXPECT_EQ(codigo()->text(), QStringLiteral("A1"));
  EXPECT_EQ(nome()->text(), QStringLiteral("AlfaX"));
  dialogos.answer(true, QStringLiteral("não estão gravadas"));
  tecla(Qt::Key_PageDown);
  EXPECT_EQ(codigo()->text(), QStringLiteral("B2"));
  EXPECT_EQ(janela->Modo(), 3);
  QTest::keyClick(nome(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(codigo()->text(), QStringLiteral("C3"));
  tecla("MOVETOP")->trigger();
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));
  EXPECT_EQ(dialogos.shown().size(), 2);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A saved view is applied as the window opens, and the FILTRAR tool then changes the same grid.
// Either way the list's query is built again from the grid's conditions, and the refresh and the
// preview must carry them too.
TEST_P(RecordWindowTest, SavedViewsAndTheFilterToolRebuildTheList) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  artigo(QStringLiteral("B3"), QStringLiteral("Bravo"));
  // A saved view of the window that keeps the names beginning with "B".
  {
    LayoutGrid modelo;
    // The view's text is made by a real grid with the window's own columns, so the column names in
    // it match those of the window that reads it. It has to be stored before abre, which is when
    // the window picks it up.
    modelo.setColumns(config().ColunasLista());
    GridFilterCondition cond;
    // Of Alfa, Beta and Bravo only Bravo contains "Br", so the list opens with the single row B3.
    cond.op = GridFilterCondition::Contains;
    cond.value = QStringLiteral("Br");
    modelo.setColumnFilterText(QStringLiteral("NomeArt"), cond.toText());
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                          "VALUES (900, 0, 'TESTE', 'Bravos', ?)"),
                           {cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}));
  }
  abre(config());
  EXPECT_EQ(janela->Grelha()->rowCount(), 1);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("B3"));
  ASSERT_EQ(janela->Vistas()->count(), 1);
  EXPECT_EQ(janela->Vistas()->itemText(0), QStringLiteral("Bravos"));

  // The filter tool, as the listings module installs it: here it sets a condition on the code.
  RecordWindowTools::atual().filtrar = [](LayoutGrid &g, QWidget *) {
    // The view's condition on the name has to go first. Both together would ask for a name
    // containing "Br" and the code A1, which no row satisfies.
    g.clearFilterTexts();
    GridFilterCondition cond;
    cond.op = GridFilterCondition::Equal;
    cond.value = QStringLiteral("A1");
    g.setColumnFilterText(QStringLiteral("CodArt"), cond.toText());
    return true;
  };
  QString sqlImpresso;
  QVariantList valoresImpressos;
  QString ligacaoImpressa;
  RecordWindowTools::atual().preVisualiza = [&](const LayoutGrid &, const QString &sql, const QVariantList &valores,
                                                const QString &ligacao, QWidget *) {
    ligacaoImpressa = ligacao;
    sqlImpresso = sql;
    valoresImpressos = valores;
  };
  tecla("FILTRAR")->trigger();
  EXPECT_EQ(janela->Grelha()->rowCount(), 1);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("A1"));
  tecla("REFRESCAR")->trigger();
  EXPECT_EQ(janela->Grelha()->rowCount(), 1) << "a refresh keeps the filter";
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("A1"));

  tecla("PREVIEW")->trigger();
  // The filter's value travels beside the SQL as a bound value and not inside its text. Running
  // the SQL therefore needs this list, in the same order; with it the query finds the one filtered
  // row.
  EXPECT_EQ(valoresImpressos, QVariantList{QStringLiteral("A1")}) << sqlImpresso.toStdString();
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sqlImpresso + QStringLiteral(") x"), valoresImpressos)
          .toInt(),
      1);
  // The list is printed from the register's own database, whatever the year.
  auto impressa = DbConnection::open(ligacaoImpressa);
  ASSERT_TRUE(impressa);
  EXPECT_EQ(impressa->databaseName(), conn->databaseName());

  // A tool nobody installed says so.
  dialogos.acknowledge(QStringLiteral("Esta opção ainda não está disponível."));
  tecla("ORDENAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The hooks are filled in before the window is built. The checks then tell apart what the clerk
// does, which has to reach campoAlterado, from what the window does when it loads a record, which
// must not.
TEST_P(RecordWindowTest, HooksAddSideBarCommandsFieldEventsAndDetails) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Movimentos (CodArt) VALUES ('B2'), ('B2')")));
  RecordWindowConfig c = config();
  QStringList campos;
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Alterar Código"),
                      [](RecordWindow &w) { w.ClickCodigo(); }}};
  c.campoAlterado = [&campos](RecordWindow &, QWidget *campo) { campos << campo->objectName(); };
  QList<int> modos;
  c.modoDefinido = [&modos](RecordWindow &, EstadoFicha::Modo modo) { modos << int(modo); };
  // A key of the register's own state: no MOVENEXT on the last row.
  c.botoesDefinidos = [](RecordWindow &w) {
    // With two rows the test is 1 < 2 on the first, which leaves the key on, and 2 < 2 on the
    // last, which turns it off. An empty list would also turn it off.
    w.Tecla(QStringLiteral("MOVENEXT"))->setEnabled(w.Grelha()->currentRow() + 1 < w.Grelha()->rowCount());
  };
  // A detail list on the card: the record's movements.
  DetalheFicha movimentos;
  movimentos.nome = QStringLiteral("GridMovimentos");
  // The query and its condition are given apart. The mark in the condition takes the card's value
  // of colunaLigacao, so A1 gives no movements and B2 gives two.
  movimentos.sql = QStringLiteral("SELECT IdMov, CodArt FROM Movimentos");
  movimentos.condicao = QStringLiteral("CodArt = ?");
  movimentos.colunaLigacao = QStringLiteral("CodArt");
  movimentos.colunas = {coluna(QStringLiteral("IdMov"), QStringLiteral("Movimento")),
                        coluna(QStringLiteral("CodArt"), QStringLiteral("Artigo"))};
  c.detalhes << movimentos;
  abre(c);
  paraFicha();
  ASSERT_NE(janela->Detalhe(0), nullptr);
  EXPECT_EQ(janela->Detalhe(0)->Grelha()->rowCount(), 0);
  tecla(Qt::Key_PageDown);
  EXPECT_EQ(janela->Detalhe(0)->Grelha()->rowCount(), 2);
  EXPECT_TRUE(campos.isEmpty()) << "putting a record on the card is no change";
  // Two records went through the card, A1 and then B2, both in mode 3, yet the hook ran once. Work
  // that must happen for each record cannot be hung on modoDefinido.
  EXPECT_EQ(modos, (QList<int>{3})) << "a mode already set is not applied again";
  EXPECT_FALSE(tecla("MOVENEXT")->isEnabled());

  QTest::mouseClick(controlo<QAbstractButton>(qPrintable(ButtonBar::itemButtonName("FICHA", "GERAL"))), Qt::LeftButton);
  EXPECT_EQ(janela->Modo(), 2);
  // The rename mode is left first because it keeps the other inputs off; the space key would not
  // reach the check box.
  tecla("ANULAR")->trigger();
  QTest::keyClick(controlo<QCheckBox>("EcrFlag_0"), Qt::Key_Space);
  EXPECT_EQ(campos, QStringList{QStringLiteral("EcrFlag_0")});

  // The list group's header asks like LISTAR; Cancel keeps the card and its group.
  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas."));
  QTest::mouseClick(controlo<QAbstractButton>(qPrintable(ButtonBar::groupButtonName("LISTA"))), Qt::LeftButton);
  EXPECT_TRUE(janela->FichaVisivel());
  // The side bar must not move to the clicked group before the question is answered. After a No it
  // would otherwise show the list's commands beside the card.
  EXPECT_EQ(janela->Barra()->currentGroup(), QStringLiteral("FICHA"));
  dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
  QTest::mouseClick(controlo<QAbstractButton>(qPrintable(ButtonBar::groupButtonName("LISTA"))), Qt::LeftButton);
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(janela->Barra()->currentGroup(), QStringLiteral("LISTA"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A card left for after the list's first screen: built once the list is on
// the screen, or at once when anything needs it before (a control, its face),
// and then the same card, in the same Tab order, as one built with the window.
TEST_P(RecordWindowTest, ACardLeftForAfterTheListIsTheSameCardBuiltOnceWhenFirstNeeded) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  // The counter shows that the card is built exactly once, and passos records the order of the two
  // hooks, the window's preparation before the card.
  int feitas = 0;
  QStringList passos;
  const auto declaracao = [&](bool depois) {
    RecordWindowConfig c = config();
    // Both variants open on the list, so fichaAposLista is the only difference between them, and
    // any difference in the finished card comes from it.
    c.comp.abreSempreNaLista = true;
    c.comp.fichaAposLista = depois;
    c.preparaJanela += [&passos](RecordWindow &) { passos << QStringLiteral("janela"); };
    c.fichaFeita += [&](RecordWindow &w) {
      ++feitas;
      passos << QStringLiteral("ficha");
      EXPECT_NE(w.findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), nullptr) << "the hook finds the card built";
    };
    return c;
  };
  // What the card face shows: its controls by name, the Tab order of those
  // the clerk reaches, and its search box (made editable with the card).
  const auto ficha = [](RecordWindow &w) {
    QStringList nomes, tab;
    const QComboBox *p = w.Pesquisa();
    // A combo box has no line edit until it is made editable, which happens with the card, so the
    // pointer is tested before its completer is asked for.
    const QCompleter *completa = p->lineEdit() ? p->lineEdit()->completer() : nullptr;
    const QStringList pesquisa{QString::number(p->isEditable()),
                               QString::number(int(p->insertPolicy())),
                               p->currentText(),
                               QString::number(p->currentIndex()),
                               QString::number(p->count()),
                               QString::number(completa && completa->model() == p->model()),
                               QString::number(p->isVisible())};
    for (const QWidget *c : w.Ficha()->findChildren<QWidget *>())
      if (!c->objectName().isEmpty())
        nomes << c->objectName();
    // Sorted, because the order in which controls are created may differ between the two ways of
    // building. The Tab order below is left unsorted, as there the order is the very thing
    // compared.
    nomes.sort();
    QWidget *c = &w;
    // Qt's focus chain is a ring, so the walk starts at the window and ends when it comes back to
    // it. Only controls that are visible, enabled and reachable by Tab are noted.
    do {
      c = c->nextInFocusChain();
      if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
        tab << c->objectName();
    } while (c != &w);
    return std::tuple{nomes, tab, pesquisa};
  };

  abre(declaracao(false));
  paraFicha();
  const auto juntas = ficha(*janela);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("janela"), QStringLiteral("ficha")}));
  fecha();

  // Shown: the list first; the card follows once the list was painted, as the window is shown.
  feitas = 0;
  passos.clear();
  abre(declaracao(true));
  EXPECT_FALSE(janela->FichaVisivel());
  // The card is already built although its face was never asked for: painting the list while the
  // window opened was enough. Showing the card afterwards must not build it again, as the second
  // count checks.
  EXPECT_EQ(feitas, 1);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("janela"), QStringLiteral("ficha")}));
  paraFicha();
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
  EXPECT_EQ(ficha(*janela), juntas);
  EXPECT_EQ(feitas, 1);
  fecha();

  // Never shown: nothing of the card yet; a control asked for builds it, once.
  feitas = 0;
  // This window is made but never shown, so no painting can set off the building. What happens
  // next comes from the calls alone.
  std::unique_ptr<RecordWindow> w(RecordWindow::Cria(declaracao(true)));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), nullptr);
  EXPECT_EQ(feitas, 0);
  EXPECT_NE(w->ControloFicha(0), nullptr);
  EXPECT_EQ(feitas, 1);
  // And the card face, asked for first, shows the list's row.
  feitas = 0;
  // The argument is evaluated before reset lets go of the old window, so for a moment both exist.
  // The counter was set to zero before, and building the new window must not raise it.
  w.reset(RecordWindow::Cria(declaracao(true)));
  // Turning to the card face needs the card at once. It has to be built first and filled from the
  // list's current row second, or the record would have no controls to go into.
  w->MudaEcra();
  EXPECT_EQ(feitas, 1);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->text(), QStringLiteral("Alfa"));
  w.reset();
  EXPECT_EQ(dialogos.messages().size(), 0);
}

// On the list a letter jumps to a code that begins with it, Home and End go to the ends, Insert
// opens a blank card, F5 reads the table again and Escape closes the window.
TEST_P(RecordWindowTest, ListGridKeysOpenInsertMoveAndClose) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  artigo(QStringLiteral("C3"), QStringLiteral("Gama"));
  abre(config());
  QWidget *lista = janela->Grelha()->tableView();
  lista->setFocus();
  tecla(Qt::Key_C);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("C3"));
  tecla(Qt::Key_Home);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("A1"));
  tecla(Qt::Key_End);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("C3"));
  tecla(Qt::Key_Insert);
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Modo(), 4);
  tecla(Qt::Key_F12);
  ASSERT_FALSE(janela->FichaVisivel());

  // Another workstation adds a row: F5 on the list reads it.
  artigo(QStringLiteral("D4"), QStringLiteral("Delta"));
  lista->setFocus();
  tecla(Qt::Key_F5);
  EXPECT_EQ(janela->Grelha()->rowCount(), 4);
  lista->setFocus();
  // Closing may delete the window, so a guarded pointer is kept: it becomes null on deletion, and
  // the check accepts either a deleted window or a hidden one.
  QPointer<RecordWindow> aberta = janela.data();
  tecla(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible()) << "Escape on the list closes the window";
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The apostrophe is turned into "´" on the way to the table, in the code as well as in the name. A
// search has to convert the typed code the same way, or O'1 would never find the stored O´1 and
// would be taken for a new record.
TEST_P(RecordWindowTest, ApostrophesAreStoredAsTheProgramAlwaysStoredThem) {
  ScriptedDialogs dialogos;
  abre(config());
  QTest::keyClicks(codigo(), QStringLiteral("O'1"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  QTest::keyClicks(nome(), QStringLiteral("D'Ouro"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QString::fromUtf8("O´1")).toString(), QString::fromUtf8("D´Ouro"));
  escreve(codigo(), QStringLiteral("O'1"));
  sai();
  EXPECT_EQ(janela->Modo(), 3) << "the typed code finds the stored one";
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The main window keeps a count of open record windows as text in its Tag. Its own toolbar is
// hidden while the count is above zero and comes back when the last one closes.
TEST_P(RecordWindowTest, MainWindowCountsRecordWindowsAndShowsTheirOperation) {
  ScriptedDialogs dialogos;
  frmMain::servicos() = {};
  // The services are shared by the whole program, so they are set before the main window is made
  // and emptied again at the end, which keeps this supervisor out of later tests.
  frmMain::servicos().estado = [] { return mainteste::supervisor(); };
  auto principal = std::make_unique<frmMain>();
  principal->setToolbarVisible(true);
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  EXPECT_EQ(principal->Tag(), QStringLiteral("1"));
  EXPECT_FALSE(principal->ToolbarVisible());
  EXPECT_EQ(principal->Painel(QStringLiteral("MODULO"))->text(), QStringLiteral("ARTIGOS"));
  paraFicha();
  EXPECT_EQ(principal->Painel(QStringLiteral("OPERACAO"))->text(), QStringLiteral("Consulta Ficha"));

  auto *segunda = new RecordWindow(config());
  EXPECT_EQ(principal->Tag(), QStringLiteral("2"));
  // The count falls on close() itself. The test does not wait for the window to be deleted before
  // it reads the Tag.
  EXPECT_TRUE(segunda->close());
  EXPECT_EQ(principal->Tag(), QStringLiteral("1"));
  EXPECT_FALSE(principal->ToolbarVisible()) << "closing one of two leaves the toolbar hidden";
  EXPECT_TRUE(janela->close());
  EXPECT_EQ(principal->Tag(), QStringLiteral("0"));
  EXPECT_TRUE(principal->ToolbarVisible());
  // Pending events, such as the deletion of closed windows, are handled while the main window
  // still exists; only then is it destroyed.
  QApplication::processEvents();
  principal.reset();
  frmMain::servicos() = {};
}

// Grouping by a column hides it, and removing the group shows it again. The second half follows
// the grid tools, which are either keys of their own or entries of one menu, and the group box
// key, whose pressed state must match the grid.
TEST_P(RecordWindowTest, GroupingHidesTheGroupedColumnUntilItsGroupIsRemoved) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  LayoutGrid *g = janela->Grelha();
  g->addGroup(QStringLiteral("Activo"));
  emit g->levelsChanged(); // as the group-by box does
  EXPECT_FALSE(g->column(QStringLiteral("Activo")).visible);
  g->clearGroups();
  emit g->levelsChanged();
  EXPECT_TRUE(g->column(QStringLiteral("Activo")).visible);
  EXPECT_FALSE(g->column(QStringLiteral("IdArt")).visible) << "a column hidden by design stays hidden";
  // A column hidden before it is grouped by is shown once its group is removed.
  g->addGroup(QStringLiteral("IdArt"));
  emit g->levelsChanged();
  g->clearGroups();
  emit g->levelsChanged();
  EXPECT_TRUE(g->column(QStringLiteral("IdArt")).visible);

  // The grid tools as keys of their own, or in the drop-down key OPGRELHA.
  EXPECT_TRUE(tecla("AGRUPAR")->isVisible());
  EXPECT_FALSE(tecla("AGRUPAR")->isChecked()) << "no view: the group box hidden, the key up";
  EXPECT_EQ(janela->findChild<QToolButton *>(QStringLiteral("OPGRELHA")), nullptr);
  // The key works as a switch: the first press shows the group box and the second hides it. Its
  // checked state is read each time because it has to follow the grid.
  tecla("AGRUPAR")->trigger();
  EXPECT_TRUE(g->groupByBoxVisible());
  EXPECT_TRUE(tecla("AGRUPAR")->isChecked());
  tecla("AGRUPAR")->trigger();
  EXPECT_FALSE(g->groupByBoxVisible());
  delete janela;

  RecordWindowConfig c = config();
  c.comp.ferramentasEmMenu = true;
  abre(c);
  auto *op = controlo<QToolButton>("OPGRELHA");
  ASSERT_NE(op, nullptr);
  QStringList menu;
  // Separators are written as "-", so one string checks the order of the tools and also how they
  // are grouped.
  for (QAction *a : op->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(menu.join(QLatin1Char(' ')), QStringLiteral("COLUNAS AGRUPAR - PROCURAR ORDENAR - FILTRAR"));
  EXPECT_TRUE(op->isEnabled());
  tecla("AGRUPAR")->trigger();
  EXPECT_TRUE(janela->Grelha()->groupByBoxVisible());
  tecla("FICHA")->trigger();
  // The tool keys still exist as actions when they sit in the menu, but the menu key as a whole
  // goes off on the card, where there is no list to work on.
  EXPECT_FALSE(op->isEnabled()) << "the grid tools work on the list face only";
  delete janela;

  // A saved view that shows the group box opens with the key pressed.
  {
    LayoutGrid modelo;
    modelo.setColumns(config().ColunasLista());
    // The visible group box is part of the layout text. The window therefore has to set its key
    // from the view it loads and not from a fixed starting state.
    modelo.setGroupByBoxVisible(true);
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                          "VALUES (900, 0, 'TESTE', 'Com grupos', ?)"),
                           {cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}));
  }
  abre(config());
  EXPECT_TRUE(janela->Grelha()->groupByBoxVisible());
  EXPECT_TRUE(tecla("AGRUPAR")->isChecked());
  tecla("AGRUPAR")->trigger();
  EXPECT_FALSE(tecla("AGRUPAR")->isChecked());
}

TEST_P(RecordWindowTest, OpensAtItsMinimumSizeCentredOrMaximisedInASmallMainWindow) {
  ScriptedDialogs dialogos;
  // Whole-number division gives 766 by 533. The area of 1200 by 900 has room for that; the area of
  // 700 by 500 is narrower than 766, so there the window must fill it.
  const QSize minimo(11500 / 15, 8000 / 15);
  for (const QSize area : {QSize(1200, 900), QSize(700, 500)}) {
    QMdiArea mdi;
    mdi.resize(area);
    mdi.show();
    auto *w = new RecordWindow(config());
    // The sub-window takes the record window over and the MDI area owns the sub-window, so both go
    // when mdi ends with each pass, and w must not be deleted here.
    QMdiSubWindow *sub = mdi.addSubWindow(w);
    w->show();
    QApplication::processEvents();
    if (area.width() > minimo.width()) {
      EXPECT_FALSE(sub->isMaximized());
      // Its minimum, its height with the frame's title and borders, widened to its whole toolbar: no key
      // behind the bar's edge.
      auto *barra = w->findChild<QToolBar *>(QStringLiteral("TBar"));
      ASSERT_NE(barra, nullptr);
      // The frame's share is measured from the shown window, as its title and borders depend on
      // the style in use.
      const QSize moldura = sub->size() - w->size();
      // The two directions are reckoned differently: the frame is added to the width, but the
      // height of 533 already includes it. A frame 30 high would leave the window itself 503.
      EXPECT_EQ(sub->size(), QSize(qMax(minimo.width(), barra->sizeHint().width()) + moldura.width(), minimo.height()));
      EXPECT_EQ(w->minimumSize() + QSize(0, moldura.height()), minimo);
      for (QAction *a : barra->actions()) {
        if (a->isVisible() && !a->isSeparator()) {
          // A toolbar that is too narrow hides the keys that do not fit, so each key's widget must
          // be visible, not merely its action.
          EXPECT_TRUE(barra->widgetForAction(a)->isVisible()) << a->objectName().toStdString();
        }
      }
      // Half of the free space goes on each side, in whole pixels: a sub-window 800 wide in a
      // viewport of 1200 stands at x = 200.
      const QSize livre = mdi.viewport()->size() - sub->size();
      EXPECT_EQ(sub->pos(), QPoint(livre.width() / 2, livre.height() / 2));
    } else {
      EXPECT_TRUE(sub->isMaximized());
    }
  }
}

// The parameters belong to the suite and not to the tests above this line, so the tests that
// follow run on both engines as well.
QV_INSTANTIATE_DB_TEST(RecordWindowTest);

// F10 in the code box: the code after the highest one that begins with what
// is typed, and the card goes to it (a new record when none has it).
TEST_P(RecordWindowTest, F10InTheCodeBoxProposesTheNextCode) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A01"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("A02"), QStringLiteral("Beta"));
  artigo(QStringLiteral("B7"), QStringLiteral("Bravo"));
  abre(config());
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("A"));
  QTest::keyClick(codigo(), Qt::Key_F10);
  QApplication::processEvents();
  // The highest code beginning with "A" is A02, so the proposal is A03, with its leading zero
  // kept. B7 has another prefix and plays no part.
  EXPECT_EQ(codigo()->text(), QStringLiteral("A03"));
  EXPECT_EQ(janela->Modo(), 6) << "no record has it: a new one under that code";
  EXPECT_TRUE(janela->EmInsercao());
  // A prefix nobody has is proposed as it is.
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("Z"));
  QTest::keyClick(codigo(), Qt::Key_F10);
  QApplication::processEvents();
  // There is no code beginning with "Z" and so no number to count on from; the box keeps what was
  // typed.
  EXPECT_EQ(codigo()->text(), QStringLiteral("Z"));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// Who may change a stored record's code: anyone, supervisors only (the
// others are told), or nobody (the click does nothing).
TEST_P(RecordWindowTest, CodeChangesFollowTheRegistersPolicy) {
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  struct Caso {
    MudancaCodigo politica;
    bool supervisor;
    int modo;
    bool avisa;
  };
  // Each case gives the policy, whether the user is a supervisor, the mode after the click and
  // whether a message appears. Mode 2 means the change of code began, 3 that the record stayed as
  // it was. Under Ninguem even a supervisor is turned away, without a message.
  const Caso casos[] = {{MudancaCodigo::Todos, false, 2, false},
                        {MudancaCodigo::Supervisores, true, 2, false},
                        {MudancaCodigo::Supervisores, false, 3, true},
                        {MudancaCodigo::Ninguem, true, 3, false}};
  for (const Caso &caso : casos) {
    ScriptedDialogs dialogos;
    // The rights are set before the window opens. The function refers to the loop's own case, so
    // it is good for this pass only and has to be replaced in the next and removed after the loop.
    RegistoJanelas::defineVerificador([&caso] {
      Direitos::Factos f;
      f.supervisor = caso.supervisor;
      return f;
    });
    RecordWindowConfig c = config();
    c.mudancaCodigo = caso.politica;
    abre(c);
    paraFicha();
    ASSERT_EQ(janela->Modo(), 3);
    if (caso.avisa)
      dialogos.acknowledge(RecordWindow::TextoSoSupervisores());
    QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
    EXPECT_EQ(janela->Modo(), caso.modo) << int(caso.politica) << caso.supervisor;
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.shown().size(), caso.avisa ? 1 : 0);
    fecha();
  }
  // The verifier is shared by the whole program; left in place it would refer to a case that is
  // gone once the test ends.
  RegistoJanelas::defineVerificador({});
}

// A text stored with "´" for its apostrophe shows "'" where the register says
// so, and as stored otherwise; a save writes "´" either way.
TEST_P(RecordWindowTest, ApostrophesShowAsTypedWhereTheRegisterSaysSo) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QString::fromUtf8("D´Ávila"));
  for (const bool repoe : {false, true}) {
    RecordWindowConfig c = config();
    c.comp.repoeApostrofe = repoe;
    abre(c);
    paraFicha();
    EXPECT_EQ(nome()->text(), repoe ? QStringLiteral("D'Ávila") : QString::fromUtf8("D´Ávila"));
    // The added letter makes the card changed, so that GRAVAR really writes. With repoeApostrofe
    // on, the box holds "D'Ávilas" and has to be turned back into "D´Ávilas"; with it off, the "´"
    // must pass through unaltered.
    QTest::keyClicks(nome(), QStringLiteral("s"));
    tecla("GRAVAR")->trigger();
    EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QString::fromUtf8("D´Ávilas")) << repoe;
    // The stored name is put back so that the second pass starts from the same text; otherwise it
    // would open on "D´Ávilas" and end with one "s" too many.
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Artigos SET NomeArt = ? WHERE CodArt = 'A1'"),
                           {QString::fromUtf8("D´Ávila")}));
    fecha();
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

} // namespace
} // namespace artigosteste
