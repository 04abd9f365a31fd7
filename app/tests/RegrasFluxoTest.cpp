// The rule window as a supervisor uses it, from the configuration menu of
// the real main window, on both engines: a rule written on the card and
// saved, its T-SQL tested and rolled back, exported and imported; a clerk who
// is no supervisor does the same. The screen designer it leads to is driven in
// DesenhoEcrasFluxoTest.cpp.
#include "RegrasFluxo.h"
#include "FluxoApoio.h"
#include "forms/RecordStore.h"
#include "platform/sys/Relogio.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolButton>
#include <QTreeView>

using namespace mainteste;
using namespace mainteste::regras;

namespace {

TEST_P(RegrasFluxo, ASupervisorWritesARuleTestsItAndMovesItThroughAFile) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Regras"));
  // An empty register opens on a blank card waiting for a new code.
  if (tabela->Tecla(QStringLiteral("NOVO"))->isEnabled())
    carrega("NOVO");
  codigo(2, 2, 1);
  ASSERT_EQ(tabela->Modo(), 6) << "a new rule under the code typed";
  EXPECT_FALSE(tabela->Pesquisa()->isVisible()) << "the card has no search box";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Salario maximo"));
  saiCaixa();
  escolhe("EcrList_3", 0);
  texto("EcrTxt_1", QStringLiteral("SELECT * FROM Seccao WHERE IdSeccao = ![I] AND CodSeccao = 'X'"));
  escolhe("EcrList_0", 0);
  escolhe("EcrList_5", 1);
  texto("EcrTxt_3", QStringLiteral("Não pode"));
  controlo<QCheckBox>("EcrFlag_0")->setChecked(true);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(regras(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocalRegra * 1000 + OrdemRegra FROM Regra")).toInt(), 2001);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TSQLRegra FROM Regra")).toString(),
            QStringLiteral("SELECT * FROM Seccao WHERE IdSeccao = ![I] AND CodSeccao = ´X´"))
      << "stored with the program's apostrophe";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM Regra")).toString(), QStringLiteral("RUI"));

  // The T-SQL test: run, always rolled back, here a delete of every rule.
  texto("EcrTxt_1", QStringLiteral("DELETE FROM Regra"));
  dialogos.answer(true, QStringLiteral("Não tem parametro para pesquisa pelo ID. Continua?"));
  dialogos.acknowledgeExactly(QStringLiteral("Comando verificado com sucesso."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  barra("SQL", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 1) << "the test changed nothing";
  // The box's text is run as it stands: neither a missing table nor the
  // program's stored apostrophe typed in the box is made good.
  for (const char *sql : {"SELECT * FROM TabelaQueNaoExiste WHERE Id = ![I]",
                          "SELECT * FROM Regra WHERE IdRegra = ![I] AND DescRegra = ´X´"}) {
    texto("EcrTxt_1", QString::fromUtf8(sql));
    dialogos.answerError(false, QStringLiteral("Comando Inválido. Verifique informações do Sistema."));
    barra("SQL", "FICHA");
    EXPECT_EQ(dialogos.pending(), 0) << sql;
  }

  // A number that is no rule's is refused by the search button naming why; no look-up.
  carrega("ANULAR");
  carrega("NOVO");
  dialogos.acknowledgeExactly(QStringLiteral("Número de ordem na regra tem de ser superior a zero."),
                              QStringLiteral("Validação do Código da Regra."), 4);
  codigo(2, 2, 0);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_NE(tabela->Modo(), 6) << "no look-up";
  EXPECT_EQ(regras(), 1);

  // The rule's listing is refused while the card is being edited; a listing the database lacks is told.
  codigo(2, 2, 5);
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro"));
  saiCaixa();
  dialogos.acknowledgeExactly(QStringLiteral("Registo está em edição."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  barra("IMPREGRA", "OUTROS");
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");
  mostraRegra(2, 2, 1);
  dialogos.acknowledge(QStringLiteral("99010"));
  barra("IMPREGRA", "OUTROS");
  dialogos.acknowledge(QStringLiteral("99020"));
  barra("IMPLISTA", "OUTROS");
  EXPECT_EQ(dialogos.pending(), 0);

  // Out through a file, removed, back in: the same rule.
  QVector<TrocaRegras::Regra> antes, depois;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeBase(*ligacao, antes, erro));
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  ASSERT_TRUE(TrocaRegras::Exporta(ficheiro, antes, erro));
  exec("DELETE FROM Regra");
  QVector<TrocaRegras::Regra> lidas;
  ASSERT_TRUE(TrocaRegras::LeFicheiro(ficheiro, lidas, erro));
  int feitas = 0;
  ASSERT_TRUE(TrocaRegras::Importa(*ligacao, lidas, feitas, erro));
  ASSERT_TRUE(TrocaRegras::LeBase(*ligacao, depois, erro));
  ASSERT_EQ(depois.size(), 1);
  EXPECT_EQ(depois[0].colunas, antes[0].colunas);
}

TEST(RegrasNumeracao, TheSearchButtonsChecksOfTheNumberAndTheOrder) {
  const QString livre = QStringLiteral("O número de uma regra livre tem de ser superior a 500 e inferior a 32000.");
  const QString tipo = QStringLiteral("Tipo/Número da regra é inválido.");
  const QString ordem = QStringLiteral("Número de ordem na regra tem de ser superior a zero.");
  struct Caso {
    int entrada, numero, ordem;
    QString esperado;
  } casos[] = {
      {4, 500, 1, QString()}, {4, 32000, 1, QString()}, {4, 499, 1, livre}, {4, 32001, 1, livre}, {4, 32001, 0, livre},
      {2, 2, 1, QString()},   {2, 2, 0, ordem},         {2, 3, 1, tipo},    {0, 0, 7, QString()}, {3, 500, 1, tipo},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(frm06Regras::ValidaNumeracao(c.entrada, c.numero, c.ordem), c.esperado)
        << c.entrada << " " << c.numero << "/" << c.ordem;
}

TEST_P(RegrasFluxo, TheCodeAreaChoosesTheLocationAndLooksTheCodeUp) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (3, 2, 'Centro', 1, "
       "'SELECT 1')");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  carrega("NOVO");
  auto *tipo = controlo<QComboBox>("EcrTipoRegra");
  auto *numero = controlo<QSpinBox>("EcrNumRegra");
  auto *ordem = controlo<QSpinBox>("EcrOrdRegra");
  ASSERT_TRUE(tipo && numero && ordem);
  EXPECT_FALSE(tabela->Codigo()->isVisible()) << "the code is typed in the area's own boxes";
  EXPECT_EQ(tipo->count(), 5);
  EXPECT_EQ(tipo->itemText(4), QStringLiteral("Livre"));
  // A new rule keeps the location of the rule shown before, its order 0.
  EXPECT_EQ(tipo->currentIndex(), 3);
  EXPECT_EQ(ordem->value(), 0);
  // "Livre" opens the box at 500 at least; a fixed location's position is the number, locked.
  escolhe("EcrTipoRegra", 4);
  EXPECT_EQ(numero->value(), 500);
  EXPECT_TRUE(numero->isEnabled());
  EXPECT_EQ(tabela->Modo(), 5) << "the code typed";
  // A number typed below 500 and "Livre" chosen again from the open list: 500 once more.
  escreveCaixa(numero, QStringLiteral("20"));
  ASSERT_EQ(numero->value(), 20);
  tipo->showPopup();
  QApplication::processEvents();
  QTest::keyClick(tipo->view(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(tipo->currentIndex(), 4);
  EXPECT_EQ(numero->value(), 500);
  escolhe("EcrTipoRegra", 3);
  EXPECT_EQ(numero->value(), 3);
  EXPECT_FALSE(numero->isEnabled());
  EXPECT_EQ(numero->text(), QStringLiteral("0003"));
  // A stored rule's code: the card shows it, the area open.
  codigo(3, 3, 2);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Centro"));
  // Another order typed on the shown rule: the data stays closed until the search button confirms the code.
  escreveCaixa(ordem, QStringLiteral("7"));
  EXPECT_EQ(tabela->Modo(), 5);
  EXPECT_FALSE(controlo<QLineEdit>("EcrTxt_0")->isEnabled());
  codigo(3, 3, 2);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(controlo<QLineEdit>("EcrTxt_0")->isEnabled());
  // Editing the data closes the code area; cancelling opens it again on the stored rule.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro"));
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_FALSE(tipo->isEnabled());
  carrega("ANULAR");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(tipo->isEnabled());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Centro"));
  // A supervisor's code change: the code another rule (here its own) has is told.
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  QTest::mouseClick(controlo<QPushButton>("btPesquisa"), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 2);
  // Moved to a free code and saved over the stored rule.
  escolhe("EcrTipoRegra", 4);
  escreveCaixa(numero, QStringLiteral("600"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocalRegra * 1000 + OrdemRegra FROM Regra")).toInt(), 600002);
  EXPECT_EQ(tabela->Modo(), 3);
  // Delete anywhere on the list face deletes the list's row after the question (here from the side bar).
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(tabela->Barra(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 0);
}

// The list shows a rule's location by name, its number and its order as
// numbers of their own (sorted as numbers: order 2 before 10), the steps by
// the list's own names, the failure's handling as a check box, and keeps the
// T-SQL and the control columns hidden.
TEST_P(RegrasFluxo, TheListShowsTheNumberAndTheOrderApartSortedAsNumbers) {
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra, OkRegra, FalhaRegra, ControloUser) VALUES (0, "
       "10, 'Dez', 0, 2, 1, 'ANA')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra, OkRegra, FalhaRegra) VALUES (0, 2, 'Dois', 6, "
       "0, 0)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra) VALUES (500, 1, 'Livre', 1)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra) VALUES (2, 1, 'Rem', 5)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  QStringList mostradas;
  for (int p = 0; p < g->columnCount(); ++p)
    if (const int i = g->columnAtPosition(p); i >= 0 && g->column(i).visible)
      mostradas << g->column(i).caption;
  EXPECT_EQ(mostradas, (QStringList{QStringLiteral("Tabela"), QStringLiteral("Nº Regra"), QStringLiteral("Nº Ordem"),
                                    QStringLiteral("Designação/Titulo da Regra"), QStringLiteral("Operação"),
                                    QStringLiteral("Activa"), QStringLiteral("Ok"), QStringLiteral("Seguinte(Ok)"),
                                    QStringLiteral("Erro"), QStringLiteral("Seguinte(Erro)"),
                                    QStringLiteral("Ver Msg."), QStringLiteral("Mensagem")}));
  for (const auto &[chave, legenda] : {std::pair{"TSQLRegra", "T-SQL"}, std::pair{"ControloUser", "User"},
                                       std::pair{"ControloData", "Últ. Alteração"}}) {
    const int i = g->columnIndex(QString::fromLatin1(chave));
    ASSERT_GE(i, 0) << chave;
    EXPECT_FALSE(g->column(i).visible) << chave;
    EXPECT_EQ(g->column(i).caption, QString::fromUtf8(legenda));
  }
  // Beyond those, the clerk meets no column of the list: the key has no
  // caption or width.
  QStringList comLegenda;
  for (int i = 0; i < g->columnCount(); ++i)
    if (const GridColumn &c = g->column(i); !c.caption.isEmpty() || c.width > 0)
      comLegenda << c.key;
  comLegenda.sort();
  EXPECT_EQ(comLegenda, (QStringList{"ActivaRegra", "ControloData", "ControloUser", "DescRegra",    "ErrNextRegra",
                                     "ErrRegra",    "FalhaRegra",   "LocalFixo",    "LocalRegra",   "MsgRegra",
                                     "ObsRegra",    "OkNextRegra",  "OkRegra",      "OrdemRegra",   "Registo",
                                     "ResultRegra", "SNRegra",      "TSQLRegra",    "TipoResRegra", "UsoRegra"}));
  // The key is the list's one column more: no code column of the list's own.
  EXPECT_GE(g->columnIndex(QStringLiteral("IdRegra")), 0);
  EXPECT_EQ(g->columnCount(), comLegenda.size() + 1);
  // Each column's tip, width, alignments, group-row prefix and empty-value text.
  using A = GridAlignment;
  const struct {
    const char *chave, *dica;
    int largura;
    A cabecalho, texto;
    const char *prefixo;
    bool nd;
  } colunas[] = {
      {"LocalFixo", "Tipo de Regra", 1000, A::Left, A::Left, "", true},
      {"LocalRegra", "Nº de Identificação da Regra", 800, A::Centre, A::Centre, "", true},
      {"OrdemRegra", "Ordem de Execução dentro da Regra", 800, A::Centre, A::Centre, "", true},
      {"DescRegra", "Título da Regra", 3000, A::Left, A::Left, "", true},
      {"UsoRegra", "Operação onde a regra é utilizada", 1000, A::Left, A::Left, "", true},
      {"ActivaRegra", "Regra Activa (S/N)", 600, A::Left, A::Left, "Activo:", false},
      {"OkRegra", "Decisão após regra verificada", 1000, A::Left, A::Left, "", true},
      {"OkNextRegra", "Regra seguinte se esta for verificada", 850, A::Left, A::Centre, "", true},
      {"ErrRegra", "Decisão após falha ao verificar regra", 1000, A::Left, A::Left, "", true},
      {"ErrNextRegra", "Regra seguinte se esta não for verificada", 850, A::Left, A::Centre, "", true},
      {"FalhaRegra", "Mostra Mensagem de erro (S/N)", 600, A::Left, A::Left, "Ver Msg.", false},
      {"MsgRegra", "Mensagem se a regra falhar", 950, A::Left, A::Left, "Mensagem: ", false},
      {"TSQLRegra", "Comando T-SQL da regra", 950, A::Left, A::Left, "TSQL: ", false},
      {"ControloUser", "Utilizador que realizou a última alteração", 950, A::Centre, A::Left, "Utilizador: ", false},
      {"ControloData", "Data da última alteração", 1200, A::Centre, A::Centre, "Última Alteração: ", false},
  };
  for (const auto &c : colunas) {
    SCOPED_TRACE(c.chave);
    const GridColumn col = g->column(QString::fromLatin1(c.chave));
    EXPECT_EQ(col.description, QString::fromUtf8(c.dica));
    EXPECT_GE(col.width, c.largura) << "widened only to fit its caption";
    EXPECT_EQ(col.headerAlignment, c.cabecalho);
    EXPECT_EQ(col.textAlignment, c.texto);
    EXPECT_EQ(col.groupPrefix, QString::fromUtf8(c.prefixo));
    EXPECT_EQ(col.noValueText, c.nd ? QStringLiteral("N/D") : QString());
  }
  EXPECT_EQ(coluna(g, "DescRegra"), (std::vector<std::string>{"Dois", "Dez", "Rem", "Livre"}));
  EXPECT_EQ(coluna(g, "LocalFixo"),
            (std::vector<std::string>{"Funcionarios", "Funcionarios", "Remunerações", "Livre"}));
  EXPECT_EQ(coluna(g, "OkRegra")[1], "Ir Para Regra Nº");
  EXPECT_EQ(coluna(g, "UsoRegra"), (std::vector<std::string>{"N/D", "Inserir/Actualizar", "Após Gravar", "Inserir"}))
      << "the list has no name for \"Ao Imprimir\"";
  const int falha = g->columnIndex(QStringLiteral("FalhaRegra"));
  QAbstractItemModel *m = g->dataModel();
  EXPECT_EQ(m->data(m->index(g->dataRow(1), falha), Qt::CheckStateRole).toInt(), int(Qt::Checked));
  EXPECT_EQ(m->data(m->index(g->dataRow(0), falha), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  // The clerk's own order outlives F5: the default order is the first opening's alone.
  g->setSortKeys({GridLayout::Level{QStringLiteral("DescRegra"), 1, 0}});
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra) VALUES (0, 3, 'Ab', 0)");
  QTest::keyClick(g->tableView(), Qt::Key_F5);
  QApplication::processEvents();
  EXPECT_EQ(coluna(g, "DescRegra"), (std::vector<std::string>{"Ab", "Dez", "Dois", "Livre", "Rem"}));
}

// A saved view that keeps the free rules only ("Tabela" is "Livre"): the
// location column is computed, and its filter still holds in the query.
TEST_P(RegrasFluxo, AViewOfTheFreeRulesListsOnlyThem) {
  for (const char *r : {"0, 1, 'Func'", "3, 1, 'Custo'", "500, 1, 'Quinhentos'", "900, 2, 'Novecentos'"})
    exec(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (%1)")
             .arg(QLatin1String(r))
             .toUtf8()
             .constData());
  GridFilterCondition c;
  c.op = GridFilterCondition::Equal;
  c.value = QStringLiteral("-1");
  vistaComFiltro(frm06Regras::VistaLista, frm06Regras::Configuracao().ColunasLista(), QStringLiteral("LocalFixo"), c,
                 QStringLiteral("Livres"));
  ASSERT_FALSE(HasFatalFailure());
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(coluna(tabela->Grelha(), "DescRegra"), (std::vector<std::string>{"Quinhentos", "Novecentos"}));
  EXPECT_EQ(coluna(tabela->Grelha(), "LocalFixo"), (std::vector<std::string>{"Livre", "Livre"}));
}

// A saved view whose filter the list's query cannot take: told with the
// choice to end; going on lists every rule without the filter.
TEST_P(RegrasFluxo, AViewWhoseFilterFailsListsEveryRuleUnlessTheClerkEnds) {
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (0, 1, 'Uma')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (0, 2, 'Duas')");
  vistaQueFalha(frm06Regras::VistaLista, frm06Regras::Configuracao().ColunasLista(), QStringLiteral("Regra"),
                QStringLiteral("DescRegra"));
  ASSERT_FALSE(HasFatalFailure());
  const QString texto = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
  ScriptedDialogs dialogos;
  dialogos.answerError(false, texto).answerError(true, texto);
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  EXPECT_EQ(dialogos.pending(), 1);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().kind, 1) << "the form that offers TERMINAR";
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(tabela->isVisible());
}

// On the card the list's keys stay as the list left them and do nothing
// there; the filter and the layout keys are off, and so are the views.
TEST_P(RegrasFluxo, TheListsKeysKeepTheirStateOnTheCardAndDoNothingThere) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (0, 1, 'Uma'), (0, 2, 'Duas')");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  ASSERT_FALSE(tabela->FichaVisivel());
  const char *ficam[] = {"REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR"};
  for (const char *k : ficam)
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << "list face: " << k;
  for (const char *face : {"FICHA", "NOVO"}) {
    SCOPED_TRACE(face);
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    carrega(face);
    ASSERT_TRUE(tabela->FichaVisivel());
    for (const char *k : ficam)
      EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
    for (const char *k : {"FILTRAR", "LAYOUT", "FICHA"})
      EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
    EXPECT_TRUE(tabela->Tecla(QStringLiteral("LISTAR"))->isEnabled());
    // Pressed on the card they print, re-read and search nothing.
    const int modo = tabela->Modo();
    for (const char *k : {"REFRESCAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR"})
      carrega(k);
    EXPECT_TRUE(dialogos.shown().isEmpty());
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->Modo(), modo);
  }
}

// The picture beside the list's title switches editing in the list: on, a
// rule's title typed into its cell is written to the rule at once; off, the
// cells are read-only again.
TEST_P(RegrasFluxo, ThePictureBesideTheListsTitleSwitchesEditingTheRulesInTheList) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (0, 1, 'Antiga', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  LayoutGrid *g = tabela->Grelha();
  QTreeView *vista = g->tableView();
  ASSERT_TRUE(g->setCurrentRow(0));
  const int coluna = g->columnIndex(QStringLiteral("DescRegra"));
  ASSERT_GE(coluna, 0);
  const QModelIndex celula = vista->model()->index(0, coluna);
  EXPECT_FALSE(vista->model()->flags(celula) & Qt::ItemIsEditable) << "read-only until switched";
  auto *imagem = controlo<QToolButton>("ImgLista");
  ASSERT_NE(imagem, nullptr);
  QTest::mouseClick(imagem, Qt::LeftButton);
  ASSERT_TRUE(vista->model()->flags(celula) & Qt::ItemIsEditable);
  vista->setCurrentIndex(celula);
  vista->setFocus();
  QTest::keyClick(vista, Qt::Key_F2);
  auto *editor = vista->findChild<QLineEdit *>();
  ASSERT_NE(editor, nullptr) << "the cell opens for editing";
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Nova"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra")).toString(), QStringLiteral("Nova"));
  EXPECT_EQ(g->text(0, QStringLiteral("DescRegra")), QStringLiteral("Nova"));
  QTest::mouseClick(imagem, Qt::LeftButton);
  EXPECT_FALSE(vista->model()->flags(celula) & Qt::ItemIsEditable) << "read-only again";
  EXPECT_EQ(dialogos.pending(), 0);
}

// A delete on the list makes the row before the deleted one current; a row
// that is no rule (a group's) is asked about and nothing is deleted; the
// search button puts the list on the rule it finds; and a delete from the card
// keeps the deleted rule shown with order 0, awaiting a code (mode 5).
TEST_P(RegrasFluxo, DeletesFromTheListAndFromTheCard) {
  ScriptedDialogs dialogos;
  for (const char *r : {"1, 'A'", "2, 'B'", "3, 'C'", "4, 'D'"})
    exec(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (0, %1, 1)")
             .arg(QLatin1String(r))
             .toUtf8()
             .constData());
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  LayoutGrid *g = tabela->Grelha();
  auto actual = [g] { return g->text(g->currentRow(), QStringLiteral("DescRegra")).toStdString(); };
  ASSERT_TRUE(g->setCurrentRow(2));
  ASSERT_EQ(actual(), "C");
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(g->tableView(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 3);
  EXPECT_EQ(actual(), "B") << "the row before the deleted one";

  // Grouped by the active flag, the group's own row: asked, nothing deleted.
  g->addGroup(QStringLiteral("ActivaRegra"));
  QApplication::processEvents();
  QTreeView *vista = g->tableView();
  vista->setCurrentIndex(vista->model()->index(0, 0));
  ASSERT_TRUE(vista->model()->hasChildren(vista->currentIndex())) << "a group row";
  ASSERT_EQ(g->currentRow(), -1);
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(g->tableView(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 3);
  g->clearGroups();
  QApplication::processEvents();

  // The card of the last rule; the search button's rule becomes the list's current row.
  ASSERT_TRUE(g->setCurrentRow(2));
  carrega("FICHA");
  ASSERT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("D"));
  codigo(0, 0, 1);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("A"));
  EXPECT_EQ(actual(), "A");

  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra WHERE DescRegra = 'A'")).toInt(), 0);
  EXPECT_EQ(tabela->Modo(), 5);
  EXPECT_EQ(controlo<QSpinBox>("EcrOrdRegra")->value(), 0);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("A")) << "the deleted rule stays shown";
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());

  // Back on the list with a group's row current, "ELIMINAR" keeps the state the card left; the switch with a
  // rule's row current puts it on.
  QAction *eliminar = tabela->Tecla(QStringLiteral("ELIMINAR"));
  g->addGroup(QStringLiteral("ActivaRegra"));
  QApplication::processEvents();
  vista->setCurrentIndex(vista->model()->index(0, 0));
  ASSERT_EQ(g->currentRow(), -1);
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  carrega("LISTAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_FALSE(eliminar->isEnabled()) << "a group's row leaves it as it was";
  g->clearGroups();
  QApplication::processEvents();
  ASSERT_TRUE(g->setCurrentRow(0));
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  carrega("LISTAR");
  EXPECT_TRUE(eliminar->isEnabled());
}

// Two workstations on one rule: a save over a rule another one changed since
// it was read is refused naming the change, and one over a rule deleted
// meanwhile is refused too; nothing is written and the card keeps its edit.
TEST_P(RegrasFluxo, ASaveOverARuleChangedOrDeletedElsewhereIsRefused) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 1, 'Uma', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  mostraRegra(2, 2, 1);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Minha"));
  saiCaixa();
  exec("UPDATE Regra SET DescRegra = 'Outra'");
  dialogos.acknowledge(QStringLiteral("O registo foi alterado noutro posto de trabalho"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra")).toString(), QStringLiteral("Outra"));
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Minha"));
  carrega("ANULAR");
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Outra"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Minha"));
  saiCaixa();
  exec("DELETE FROM Regra");
  dialogos.acknowledgeExactly(QStringLiteral("O registo já não existe."), QStringLiteral("Regras"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 0) << "no rule written in its place";
  EXPECT_EQ(tabela->Modo(), 1);
}

// A rule is stamped with the database server's day, on insert and on update,
// whatever the workstation's clock says.
TEST_P(RegrasFluxo, ARuleIsStampedWithTheServersDay) {
  const RecordWindowConfig c = frm06Regras::Configuracao();
  ASSERT_TRUE(c.gravaRegisto);
  RelogioFixo outroDia(QDateTime(QDate(2031, 2, 28), QTime(10, 0)));
  ContextoRegisto ctx;
  ctx.utilizador = QStringLiteral("ANA");
  ctx.relogio = &outroDia;
  ctx.dataDoServidor = true;
  ctx.dataTrabalho = QDate(2030, 1, 31); // nor the working date
  const QString servidor =
      ligacao->scalar(QStringLiteral("SELECT ") + ligacao->dialect().currentDateText()).toString().left(10);
  ASSERT_EQ(servidor.size(), 10);
  RegistoDados r;
  r.novo = true;
  r.codigo = QStringLiteral("2/1");
  r.colunas = QStringList{QStringLiteral("DescRegra")};
  r.valores = QVariantList{QStringLiteral("Nova")};
  QString erro;
  ASSERT_TRUE(c.gravaRegisto(*ligacao, ctx, r, erro)) << erro.toStdString();
  auto dia = [this](const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Regra").arg(QLatin1String(coluna))).toString().left(10);
  };
  EXPECT_EQ(dia("ControloData"), servidor);
  EXPECT_EQ(dia("Registo"), servidor);
  exec("UPDATE Regra SET ControloData = '2001-01-01'");
  r.novo = false;
  r.valores = QVariantList{QStringLiteral("Outra")};
  ASSERT_TRUE(c.gravaRegisto(*ligacao, ctx, r, erro)) << erro.toStdString();
  EXPECT_EQ(dia("ControloData"), servidor);
}

// The save checks none of the card's values: a supervisor's code change with
// order 0, never confirmed by the search button, is written as typed.
TEST_P(RegrasFluxo, ACodeChangedBySupervisorIsSavedWithoutTheNumbersChecks) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 3, 'Uma', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  mostraRegra(2, 2, 3);
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(controlo<QSpinBox>("EcrOrdRegra"), QStringLiteral("0"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT OrdemRegra FROM Regra")).toInt(), 0);
}

// A code another rule holds, typed in a supervisor's code change, is not
// checked at GRAVAR: the table's key refuses the save with the window's own
// failure, each time, and both rules stay as they were.
TEST_P(RegrasFluxo, ACodeChangedToATakenOneIsRefusedByTheTablesKeyAtEachSave) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 3, 'Uma', 1)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 5, 'Outra', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  mostraRegra(2, 2, 3);
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(controlo<QSpinBox>("EcrOrdRegra"), QStringLiteral("5"));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    dialogos.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR/INSERIR REGISTO DE ARMAZEM"));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.messages().size(), 0);
  }
  EXPECT_EQ(dialogos.errors().size(), 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra WHERE OrdemRegra IN (3, 5)")).toInt(), 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra WHERE OrdemRegra = 3")).toString(),
            QStringLiteral("Uma"));
}

