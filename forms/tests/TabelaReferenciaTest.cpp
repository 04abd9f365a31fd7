// A reference table's window on both engines, driven as a clerk drives it:
// the table windows' toolbar with its drop-down "Configurar Lista" acting on
// the grid in view, the card's tabs closed while a blank card waits for its
// code, and Escape in a detail list handing the focus to the card's buttons.
#include "forms/TabelaReferencia.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

TableDef tabela() {
  TableDef t;
  t.name = QStringLiteral("Rend9");
  t.identity(QStringLiteral("IdRend9"))
      .col(QStringLiteral("CodRend9"), ColumnType::Text, 10)
      .col(QStringLiteral("DescRend9"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsRend9"), ColumnType::Text, 100)
      .col(QStringLiteral("GrupoRend9"), ColumnType::Text, 10)
      .col(QStringLiteral("TipoRend9"), ColumnType::SmallInt)
      .control()
      .index(QStringLiteral("IX_Rend9_Cod"), {QStringLiteral("CodRend9")}, true);
  return t;
}

RecordWindowConfig rendimentos(const QString &ligacao, bool funcionarios = false) {
  DefinicaoTabelaReferencia d;
  if (funcionarios)
    d.vistasFuncionarios = 9125;
  d.tabela = "Rend9";
  d.titulo = "Rendimentos";
  d.formVistas = 9121;
  d.ligacao = ligacao;
  d.pastas = QStringList{QStringLiteral("Outros")};
  LinhasReferencia &l = d.linhas;
  l.legenda = QStringLiteral("Do mesmo grupo");
  l.formVistas = 9122;
  l.sql = QStringLiteral("SELECT IdRend9, CodRend9, DescRend9 FROM Rend9");
  l.condicao = QStringLiteral("GrupoRend9 = (SELECT GrupoRend9 FROM Rend9 WHERE IdRend9 = ?)");
  l.colunas = {colunaGrelha(QStringLiteral("CodRend9"), QStringLiteral("Código"), 900),
               colunaGrelha(QStringLiteral("DescRend9"), QStringLiteral("Designação"), 3000)};
  d.janelaPadrao = true;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.ficha.texto("GrupoRend9", "Grupo :", em(TabelaReferencia::PastaGeral(), 0)).nome("EcrTxt_1");
  c.ficha.texto("ObsRend9", "Observações :", em(QStringLiteral("Outros"), 0)).nome("EcrTxt_2");
  c.ficha
      .lista("TipoRend9", "Tipo :", {QStringLiteral("Mensal"), QStringLiteral("Anual")},
             em(TabelaReferencia::PastaGeral(), 1))
      .nome("EcrList_1");
  return c;
}

class TabelaReferenciaTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    SchemaCatalogue::of(DatabaseKind::CompanyYear).add(tabela());
    QString erro;
    for (const TableDef &t : {tabela(), tabelaLayout()})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    for (const char *v : {"('A1', 'Trabalho dependente', 'G1')", "('A2', 'Subsídio de férias', 'G1')",
                          "('B1', 'Trabalho independente', 'G2')"})
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Rend9 (CodRend9, DescRend9, GrupoRend9) VALUES ") +
                             QString::fromUtf8(v)));
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
    ferramentas = RecordWindowTools::atual();
  }
  void TearDown() override {
    RecordWindowTools::atual() = ferramentas;
    fecha();
    SchemaCatalogue::of(DatabaseKind::CompanyYear).remove(QStringLiteral("Rend9"));
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }
  void abre() { abreCom(rendimentos(testdb::connectionString(engine(), dbName)), {1000, 650}); }
  QMenu *menuGrelha() {
    auto *b = janela->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
    return b ? b->menu() : nullptr;
  }
  // An entry of the drop-down, chosen as a clerk chooses it.
  void escolhe(const char *chave) {
    QMenu *m = menuGrelha();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(tecla("OPGRELHA")->isEnabled());
    for (QAction *a : m->actions())
      if (a->objectName() == QLatin1String(chave)) {
        ASSERT_TRUE(a->isEnabled()) << chave;
        a->trigger();
        QApplication::processEvents();
        return;
      }
    FAIL() << chave;
  }
  QTabWidget *pastas() { return janela->Pastas(); }
  // The employees' and statuses' tables, with Ana Silva on the record A1.
  void criaFuncionarios() {
    for (const char *sql :
         {"CREATE TABLE Status (IdStatus INTEGER, CodStatus VARCHAR(5), DescStatus VARCHAR(40))",
          "CREATE TABLE Funcionario (NumPessoa INTEGER, NomePessoa VARCHAR(60), IdStatus INTEGER, IdRend9 INTEGER)",
          "INSERT INTO Status VALUES (1, 'A', 'Activo')",
          "INSERT INTO Funcionario SELECT 7, 'Ana Silva', 1, IdRend9 FROM Rend9 WHERE CodRend9 = 'A1'"})
      ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString();
  }

  Sessao sessao;
  RecordWindowTools ferramentas;
};

