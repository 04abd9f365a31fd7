// The banks and their branches as a clerk holding their right keeps them,
// from "&Tabelas" > "Instituições" > "Bancos/ Agências de Bancos" of the real
// main window, on both engines: a bank created with branches typed in its
// grid (a code the grid already has refused as it is typed), found with its
// branches on the card's one tab, changed (a branch renamed, one added, a free one
// removed, one an employee has kept), listed and previewed, its branches
// printed from the card; a code another workstation gave meanwhile refused
// at the save naming the row, with nothing of the bank written; a branch
// removed meanwhile reported; the bank's delete refused while an employee,
// a branch's employee or an account uses it, and its branches deleted with it.
#include "BancosFluxo.h"

using namespace mainteste;

namespace mainteste {

void BancosFluxo::criaBancoComAgencias(ScriptedDialogs &dialogos) {
  // A new bank: no branch row to type in until it has a code.
  carrega("NOVO");
  EXPECT_FALSE(agencias()->isEnabled());
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BPI"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Banco BPI"));
  EXPECT_TRUE(naGrelha().empty());
  // A designation cannot be typed on a row without a code.
  QTreeView *v = agencias()->tableView();
  v->setFocus();
  v->setCurrentIndex(v->model()->index(0, agencias()->columnIndex(QStringLiteral("DescAgenciaBanco"))));
  QTest::keyClick(v, Qt::Key_F2);
  EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
  // Each code typed in a blank row starts a branch there; codes are cut at 10.
  escreveCelula(0, "CodAgenciaBanco", QStringLiteral("0010"));
  escreveCelula(0, "DescAgenciaBanco", QStringLiteral("Lisboa"));
  escreveCelula(1, "CodAgenciaBanco", QStringLiteral("0020123456789"));
  escreveCelula(1, "DescAgenciaBanco", QStringLiteral("Porto"));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0010 Lisboa", "0020123456 Porto"}));
  // A code the grid already has: refused as it is typed, the row left blank.
  dialogos.acknowledge(AgenciasBanco::TextoCodigoRepetido());
  escreveCelula(2, "CodAgenciaBanco", QStringLiteral("0010"));
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0010 Lisboa", "0020123456 Porto"}));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(banco("BPI", "DescBanco").toString(), QStringLiteral("Banco BPI"));
  EXPECT_EQ(guardadas("BPI"), (std::vector<std::string>{"0010 Lisboa RUI", "0020123456 Porto RUI"}));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0010 Lisboa", "0020123456 Porto"}));
}