// A code another workstation took between the search button and the save: the
// table's key refuses the insert with the window's own failure, nothing is
// stored in the other rule's place and the card keeps what was typed.
TEST_P(RegrasFluxo, ANewRuleWhoseCodeWasTakenElsewhereIsNotStored) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  carrega("NOVO");
  codigo(2, 2, 4);
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Minha"));
  saiCaixa();
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 4, 'Outra', 1)");
  dialogos.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR/INSERIR REGISTO DE ARMAZEM"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra")).toString(), QStringLiteral("Outra"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Minha"));
  EXPECT_NE(tabela->Modo(), 3) << "the card is still the unsaved rule";
}

TEST_P(RegrasFluxo, TheRulesListingsHaveASideBarGroupOfTheirOwn) {
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  QStringList grupos;
  for (const ButtonBarGroup &g : tabela->Barra()->groups())
    grupos << g.caption;
  EXPECT_EQ(grupos, (QStringList{QStringLiteral("Ficha"), QStringLiteral("Consultas"), QStringLiteral("Lista")}));
  const ButtonBarGroup *c = tabela->Barra()->group(QStringLiteral("OUTROS"));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->items.size(), 2);
  EXPECT_EQ(c->items[0].caption, QStringLiteral("Pré-Visualizar Regra"));
  EXPECT_EQ(c->items[1].caption, QStringLiteral("Lista de Regras"));
  const ButtonBarGroup *l = tabela->Barra()->group(QStringLiteral("LISTA"));
  ASSERT_NE(l, nullptr);
  QStringList itens;
  for (const ButtonBarItem &i : l->items)
    itens << i.key;
  EXPECT_EQ(itens.join(QLatin1Char(' ')), QStringLiteral("GRUPO ABRIR FECHAR EXPORTAR IMPORTAR"));
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("IMPREGRA")), nullptr);
}