// The bar as the table windows show it: its keys in order with their tips
// ("|" a separator), and the drop-down's entries with their captions.
TEST_P(TabelaReferenciaTest, TheTableWindowsBarAndItsDropDown) {
  abre();
  QStringList barra;
  for (QAction *a : janela->BarraTeclas()->actions()) {
    if (a->isSeparator()) {
      barra << QStringLiteral("|");
      continue;
    }
    // A key's tip; the drop-down's and the views box's on their widgets (the views box has none).
    QWidget *botao = janela->BarraTeclas()->widgetForAction(a);
    const bool proprio = a->objectName() == QLatin1String("OPGRELHA") || a->objectName() == QLatin1String("COMBO");
    const QString dica = proprio ? botao->toolTip() : a->toolTip();
    barra << a->objectName() + QLatin1Char('=') + dica;
  }
  // Keys of the bar hidden on a face (FICHA, LISTAR) are there all the same.
  EXPECT_EQ(barra.join(QLatin1Char(' ')),
            QString::fromUtf8(
                "GRAVAR=Gravar ANULAR=Anular NOVO=Novo ELIMINAR=Eliminar FICHA=Ficha LISTAR=Lista | "
                "REFRESCAR=Refrescar PROCURAR=Procurar FILTRAR=Filtrar OPGRELHA=Configurar Lista | "
                "PREVIEW=Pré-Visualizar Lista IMPRIMIR=Imprimir Lista COMBO= cbViewsMOV= LAYOUT=Guardar Vista | "
                "MOVETOP=Primeiro MOVEPREV=Anterior MOVENEXT=Seguinte MOVEBOTTOM=Último | "
                "HELP=Ajuda SAIR=Fechar"));
  // Help opens the program's help at its first topic.
  {
    ScriptedDialogs dialogos;
    tecla("HELP")->trigger();
    ASSERT_EQ(dialogos.helps().size(), 1);
    EXPECT_EQ(dialogos.helps().first().helpId, 0);
  }
  QStringList menu;
  ASSERT_NE(menuGrelha(), nullptr);
  for (QAction *a : menuGrelha()->actions())
    menu << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char('=') + a->text());
  EXPECT_EQ(menu.join(QLatin1Char(' ')),
            QString::fromUtf8("COLUNAS=Configurar Lista de dados AGRUPAR=Caixa de Grupos (Sim/Não) GRUPOS=Grupos | "
                              "OPENGR=Abrir Grupos CLOSEGR=Fechar Grupos | ORDENAR=Ordenar Lista de dados"));
}