void BancosFluxo::alteraOBancoERetiraAgenciaLivre(ScriptedDialogs &dialogos) {
  // Found by its code: the bank's branches on the card's one tab.
  mostra(QStringLiteral("CGD"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Caixa Geral de Depositos"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 1);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Agên&cias/Balcões"));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede"}));
  EXPECT_EQ(tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1")), nullptr) << "no employees' list";

  // Changed: the bank's designation, a branch renamed, one added; saved together.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Caixa Geral"));
  escreveCelula(0, "DescAgenciaBanco", QStringLiteral("Sede Lisboa"));
  escreveCelula(1, "CodAgenciaBanco", QStringLiteral("0002"));
  escreveCelula(1, "DescAgenciaBanco", QStringLiteral("Almada"));
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(banco("CGD", "DescBanco").toString(), QStringLiteral("Caixa Geral"));
  EXPECT_EQ(guardadas("CGD"), (std::vector<std::string>{"0001 Sede Lisboa RUI", "0002 Almada RUI"}));

  // Its branches printed from the card, under its code and designation.
  carrega("PREVIEW");
  QString papel = textoDaPreviaDasAgencias();
  for (const char *s : {"0001", "Sede Lisboa", "0002", "Almada", "CGD - Caixa Geral"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // A branch an employee has stays, told under a stop; a free one is deleted at once after the
  // question, and Anular does not bring it back.
  exec("UPDATE Funcionario SET IdAgenciaBanco = (SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = "
       "'0001')");
  dialogos.acknowledgeExactly(QStringLiteral(" Existem registos Associados.\r\r Não pode Eliminar."),
                              QStringLiteral("Bancos/Agências"), 4);
  teclaNaGrelha(0, Qt::Key_Delete);
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede Lisboa", "0002 Almada"}));
  dialogos.answer(true, QStringLiteral("Confirma"));
  teclaNaGrelha(1, Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede Lisboa"}));
  EXPECT_EQ(guardadas("CGD"), std::vector<std::string>{"0001 Sede Lisboa RUI"}) << "deleted when confirmed";
  // Written there and then: the bank's card stays as it was, with nothing to save or undo.
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("ANULAR"))->isEnabled());
  carrega("REFRESCAR");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede Lisboa"}));
  EXPECT_EQ(guardadas("CGD"), std::vector<std::string>{"0001 Sede Lisboa RUI"});
}

void BancosFluxo::listaEEliminaQuandoLivre(ScriptedDialogs &dialogos) {
  // Listed and previewed on paper.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("REFRESCAR");
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBanco"), (std::vector<std::string>{"BPI", "CGD"}));
  EXPECT_EQ(coluna(tabela->Grelha(), "DescBanco"), (std::vector<std::string>{"Banco BPI", "Caixa Geral"}));
  carrega("PREVIEW");
  QString papel = textoDaPrevia();
  for (const char *s : {"Sigla", "Designação", "BPI", "Banco BPI", "CGD", "Caixa Geral"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Deleting: refused while its employee, its branch's employee or an account uses it, in a stop notice.
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->text(r, QStringLiteral("CodBanco")) == QLatin1String("CGD"))
      tabela->Grelha()->setCurrentRow(r);
  const QString emUso = QStringLiteral(" Existem registos Associados.\r\r Não pode Eliminar.");
  dialogos.acknowledgeExactly(emUso, QStringLiteral("Bancos/Agências"), 4);
  carrega("ELIMINAR");
  exec("UPDATE Funcionario SET IdBanco = 0");
  exec("INSERT INTO Conta (CodConta, IdBancoConta) VALUES ('ORD', (SELECT IdBanco FROM Banco WHERE CodBanco = "
       "'CGD'))");
  dialogos.acknowledgeExactly(emUso, QStringLiteral("Bancos/Agências"), 4);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("Banco"), 2);
  // Once free it goes, and its branches with it; the other bank's stay.
  exec("DELETE FROM Conta");
  exec("UPDATE Funcionario SET IdAgenciaBanco = 0");
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBanco"), std::vector<std::string>{"BPI"});
  EXPECT_TRUE(guardadas("CGD").empty());
  EXPECT_EQ(contagem("AgenciaBanco"), 2);
}

} // namespace mainteste

namespace {

TEST_P(BancosFluxo, AClerkKeepsTheBanksAndTheirBranchesFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  abertaNoTamanho(10545, 7830);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Bancos/Agências"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Bancos"));
  EXPECT_EQ(tabela->RotuloCodigo()->text(), QStringLiteral("Sigla :"));
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBanco"), std::vector<std::string>{"CGD"});
  EXPECT_EQ(tabela->Grelha()->column(QStringLiteral("CodBanco")).caption, QStringLiteral("Sigla"));
  for (const char *c : {"IdBanco", "ControloUser", "ControloData"})
    EXPECT_FALSE(tabela->Grelha()->column(QString::fromLatin1(c)).visible) << c;
  // The list's six columns alone, none of them frozen.
  for (const char *c : {"CTB1Banco", "CTB2Banco"})
    EXPECT_LT(tabela->Grelha()->columnIndex(QString::fromLatin1(c)), 0) << c;
  EXPECT_EQ(tabela->Grelha()->frozenColumns(), 0);
  // Both face keys show, the key of the face shown off.
  for (const char *k : {"FICHA", "LISTAR"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isVisible()) << k;
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("FICHA"))->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("LISTAR"))->isEnabled());

  ASSERT_NO_FATAL_FAILURE(criaBancoComAgencias(dialogos));

  ASSERT_NO_FATAL_FAILURE(alteraOBancoERetiraAgenciaLivre(dialogos));

  ASSERT_NO_FATAL_FAILURE(listaEEliminaQuandoLivre(dialogos));
}