TEST_P(RegrasFluxo, TheExchangeWindowsMoveOnlyTheTickedRules) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 1, 'Uma', 1, 'SELECT "
       "1')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 2, 'Duas', 1, "
       "'SELECT 2')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (501, 1, 'Livre', 1, "
       "'SELECT 3')");
  auto clica = [](QWidget *w, const char *nome) {
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->click();
  };
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  {
    frm06RegraExp e(&*ligacao);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Exportar Regras"));
    QListWidget *l = e.ListaRegras();
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("Remunerações/0001 - Uma"));
    EXPECT_EQ(l->item(2)->text(), QStringLiteral("0501/0001 - Livre"));
    l->item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(e.OKButton()->isEnabled()) << "no destination yet";
    e.EscolheDestino(ficheiro);
    EXPECT_TRUE(e.OKButton()->isEnabled());
    clica(&e, "btSel_1");
    EXPECT_FALSE(e.OKButton()->isEnabled()) << "nothing ticked";
    clica(&e, "btSel_0");
    l->item(1)->setCheckState(Qt::Unchecked);
    // Declined, the destination is not written.
    dialogos.answer(false, QStringLiteral("Todas as regras no destino são eliminadas.\r\nConfirma esta operação?"));
    clica(&e, "OKButton");
    EXPECT_FALSE(QFile::exists(ficheiro));
    dialogos.answer(true, QStringLiteral("Confirma esta operação?"));
    dialogos.acknowledgeExactly(QStringLiteral("Exportação de regras concluída com sucesso."),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    clica(&e, "OKButton");
    EXPECT_EQ(dialogos.pending(), 0);
  }
  QVector<TrocaRegras::Regra> lidas;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeFicheiro(ficheiro, lidas, erro)) << erro.toStdString();
  ASSERT_EQ(lidas.size(), 2);
  EXPECT_EQ(lidas[0].descricao(), QStringLiteral("Uma"));
  EXPECT_EQ(lidas[1].descricao(), QStringLiteral("Livre"));

  exec("DELETE FROM Regra");
  frm06RegraImp i(&*ligacao);
  EXPECT_EQ(i.ListaRegras()->count(), 0);
  ASSERT_TRUE(i.AbreFicheiro(ficheiro));
  ASSERT_EQ(i.ListaRegras()->count(), 2);
  EXPECT_FALSE(i.OKButton()->isEnabled()) << "a fresh list has no ticked line";
  i.ListaRegras()->item(1)->setCheckState(Qt::Checked);
  dialogos.answer(false, QStringLiteral("Confirma a importação das regras seleccionadas."));
  clica(&i, "OKButton");
  EXPECT_EQ(regras(), 0);
  dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
  dialogos.acknowledge(QStringLiteral("Importação de regras concluída com sucesso."));
  clica(&i, "OKButton");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocalRegra * 1000 + OrdemRegra FROM Regra")).toInt(), 501001);
  // A file of another kind is told and lists nothing.
  const QString outro = pasta.filePath(QStringLiteral("outro.qvr"));
  {
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"tipo\": \"Outra coisa\"}");
  }
  dialogos.clear();
  dialogos.acknowledgeExactly(QStringLiteral("PARAMETROS INCOMPLETOS NA LIGAÇÃO À BASE DE DADOS"),
                              QStringLiteral("Importar Regras"), 1);
  dialogos.acknowledgeExactly(QStringLiteral("Ficheiro selecionado sem tabela de arquivo de regras"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  EXPECT_FALSE(i.AbreFicheiro(outro));
  EXPECT_EQ(i.ListaRegras()->count(), 0);
  EXPECT_FALSE(i.OKButton()->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(0).helpId, 5000);
  // A rule that cannot be imported: its reason in a notice, then the error dialog.
  QVector<TrocaRegras::Regra> duas = lidas;
  duas[1].colunas[QStringLiteral("LocalRegra")] = duas[0].local();
  duas[1].colunas[QStringLiteral("OrdemRegra")] = duas[0].ordem();
  const QString dobrado = pasta.filePath(QStringLiteral("dobrado.qvr"));
  ASSERT_TRUE(TrocaRegras::Exporta(dobrado, duas, erro)) << erro.toStdString();
  ASSERT_TRUE(i.AbreFicheiro(dobrado));
  // One line ticked of the two the file holds for a number: both are copied, and the second breaks the key.
  i.ListaRegras()->item(0)->setCheckState(Qt::Checked);
  dialogos.clear();
  dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
  dialogos.acknowledge(QStringLiteral("FALHA COPIAR DADOS DE Regra PARA Regra\r"));
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPORTAR REGRA SELECCIONADA"));
  clica(&i, "OKButton");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Importar Regras"));
  EXPECT_FALSE(dialogos.messages().at(1).text.contains(QStringLiteral("FALHA AO IMPORTAR")));
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().at(0).text, QStringLiteral("FALHA AO IMPORTAR REGRA SELECCIONADA"));
  EXPECT_EQ(regras(), 1);
}