// The side bar: the card group steps to the first tab under its caption, the
// list group holds the group tools alone; the card's captions.
TEST_P(TabelaReferenciaTest, TheSideBarAndTheCardsCaptions) {
  abre();
  const auto itens = [this](const char *grupo) {
    QStringList r;
    if (const ButtonBarGroup *g = janela->Barra()->group(QString::fromLatin1(grupo)))
      for (const ButtonBarItem &i : g->items)
        r << i.key + QLatin1Char('=') + i.caption;
    return r.join(QLatin1Char(' '));
  };
  EXPECT_EQ(itens("FICHA"), QStringLiteral("GERAL=Geral"));
  EXPECT_EQ(itens("LISTA"), QStringLiteral("GRUPO=Grupos ABRIR=Abrir Grupos FECHAR=Fechar Grupos"));
  // The card's captions; its detail lists keep their views on their tabs, so
  // the list's views box leaves the bar while the card shows.
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("lblCodigo"))->toolTip(), QStringLiteral("Clique para alterar código"));
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("LblPesquisa"))->text(), QStringLiteral("Pesquisa :"));
  EXPECT_EQ(controlo<QGroupBox>(QStringLiteral("FrInfo"))->title(), QStringLiteral("Info"));
  // Each face shows the key to the other; a card without a detail tab, the
  // list's views (off) and those of its lines on the bar.
  QAction *vistasLinhas = janela->BarraTeclas()->findChild<QAction *>(QStringLiteral("cbViewsMOV"));
  ASSERT_NE(vistasLinhas, nullptr);
  EXPECT_TRUE(tecla("COMBO")->isVisible());
  EXPECT_FALSE(vistasLinhas->isVisible());
  EXPECT_TRUE(tecla("FICHA")->isVisible());
  EXPECT_FALSE(tecla("LISTAR")->isVisible());
  // A stored stamp shows as stored.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Rend9 SET Registo = '2023-07-01', ControloUser = 'RUI'")));
  mostra(QStringLiteral("A1"));
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_0"))->text(), QStringLiteral("2023-07-01"));
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_2"))->text(), QStringLiteral("RUI"));
  EXPECT_TRUE(vistasLinhas->isVisible());
  EXPECT_TRUE(tecla("COMBO")->isVisible());
  EXPECT_FALSE(janela->Vistas()->isEnabled());
  // ... and the grid tools off there.
  EXPECT_FALSE(tecla("PROCURAR")->isEnabled());
  EXPECT_FALSE(tecla("FICHA")->isVisible());
  EXPECT_TRUE(tecla("LISTAR")->isVisible());
  tecla("LISTAR")->trigger();
  EXPECT_TRUE(tecla("COMBO")->isVisible());
  EXPECT_FALSE(vistasLinhas->isVisible());
  EXPECT_TRUE(tecla("FICHA")->isVisible());
  // Delete anywhere on the list face asks to delete the current row.
  ScriptedDialogs dialogos;
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  janela->Vistas()->setFocus();
  QApplication::processEvents();
  QTest::keyClick(janela->Vistas(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The employees of a record are read when their tab is shown, not with
// every record put on the card.
TEST_P(TabelaReferenciaTest, TheEmployeesAreReadWhenTheirTabShows) {
  criaFuncionarios();
  abreCom(rendimentos(testdb::connectionString(engine(), dbName), true), {1000, 650});
  const int pasta = int(janela->Config().ficha.pastas.indexOf(TabelaReferencia::PastaFuncionarios()));
  ASSERT_GT(pasta, 0);
  LayoutGrid *funcionarios = controlo<LayoutGrid>(QStringLiteral("GridEX1"));
  mostra(QStringLiteral("A1"));
  EXPECT_EQ(funcionarios->rowCount(), 0);
  pastas()->setCurrentIndex(pasta);
  QApplication::processEvents();
  ASSERT_EQ(funcionarios->rowCount(), 1);
  EXPECT_EQ(funcionarios->value(0, QStringLiteral("NomePessoa")).toString(), QStringLiteral("Ana Silva"));
}

// "Grupos" of the drop-down groups the grid in view and opens its groups;
// "Fechar Grupos" and "Abrir Grupos" close and open them. On the list face
// that grid is the list; on the card, the detail list of the tab shown.
TEST_P(TabelaReferenciaTest, TheDropDownsGroupToolsActOnTheGridInView) {
  criaFuncionarios();
  abreCom(rendimentos(testdb::connectionString(engine(), dbName), true), {1000, 650});
  QStringList agrupadas;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    agrupadas << g.objectName();
    for (const char *k : {"CodRend9", "NomePessoa", "DescRend9"})
      if (g.columnIndex(QLatin1String(k)) >= 0 || qstrcmp(k, "DescRend9") == 0) {
        g.addGroup(QLatin1String(k));
        break;
      }
    return true;
  };
  LayoutGrid *lista = janela->Grelha();
  ASSERT_TRUE(janela->CarregaLista(true));
  ASSERT_GT(lista->rowCount(), 0);
  escolhe("GRUPOS");
  ASSERT_EQ(agrupadas, QStringList{QStringLiteral("GridDados")});
  QTreeView *v = lista->tableView();
  const QModelIndex grupo = lista->groupModel()->index(0, 0);
  EXPECT_TRUE(v->isExpanded(grupo));
  escolhe("CLOSEGR");
  EXPECT_FALSE(v->isExpanded(grupo));
  escolhe("OPENGR");
  EXPECT_TRUE(v->isExpanded(grupo));

  // On the card, the lines of the record's group on its first tab, its
  // employees on theirs; each with its views on the bar, the list's gone.
  mostra(QStringLiteral("A1"));
  QToolBar *barra = janela->BarraTeclas();
  QAction *vistasLinhas = barra->findChild<QAction *>(QStringLiteral("cbViewsMOV"));
  QAction *vistasFuncionarios = barra->findChild<QAction *>(QStringLiteral("cbViewsLST"));
  ASSERT_TRUE(vistasLinhas && vistasFuncionarios);
  EXPECT_FALSE(tecla("COMBO")->isVisible());
  EXPECT_TRUE(vistasLinhas->isVisible());
  EXPECT_FALSE(vistasFuncionarios->isVisible());
  escolhe("GRUPOS");
  EXPECT_EQ(agrupadas.last(), QStringLiteral("GridLinha"));
  // The rates grid keeps a grouped column shown; the employees' list hides it.
  EXPECT_TRUE(janela->findChild<LayoutGrid *>(QStringLiteral("GridLinha"))->column(QStringLiteral("CodRend9")).visible);
  pastas()->setCurrentIndex(int(janela->Config().ficha.pastas.indexOf(TabelaReferencia::PastaFuncionarios())));
  QApplication::processEvents();
  EXPECT_FALSE(vistasLinhas->isVisible());
  EXPECT_TRUE(vistasFuncionarios->isVisible());
  escolhe("GRUPOS");
  EXPECT_EQ(agrupadas.last(), QStringLiteral("GridEX1"));
  EXPECT_FALSE(
      janela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"))->column(QStringLiteral("NomePessoa")).visible);
}

// A blank card waiting for its code shows its first tab with the tabs closed;
// the code typed opens them, and a record shown keeps the tab the clerk chose.
TEST_P(TabelaReferenciaTest, TheTabsAreClosedWhileANewCardWaitsForItsCode) {
  abre();
  mostra(QStringLiteral("A1"));
  pastas()->setCurrentIndex(1);
  tecla("NOVO")->trigger();
  EXPECT_EQ(janela->Modo(), 4);
  EXPECT_EQ(pastas()->currentIndex(), 0);
  EXPECT_FALSE(pastas()->isEnabled());
  codigoNovo(QStringLiteral("C1"));
  EXPECT_TRUE(pastas()->isEnabled());
  pastas()->setCurrentIndex(1);
  escreve(txt(2), QStringLiteral("Notas"));
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_TRUE(pastas()->isEnabled());
  grava();
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(pastas()->currentIndex(), 1);
  EXPECT_TRUE(pastas()->isEnabled());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ObsRend9 FROM Rend9 WHERE CodRend9 = 'C1'")).toString(),
            QStringLiteral("Notas"));
}

// Escape in the detail list with nothing pending: the focus on "&Fechar"
// ("&Gravar" is off while a record is only consulted).
TEST_P(TabelaReferenciaTest, EscapeInADetailListGoesToTheCardsButtons) {
  abre();
  mostra(QStringLiteral("A1"));
  QTreeView *linhas = janela->Detalhe(0)->Grelha()->tableView();
  linhas->setFocus();
  QApplication::processEvents();
  QTest::keyClick(linhas, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), janela->Botao(4));
  EXPECT_TRUE(janela->isVisible());
}