// A branch line typed with what its table cannot keep (a NUL character) is
// refused by the save as the card's own boxes are, naming the line; nothing of
// the bank or its branches is written, on either engine.
TEST_P(BancosFluxo, ABranchLineWithANulCharacterIsRefusedAndNothingIsWritten) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Caixa"));
  escreveCelula(1, "CodAgenciaBanco", QStringLiteral("0007"));
  // The designation pasted into its cell: the editor takes it as a paste puts it.
  QTreeView *v = agencias()->tableView();
  v->setFocus();
  v->setCurrentIndex(v->model()->index(1, agencias()->columnIndex(QStringLiteral("DescAgenciaBanco"))));
  QApplication::processEvents();
  QTest::keyClick(v, Qt::Key_F2);
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->insert(QStringLiteral("Faro") + QChar(0) + QStringLiteral("Sul"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  dialogos.acknowledge(QStringLiteral("Linha 2: O campo \"DescAgenciaBanco\" contém um carácter nulo"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(banco("CGD", "DescBanco").toString(), QStringLiteral("Caixa Geral de Depositos"));
  EXPECT_EQ(guardadas("CGD"), std::vector<std::string>{"0001 Sede ANA"});
}

TEST_P(BancosFluxo, WhatAnotherWorkstationDidMeanwhileIsReportedAndNothingIsWritten) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  // A code given meanwhile elsewhere: refused at the save naming the row; the bank's change is not written either.
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) VALUES ((SELECT IdBanco FROM Banco), "
       "'0005', 'Braga')");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Caixa"));
  escreveCelula(1, "CodAgenciaBanco", QStringLiteral("0005"));
  dialogos.acknowledge(
      QStringLiteral("Agências/Balcões, linha 2: Já existe um registo com este Código de Balcão. (0005)"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(banco("CGD", "DescBanco").toString(), QStringLiteral("Caixa Geral de Depositos"));
  EXPECT_EQ(guardadas("CGD"), (std::vector<std::string>{"0001 Sede ANA", "0005 Braga"}));

  // Cancelled, the card shows what is stored; a branch then removed elsewhere is reported when its change is saved.
  carrega("ANULAR");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede", "0005 Braga"}));
  exec("DELETE FROM AgenciaBanco WHERE CodAgenciaBanco = '0005'");
  escreveCelula(1, "DescAgenciaBanco", QStringLiteral("Braga Centro"));
  dialogos.acknowledge(QStringLiteral("linha 2: o balcão 0005 já não existe"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(guardadas("CGD"), std::vector<std::string>{"0001 Sede ANA"});

  // The bank itself removed elsewhere: reported, not saved.
  carrega("ANULAR");
  exec("UPDATE Funcionario SET IdBanco = 0");
  exec("DELETE FROM AgenciaBanco");
  exec("DELETE FROM Banco");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Caixa"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().last().errorDescription, RecordStore::TextoRegistoDesaparecido());
  EXPECT_EQ(contagem("Banco"), 0);
  EXPECT_EQ(contagem("AgenciaBanco"), 0);
}

// A clerk may change a bank's code: the bank keeps its id, so its branches
// and its employees stay with it. The search box lists the codes.
TEST_P(BancosFluxo, AClerkChangesABanksCodeAndItsBranchesFollow) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  ASSERT_GE(tabela->Pesquisa()->count(), 1);
  EXPECT_EQ(tabela->Pesquisa()->itemText(0).trimmed(), QStringLiteral("CGD"));
  const QVariant id = banco("CGD", "IdBanco");
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("CXG"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(banco("CGD", "IdBanco").isValid());
  EXPECT_EQ(banco("CXG", "IdBanco"), id);
  EXPECT_EQ(guardadas("CXG"), std::vector<std::string>{"0001 Sede ANA"});
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede"}));
}

// Home and End on the list are its moves to the first and last bank: each
// empties the search box, as Page Up and Page Down do.
TEST_P(BancosFluxo, HomeAndEndOnTheListEmptyTheSearchBoxAsTheOtherMovesDo) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('MTP', 'Montepio')");
  ScriptedDialogs dialogos;
  abreDoMenu();
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 3);
  QWidget *lista = tabela->Grelha()->tableView();
  const struct {
    Qt::Key tecla;
    const char *codigo;
  } casos[] = {{Qt::Key_End, "MTP"}, {Qt::Key_Home, "BPI"}, {Qt::Key_PageDown, "CGD"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.codigo);
    tabela->Pesquisa()->setEditText(QStringLiteral("CGD"));
    lista->setFocus();
    QTest::keyClick(lista, c.tecla);
    QApplication::processEvents();
    EXPECT_FALSE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodBanco")).trimmed(), QLatin1String(c.codigo));
    EXPECT_TRUE(tabela->Pesquisa()->currentText().isEmpty()) << tabela->Pesquisa()->currentText().toStdString();
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// On the card Home and End alone are the moves to the first and last bank, from the designation box too, as
// Page Up and Page Down are; nothing is asked about the card's edits.
TEST_P(BancosFluxo, HomeAndEndOnTheCardWalkToTheFirstAndLastBank) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('MTP', 'Montepio')");
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  QLineEdit *nome = controlo<QLineEdit>("EcrTxt_0");
  const struct {
    Qt::Key tecla;
    const char *codigo;
  } casos[] = {{Qt::Key_End, "MTP"}, {Qt::Key_Home, "BPI"}, {Qt::Key_PageDown, "CGD"}, {Qt::Key_End, "MTP"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.codigo);
    nome->setFocus();
    QTest::keyClick(nome, c.tecla);
    QApplication::processEvents();
    ASSERT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QLatin1String(c.codigo));
    EXPECT_EQ(tabela->Modo(), 3);
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// After a delete on the card it shows the bank of the list row above the
// deleted one, or of the second row when the first went, and a new bank once
// none is left; on the list the row that takes the deleted one's place is
// current (the last row after the last), and an emptied list leads to a new
// bank's card.
TEST_P(BancosFluxo, AfterADeleteTheNextBankOrANewOneShows) {
  exec("UPDATE Funcionario SET IdBanco = 0");
  for (const char *b : {"BPI", "BCP", "MTP", "SAN"})
    exec(QStringLiteral("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('%1', 'Banco %1')")
             .arg(QLatin1String(b))
             .toUtf8()
             .constData());
  ScriptedDialogs dialogos;
  abreDoMenu();
  const auto elimina = [&] {
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
  };
  // On the card: BCP BPI CGD MTP SAN.
  const struct { const char *apagado, *mostrado; } naFicha[] = {{"CGD", "BPI"}, {"BCP", "BPI"}};
  for (const auto &c : naFicha) {
    SCOPED_TRACE(c.apagado);
    mostra(QString::fromLatin1(c.apagado));
    elimina();
    EXPECT_FALSE(banco(c.apagado, "IdBanco").isValid());
    ASSERT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QLatin1String(c.mostrado));
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Banco ") + QLatin1String(c.mostrado));
    EXPECT_EQ(tabela->Modo(), 3);
  }
  // On the list: BPI MTP SAN; the middle one, then the last.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  tabela->Grelha()->setCurrentRow(1);
  elimina();
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBanco"), (std::vector<std::string>{"BPI", "SAN"}));
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodBanco")).trimmed(), QStringLiteral("SAN"));
  elimina();
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodBanco")).trimmed(), QStringLiteral("BPI"));
  EXPECT_FALSE(tabela->FichaVisivel());
  // The only bank left, deleted from the list: a new bank's card.
  elimina();
  EXPECT_EQ(contagem("Banco"), 0);
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  // The only bank, deleted from its card: a new bank's card too.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("NB"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Novo Banco"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  elimina();
  EXPECT_EQ(contagem("Banco"), 0);
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
}

// Anular on a new bank reads the list again before the card is prepared anew:
// a bank another workstation stored meanwhile is listed.
TEST_P(BancosFluxo, CancellingANewBankReadsTheListAgain) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')");
  carrega("ANULAR");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBanco"), (std::vector<std::string>{"BPI", "CGD"}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The designation and the "Registo :" picker's captions are greyed with their
// fields while those are off (a new bank waiting for its code, the code
// change) and in the button text while they are on.
TEST_P(BancosFluxo, TheCaptionsAreGreyedWithTheirFields) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  const QColor aceso = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
  const QColor apagado = QApplication::palette().color(QPalette::Active, QPalette::Dark);
  ASSERT_NE(aceso, apagado);
  const auto cor = [&](const char *campo) {
    QLabel *l = ConstrutorFicha::Legenda(controlo<QWidget>(campo));
    EXPECT_NE(l, nullptr) << campo;
    return l ? l->palette().color(QPalette::Active, QPalette::WindowText) : QColor();
  };
  mostra(QStringLiteral("CGD"));
  for (const char *c : {"EcrTxt_0", "EcrData_0"})
    EXPECT_EQ(cor(c), aceso) << c << " shown";
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  for (const char *c : {"EcrTxt_0", "EcrData_0"})
    EXPECT_EQ(cor(c), apagado) << c << " code change";
  carrega("ANULAR");
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  for (const char *c : {"EcrTxt_0", "EcrData_0"})
    EXPECT_EQ(cor(c), apagado) << c << " new bank";
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BPI"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  for (const char *c : {"EcrTxt_0", "EcrData_0"})
    EXPECT_EQ(cor(c), aceso) << c << " new bank with its code";
}

TEST_P(BancosFluxo, EnterLeadsTheClerkThroughABranchAndChangedRowsStandOut) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  LayoutGrid *g = agencias();
  QTreeView *v = g->tableView();
  const auto colunaAtual = [&] { return g->dataModel()->column(v->currentIndex().column()).key; };
  // Enter alone: the new code, its designation, its date, then the next row's code.
  v->setFocus();
  v->setCurrentIndex(v->model()->index(1, g->columnIndex(QStringLiteral("CodAgenciaBanco"))));
  QTest::keyClick(v, Qt::Key_Return);
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("0030"));
  QTest::keyClick(editor, Qt::Key_Return);
  assenta();
  EXPECT_EQ(colunaAtual(), QStringLiteral("DescAgenciaBanco"));
  editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("Braga"));
  QTest::keyClick(editor, Qt::Key_Return);
  assenta();
  EXPECT_EQ(colunaAtual(), QStringLiteral("Registo"));
  ASSERT_NE(editorAberto(), nullptr);
  QTest::keyClick(editorAberto(), Qt::Key_Return);
  assenta();
  EXPECT_EQ(v->currentIndex().row(), 2);
  EXPECT_EQ(colunaAtual(), QStringLiteral("CodAgenciaBanco"));
  ASSERT_NE(editorAberto(), nullptr);
  QTest::keyClick(editorAberto(), Qt::Key_Escape);
  assenta();
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede", "0030 Braga"}));

  // The designation of a stored branch leads to the next row's code.
  v->setFocus();
  v->setCurrentIndex(v->model()->index(0, g->columnIndex(QStringLiteral("DescAgenciaBanco"))));
  QTest::keyClick(v, Qt::Key_Return);
  editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Sede Lisboa"));
  QTest::keyClick(editor, Qt::Key_Return);
  assenta();
  EXPECT_EQ(v->currentIndex().row(), 1);
  EXPECT_EQ(colunaAtual(), QStringLiteral("CodAgenciaBanco"));
  ASSERT_NE(editorAberto(), nullptr);
  QTest::keyClick(editorAberto(), Qt::Key_Escape);
  assenta();

  // Changed rows stand apart from the unchanged blank one: a stored branch on
  // the information colour, a new one on the light 3-D colour.
  v->setCurrentIndex(v->model()->index(2, g->columnIndex(QStringLiteral("CodAgenciaBanco"))));
  v->clearSelection();
  assenta();
  const QImage imagem = v->viewport()->grab().toImage();
  const auto fundo = [&](int linha) {
    const QRect r = v->visualRect(v->model()->index(linha, g->columnIndex(QStringLiteral("DescAgenciaBanco"))));
    return imagem.pixelColor(r.right() - 3, r.center().y());
  };
  const auto parecida = [](const QColor &a, const QColor &b) { // up to rounding by the painter
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
  };
  EXPECT_TRUE(parecida(fundo(0), v->palette().color(QPalette::ToolTipBase))) << fundo(0).name().toStdString();
  EXPECT_TRUE(parecida(fundo(1), v->palette().color(QPalette::Midlight))) << fundo(1).name().toStdString();
  EXPECT_NE(fundo(2), fundo(1));

  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(guardadas("CGD"), (std::vector<std::string>{"0001 Sede Lisboa RUI", "0030 Braga RUI"}));
}