// The import window, from the rule list's side bar, tells an Access file
// without a table of rules by its own notice alone, the path left shown; both
// exchange windows open the program's help from "&Ajuda".
TEST_P(RegrasFluxo, TheImportWindowTellsAFileWithoutRulesAndBothWindowsOpenTheHelp) {
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  const QByteArray caminhoAntes = qgetenv("PATH");
  ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("bin")));
  {
    QFile p(pasta.filePath(QStringLiteral("bin/mdb-tables")));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("#!/bin/sh\nprintf 'Outra\\n'\n");
    p.close();
    p.setPermissions(p.permissions() | QFileDevice::ExeOwner);
  }
  const QString mdb = pasta.filePath(QStringLiteral("sem.mdb"));
  {
    QFile f(mdb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("binario");
  }
  auto ajuda = [&](QWidget *w) {
    auto *b = w->findChild<QPushButton *>(QStringLiteral("btHelp"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QStringLiteral("&Ajuda"));
    const qsizetype antes = dialogos.helps().size();
    b->click();
    EXPECT_EQ(dialogos.helps().size(), antes + 1);
  };
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  fluxo::modal([&] { barra("IMPORTAR"); },
               [&](QWidget *w) {
                 auto *i = dynamic_cast<frm06RegraImp *>(w);
                 ASSERT_NE(i, nullptr);
                 qputenv("PATH", pasta.filePath(QStringLiteral("bin")).toLocal8Bit() + ':' + caminhoAntes);
                 dialogos.acknowledgeExactly(QStringLiteral("Ficheiro selecionado sem tabela de arquivo de regras"),
                                             QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
                 const bool aberto = i->AbreFicheiro(mdb);
                 qputenv("PATH", caminhoAntes);
                 EXPECT_FALSE(aberto);
                 EXPECT_EQ(dialogos.pending(), 0);
                 EXPECT_EQ(dialogos.messages().size(), 1);
                 EXPECT_EQ(i->Ficheiro(), mdb);
                 EXPECT_EQ(i->ListaRegras()->count(), 0);
                 EXPECT_FALSE(i->OKButton()->isEnabled());
                 ajuda(i);
                 i->reject();
               });
  fluxo::modal([&] { barra("EXPORTAR"); },
               [&](QWidget *w) {
                 ASSERT_NE(dynamic_cast<frm06RegraExp *>(w), nullptr);
                 ajuda(w);
                 static_cast<QDialog *>(w)->reject();
               });
  EXPECT_EQ(dialogos.helps().size(), 2);
}

TEST_P(RegrasFluxo, AClerkWhoIsNoSupervisorWritesTestsDeletesAndExchangesRules) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 1, 'Uma', 1, "
       "'DELETE FROM Seccao')");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  supervisorA(false);
  mostraRegra(2, 2, 1);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outra"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra")).toString(), QStringLiteral("Outra"));
  // The T-SQL test runs for him: the missing id is asked about first.
  dialogos.answer(false, QStringLiteral("Não tem parametro para pesquisa pelo ID. Continua?"));
  barra("SQL", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // He exports the rule, and imports it back once the stored one stands elsewhere; the list shows the import at
  // the next refresh, not before.
  carrega("LISTAR");
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  fluxo::modal([&] { barra("EXPORTAR"); },
               [&](QWidget *w) {
                 auto *e = dynamic_cast<frm06RegraExp *>(w);
                 ASSERT_NE(e, nullptr);
                 EXPECT_NE(qobject_cast<QMainWindow *>(e->parentWidget()), nullptr) << "over the main window";
                 ASSERT_EQ(e->ListaRegras()->count(), 1);
                 e->ListaRegras()->item(0)->setCheckState(Qt::Checked);
                 e->EscolheDestino(ficheiro);
                 dialogos.answer(true, QStringLiteral("Confirma esta operação?"));
                 dialogos.acknowledge(QStringLiteral("Exportação de regras concluída com sucesso."));
                 e->OKButton()->click();
                 if (e->isVisible())
                   e->reject();
               });
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(QFile::exists(ficheiro));
  exec("UPDATE Regra SET LocalRegra = 3");
  fluxo::modal([&] { barra("IMPORTAR"); },
               [&](QWidget *w) {
                 auto *i = dynamic_cast<frm06RegraImp *>(w);
                 ASSERT_NE(i, nullptr);
                 EXPECT_NE(qobject_cast<QMainWindow *>(i->parentWidget()), nullptr) << "over the main window";
                 ASSERT_TRUE(i->AbreFicheiro(ficheiro));
                 i->ListaRegras()->item(0)->setCheckState(Qt::Checked);
                 dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
                 dialogos.acknowledge(QStringLiteral("Importação de regras concluída com sucesso."));
                 i->OKButton()->click();
                 if (i->isVisible())
                   i->reject();
               });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 2);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1) << "the list is not read again after the import";
  carrega("REFRESCAR");
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
  // And he deletes: the delete asks, declined here.
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 2);
  // The designer, reached only through a supervisor's menu entry, asks no right of its own:
  // handed to him, it saves.
  frm06EditForm d;
  d.EscolheTipo(1);
  d.AdicionaControlo(QStringLiteral("TXT"), QRect(120, 120, 1500, 300));
  EXPECT_TRUE(d.GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran")).toInt(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Each list of the card opens or closes its neighbour: the expected result
// unless "Sempre válida", a step's rule number only for "go to rule", the
// confirmation only after the save (any other operation answers "Não"), the
// message unless the failure is "-". A stored operation no entry has is told
// and leaves the list empty; the rule is still shown and saved whole.
TEST_P(RegrasFluxo, EachListOfTheCardOpensOrClosesItsNeighbour) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra, SNRegra, TipoResRegra, OkRegra, ErrRegra, "
       "FalhaRegra, ActivaRegra) VALUES (0, 1, 'Fora', 9, 1, 6, 2, 0, 0, 1)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, UsoRegra, SNRegra, TipoResRegra, OkRegra, ErrRegra, "
       "FalhaRegra, ActivaRegra) VALUES (0, 2, 'Dentro', 5, 1, 0, 0, 2, 1, 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  // Told each time the rule is put on the card: the card of the list's row, then the code looked up.
  for (int i = 0; i < 2; ++i)
    dialogos.acknowledgeExactly(QStringLiteral("Valor 9 no campo UsoRegra é inválido!"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  carrega("NOVO");
  codigo(0, 0, 1);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(tabela->Modo(), 3);
  auto *uso = controlo<QComboBox>("EcrList_3");
  auto *confirma = controlo<QComboBox>("EcrList_4");
  auto *mensagem = controlo<QPlainTextEdit>("EcrTxt_3");
  auto *resultado = controlo<QWidget>("EcrValor_0");
  auto *seguinteOk = controlo<QWidget>("EcrValor_1");
  auto *seguinteErro = controlo<QWidget>("EcrValor_2");
  ASSERT_TRUE(uso && confirma && mensagem && resultado && seguinteOk && seguinteErro);
  EXPECT_EQ(uso->currentIndex(), -1) << "no entry for the stored 9";
  EXPECT_EQ(confirma->currentIndex(), 0) << "no confirmation outside the after-save";
  EXPECT_FALSE(confirma->isEnabled());
  EXPECT_FALSE(resultado->isEnabled()) << "Sempre válida";
  EXPECT_TRUE(seguinteOk->isEnabled());
  EXPECT_FALSE(seguinteErro->isEnabled());
  EXPECT_TRUE(mensagem->isEnabled()) << "the mode opened the fields; the failure list not yet chosen";
  EXPECT_EQ(tabela->Modo(), 3) << "put on the card, nothing marked changed";

  // The next rule from the shown one (no mode change): its own neighbours, the message closed by "-" no more.
  QTest::keyClick(controlo<QLineEdit>("EcrTxt_0"), Qt::Key_PageDown);
  ASSERT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Dentro"));
  EXPECT_EQ(confirma->currentIndex(), 1);
  EXPECT_TRUE(confirma->isEnabled());
  EXPECT_TRUE(resultado->isEnabled());
  EXPECT_FALSE(seguinteOk->isEnabled());
  EXPECT_TRUE(seguinteErro->isEnabled());
  EXPECT_TRUE(mensagem->isEnabled());
  // Back to the first from a shown rule: its failure "-" closes the message now.
  dialogos.acknowledge(QStringLiteral("Valor 9 no campo UsoRegra é inválido!"));
  QTest::keyClick(controlo<QLineEdit>("EcrTxt_0"), Qt::Key_PageUp);
  ASSERT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Fora"));
  EXPECT_FALSE(mensagem->isEnabled());

  // Saved with another title: the operation no entry has is written as -1, an operation that never runs.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Fora dos valores"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("Valor -1 no campo UsoRegra é inválido!"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT UsoRegra FROM Regra WHERE OrdemRegra = 1")).toInt(), -1);
  EXPECT_EQ(uso->currentIndex(), -1) << "shown again with no entry";

  // The clerk's choices; the failure's list stands without a label.
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    EXPECT_NE(l->text().trimmed(), QStringLiteral("Se falhar"));
  escolhe("EcrList_5", 1);
  EXPECT_TRUE(mensagem->isEnabled());
  escolhe("EcrList_5", 0);
  EXPECT_FALSE(mensagem->isEnabled());
  escolhe("EcrList_0", 0);
  EXPECT_TRUE(resultado->isEnabled());
  escolhe("EcrList_0", 6);
  EXPECT_FALSE(resultado->isEnabled());
  escolhe("EcrList_1", 1);
  EXPECT_FALSE(seguinteOk->isEnabled());
  escolhe("EcrList_2", 2);
  EXPECT_TRUE(seguinteErro->isEnabled());
  escolhe("EcrList_3", 5);
  EXPECT_TRUE(confirma->isEnabled());
  escolhe("EcrList_4", 1);
  escolhe("EcrList_3", 2);
  EXPECT_EQ(confirma->currentIndex(), 0) << "reset to Não";
  EXPECT_FALSE(confirma->isEnabled());
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT UsoRegra * 10 + SNRegra FROM Regra WHERE OrdemRegra = 1")).toInt(),
            20);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT OkRegra * 10 + ErrRegra FROM Regra WHERE OrdemRegra = 1")).toInt(),
            12);

  // A new rule: the fields closed until its code is accepted, then open with their neighbours' states.
  carrega("NOVO");
  EXPECT_FALSE(resultado->isEnabled());
  EXPECT_FALSE(confirma->isEnabled());
  codigo(0, 0, 3);
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_TRUE(resultado->isEnabled()) << "Igual a";
  EXPECT_FALSE(seguinteOk->isEnabled()) << "Termina";
  EXPECT_FALSE(confirma->isEnabled()) << "Inserir/Actualizar";
  EXPECT_TRUE(mensagem->isEnabled());
}