// A screen of the window's extra fields with a detail list of its own: its
// list takes the employees' tab, under the screen's caption and title, read
// by the screen's query with the record's id at each marker.
TEST_P(TabelaReferenciaTest, TheExtraFieldsScreensDetailListTakesTheEmployeesTab) {
  CustomSchema::registerSchema();
  const TableDef *ecran = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
  ASSERT_NE(ecran, nullptr);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *ecran, &erro)) << erro.toStdString();
  Cls06EFObjCampo e;
  e.Tabela = QStringLiteral("Rend9");
  e.ChaveID = QStringLiteral("IdRend9");
  e.DetalhesActivos = true;
  e.Caption[0] = QStringLiteral("Mais");
  e.Caption[1] = QStringLiteral("Do Grupo");
  CampoEcra nota;
  nota.Objecto = QStringLiteral("TXT");
  nota.Coluna = QStringLiteral("Nota");
  nota.Largura = 1500;
  nota.Altura = 300;
  e.campos << nota;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE u_Rend9 (IdRend9 INTEGER, Nota VARCHAR(20))")));
  e.TituloDetalhes = QStringLiteral("Outros rendimentos do grupo");
  e.SQLDetalhes = QStringLiteral("SELECT CodRend9 AS outro FROM Rend9 WHERE IdRend9 <> ![I] AND GrupoRend9 = "
                                 "(SELECT GrupoRend9 FROM Rend9 WHERE IdRend9 = ![i])");
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, ObjEcran) "
                                        "VALUES (9123, 1, 1, 'Rend9', ?)"),
                         {e.Guarda()}))
      << conn->lastError().toStdString();
  RecordWindowConfig c = rendimentos(testdb::connectionString(engine(), dbName));
  c.ecraCamposExtra = 9123;
  c.ficha.pastas << TabelaReferencia::PastaFuncionarios();
  c.detalhes << TabelaReferencia::Funcionarios(QStringLiteral("IdRend9"), 9124, TabelaReferencia::PastaFuncionarios());
  abreCom(c, {1000, 650});
  const int pasta = 2;
  EXPECT_EQ(pastas()->tabText(pasta), QStringLiteral("Do Grupo"));
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("LblTituloDetalhes"))->text(),
            QStringLiteral("Outros rendimentos do grupo"));
  const ButtonBarItem *anexo = janela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
  ASSERT_NE(anexo, nullptr);
  EXPECT_EQ(anexo->caption, QStringLiteral("Do Grupo"));
  // The extra fields' tab has its item too.
  const ButtonBarItem *outros = janela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"));
  ASSERT_NE(outros, nullptr);
  EXPECT_EQ(outros->caption, QStringLiteral("Mais"));

  mostra(QStringLiteral("A1"));
  pastas()->setCurrentIndex(pasta);
  QApplication::processEvents();
  LayoutGrid *g = janela->Detalhe(1)->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->value(0, QStringLiteral("outro")).toString(), QStringLiteral("A2"));
  emit janela->Barra()->itemClicked(QStringLiteral("FICHA"), *outros);
  EXPECT_EQ(pastas()->tabText(pastas()->currentIndex()), QStringLiteral("Mais"));
  // Another record: its own rows.
  mostra(QStringLiteral("B1"));
  pastas()->setCurrentIndex(pasta);
  QApplication::processEvents();
  EXPECT_EQ(g->rowCount(), 0);
  // A row of the key 0, which is no record's: a card emptied for a new record, its tab in view, lists nothing,
  // nor when its tab is chosen again.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Rend9 (IdRend9, CodRend9, DescRend9, GrupoRend9) "
                                        "VALUES (0, 'Z0', 'Sob a chave 0', 'G2')")));
  janela->NovoRegisto();
  QApplication::processEvents();
  EXPECT_EQ(g->rowCount(), 0) << "a new record";
  pastas()->setCurrentIndex(0);
  pastas()->setCurrentIndex(pasta);
  QApplication::processEvents();
  EXPECT_EQ(g->rowCount(), 0) << "its tab chosen again";
}