// The bank's card as the window keeps it: its side bar ("Alterar Código",
// the branch lines' two commands and its two tabs on the card, the list's
// "Consulta"); a new
// bank and a changed one stamped with the working date (not the day's);
// Escape on a bank just read rests on "&Fechar"; the delete asks its own
// question, and "Cancelar" deletes nothing.
TEST_P(BancosFluxo, ABankIsStampedWithTheWorkingDayAndItsCardKeysAreTheWindows) {
  ScriptedDialogs dialogos;
  const QDate trabalho(2026, 3, 13);
  ASSERT_NE(trabalho, QDate::currentDate());
  sessao.DataTrabalho = trabalho;
  abreDoMenu();
  EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"MUDACODIGO", "INSERELIN", "ELIMINALIN"}));
  EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"CARTAO", "GRUPO", "ABRIR", "FECHAR"}));
  EXPECT_EQ(tabela->Barra()->group(QStringLiteral("LISTA"))->caption, QStringLiteral("Consulta"));
  const GridColumn utilizador = tabela->Grelha()->column(QStringLiteral("ControloUser"));
  const GridColumn alterado = tabela->Grelha()->column(QStringLiteral("ControloData"));
  EXPECT_EQ(utilizador.caption, QStringLiteral("Utilizador"));
  EXPECT_EQ(LarguraDeclarada(*tabela, utilizador.key), 750);
  EXPECT_EQ(alterado.caption, QStringLiteral("Últ. Alteração"));
  EXPECT_EQ(LarguraDeclarada(*tabela, alterado.key), 1100);
  // The grid tools are the drop-down's, for the list alone.
  auto *ferramentas = tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(ferramentas, nullptr);
  for (const char *k : {"COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "FILTRAR"})
    EXPECT_TRUE(ferramentas->menu()->actions().contains(tabela->Tecla(QString::fromLatin1(k)))) << k;
  EXPECT_TRUE(ferramentas->isEnabled());
  carrega("NOVO");
  EXPECT_FALSE(ferramentas->isEnabled()) << "off on the card";
  for (const char *k : {"FICHA", "LISTAR"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isVisible()) << k;
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("FICHA"))->isEnabled()) << "the card: LISTAR on, FICHA off";
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("LISTAR"))->isEnabled());
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BCP"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Millennium"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  for (const char *c : {"Registo", "ControloData"})
    EXPECT_EQ(banco("BCP", c).toDate(), trabalho) << c;
  EXPECT_EQ(banco("BCP", "ControloUser").toString(), cls2004UserGab::atual().Codigo());
  exec("UPDATE Banco SET ControloData = '2020-01-01' WHERE CodBanco = 'CGD'");
  mostra(QStringLiteral("CGD"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Caixa Geral"));
  carrega("GRAVAR");
  EXPECT_EQ(banco("CGD", "ControloData").toDate(), trabalho);
  EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(), QStringLiteral("13-03-2026")) << "the last change as dd-MM-yyyy";

  auto *designacao = controlo<QLineEdit>("EcrTxt_0");
  designacao->setFocus();
  QTest::keyClick(designacao, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_4")) << "Escape rests on \"&Fechar\"";

  mostra(QStringLiteral("BCP"));
  dialogos.acknowledgeExactly(QStringLiteral("Confirma a eliminação deste registo?"), QStringLiteral("Bancos/Agências"),
                              CV2004RotinasBase::PerguntaOkCancelarAviso);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("Banco"), 2) << "answered Cancel: nothing deleted";
}

