// The Balanço Social codes ("&Tabelas" > "Outras" > "Balanço Social") as a
// clerk keeps them, on both engines: an empty table opens on a new card; a
// code created, found, changed, listed and printed; refused deletion while an
// absence carries it, and deleted once free.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "declarations/frmBSocial2002.h"
#include "forms/RecordWindow.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "tables/RegistoEmUso.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <algorithm>
#include <functional>

using namespace mainteste;

namespace {

class BalancoSocialFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!monta({"BalancoSocial", "Faltas"}, frmBSocial2002::Classe, frmBSocial2002::Regista, {}))
      return;
  }
  QVariant codigo(const QString &c, const char *coluna) {
    return ligacao->scalar(
        QStringLiteral("SELECT %1 FROM BalancoSocial WHERE CodBalancoSocial = ?").arg(QLatin1String(coluna)), {c});
  }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
};

TEST_P(BalancoSocialFluxo, AClerkKeepsTheSocialBalanceCodesFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Códigos de Balanço Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Cód. Balanço Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Códigos Balanço Social"));
  EXPECT_EQ(controlo<QLabel>("LblPesquisa")->text(), QStringLiteral("&Pesquisa :"));
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  // The window has no help of its own: the help key opens nothing.
  carrega("HELP");
  EXPECT_TRUE(dialogos.helps().isEmpty());

  // Created: ten characters of code at most.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BS01234567890"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("BS01234567"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("D01"));
  saiCaixa();
  escreveCaixa(designacao(), QStringLiteral("Doenca"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca"));
  EXPECT_EQ(codigo(QStringLiteral("D01"), "Registo").toDate(), Sessao::atual().DataTrabalho);
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("G01"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Greve"));
  carrega("GRAVAR");

  // Found and changed.
  mostra(QStringLiteral("D01"));
  escreveCaixa(designacao(), QStringLiteral("Doenca natural"));
  carrega("GRAVAR");
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca natural"));
  EXPECT_EQ(codigo(QStringLiteral("D01"), "ControloUser").toString(), QStringLiteral("RUI"));

  // Listed by code and printed.
  carrega("LISTAR");
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBalancoSocial"), (std::vector<std::string>{"D01", "G01"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  tabela->window()->activateWindow();
  for (const char *s : {"Lista de Cód. Balanço Social", "Doenca natural", "G01", "Greve"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // An absence carries the code by its id: it stays; once free it goes.
  const int id = codigo(QStringLiteral("D01"), "IdBalancoSocial").toInt();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdBalancoSocial) VALUES (1, ?)"), {id}));
  mostra(QStringLiteral("D01"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(codigo(QStringLiteral("D01"), "IdBalancoSocial").isValid());
  exec("DELETE FROM Faltas");
  mostra(QStringLiteral("D01"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_FALSE(codigo(QStringLiteral("D01"), "IdBalancoSocial").isValid());
}

// After a delete on the card the neighbour's code is read trimmed and looked up so: a neighbour stored with
// leading blanks is not found, and a new card under the trimmed code follows.
TEST_P(BalancoSocialFluxo, AfterADeleteTheNeighboursCodeIsLookedUpTrimmed) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES (' A1', 'Alfa')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('B1', 'Beta')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("B1"));
  ASSERT_EQ(tabela->Modo(), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(codigo(QStringLiteral("B1"), "IdBalancoSocial").isValid());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
  EXPECT_TRUE(designacao()->text().isEmpty()) << "no code A1: a new card";
}

// Escape over a typed code runs the card's rule twice: a stored code is shown and the focus rests on "&Fechar", a
// code no record holds becomes a new card and the focus on "&Anular". On the list a letter goes to the first code
// at or after it, and a click reads its row again, showing what another workstation saved meanwhile.
TEST_P(BalancoSocialFluxo, EscapeTheLettersAndAClickOnTheListAsTheCodesWindowHasThem) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('A1', 'Alfa')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('C3', 'Gama')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('D4', 'Delta')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("A1"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("C3")), "botao_4");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(designacao()->text(), QStringLiteral("Gama"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("X9")), "botao_1");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("X9"));

  carrega("ANULAR");
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  QTreeView *v = g->tableView();
  v->setFocus();
  QApplication::processEvents();
  g->setCurrentRow(0);
  QTest::keyClick(v, Qt::Key_B);
  EXPECT_EQ(g->text(g->currentRow(), QStringLiteral("CodBalancoSocial")).trimmed(), QStringLiteral("C3"));
  QTest::keyClick(v, Qt::Key_D);
  EXPECT_EQ(g->text(g->currentRow(), QStringLiteral("CodBalancoSocial")).trimmed(), QStringLiteral("D4"));

  exec("UPDATE BalancoSocial SET DescBalancoSocial = 'Gama nova' WHERE CodBalancoSocial = 'C3'");
  int linha = -1;
  for (int i = 0; i < g->rowCount(); ++i)
    if (g->text(i, QStringLiteral("CodBalancoSocial")).trimmed() == QLatin1String("C3"))
      linha = i;
  ASSERT_GE(linha, 0);
  ASSERT_EQ(g->text(linha, QStringLiteral("DescBalancoSocial")), QStringLiteral("Gama"));
  const QModelIndex ix = v->model()->index(linha, g->columnIndex(QStringLiteral("DescBalancoSocial")));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(ix).center());
  QApplication::processEvents();
  EXPECT_EQ(g->text(linha, QStringLiteral("DescBalancoSocial")), QStringLiteral("Gama nova"));
}

// The list as the codes' own: its columns, its listings, its saved views; a
// clerk changes a code; a delete the database refuses is told.
// A code's card asks OK or Cancel: under the exclamation sign before a
// delete, under a stop before a change is lost.
TEST_P(BalancoSocialFluxo, TheCardsQuestionsAreOkOrCancel) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('D01', 'Doenca')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("D01"));
  const int ok = CV2004RotinasBase::PerguntaOkCancelar;
  ASSERT_NO_FATAL_FAILURE(perguntasDaFicha(dialogos, designacao(), CV2004RotinasBase::PerguntaOkCancelarAviso, ok, ok));
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca"));
  dialogos.clear();
  dialogos.answer(true, RecordWindow::TextoConfirmaSaida());
  tabela->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The move keys and a pick in the search box show the other code at once: what was typed on the card goes unsaved,
// without a question.
TEST_P(BalancoSocialFluxo, MovesAndTheSearchBoxDropEditsUnasked) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('D01', 'Doenca')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('G01', 'Greve')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("D01"));
  const auto muda = [this] {
    escreveCaixa(designacao(), QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
  };
  const std::pair<const char *, std::function<void()>> movimentos[] = {
      {"Page Down", [this] { QTest::keyClick(designacao(), Qt::Key_PageDown); }},
      {"Ctrl+Home", [this] { QTest::keyClick(designacao(), Qt::Key_Home, Qt::ControlModifier); }},
      {"MOVEBOTTOM", [this] { carrega("MOVEBOTTOM"); }},
      {"Pesquisa", [this] {
         auto *pesquisa = controlo<QComboBox>("DataPesquisa");
         pesquisa->setFocus();
         pesquisa->setEditText(QStringLiteral("D01"));
         QTest::keyClick(pesquisa, Qt::Key_Tab);
       }}};
  const char *esperado[] = {"G01", "D01", "G01", "D01"};
  int n = 0;
  for (const auto &[nome, move] : movimentos) {
    ASSERT_NO_FATAL_FAILURE(muda());
    move();
    QApplication::processEvents();
    EXPECT_EQ(tabela->Codigo()->text(), QLatin1String(esperado[n++])) << nome;
    EXPECT_EQ(tabela->Modo(), 3) << nome;
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca"));
  EXPECT_EQ(codigo(QStringLiteral("G01"), "DescBalancoSocial").toString(), QStringLiteral("Greve"));
}

// A text typed with "'" is stored with "´", found again by the "'" typed, and shown as stored; in a code change
// the record's own code typed again is taken like any other code in use.
TEST_P(BalancoSocialFluxo, AnApostropheShowsAsStoredAndTheOwnCodeIsTaken) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  ASSERT_EQ(tabela->Modo(), 4);
  escreveCaixa(tabela->Codigo(), QStringLiteral("D'01"));
  saiCaixa();
  escreveCaixa(designacao(), QStringLiteral("Doenca d'agora"));
  carrega("GRAVAR");
  EXPECT_EQ(codigo(QStringLiteral("D´01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca d´agora"));
  // Saved, the card shows what was typed until it is read again; saving it again and again goes through.
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("D'01"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Doenca d'agora"));
  for (const QString &nova : {QStringLiteral("Doenca d'hoje"), QStringLiteral("Doenca d'agora")}) {
    escreveCaixa(designacao(), nova);
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.messages().size(), 0) << dialogos.messages().value(0).text.toStdString();
    EXPECT_EQ(designacao()->text(), nova);
    EXPECT_EQ(codigo(QStringLiteral("D´01"), "DescBalancoSocial").toString(),
              QString(nova).replace(QLatin1Char('\''), QStringLiteral("´")));
  }
  carrega("NOVO");
  mostra(QStringLiteral("D'01"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("D´01"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Doenca d´agora"));

  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  tabela->Codigo()->setFocus();
  QApplication::processEvents();
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0) << "the record's own code is refused";
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(tabela->Modo(), 2);
}

// A saved change shows the working date as the last change, the card otherwise left as typed; a new code keeps
// the working date it was given.
TEST_P(BalancoSocialFluxo, ASavedChangeShowsTheWorkingDateAsItsLastChange) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial, ControloData) VALUES ('D01', 'Doenca', "
       "'2026-01-05')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  const QString trabalho = Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));
  ASSERT_NE(trabalho, QStringLiteral("05-01-2026"));
  auto *alteracao = controlo<QLabel>("InfoTxt_1");
  mostra(QStringLiteral("D01"));
  ASSERT_EQ(alteracao->text(), QStringLiteral("05-01-2026"));
  escreveCaixa(designacao(), QStringLiteral("Doenca d'hoje"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.messages().size(), 0) << dialogos.messages().value(0).text.toStdString();
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(alteracao->text(), trabalho);
  EXPECT_EQ(designacao()->text(), QStringLiteral("Doenca d'hoje"));
  EXPECT_EQ(codigo(QStringLiteral("D01"), "ControloData").toDate(), Sessao::atual().DataTrabalho);

  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("G01"));
  saiCaixa();
  escreveCaixa(designacao(), QStringLiteral("Greve"));
  carrega("GRAVAR");
  EXPECT_EQ(alteracao->text(), trabalho);
  EXPECT_EQ(codigo(QStringLiteral("G01"), "ControloData").toDate(), Sessao::atual().DataTrabalho);
}

// An update reads the whole list again: the codes another workstation added or changed meanwhile show with
// the saved one.
TEST_P(BalancoSocialFluxo, AnUpdateReadsTheWholeListAgain) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('D01', 'Doenca')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('G01', 'Greve')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("D01"));
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('F01', 'Ferias')");
  exec("UPDATE BalancoSocial SET DescBalancoSocial = 'Greve geral' WHERE CodBalancoSocial = 'G01'");
  escreveCaixa(designacao(), QStringLiteral("Doenca prolongada"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBalancoSocial"), (std::vector<std::string>{"D01", "F01", "G01"}));
  EXPECT_EQ(coluna(tabela->Grelha(), "DescBalancoSocial"),
            (std::vector<std::string>{"Doenca prolongada", "Ferias", "Greve geral"}));
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodBalancoSocial")).trimmed(), QStringLiteral("D01"));
}

// A code typed on the card whose record the list does not hold (kept out by a saved filter, or stored after the
// list was read) is shown, and the list goes to its first row.
TEST_P(BalancoSocialFluxo, ACodeTheListDoesNotHoldPutsTheListOnItsFirstRow) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('D01', 'Doenca')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('G01', 'Greve')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("G01"));
  ASSERT_EQ(tabela->Grelha()->currentRow(), 1);
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('Z99', 'Fora')");
  mostra(QStringLiteral("Z99"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Fora"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBalancoSocial"), (std::vector<std::string>{"D01", "G01"}));
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A list that cannot be read again after a save is told as a failed save; the row stays saved and the card
// shows what was typed.
TEST_P(BalancoSocialFluxo, AListThatCannotBeReadAgainAfterASaveIsToldAsAFailedSave) {
  ScriptedDialogs dialogos;
  // The table away between the save's write and the list's reading.
  RegistaJanela(frmBSocial2002::Classe, [this] {
    RecordWindowConfig c = frmBSocial2002::Configuracao();
    c.aposGravar += [this](RecordWindow &, bool) { exec("ALTER TABLE BalancoSocial RENAME TO BalancoSocial_Fora"); };
    return c;
  });
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  escreveCaixa(tabela->Codigo(), QStringLiteral("D01"));
  saiCaixa();
  escreveCaixa(designacao(), QStringLiteral("Doenca"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 0) << dialogos.messages().value(0).text.toStdString();
  exec("ALTER TABLE BalancoSocial_Fora RENAME TO BalancoSocial");
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(designacao()->text(), QStringLiteral("Doenca"));
}

// A code stored without its registration date shows the box empty, not the date of the card shown before it,
// and a save keeps it without one.
TEST_P(BalancoSocialFluxo, ACodeWithoutItsRegistrationDateShowsAndKeepsItEmpty) {
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial, Registo) VALUES ('D01', 'Doenca', "
       "'2026-01-05')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('G01', 'Greve')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  auto *registo = controlo<QDateEdit>("EcrData_0");
  mostra(QStringLiteral("D01"));
  EXPECT_EQ(registo->date(), QDate(2026, 1, 5));
  mostra(QStringLiteral("G01"));
  EXPECT_EQ(registo->date(), registo->minimumDate());
  escreveCaixa(designacao(), QStringLiteral("Greve geral"));
  carrega("GRAVAR");
  EXPECT_EQ(codigo(QStringLiteral("G01"), "DescBalancoSocial").toString(), QStringLiteral("Greve geral"));
  EXPECT_TRUE(codigo(QStringLiteral("G01"), "Registo").isNull());
}

// A save over what another workstation saved since the card was read, or of a code it deleted, is refused and
// writes nothing: the other workstation's change stays, and the card keeps what was typed.
TEST_P(BalancoSocialFluxo, ASaveOfACodeChangedOrDeletedElsewhereIsRefused) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial) VALUES ('D01', 'Doenca')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  mostra(QStringLiteral("D01"));
  exec("UPDATE BalancoSocial SET DescBalancoSocial = 'Doenca natural' WHERE CodBalancoSocial = 'D01'");
  escreveCaixa(designacao(), QStringLiteral("Doenca grave"));
  dialogos.acknowledge(QStringLiteral("O registo foi alterado noutro posto de trabalho"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca natural"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Doenca grave"));
  EXPECT_EQ(tabela->Modo(), 1);

  carrega("ANULAR");
  exec("DELETE FROM BalancoSocial");
  escreveCaixa(designacao(), QStringLiteral("Doenca grave"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().at(0).errorDescription, QStringLiteral("O registo já não existe."));
  EXPECT_FALSE(codigo(QStringLiteral("D01"), "IdBalancoSocial").isValid());
  EXPECT_EQ(tabela->Modo(), 1);
}

TEST_P(BalancoSocialFluxo, TheListItsViewsAndACodeChangedByAClerk) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial, Registo) VALUES ('D01', 'Doenca', "
       "'2026-01-05')");
  exec("INSERT INTO BalancoSocial (CodBalancoSocial, DescBalancoSocial, Registo) VALUES ('G01', 'Greve', "
       "'2026-01-06')");
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  const auto C = GridAlignment::Centre, L = GridAlignment::Left;
  struct Coluna {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    GridAlignment cabeca, celulas;
    const char *descricao, *prefixo;
  };
  const Coluna colunas[] = {
      {"CodBalancoSocial", "Código", 1000, true, L, L, "Código para Balanço Social", "Código: "},
      {"DescBalancoSocial", "Designação", 4600, true, L, L, "Designação para Balanço Social", "Designação: "},
      {"Registo", "Registo", 950, true, C, C, "Data de Registo", "Registo: "},
      {"ControloUser", "Utilizador", 950, false, C, L, "Utilizador que realizou a última alteração", "Utilizador: "},
      {"ControloData", "Última Alteração", 1300, false, C, C, "Data da última alteração", "Última Alteração: "}};
  // The widths as declared (the grid widens a column to its caption and its dates).
  const QVector<GridColumn> declaradas = frmBSocial2002::Configuracao().ColunasLista();
  int antes = -1;
  for (const Coluna &e : colunas) {
    const GridColumn &c = g->column(QString::fromLatin1(e.chave));
    EXPECT_EQ(c.caption, QString::fromUtf8(e.legenda)) << e.chave;
    const auto d = std::find_if(declaradas.begin(), declaradas.end(),
                                [&](const GridColumn &x) { return x.key == QLatin1String(e.chave); });
    ASSERT_NE(d, declaradas.end()) << e.chave;
    EXPECT_EQ(d->width, e.largura) << e.chave;
    EXPECT_EQ(c.visible, e.visivel) << e.chave;
    EXPECT_EQ(c.headerAlignment, e.cabeca) << e.chave;
    EXPECT_EQ(c.textAlignment, e.celulas) << e.chave;
    EXPECT_EQ(c.description, QString::fromUtf8(e.descricao)) << e.chave;
    EXPECT_EQ(c.groupPrefix, QString::fromUtf8(e.prefixo)) << e.chave;
    EXPECT_GT(c.position, antes) << e.chave;
    antes = c.position;
  }
  EXPECT_FALSE(g->column(QStringLiteral("IdBalancoSocial")).visible);
  EXPECT_EQ(g->column(QStringLiteral("DescBalancoSocial")).noValueText, QStringLiteral("N/ Definida"));

  // The side bar's two listings, not configured yet.
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº 20042"));
  barra("VISUALIZAR");
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº 20542"));
  barra("LISTAFICHA");
  EXPECT_EQ(dialogos.pending(), 0);

  // A clerk changes a code: the same row takes it.
  const int id = codigo(QStringLiteral("D01"), "IdBalancoSocial").toInt();
  mostra(QStringLiteral("D01"));
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("D02"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(codigo(QStringLiteral("D02"), "IdBalancoSocial").toInt(), id);
  EXPECT_FALSE(codigo(QStringLiteral("D01"), "IdBalancoSocial").isValid());

  // A view saved under the window's number applies when it opens again.
  carrega("LISTAR");
  GridFilterCondition so;
  so.op = GridFilterCondition::Equal;
  so.value = QStringLiteral("G01");
  g->setColumnFilterText(QStringLiteral("CodBalancoSocial"), so.toText());
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                   "VALUES (3215, 0, ?, 'Só greves', ?)"),
                    {cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(g->layoutString())}))
      << ligacao->lastError().toStdString();
  carrega("SAIR");
  QApplication::processEvents();
  QTest::qWait(0);
  janela->item(QStringLiteral("mnuOpTabOutras"), 9)->trigger();
  QApplication::processEvents();
  tabela = janela->findChild<RecordWindow *>();
  ASSERT_NE(tabela, nullptr);
  EXPECT_EQ(controlo<QComboBox>("cbViews")->currentText(), QStringLiteral("Só greves"));
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBalancoSocial"), (std::vector<std::string>{"G01"}));

  // A delete the database refuses is told in its own words, and nothing is lost.
  if (GetParam() == DbEngine::SQLite) {
    exec("CREATE TRIGGER RecusaApagar BEFORE DELETE ON BalancoSocial BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  } else {
    exec("CREATE FUNCTION RecusaApagar() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
         "LANGUAGE plpgsql");
    exec("CREATE TRIGGER RecusaApagar BEFORE DELETE ON BalancoSocial FOR EACH ROW EXECUTE FUNCTION RecusaApagar()");
  }
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  dialogos.answerError(false, QStringLiteral("Falha ao Eliminar"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(codigo(QStringLiteral("G01"), "IdBalancoSocial").isValid());
}

INSTANTIATE_TEST_SUITE_P(Engines, BalancoSocialFluxo, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<DbEngine> &i) {
                           return testdb::engineName(i.param).toStdString();
                         });

} // namespace