// A detail list of the extra-fields screen takes the filter set on it at the
// very end of its query, after " AND ": a query ending in its WHERE keeps the
// rows the filter keeps; one without a WHERE fails and says so, as the list
// that cannot be read.
TEST_P(TabelaReferenciaTest, AScreensDetailListTakesItsFilterAtTheEndOfItsQuery) {
  CustomSchema::registerSchema();
  const TableDef *ecran = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
  ASSERT_NE(ecran, nullptr);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *ecran, &erro)) << erro.toStdString();
  const struct {
    const char *sql;
    int linhasFiltradas; // -1: the read fails
  } casos[] = {{"SELECT CodRend9 FROM Rend9 WHERE IdRend9 > ![I] - ![i]", 1}, {"SELECT CodRend9 FROM Rend9", -1}};
  int numero = 9125;
  for (const auto &caso : casos) {
    Cls06EFObjCampo e;
    e.Tabela = QStringLiteral("Rend9");
    e.ChaveID = QStringLiteral("IdRend9");
    e.DetalhesActivos = true;
    e.Caption[1] = QStringLiteral("Todos");
    e.TituloDetalhes = QStringLiteral("Todos os rendimentos");
    e.SQLDetalhes = QString::fromLatin1(caso.sql);
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                          "ObjEcran) VALUES (?, 1, 1, 'Rend9', ?)"),
                           {++numero, e.Guarda()}))
        << conn->lastError().toStdString();
    RecordWindowConfig c = rendimentos(testdb::connectionString(engine(), dbName));
    c.ecraCamposExtra = numero;
    c.ficha.pastas << TabelaReferencia::PastaFuncionarios();
    c.detalhes << TabelaReferencia::Funcionarios(QStringLiteral("IdRend9"), 9200 + numero % 100,
                                                 TabelaReferencia::PastaFuncionarios());
    abreCom(c, {1000, 650});
    mostra(QStringLiteral("A1"));
    pastas()->setCurrentIndex(pastas()->count() - 1);
    QApplication::processEvents();
    LayoutGrid *g = janela->Detalhe(1)->Grelha();
    ASSERT_EQ(g->rowCount(), 3) << caso.sql << ": no filter, every row";
    RecordWindowTools::atual().filtrar = [](LayoutGrid &grelha, QWidget *) {
      grelha.clearFilterTexts();
      GridFilterCondition cond;
      cond.op = GridFilterCondition::Equal;
      cond.value = QStringLiteral("B1");
      grelha.setColumnFilterText(QStringLiteral("CodRend9"), cond.toText());
      return true;
    };
    ScriptedDialogs dialogos;
    if (caso.linhasFiltradas < 0)
      dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES"));
    tecla("FILTRAR")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << caso.sql;
    if (caso.linhasFiltradas >= 0) {
      EXPECT_TRUE(dialogos.errors().isEmpty()) << caso.sql;
      ASSERT_EQ(g->rowCount(), caso.linhasFiltradas) << caso.sql;
      EXPECT_EQ(g->value(0, QStringLiteral("CodRend9")).toString(), QStringLiteral("B1"));
    }
    fecha();
  }
}