// The card's stamps: "Registo :" a picker whose pick is undone when it is
// left (the card is changed all the same), the user and the last change
// beside it; the card's preview of the branches titled with the bank.
TEST_P(BancosFluxo, TheRegistoPickerUndoesAPickAndTheBranchesPreviewUnderTheBank) {
  const QDate trabalho(2026, 3, 13);
  sessao.DataTrabalho = trabalho;
  exec("INSERT INTO Banco (CodBanco, DescBanco, Registo, ControloUser, ControloData) "
       "VALUES ('BCP', 'Millennium', '2024-05-17', 'ANA', '2025-02-06')");
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) "
       "VALUES ((SELECT IdBanco FROM Banco WHERE CodBanco = 'BCP'), '0001', 'Baixa')");
  abreDoMenu();
  mostra(QStringLiteral("BCP"));
  auto *registo = controlo<QDateEdit>("EcrData_0");
  EXPECT_EQ(registo->date(), QDate(2024, 5, 17));
  EXPECT_EQ(controlo<QLabel>("lblUser_0")->text(), QStringLiteral("ANA"));
  EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(), QStringLiteral("06-02-2025"));
  registo->setFocus();
  QApplication::processEvents();
  registo->setDate(QDate(2024, 6, 1));
  EXPECT_EQ(tabela->Modo(), 1) << "a pick changes the card";
  controlo<QLineEdit>("EcrTxt_0")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(registo->date(), QDate(2024, 5, 17)) << "and is undone on leaving";
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(banco("BCP", "Registo").toDate(), QDate(2024, 5, 17));
  EXPECT_EQ(banco("BCP", "ControloData").toDate(), trabalho);

  carrega("PREVIEW");
  QApplication::processEvents();
  auto *previa = tabela->findChild<frm2004Preview *>();
  ASSERT_NE(previa, nullptr);
  EXPECT_EQ(previa->windowTitle(), QStringLiteral("Pré-Visualizar Agências/Balcões [BCP - Millennium]"));
  ASSERT_NE(previa->Obj(), nullptr);
  EXPECT_TRUE(previa->Obj()->printSettings().header1.startsWith(QStringLiteral("\rAgências/Balcões")));
  EXPECT_EQ(previa->Obj()->printSettings().header3, QStringLiteral("AGÊNCIAS/BALCÕES"));
  EXPECT_EQ(previa->Obj()->rowCount(), agencias()->rowCount()) << "the branch and the grid's blank rows";
  previa->close();

  carrega("NOVO");
  EXPECT_EQ(registo->date(), trabalho);
  EXPECT_EQ(controlo<QLabel>("lblUser_0")->text(), cls2004UserGab::atual().Codigo());
  EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(), QStringLiteral("13-03-2026"));
}