// Enter moves on from the list and from one-line boxes; in the T-SQL, message
// and notes boxes it starts a new line. The group box key is pressed while
// the list's group box shows.
TEST_P(RegrasFluxo, EnterMovesOnExceptInTheBoxesOfSeveralLinesAndTheGroupKeyShowsTheBox) {
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, FalhaRegra) VALUES (0, 1, 'Uma', 1, 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  // The group box key stays pressed while the box shows.
  QAction *agrupar = tabela->Tecla(QStringLiteral("AGRUPAR"));
  ASSERT_TRUE(agrupar->isCheckable());
  for (bool premida : {true, false}) {
    carrega("AGRUPAR");
    EXPECT_EQ(agrupar->isChecked(), premida);
    EXPECT_EQ(g->groupByBox()->isVisibleTo(g), premida);
  }
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Return);
  EXPECT_FALSE(tabela->FichaVisivel()) << "Enter opens no card";
  EXPECT_FALSE(g->tableView()->hasFocus()) << "the focus moved on";
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  auto *titulo = controlo<QLineEdit>("EcrTxt_0");
  titulo->setFocus();
  QTest::keyClick(titulo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(titulo->hasFocus());
  for (const char *nome : {"EcrTxt_1", "EcrTxt_3", "EcrTxt_2"}) {
    auto *t = controlo<QPlainTextEdit>(nome);
    t->setFocus();
    QTest::keyClicks(t, QStringLiteral("a"));
    QTest::keyClick(t, Qt::Key_Return);
    QTest::keyClicks(t, QStringLiteral("b"));
    EXPECT_TRUE(t->hasFocus()) << nome;
    EXPECT_EQ(t->toPlainText(), QStringLiteral("a\nb")) << nome;
  }
}

QV_INSTANTIATE_DB_TEST(RegrasFluxo);

} // namespace