// A list: a new card shows its first item and saves its position; a stored
// position no item has is told under the maker's name, the list then shows
// none, and a save writes -1 for it, told in its turn when the record is read again.
TEST_P(TabelaReferenciaTest, AListsPositionsAndAPositionNoItemHas) {
  abre();
  auto *tipo = controlo<QComboBox>(QStringLiteral("EcrList_1"));
  const auto gravado = [this](const char *codigo) {
    return conn->scalar(QStringLiteral("SELECT TipoRend9 FROM Rend9 WHERE CodRend9 = ?"),
                        {QString::fromLatin1(codigo)});
  };
  novaFicha(QStringLiteral("C1"));
  EXPECT_EQ(tipo->currentIndex(), 0);
  escreve(txt(0), QStringLiteral("Outro"));
  grava();
  EXPECT_EQ(gravado("C1").toInt(), 0);

  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Rend9 SET TipoRend9 = 7 WHERE CodRend9 = 'A1'")));
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Valor 7 no campo TipoRend9 é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  mostra(QStringLiteral("A1"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tipo->currentIndex(), -1);
  escreve(txt(0), QStringLiteral("Trabalho dependente (revisto)"));
  // The -1 the save writes is itself a position no item has: the record read again after the save tells it.
  dialogos.acknowledgeExactly(QStringLiteral("Valor -1 no campo TipoRend9 é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(gravado("A1").toInt(), -1);
  EXPECT_EQ(tipo->currentIndex(), -1);
}

QV_INSTANTIATE_DB_TEST(TabelaReferenciaTest);

} // namespace