// The card titled "Banco"; the side bar's "Inserir Linha" and "Eliminar
// Linha" clicked as a clerk clicks them act only while the branch grid
// holds the focus; the branch grid's declared widths; PREVIEW
// and IMPRIMIR off after reading a bank without branches, on again when the
// card is reached from the list or a bank with branches is read.
TEST_P(BancosFluxo, TheCardsLineCommandsAndPrintingFollowTheBranchGrid) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BES', 'Espirito Santo')");
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Banco"));
  const auto clica = [&](const char *item) {
    auto *b = tabela->Barra()->findChild<QToolButton *>(QStringLiteral("itm_FICHA_") + QLatin1String(item));
    ASSERT_NE(b, nullptr) << item;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  };
  auto *designacao = controlo<QLineEdit>("EcrTxt_0");
  QTreeView *v = agencias()->tableView();
  const auto naLinha = [&](int linha) {
    v->setFocus();
    v->setCurrentIndex(v->model()->index(linha, agencias()->columnIndex(QStringLiteral("CodAgenciaBanco"))));
    agencias()->setCurrentRow(linha);
    QApplication::processEvents();
  };
  designacao->setFocus();
  QApplication::processEvents();
  clica("INSERELIN");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede"})) << "the focus in the designation";
  naLinha(0);
  clica("INSERELIN");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"", "0001 Sede"})) << "the focus in the grid";
  naLinha(0);
  designacao->setFocus();
  QApplication::processEvents();
  clica("ELIMINALIN");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"", "0001 Sede"}));
  naLinha(0);
  clica("ELIMINALIN");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede"}));
  // With a cell editor open the commands act too, the typed value taken first.
  const auto abre = [&](int linha, const char *coluna) {
    naLinha(linha);
    v->setCurrentIndex(v->model()->index(linha, agencias()->columnIndex(QString::fromLatin1(coluna))));
    QTest::keyClick(v, Qt::Key_F2);
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
  };
  QLineEdit *editor = abre(0, "DescAgenciaBanco");
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Sede Nova"));
  clica("INSERELIN");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"", "0001 Sede Nova"})) << "an editor open in the grid";
  ASSERT_NE(abre(0, "CodAgenciaBanco"), nullptr);
  clica("ELIMINALIN");
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede Nova"}));
  if (tabela->Tecla(QStringLiteral("ANULAR"))->isEnabled())
    carrega("ANULAR");

  std::map<QString, int> larguras;
  for (const GridColumn &c : tabela->Config().detalhes.at(0).colunas)
    larguras[c.key] = c.width;
  EXPECT_EQ(larguras[QStringLiteral("CodAgenciaBanco")], 1200);
  EXPECT_EQ(larguras[QStringLiteral("DescAgenciaBanco")], 5000);
  EXPECT_EQ(larguras[QStringLiteral("Registo")], 1250);
  EXPECT_EQ(larguras[QStringLiteral("ControloUser")], 750);
  EXPECT_EQ(larguras[QStringLiteral("ControloData")], 950);

  const auto imprime = [&] {
    const bool previa = tabela->Tecla(QStringLiteral("PREVIEW"))->isEnabled();
    EXPECT_EQ(tabela->Tecla(QStringLiteral("IMPRIMIR"))->isEnabled(), previa);
    return previa;
  };
  EXPECT_TRUE(imprime()) << "CGD has a branch";
  mostra(QStringLiteral("BES"));
  EXPECT_FALSE(imprime()) << "BES has none";
  mostra(QStringLiteral("CGD"));
  EXPECT_TRUE(imprime());
  carrega("NOVO");
  EXPECT_FALSE(imprime()) << "a new bank has none";
  carrega("LISTAR");
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->text(r, QStringLiteral("CodBanco")) == QLatin1String("BES"))
      tabela->Grelha()->setCurrentRow(r);
  carrega("FICHA");
  ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("BES"));
  EXPECT_TRUE(imprime()) << "the card reached from the list";
}

