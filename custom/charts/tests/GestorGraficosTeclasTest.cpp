// The chart manager's keys and questions on both engines: Enter, F5, the move keys, F10 and
// Escape; the questions that would drop unsaved work; a double click, Insert and Delete on the
// list; the number 0; a delete's neighbour; the toolbar, its views and a list that cannot be
// read; a card whose SQL fails.
#include "GestorGraficos.h"
#include "forms/RecordWindowTools.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace gestorgraficos;

namespace {

// The manager's keys: Enter moves on and never opens a chart, F5 reads the
// list again, the move keys walk the list but on the card are the focused
// field's, and Escape on a card at rest goes to "&Fechar".
TEST_P(GestorGraficos, TheKeysMoveOnReadAgainAndWalkOnlyTheList) {
  QString erro;
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  const auto visores = [] {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
      n += qobject_cast<frm08GrafVer *>(w) && w->isVisible();
    return n;
  };
  QTest::keyClick(g, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(visores(), 0) << "Enter opens no chart";
  EXPECT_FALSE(gestor->FichaVisivel());

  g->setFocus();
  QTest::keyClick(g, Qt::Key_PageDown);
  EXPECT_EQ(g->currentRow(), 1);
  QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g->currentRow(), 0);

  RegistoGraficos::Linha outro;
  outro.def.setNumero(9);
  outro.def.setTitulo(s("Outro posto"));
  outro.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  outro.todos = true;
  ASSERT_TRUE(RegistoGraficos::Grava(*conn, outro, true, s("SUP"), sessao.DataTrabalho, erro)) << erro.toStdString();
  QTest::keyClick(g, Qt::Key_F5);
  EXPECT_EQ(g->rowCount(), 3) << "what another workstation stored, read again";

  g->setCurrentRow(0);
  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(gestor->FichaVisivel());
  EXPECT_EQ(gestor->Codigo()->text(), s("3"));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  for (const auto &[tecla, mods] :
       {std::pair{Qt::Key_PageDown, Qt::NoModifier}, std::pair{Qt::Key_PageUp, Qt::NoModifier},
        std::pair{Qt::Key_End, Qt::ControlModifier}})
    QTest::keyClick(nome, tecla, mods);
  QApplication::processEvents();
  EXPECT_EQ(gestor->Codigo()->text(), s("3")) << "on the card the keys are the field's";
  EXPECT_FALSE(gestor->DadosAlterados());
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_4")) << "a card at rest: Escape goes to Fechar";
  EXPECT_TRUE(gestor->isVisible());
}

// The questions that would drop unsaved work ask OK or Cancel under the stop
// sign, titled with the window; F10 saves the card while "&Gravar" is on and
// does nothing on the list; Escape on the list face closes the window from
// wherever the focus stands.
TEST_P(GestorGraficos, TheQuestionsAskOkOrCancelUnderTheStopAndF10SavesTheCard) {
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  QTest::keyClick(g, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_FALSE(gestor->FichaVisivel());
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "F10 on the list saves nothing";

  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(gestor->FichaVisivel());
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  nome->setText(s("Bruto por secção"));
  ASSERT_TRUE(gestor->DadosAlterados());
  const auto pergunta = [&](const QString &texto) {
    ASSERT_FALSE(dialogos.messages().isEmpty()) << texto.toStdString();
    const ScriptedDialogs::Shown m = dialogos.messages().last();
    EXPECT_EQ(m.text, texto);
    EXPECT_EQ(m.kind, CV2004RotinasBase::PerguntaOkCancelar) << texto.toStdString();
    EXPECT_EQ(m.caption, s("Gestão de Gráficos"));
  };
  // Cancel keeps the card as typed, from F12 and from "Lista".
  dialogos.answer(false, RecordWindow::TextoAlteracaoF12());
  QTest::keyClick(nome, Qt::Key_F12);
  pergunta(RecordWindow::TextoAlteracaoF12());
  dialogos.answer(false, RecordWindow::TextoAlteracaoLista());
  gestor->Tecla(QStringLiteral("LISTAR"))->trigger();
  pergunta(RecordWindow::TextoAlteracaoLista());
  EXPECT_TRUE(gestor->FichaVisivel());
  EXPECT_EQ(nome->text(), s("Bruto por secção"));
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_0")) << "a changed card: Escape goes to Gravar";
  nome->setFocus();

  QTest::keyClick(nome, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_FALSE(gestor->DadosAlterados()) << "F10 saved the card";
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 3")).toString().trimmed(),
            s("Bruto por secção"));
  const int vistos = int(dialogos.shown().size());
  QTest::keyClick(nome, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_EQ(int(dialogos.shown().size()), vistos) << "with \"&Gravar\" off F10 does nothing";

  // A typed number: closing asks, and Cancel keeps the window.
  gestor->Codigo()->setFocus();
  QTest::keyClicks(gestor->Codigo(), s("7"));
  dialogos.answer(false, RecordWindow::TextoConfirmaSaida());
  EXPECT_FALSE(gestor->close());
  pergunta(RecordWindow::TextoConfirmaSaida());
  EXPECT_TRUE(gestor->isVisible());
  QTest::keyClick(gestor->Codigo(), Qt::Key_Escape);
  EXPECT_FALSE(gestor->Estado().codigoAlterado()) << "Escape with a typed number cancels it";

  gestor->Tecla(QStringLiteral("LISTAR"))->trigger();
  ASSERT_FALSE(gestor->FichaVisivel());
  QComboBox *vistas = gestor->findChild<QComboBox *>(s("cbViews"));
  ASSERT_TRUE(vistas);
  vistas->setFocus();
  QTest::keyClick(vistas, Qt::Key_Escape);
  EXPECT_FALSE(gestor->isVisible()) << "Escape on the list face closes the window";
  EXPECT_EQ(dialogos.pending(), 0);
}

// On the list a double click shows the clicked row's chart, Insert opens a new
// card and Delete asks before deleting; on the card Delete is the field's.
TEST_P(GestorGraficos, ADoubleClickShowsTheRowsChartInsertOpensANewCardAndDeleteAsksOnlyOnTheList) {
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  QTreeView *t = g->tableView();
  int coluna = 0;
  while (coluna < t->model()->columnCount() && t->isColumnHidden(coluna))
    ++coluna;
  const QRect r = t->visualRect(t->model()->index(1, coluna));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
  QApplication::processEvents();
  frm08GrafVer *v = viewerAberto();
  ASSERT_TRUE(v) << "the double click shows the chart";
  EXPECT_EQ(v->windowTitle(), s("Ver Gráfico nº 5"));
  EXPECT_FALSE(gestor->FichaVisivel());
  v->close();
  delete v;

  dialogos.answer(false, s("Confirma a Eliminação desta Listagem"));
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 2) << "No keeps the chart";

  QTest::keyClick(g, Qt::Key_Insert);
  QApplication::processEvents();
  ASSERT_TRUE(gestor->FichaVisivel());
  EXPECT_TRUE(gestor->Estado().emInsercao()) << "Insert: a new card";
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  gestor->Grelha()->setCurrentRow(0);
  gestor->MudaEcra();
  gestor->MudaEcra();
  ASSERT_TRUE(gestor->FichaVisivel());
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  nome->setCursorPosition(0);
  const int vistos = int(dialogos.shown().size());
  QTest::keyClick(nome, Qt::Key_Delete);
  EXPECT_EQ(int(dialogos.shown().size()), vistos) << "on the card Delete asks nothing";
  EXPECT_EQ(nome->text(), s("ráfico %1").arg(gestor->Codigo()->text()));
}

// The chart number 0 names no chart: while renumbering it is refused without
// a word, the focus kept in the box; typed on a new card it leaves the blank
// card with nothing to save.
TEST_P(GestorGraficos, TheNumberZeroIsRefusedSilentlyWhileRenumberingAndLeavesABlankCard) {
  guarda({3, 5});
  abreGestor();
  gestor->Grelha()->setCurrentRow(0);
  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_EQ(gestor->Codigo()->text(), s("3"));
  QLabel *numero = controlo<QLabel>("lblCodigo");
  QTest::mouseClick(numero, Qt::LeftButton);
  ASSERT_TRUE(gestor->Estado().mudarCodigo());
  QLineEdit *codigo = gestor->Codigo();
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, s("0"));
  QTest::keyClick(codigo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "0 is refused without a message";
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  codigo->selectAll();
  QTest::keyClicks(codigo, s("5"));
  dialogos.acknowledgeExactly(s("Novo código ja está afecto a outro registo."));
  QTest::keyClick(codigo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  dialogos.clear();
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf IN (3, 5)")).toInt(), 2);

  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  codigo->setFocus();
  QTest::keyClicks(codigo, s("0"));
  QTest::keyClick(codigo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(gestor->Estado().emInsercao());
  EXPECT_FALSE(gestor->Estado().codigoAlterado());
  EXPECT_FALSE(gestor->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "a blank card: nothing to save";
  EXPECT_TRUE(dialogos.shown().isEmpty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_1"))
      << "a new card with Gravar off: Escape goes to Anular";
}

// A delete on the list leaves the chart that followed current; one on the card
// shows the chart of the row before it; deleting the last chart, from the card
// or from the list, opens a blank new card.
TEST_P(GestorGraficos, ADeleteShowsTheNeighbourAndTheLastOneLeavesANewCard) {
  guarda({3, 5, 7, 9});
  abreGestor();
  LayoutGrid *g = gestor->Grelha();
  ASSERT_EQ(g->rowCount(), 4);
  const auto apaga = [&] {
    dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
    gestor->Tecla(QStringLiteral("ELIMINAR"))->trigger();
    QApplication::processEvents();
    // OK or Cancel under the question sign, in the manager's name.
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelarQuestao);
    EXPECT_EQ(dialogos.messages().last().caption, s("Gestão de Gráficos"));
  };
  g->setCurrentRow(1);
  apaga();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(gestor->ValorColunaLista(s("NumGraf")).trimmed(), s("7")) << "the chart that followed";

  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(gestor->FichaVisivel());
  EXPECT_EQ(gestor->Codigo()->text(), s("7"));
  apaga();
  EXPECT_EQ(gestor->Codigo()->text(), s("3")) << "the chart of the row before";
  apaga();
  EXPECT_EQ(gestor->Codigo()->text(), s("9")) << "from the first row: the second row's chart";
  apaga();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 0);
  EXPECT_TRUE(gestor->FichaVisivel());
  EXPECT_TRUE(gestor->Estado().emInsercao()) << "the last chart deleted from the card: a new card";

  guarda({11});
  gestor->MudaEcra();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->FichaVisivel());
  gestor->CarregaLista(false);
  ASSERT_EQ(g->rowCount(), 1);
  g->setCurrentRow(0);
  apaga();
  EXPECT_TRUE(gestor->FichaVisivel()) << "the last chart deleted from the list: a new card";
  EXPECT_TRUE(gestor->Estado().emInsercao());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The manager's toolbar texts, its saved views (form 30030) and the titles of
// its list's printing; a list that cannot be read is told under its own text
// and read again until the user chooses to end.
// The card has one tab, "Ge&ral", with everything on it; "Grupos" on the list
// closes every group of a grouping chosen, and opens the rows when none is.
// The list face's keys: the grid's tools on with no chart, where "Eliminar"
// then does nothing; over a group's row "Eliminar" keeps what the card left it.
TEST_P(GestorGraficos, AnEmptyListKeepsItsToolsAndEliminarFollowsTheRowsNumber) {
  abreGestor();
  for (const char *chave : {"REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR", "FILTRAR",
                            "LAYOUT", "NOVO", "FICHA"})
    EXPECT_TRUE(gestor->Tecla(s(chave))->isEnabled()) << chave;
  EXPECT_TRUE(controlo<QComboBox>("cbViews")->isEnabled());
  gestor->Tecla(s("ELIMINAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(gestor->FichaVisivel());
  delete gestor;
  gestor = nullptr;
  guarda({101, 102});
  abreGestor();
  gestor->Tecla(s("FICHA"))->trigger();
  gestor->Tecla(s("NOVO"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->Tecla(s("ELIMINAR"))->isEnabled());
  LayoutGrid *g = gestor->Grelha();
  g->addGroup(g->columns().at(g->columnIndex(s("DescGraf"))).key);
  g->collapseAll();
  g->tableView()->setCurrentIndex(g->tableView()->model()->index(0, 0));
  ASSERT_TRUE(gestor->ValorColunaLista(s("NumGraf")).isEmpty());
  gestor->Tecla(s("LISTAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->FichaVisivel());
  EXPECT_FALSE(gestor->Tecla(s("ELIMINAR"))->isEnabled());
  // Over a chart's row it comes on.
  g->clearGroups();
  g->setCurrentRow(0);
  gestor->Tecla(s("FICHA"))->trigger();
  gestor->Tecla(s("LISTAR"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(gestor->Tecla(s("ELIMINAR"))->isEnabled());
}

TEST_P(GestorGraficos, TheCardHasOneTabAndGruposClosesTheGroupsItMade) {
  RecordWindowTools &f = RecordWindowTools::atual();
  const auto antes = f.agrupar;
  {
    // With no chart yet the group dialog is still offered.
    abreGestor();
    bool pedido = false;
    f.agrupar = [&pedido](LayoutGrid &, QWidget *) {
      pedido = true;
      return false;
    };
    itemBarra("LISTA", "GRUPO");
    f.agrupar = antes;
    EXPECT_TRUE(pedido);
    delete gestor;
    gestor = nullptr;
  }
  guarda({101, 102});
  abreGestor();
  QTabWidget *abas = gestor->Pastas();
  ASSERT_NE(abas, nullptr);
  EXPECT_EQ(abas->count(), 1);
  EXPECT_EQ(abas->tabText(0), s("Ge&ral"));
  for (const char *nome : {"ListUsers", "TxtCmd", "btEditarSQL", "btEixos", "btLoadCFG", "btPropriedades"})
    EXPECT_TRUE(abas->widget(0)->isAncestorOf(controlo<QWidget>(nome))) << nome;
  LayoutGrid *g = gestor->Grelha();
  ASSERT_NE(g, nullptr);
  QTreeView *v = g->tableView();
  f.agrupar = [](LayoutGrid &grelha, QWidget *) {
    grelha.addGroup(grelha.columns().at(grelha.columnIndex(s("DescGraf"))).key);
    return true;
  };
  itemBarra("LISTA", "GRUPO");
  ASSERT_FALSE(g->groups().isEmpty());
  ASSERT_GT(v->model()->rowCount(), 0);
  EXPECT_FALSE(v->isExpanded(v->model()->index(0, 0)));
  f.agrupar = [](LayoutGrid &grelha, QWidget *) {
    grelha.clearGroups();
    return true;
  };
  itemBarra("LISTA", "GRUPO");
  f.agrupar = antes;
  EXPECT_TRUE(g->groups().isEmpty());
  EXPECT_EQ(g->rowCount(), 2);
  // The tab's header is open on a stored chart and closed on a blank card.
  gestor->Tecla(s("FICHA"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(abas->tabBar()->isEnabled());
  gestor->Tecla(s("NOVO"))->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(abas->tabBar()->isEnabled());
}

TEST_P(GestorGraficos, TheToolbarViewsAndListFailureAreTheManagersOwn) {
  abreGestor();
  const struct {
    const char *chave, *texto;
  } teclas[] = {{"GRAVAR", "Gravar"},
                {"ANULAR", "Anular"},
                {"NOVO", "Novo"},
                {"ELIMINAR", "Eliminar"},
                {"FICHA", "Ficha"},
                {"LISTAR", "Lista"},
                {"REFRESCAR", "Refrescar"},
                {"COLUNAS", "Colunas"},
                {"AGRUPAR", "Grupos Sim/Não"},
                {"PROCURAR", "Procurar"},
                {"FILTRAR", "Filtrar"},
                {"ORDENAR", "Ordenar"},
                {"PREVIEW", "Pré-Visualizar Impressão"},
                {"IMPRIMIR", "Imprimir"},
                {"LAYOUT", "Guardar Vista"},
                {"MOVETOP", "Primeiro"},
                {"MOVEPREV", "Anterior"},
                {"MOVENEXT", "Seguinte"},
                {"MOVEBOTTOM", "Último"},
                {"HELP", "Ajuda"},
                {"SAIR", "Fechar"}};
  for (const auto &t : teclas) {
    QAction *a = gestor->Tecla(s(t.chave));
    ASSERT_NE(a, nullptr) << t.chave;
    EXPECT_EQ(a->toolTip(), s(t.texto)) << t.chave;
  }
  ASSERT_NE(gestor->Lista(), nullptr);
  EXPECT_EQ(gestor->Lista()->Vista().IdForm(), 30030);
  EXPECT_EQ(gestor->Grelha()->printSettings().header1, s("\rLISTAGENS"));
  EXPECT_EQ(gestor->Grelha()->printSettings().header3, s("ESPECIAIS"));
  // "Ajuda" opens the general help, also after another window made the program's its own.
  {
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    DialogService::setCurrentHelpFile(s("produto.chm"));
  }
  gestor->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return DialogService::currentHelpFile() == s("geral.chm"); }))
      << DialogService::currentHelpFile().toStdString();
  gestor->Tecla(QStringLiteral("HELP"))->trigger();
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).text, s("geral.chm"));

  ASSERT_TRUE(conn->exec(s("ALTER TABLE Graficos RENAME TO GraficosFora")));
  dialogos.answerError(false, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
  dialogos.answerError(true, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
  EXPECT_FALSE(gestor->CarregaLista(false));
  EXPECT_EQ(dialogos.pending(), 0) << "asked again after the first, then ended";
  EXPECT_EQ(dialogos.errors().size(), 2);
  ASSERT_TRUE(conn->exec(s("ALTER TABLE GraficosFora RENAME TO Graficos")));
  dialogos.clear();
}

// Viewing from an empty list asks the loader for chart 0, which says it does not exist; editing asks for
// a stored chart on the card.
TEST_P(GestorGraficos, ViewingFromAnEmptyListIsToldChartZeroDoesNotExist) {
  ASSERT_TRUE(conn->exec(s("DELETE FROM Graficos")));
  abreGestor();
  ASSERT_FALSE(gestor->FichaVisivel());
  ASSERT_EQ(gestor->Grelha()->rowCount(), 0);
  dialogos.acknowledgeExactly(s("Gráfico Nº 0 não existe no sistema."), s("Visualizar Gráficos"), 4);
  itemBarra("LISTA", "GRAFICO");
  EXPECT_EQ(dialogos.pending(), 0);
  // "Editar Configurações" on a card whose number no stored chart has opens nothing and tells nothing.
  dialogos.clear();
  mostraNaFicha("12");
  ASSERT_TRUE(gestor->EmInsercao());
  itemBarra("FICHA", "EDITAR");
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(viewerAberto(), nullptr);
}

// An SQL that fails, or that gives no numeric column, is told when it is edited; the
// card is stored as the clerk left it, the viewer telling the failure when it draws.
TEST_P(GestorGraficos, ACardWhoseSqlFailsOrGivesTextsIsStoredAsTheClerkLeftIt) {
  abreGestor();
  const struct {
    const char *numero, *sql;
    bool falha;
  } maus[] = {{"401", "SELECT Seccao, SUM(Bruto) FROM RecibosInexistentes GROUP BY Seccao", true},
              // Texts beside the labels read as zeros: nothing fails.
              {"402", "SELECT Seccao, Contrato FROM RecibosGraf WHERE [!N!NumPeriodo:=:Período{2}]", false}};
  int guardados = 0;
  for (const auto &m : maus) {
    gestor->Tecla(QStringLiteral("NOVO"))->trigger();
    QTest::keyClicks(gestor->Codigo(), s(m.numero));
    QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_0")->insert(s("Mau"));
    if (m.falha)
      dialogos.answerError(false, s("FALHA NO EXECUÇÃO DO COMANDO SQL"));
    editaSQL(s(m.sql));
    ASSERT_EQ(dialogos.errors().size(), m.falha ? 1 : 0) << "tried as soon as it is edited";
    EXPECT_EQ(controlo<QPlainTextEdit>("TxtCmd")->toPlainText(), s(m.sql)) << "the edit stays";
    gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << m.sql;
    EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), ++guardados) << m.sql;
    EXPECT_FALSE(gestor->DadosAlterados()) << m.sql;
    dialogos.clear();
  }
}

// The card is exported only while it cannot be saved: a stored chart at rest goes out, a changed one
// or one given a free number is refused.
TEST_P(GestorGraficos, AnExportIsRefusedWhileTheCardCanBeSaved) {
  guarda({3});
  abreGestor();
  QTemporaryDir dir;
  const QString f = dir.filePath(s("G00003.GRF"));
  const auto recusada = [&](const char *caso) {
    dialogos.acknowledgeExactly(s("Não pode exportar listagem! Registo não está gravado."),
                                s("Corvalume - Zeruvido de Informação Lda"), 1);
    EXPECT_FALSE(frm08GrafGestor::ExportarGrafico(*gestor, f)) << caso;
    EXPECT_EQ(dialogos.pending(), 0) << caso;
    EXPECT_FALSE(QFile::exists(f)) << caso;
    dialogos.clear();
  };
  mostraNaFicha("3");
  ASSERT_FALSE(gestor->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  ASSERT_TRUE(frm08GrafGestor::ExportarGrafico(*gestor, f));
  ASSERT_TRUE(QFile::remove(f));
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Outro nome"));
  recusada("a changed card");
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  mostraNaFicha("12");
  ASSERT_TRUE(gestor->EmInsercao());
  ASSERT_TRUE(gestor->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  recusada("a new number");
}

// A typed number of a stored chart shows it and puts the list on its row; a free one keeps a blank card
// under that number, the focus on the name.
TEST_P(GestorGraficos, ATypedNumberShowsItsChartAndMovesTheListToIt) {
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  ASSERT_EQ(gestor->ValorColunaLista(s("NumGraf")).trimmed(), s("3"));
  mostraNaFicha("5");
  EXPECT_FALSE(gestor->EmInsercao());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), s("Gráfico 5"));
  EXPECT_EQ(gestor->ValorColunaLista(s("NumGraf")).trimmed(), s("5")) << "the list follows the card";
  EXPECT_EQ(QApplication::focusWidget(), controlo<QLineEdit>("EcrTxt_0"));
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QTest::keyClicks(gestor->Codigo(), s("8"));
  QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(gestor->EmInsercao());
  EXPECT_EQ(gestor->Codigo()->text(), s("8"));
  EXPECT_EQ(QApplication::focusWidget(), controlo<QLineEdit>("EcrTxt_0"));
}

// A stored chart on the card while the list holds no row (stored after the list was read): "&Eliminar" and
// ELIMINAR are on as in any consultation, and the delete does nothing. A typed number the list does not hold
// leaves the list on its first row.
TEST_P(GestorGraficos, ACardBesideAnEmptyListCanBeDeletedAndANumberOutsideTheListMovesItToTheFirstRow) {
  abreGestor();
  ASSERT_EQ(gestor->Grelha()->rowCount(), 0);
  guarda({7});
  mostraNaFicha("7");
  ASSERT_EQ(gestor->Modo(), 3);
  ASSERT_EQ(gestor->Grelha()->rowCount(), 0);
  EXPECT_TRUE(gestor->Botao(2)->isEnabled());
  EXPECT_TRUE(gestor->Tecla(s("ELIMINAR"))->isEnabled());
  gestor->Tecla(s("ELIMINAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 7")).toInt(), 1);
  EXPECT_EQ(gestor->Modo(), 3);
  delete gestor;
  gestor = nullptr;
  ASSERT_TRUE(conn->exec(s("DELETE FROM Graficos")));

  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  g->setCurrentRow(1);
  guarda({9});
  mostraNaFicha("9");
  ASSERT_EQ(gestor->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), s("Gráfico 9"));
  EXPECT_EQ(g->currentRow(), 0);
  EXPECT_EQ(gestor->ValorColunaLista(s("NumGraf")).trimmed(), s("3"));
}

} // namespace