// An empty bank table opens on the card, on a new bank with an empty code:
// its fields closed until a code is typed and the box left.
TEST_P(BancosFluxo, AnEmptyBankTableOpensOnANewBanksCard) {
  exec("DELETE FROM Funcionario");
  exec("DELETE FROM AgenciaBanco");
  exec("DELETE FROM Banco");
  abreDoMenu();
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_FALSE(controlo<QLineEdit>("EcrTxt_0")->isEnabled());
  EXPECT_EQ(agencias()->rowCount(), cabemNaGrelha()) << "the blank rows that fit";
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("FICHA"))->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("LISTAR"))->isEnabled());
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BPI"));
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 6);
  EXPECT_TRUE(controlo<QLineEdit>("EcrTxt_0")->isEnabled());
}

// The branch grid holds as many rows as its height fits, blank after the
// bank's branches: a code typed in the last one adds no row, Enter through
// it adds one; a bank with more branches than fit gets a row each, and a
// bank shown after it keeps that many rows, the surplus blank.
TEST_P(BancosFluxo, TheBranchGridHoldsTheRowsThatFitAndNeverFewer) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BES', 'Espirito Santo')");
  abreDoMenu();
  mostra(QStringLiteral("BES"));
  const int cabem = cabemNaGrelha();
  ASSERT_GT(cabem, 2);
  EXPECT_EQ(agencias()->rowCount(), cabem) << "a bank without branches";
  EXPECT_TRUE(naGrelha().empty());
  mostra(QStringLiteral("CGD"));
  EXPECT_EQ(agencias()->rowCount(), cabem);
  EXPECT_EQ(naGrelha(), std::vector<std::string>{"0001 Sede"});

  // Typed in the last row: its code and designation add no row; Enter on its date adds one and opens its code.
  escreveCelula(cabem - 1, "CodAgenciaBanco", QStringLiteral("0009"));
  escreveCelula(cabem - 1, "DescAgenciaBanco", QStringLiteral("Faro"));
  EXPECT_EQ(agencias()->rowCount(), cabem);
  ASSERT_NE(editorAberto(), nullptr) << "the date";
  QTest::keyClick(editorAberto(), Qt::Key_Return);
  assenta();
  EXPECT_EQ(agencias()->rowCount(), cabem + 1);
  EXPECT_EQ(agencias()->tableView()->currentIndex().row(), cabem);
  ASSERT_NE(editorAberto(), nullptr) << "the new row's code";
  QTest::keyClick(editorAberto(), Qt::Key_Escape);
  assenta();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(guardadas("CGD"), (std::vector<std::string>{"0001 Sede ANA", "0009 Faro RUI"})) << "the blank rows not";
  EXPECT_EQ(agencias()->rowCount(), cabem + 1) << "never fewer rows";

  // More branches than fit: one row each; the bank read after them keeps as many.
  for (int i = 0; i < cabem + 3; ++i)
    exec(QStringLiteral("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) VALUES ((SELECT IdBanco "
                        "FROM Banco WHERE CodBanco = 'BES'), '%1', 'Balcao')")
             .arg(100 + i)
             .toUtf8()
             .constData());
  mostra(QStringLiteral("BES"));
  EXPECT_EQ(agencias()->rowCount(), cabem + 3);
  EXPECT_EQ(naGrelha().size(), std::size_t(cabem + 3));
  mostra(QStringLiteral("CGD"));
  EXPECT_EQ(agencias()->rowCount(), cabem + 3);
  EXPECT_EQ(naGrelha().size(), 2u);
}

// The window left open once the user's right to its menu entry is gone (a
// change of user, say) saves and deletes nothing.
TEST_P(BancosFluxo, ABankIsNeitherSavedNorDeletedOnceTheRightIsGone) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  exec("UPDATE Funcionario SET IdBanco = 0");
  estado = utilizador({});
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Caixa Geral"));
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("GRAVAR");
  EXPECT_EQ(banco("CGD", "DescBanco").toString(), QStringLiteral("Caixa Geral de Depositos"));
  carrega("ANULAR");
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("Banco"), 1);
  EXPECT_EQ(contagem("AgenciaBanco"), 1);
}

// Every way off a changed bank asks OK or Cancel under a stop, the card's
// "L&ista" and F12 too; a delete OK or Cancel under the exclamation sign.
TEST_P(BancosFluxo, TheCardsQuestionsAreOkOrCancel) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BCP', 'Millennium')");
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("BCP"));
  const int ok = CV2004RotinasBase::PerguntaOkCancelar;
  ASSERT_NO_FATAL_FAILURE(
      perguntasDaFicha(dialogos, controlo<QLineEdit>("EcrTxt_0"), CV2004RotinasBase::PerguntaOkCancelarAviso, ok, ok));
  EXPECT_EQ(banco("BCP", "DescBanco").toString(), QStringLiteral("Millennium"));
  dialogos.clear();
  dialogos.answer(true, RecordWindow::TextoConfirmaSaida());
  tabela->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

// A saved view of the list whose filter the query cannot take: told, and
// unless the clerk ends, the whole list without the filter, which the view
// keeps, so that the next read is told again.
TEST_P(BancosFluxo, AViewWhoseFilterCannotBeReadIsToldAndTheWholeListShows) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BCP', 'Millennium')");
  vistaQueFalha(9600, frmTab06Banco::Configuracao().ColunasLista(), QStringLiteral("Banco"),
                QStringLiteral("DescBanco"));
  ASSERT_FALSE(HasFatalFailure());
  ScriptedDialogs dialogos;
  dialogos.answerError(false).answerError(true);
  abreDoMenu();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(dialogos.pending(), 1);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().kind, 1) << "the form that offers TERMINAR";
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  std::vector<std::string> bancos = coluna(tabela->Grelha(), "CodBanco");
  std::sort(bancos.begin(), bancos.end());
  EXPECT_EQ(bancos, (std::vector<std::string>{"BCP", "CGD"}));
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(tabela->isVisible());
  EXPECT_EQ(contagem("Banco"), 2) << "nothing written";
}

QV_INSTANTIATE_DB_TEST(BancosFluxo);

} // namespace
