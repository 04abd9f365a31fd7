// A free user screen over the office's own list of sections, on both
// engines: its window is the record window declared at run time from the
// screen's definition in Ecran; a clerk inserts, changes and deletes rows
// through it, and a definition that cannot run is told.
#include "EcrasUtilizadorFluxo.h"
#include "ImagensBarra.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "platform/widgets/ButtonBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

using namespace mainteste;

namespace {

TEST_P(EcrasUtilizadorFluxo, AFreeScreenInsertsChangesAndDeletesRowsOfItsTable) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.Caption[0] = QStringLiteral("Dados da Secção");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  // Opened as the user-screen menu entry "E10001" opens it.
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  int numero = 10001;
  m.AbrirEcraUtilizador(numero);
  QApplication::processEvents();
  auto *w = m.findChild<frm06BaseCfg *>();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Janela(), nullptr);
  tabela = w->Janela();
  QApplication::processEvents();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Secções da Empresa"));
  EXPECT_EQ(tabela->RotuloCodigo()->text(), QStringLiteral("Cód. Secção")) << "the code frame's caption";
  EXPECT_NE(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL")), nullptr);
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS")), nullptr) << "no detail list";
  QStringList lista;
  for (const ButtonBarItem &i : tabela->Barra()->group(QStringLiteral("LISTA"))->items)
    lista << i.key;
  EXPECT_EQ(lista.join(QLatin1Char(' ')), QStringLiteral("GRUPO ABRIR FECHAR")) << "no card view";
  // Its table empty, it opens on the list all the same; a screen without a
  // detail list has its fields' tab alone, under the screen's first caption.
  EXPECT_FALSE(tabela->FichaVisivel());
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  ASSERT_NE(tabela->Pastas(), nullptr);
  EXPECT_EQ(tabela->Pastas()->count(), 1);
  EXPECT_EQ(tabela->Pastas()->tabText(0), QStringLiteral("Dados da Secção"));
  EXPECT_TRUE(tabela->Pastas()->widget(0)->isAncestorOf(controlo<QLineEdit>("uEcrTxt_1")));
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"))->caption,
            QStringLiteral("Dados da Secção"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("ADM"));
  saiCaixa();
  auto *conta = controlo<QLineEdit>("uEcrTxt_1");
  ASSERT_NE(conta, nullptr);
  escreveCaixa(conta, QStringLiteral("6221"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(seccoesGravadas(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CTB1Seccao FROM Seccao WHERE CodSeccao = 'ADM'")).toString(),
            QStringLiteral("6221"));
  // Its id is the one the insert gave.
  EXPECT_EQ(tabela->IdRegisto().toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'")).toInt());
  escreveCaixa(conta, QStringLiteral("6222"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CTB1Seccao FROM Seccao WHERE CodSeccao = 'ADM'")).toString(),
            QStringLiteral("6222"));
  dialogos.answer(true);
  carrega("ELIMINAR");
  EXPECT_EQ(seccoesGravadas(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A table the office added to its year database itself, which the program
// does not know: the screen over it works on the table as the year holds it
// (its key, its columns' kinds and widths), from the menu entry as any other.
TEST_P(EcrasUtilizadorFluxo, AScreenOverATableTheOfficeAddedWorksOnItAsTheYearHoldsIt) {
  ScriptedDialogs dialogos;
  const bool sqlite = ligacao->dialect().isSQLite();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE Viaturas (%1, Matricula VARCHAR(8), Modelo VARCHAR(40), "
                                           "Notas VARCHAR(5), Kms NUMERIC(19,4), Lugares SMALLINT, Registo "
                                           "VARCHAR(10), ControloUser VARCHAR(10), ControloData VARCHAR(10))")
                                .arg(sqlite ? QStringLiteral("IdViatura INTEGER PRIMARY KEY AUTOINCREMENT")
                                            : QStringLiteral("IdViatura SERIAL PRIMARY KEY"))))
      << ligacao->lastError().toStdString();
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Viaturas (Matricula, Modelo) VALUES ('AA-00-01', 'Carrinha')")));
  Cls06EFObjCampo d = seccoes();
  d.Tabela = QStringLiteral("Viaturas");
  d.ChaveID = QStringLiteral("IdViatura");
  d.FormNome = QStringLiteral("Viaturas da Empresa");
  d.campos[0].texto = QStringLiteral("Matrícula");
  d.campos[1].Coluna = QStringLiteral("Matricula");
  d.campos[3].Coluna = QStringLiteral("Modelo");
  d.campos[4].Coluna = QStringLiteral("Notas");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  int numero = 10001;
  m.AbrirEcraUtilizador(numero);
  QApplication::processEvents();
  auto *w = m.findChild<frm06BaseCfg *>();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Janela(), nullptr) << (dialogos.errors().isEmpty()
                                          ? std::string()
                                          : dialogos.errors().constFirst().errorDescription.toStdString());
  tabela = w->Janela();
  QApplication::processEvents();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Viaturas da Empresa"));
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1) << "the row the office had";
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("BB-11-22"));
  saiCaixa();
  auto *notas = controlo<QLineEdit>("uEcrTxt_1");
  ASSERT_NE(notas, nullptr);
  EXPECT_EQ(notas->maxLength(), 5) << "the width the year gives the column";
  escreveCaixa(notas, QStringLiteral("Azul"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->IdRegisto().toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdViatura FROM Viaturas WHERE Matricula = 'BB-11-22'")).toInt());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT Notas FROM Viaturas WHERE Matricula = 'BB-11-22'")).toString(),
            QStringLiteral("Azul"));
  escreveCaixa(notas, QStringLiteral("Preto"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT Notas FROM Viaturas WHERE Matricula = 'BB-11-22'")).toString(),
            QStringLiteral("Preto"));
  dialogos.answer(true);
  carrega("ELIMINAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Viaturas")).toInt(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Enter on the list moves the focus on (a double-click opens the card); a
// stored code is unlocked for change by a supervisor only.
TEST_P(EcrasUtilizadorFluxo, EnterOnTheListMovesOnAndOnlyASupervisorChangesACode) {
  ScriptedDialogs dialogos;
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, seccoes()));
  ASSERT_FALSE(tabela->FichaVisivel());
  QTreeView *lista = tabela->Grelha()->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Return);
  EXPECT_FALSE(tabela->FichaVisivel()) << "Enter opens no card";
  EXPECT_FALSE(lista->hasFocus());
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  dialogos.acknowledgeExactly(QStringLiteral("Operação reservada para supervisores."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  estado = supervisor();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  EXPECT_EQ(tabela->Modo(), 2);
  // Left on the record's own code, the change is refused as for any code a record has.
  tabela->Codigo()->setFocus();
  QApplication::processEvents();
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0) << "the record's own code is refused";
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(tabela->Modo(), 2);
}

// Esc over a typed code runs the card's rule as the key goes down and again as its character arrives: a code no
// section has leaves a new card holding it, and the second run puts the focus on "&Anular" ("&Gravar" is off).
TEST_P(EcrasUtilizadorFluxo, EscOverATypedCodeDiscardsItAndThenMovesOnFromTheCardLeft) {
  ScriptedDialogs dialogos;
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, seccoes()));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  escreveCaixa(tabela->Codigo(), QStringLiteral("XYZ"));
  ASSERT_EQ(tabela->Modo(), 5);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  const QWidget *f = QApplication::focusWidget();
  EXPECT_EQ(f ? f->objectName() : QString(), QStringLiteral("botao_1"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(EcrasUtilizadorFluxo, TheDetailListShowsTheRowsOfTheRecordOnTheCardWithItsIdInPlaceOfTheMarkers) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  // The tab takes the screen's tab caption; the list's title is its own.
  d.Caption[1] = QStringLiteral("Outras Secções");
  d.TituloDetalhes = QStringLiteral("Lista das outras secções");
  // Every marker becomes the card's id in digits, the one inside quoted text too; a misspelt one stays as written.
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao, '![I]' AS Marca, '![ I]' AS Outra FROM Seccao "
                                 "WHERE IdSeccao <> ![I] AND IdSeccao <> ![i]");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  {
    // Screen 2's saved views: the list's under 9010002, the detail list's under 8010002.
    RecordWindowConfig c;
    QString erro;
    ASSERT_TRUE(frm06BaseCfg::Configuracao(d, 10002, c, erro)) << erro.toStdString();
    EXPECT_EQ(c.formVistas, 9010002);
    ASSERT_EQ(c.detalhes.size(), 1);
    EXPECT_EQ(c.detalhes.at(0).formVistas, 8010002);
  }
  for (const char *cod : {"ADM", "FIN", "RH"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"),
                              {QString::fromLatin1(cod), QString::fromLatin1(cod)}));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  ASSERT_EQ(pastas->count(), 2);
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Outras Secções"));
  ASSERT_NE(tabela->Detalhe(0), nullptr);
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  EXPECT_EQ(g->objectName(), QStringLiteral("GridEX1"));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("FIN")));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  std::vector<std::string> codigos = coluna(g, "CodSeccao");
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::string>{"ADM", "RH"}));
  const std::string fin =
      ligacao->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'FIN'")).toString().toStdString();
  EXPECT_EQ(coluna(g, "Marca"), (std::vector<std::string>{fin, fin}));
  EXPECT_EQ(coluna(g, "Outra"), (std::vector<std::string>{"![ I]", "![ I]"}));
  // Another record lists its own rows.
  pastas->setCurrentIndex(0);
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("RH")));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  codigos = coluna(g, "CodSeccao");
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::string>{"ADM", "FIN"}));
  EXPECT_EQ(dialogos.pending(), 0);
  // The card group's items go to the card's tabs.
  ASSERT_NE(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL")), nullptr);
  ASSERT_NE(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS")), nullptr);
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"))->tip,
            QStringLiteral("Ver Outros Dados do Registo"));
  barra("GERAL", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 0);
  barra("OUTROS", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 1);
  // Its own side bar groups it; Esc in it, with nothing pending, puts the focus on "&Fechar".
  auto *barra = tabela->findChild<ButtonBar *>(QStringLiteral("ButtonBar1"));
  ASSERT_NE(barra, nullptr);
  ASSERT_NE(barra->group(QStringLiteral("DADOS")), nullptr);
  EXPECT_EQ(barra->group(QStringLiteral("DADOS"))->caption, QStringLiteral("Operações Grelha"));
  ASSERT_NE(barra->item(QStringLiteral("DADOS"), QStringLiteral("GRUPO")), nullptr);
  EXPECT_EQ(barra->item(QStringLiteral("DADOS"), QStringLiteral("GRUPO"))->caption, QStringLiteral("Grupos"));
  w.activateWindow();
  (void)QTest::qWaitForWindowActive(&w);
  g->tableView()->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(tabela->Botao(0)->isEnabled());
  QTest::keyClick(g->tableView(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4));
  EXPECT_EQ(tabela->Modo(), 3);
}

// On the card the grid keys and the detail views combo follow the tab: off on
// the fields' tab, on with the detail list's, where they act on that list;
// the moves still walk the records, and the list's views combo is the list
// face's alone.
TEST_P(EcrasUtilizadorFluxo, OnTheCardTheGridKeysFollowTheDetailTab) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.TituloDetalhes = QStringLiteral("Outras Secções");
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I]");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  for (const char *cod : {"ADM", "FIN", "RH"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"),
                              {QString::fromLatin1(cod), QString::fromLatin1(cod)}));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("COMBO"))->isVisible()) << "the list's views on the list face";
  auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  auto *vistas = tabela->findChild<QComboBox *>(QStringLiteral("cbViewsLST"));
  ASSERT_NE(vistas, nullptr);
  // The bar: filter and search keys of their own, the columns, group box and order in "Operações na Grelha".
  QStringList barra;
  for (QAction *a : tabela->findChild<QToolBar *>(QStringLiteral("TBar"))->actions())
    if (!a->isSeparator())
      barra << a->objectName();
  EXPECT_EQ(barra.join(QLatin1Char(' ')),
            QStringLiteral("GRAVAR ANULAR NOVO ELIMINAR FICHA LISTAR REFRESCAR FILTRAR PROCURAR OPGRELHA PREVIEW "
                           "IMPRIMIR COMBO LAYOUT MOVETOP MOVEPREV MOVENEXT MOVEBOTTOM HELP SAIR"));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("FILTRAR"))->toolTip(), QStringLiteral("Filtrar Dados"));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("REFRESCAR"))->toolTip(), QStringLiteral("Actualizar Dados"));
  auto *operacoes = tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(operacoes, nullptr);
  EXPECT_EQ(operacoes->toolTip(), QStringLiteral("Operações na Grelha"));
  QStringList menu;
  for (QAction *a : operacoes->menu()->actions())
    menu << a->objectName() + QLatin1Char('=') + a->text();
  EXPECT_EQ(menu.join(QLatin1Char(' ')),
            QStringLiteral("COLUNAS=Colunas/Vista AGRUPAR=Grupos (Sim/Não) ORDENAR=Ordenar"));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("COMBO"))->isVisible());
  const char *const teclas[] = {"REFRESCAR", "PROCURAR", "FILTRAR", "OPGRELHA", "PREVIEW", "IMPRIMIR", "LAYOUT"};
  for (const char *k : teclas)
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k << " on the fields' tab";
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  for (const char *k : teclas)
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k << " on the detail tab";
  EXPECT_TRUE(vistas->isVisible());
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  // The moves walk the records: the card shows the next section, the detail list its rows.
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("FIN"));
  std::vector<std::string> codigos = coluna(g, "CodSeccao");
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::string>{"ADM", "RH"}));
  pastas->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("PROCURAR"))->isEnabled());
  carrega("LISTAR");
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("COMBO"))->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(EcrasUtilizadorFluxo, AFailingDetailQueryIsToldWithTheDatabasesMessage) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.SQLDetalhes = QStringLiteral("SELECT * FROM TabelaQueNaoExiste WHERE IdSeccao = ![I]");
  frm06BaseCfg w;
  // Read as the window opens, and again for the record shown.
  dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, d));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty()) << "with the database's message";
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"))->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
}

// Printing takes the list in view: the list face its list of rows, the card
// its detail list with the card's id bound; without a saved view both print
// under "LISTAGEM DE ..." with no right-hand heading. A refresh keeps the
// arrangement the clerk made; on the card's fields' tab it reads nothing.
TEST_P(EcrasUtilizadorFluxo, PrintingTakesTheListInViewUnderItsTitleAndARefreshKeepsTheArrangement) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I]");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  for (const char *cod : {"ADM", "FIN", "RH"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"),
                              {QString::fromLatin1(cod), QString::fromLatin1(cod)}));
  struct Impressao {
    QString grelha, sql, cab1, cab3;
    QVariantList valores;
    bool directa;
  };
  QList<Impressao> feitas;
  const auto guarda = [&](const LayoutGrid &g, const QString &sql, const QVariantList &v, bool directa) {
    feitas << Impressao{g.objectName(), sql, g.printSettings().header1, g.printSettings().header3, v, directa};
  };
  RecordWindowTools::atual().preVisualiza = [&](const LayoutGrid &g, const QString &sql, const QVariantList &v,
                                                const QString &, QWidget *) { guarda(g, sql, v, false); };
  RecordWindowTools::atual().imprime = [&](const LayoutGrid &g, const QString &sql, const QVariantList &v,
                                           const QString &, QString *) {
    guarda(g, sql, v, true);
    return true;
  };
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  LayoutGrid *lista = tabela->Grelha();
  EXPECT_EQ(lista->sortKeys(), (QVector<GridLayout::Level>{GridLayout::Level{QStringLiteral("CodSeccao"), 1, 0}}));
  EXPECT_FALSE(lista->column(QStringLiteral("IdSeccao")).visible) << "the key column is hidden";
  // The log columns right after it, then the table's own.
  QStringList primeiras;
  for (int p = 0; p < 5; ++p)
    primeiras << lista->columns().value(lista->columnAtPosition(p)).key;
  EXPECT_EQ(primeiras.join(QLatin1Char(' ')), QStringLiteral("IdSeccao Registo ControloUser ControloData CodSeccao"));
  carrega("PREVIEW");
  // Each print: its grid, at once or previewed, under "LISTAGEM DE ..." and no right-hand heading.
  const auto impressa = [&feitas](int i, const char *grelha, bool directa) {
    ASSERT_GT(feitas.size(), i);
    EXPECT_EQ(feitas[i].grelha, QString::fromLatin1(grelha));
    EXPECT_EQ(feitas[i].directa, directa);
    EXPECT_EQ(feitas[i].cab1, QStringLiteral("\rLISTAGEM DE ..."));
    EXPECT_EQ(feitas[i].cab3, QString());
  };
  ASSERT_EQ(feitas.size(), 1);
  ASSERT_NO_FATAL_FAILURE(impressa(0, "GridDados", false));
  EXPECT_TRUE(feitas[0].sql.contains(QStringLiteral("Seccao"))) << feitas[0].sql.toStdString();
  // The clerk's own order and a hidden column outlast a refresh.
  lista->setSortKeys({GridLayout::Level{QStringLiteral("DescSeccao"), -1, 0}});
  lista->setColumnVisible(QStringLiteral("CTB1Seccao"), false);
  carrega("REFRESCAR");
  EXPECT_EQ(lista->sortKeys(), (QVector<GridLayout::Level>{GridLayout::Level{QStringLiteral("DescSeccao"), -1, 0}}));
  EXPECT_FALSE(lista->column(QStringLiteral("CTB1Seccao")).visible);
  EXPECT_EQ(coluna(lista, "CodSeccao"), (std::vector<std::string>{"RH", "FIN", "ADM"}));
  // On the card the detail list prints, its query holding the card's id.
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("FIN")));
  const int id = tabela->IdRegisto().toInt();
  auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  carrega("IMPRIMIR");
  ASSERT_EQ(feitas.size(), 2);
  ASSERT_NO_FATAL_FAILURE(impressa(1, "GridEX1", true));
  EXPECT_TRUE(feitas[1].sql.contains(QStringLiteral("IdSeccao <> %1").arg(id))) << feitas[1].sql.toStdString();
  EXPECT_TRUE(feitas[1].valores.isEmpty()) << "the card's id in the query, nothing bound";
  // A row added elsewhere shows after the detail list's refresh, not before.
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('TI', 'TI')")));
  carrega("REFRESCAR");
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

// An apostrophe is stored as "´" and shown as typed; ANULAR on a new card
// whose code is not stored prepares that card again; a delete from the list
// at its second row or later makes the row before it current.
TEST_P(EcrasUtilizadorFluxo, ApostrophesComeBackAsTypedAndADeleteLeavesTheRowBeforeOrAnEmptyCode) {
  ScriptedDialogs dialogos;
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, seccoes()));
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("FIN"));
  saiCaixa();
  // A code not stored: a new card for it.
  ASSERT_EQ(tabela->Modo(), 6);
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_NE(nome, nullptr);
  escreveCaixa(nome, QStringLiteral("D'Ouro"));
  saiCaixa();
  carrega("ANULAR");
  EXPECT_EQ(tabela->Modo(), 4) << "a blank card for FIN again";
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("FIN"));
  EXPECT_TRUE(nome->text().isEmpty());
  escreveCaixa(tabela->Codigo(), QStringLiteral("FIN"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(nome, QStringLiteral("D'Ouro"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescSeccao FROM Seccao WHERE CodSeccao = 'FIN'")).toString(),
            QString::fromUtf8("D´Ouro"));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("FIN")));
  EXPECT_EQ(nome->text(), QStringLiteral("D'Ouro"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('RH', 'RH')")));
  carrega("LISTAR");
  carrega("REFRESCAR");
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_EQ(coluna(lista, "CodSeccao"), (std::vector<std::string>{"ADM", "FIN", "RH"}));
  // A delete on the list: the row before the deleted one is current.
  lista->setCurrentRow(1);
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(coluna(lista, "CodSeccao"), (std::vector<std::string>{"ADM", "RH"}));
  EXPECT_EQ(lista->currentRow(), 0);
  // On the card: the code box alone is emptied, as an edit of it, and takes
  // the focus; the other fields keep the deleted record's values.
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("RH")));
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(coluna(lista, "CodSeccao"), (std::vector<std::string>{"ADM"}));
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_TRUE(tabela->Codigo()->hasFocus());
  EXPECT_EQ(nome->text(), QStringLiteral("RH"));
  EXPECT_EQ(tabela->Modo(), 5);
  EXPECT_EQ(dialogos.pending(), 0);
  // Delete on a list without rows asks all the same, and deletes nothing.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Seccao")));
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(lista->rowCount(), 0);
  const auto antes = dialogos.shown().size();
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(lista->tableView(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), antes + 1) << "the question, and nothing after it";
  EXPECT_FALSE(tabela->FichaVisivel());
}

// Every control is built, also one bound to a column its table lacks: the
// window opens from the menu without a message, with all of them; a record
// read then fails as its column is sought ("FALHA INESPERADA AO PESQUISAR
// REGISTO", the card as it was), and a save fails as the database refuses
// the column, writing nothing.
TEST_P(EcrasUtilizadorFluxo, EveryControlIsBuiltAndOneOverAColumnTheTableLacksFailsTheReadAndTheSave) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.FormLargura = 12000;
  d.FormAltura = 6000;
  for (const char *coluna : {"NaoExiste", "CTB2Seccao"}) {
    CampoEcra c = d.campos.last();
    c.Coluna = QString::fromLatin1(coluna);
    c.Topo += 400 * int(d.campos.size());
    d.campos << c;
  }
  {
    RecordWindowConfig c;
    QString erro;
    ASSERT_TRUE(frm06BaseCfg::Configuracao(d, 10001, c, erro)) << erro.toStdString();
    EXPECT_EQ(c.larguraMinima, 12000) << "the screen's own size: the build did not stop";
    EXPECT_EQ(c.alturaMinima, 6000);
  }
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao, CTB2Seccao) VALUES "
                                           "('ADM', 'Gerência', '7000')")));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  EXPECT_TRUE(dialogos.errors().isEmpty()) << "nothing told as the window opens";
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Secções da Empresa"));
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1) << "the list reads the table's rows";
  for (const char *nome : {"uEcrTxt_1", "uEcrTxt_2", "uEcrTxt_3"})
    EXPECT_NE(controlo<QLineEdit>(nome), nullptr) << nome << " built, the one over the missing column too";
  // The card of the list's row: reading the stored record fails at the missing column, told, the card not
  // filled.
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
  carrega("FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().at(0).errorDescription, QStringLiteral("A tabela Seccao não tem a coluna NaoExiste."));
  EXPECT_NE(tabela->Modo(), 3) << "no record shown";
  EXPECT_TRUE(controlo<QLineEdit>("uEcrTxt_3")->text().isEmpty()) << "nothing of the row on the card";
  // A new record names the missing column in its insert: the save fails, told, and writes nothing.
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_1"), QStringLiteral("6221"));
  saiCaixa();
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(dialogos.errors().at(1).errorDescription.contains(QStringLiteral("NaoExiste"), Qt::CaseInsensitive))
      << dialogos.errors().at(1).errorDescription.toStdString();
  EXPECT_EQ(seccoesGravadas(), 1);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("B2")) << "the card keeps what was typed";
}

// An entry of a kind the screen does not build is passed over, even bound
// to a column the table lacks: no message, and the controls after it are
// built as well.
TEST_P(EcrasUtilizadorFluxo, AnEntryOfAnotherKindIsPassedOverWhateverItsColumn) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  CampoEcra outro = d.campos.last();
  outro.Objecto = QStringLiteral("BOTAO");
  outro.Coluna = QStringLiteral("NaoExiste");
  outro.Topo += 400;
  d.campos << outro;
  CampoEcra conta = d.campos.at(d.campos.size() - 2);
  conta.Coluna = QStringLiteral("CTB2Seccao");
  conta.Topo += 800;
  d.campos << conta;
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(dialogos.errors().size(), 0);
  EXPECT_EQ(tabela->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^uEcrTxt_"))).size(), 2)
      << "the text box after the passed-over entry is built too";
  EXPECT_EQ(tabela->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^uEcrB"))).size(), 0);
}

// The window's title and the card's tabs are the screen's own, also left
// empty; a detail list switched on keeps its tab and its side-bar item
// while its query is still to be written (its read as the window opens told).
TEST_P(EcrasUtilizadorFluxo, TheTitleAndTheTabCaptionsAreTheScreensEvenEmpty) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.FormNome.clear();
  d.DetalhesActivos = true;
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'ADM')")));
  dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  auto *w = qobject_cast<frm06BaseCfg *>(tabela->parentWidget());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(tabela->windowTitle(), QString());
  EXPECT_EQ(w->windowTitle(), QString());
  EXPECT_FALSE(tabela->FichaVisivel());
  ASSERT_NE(tabela->Pastas(), nullptr);
  ASSERT_EQ(tabela->Pastas()->count(), 2);
  EXPECT_EQ(tabela->Pastas()->tabText(0), QString());
  EXPECT_EQ(tabela->Pastas()->tabText(1), QString());
  const ButtonBarItem *geral = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"));
  const ButtonBarItem *outros = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"));
  ASSERT_TRUE(geral && outros);
  EXPECT_EQ(geral->caption, QString());
  EXPECT_EQ(outros->caption, QString());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The side bar takes five of the main window's shared pictures, the list's group keys and the two
// listing kinds; the card's items keep the bar's own, and no other shared picture is loaded.
TEST_P(EcrasUtilizadorFluxo, TheSideBarTakesFiveSharedPicturesAndTheCardItemsKeepTheirOwn) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I]");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  ButtonBar *barra = tabela->Barra();
  ASSERT_NE(barra, nullptr);
  using namespace imagensbarra;
  EXPECT_EQ(Linhas(ImagensDaBarra(*barra, {"FICHA", "LISTA"})),
            Linhas({"FICHA/GERAL GERAL own", "FICHA/OUTROS OUTROS own", "LISTA/GRUPO GRUPO shared",
                    "LISTA/ABRIR ABRIR shared", "LISTA/FECHAR FECHAR shared"}));
  for (const char *chave : {"VERCFG", "VERLST"})
    EXPECT_EQ(barra->icon(QString::fromLatin1(chave)).cacheKey(),
              CV2004RotinasForms::BarImgGlobal().value(QString::fromLatin1(chave)).cacheKey())
        << chave;
  for (const char *chave : {"CARTAO", "LSTCFG", "VERCMD", "VERGRAF", "ANEXO", "DATA", "SIMDOC", "NAODOC"})
    EXPECT_FALSE(barra->hasIcon(QString::fromLatin1(chave))) << chave;
  EXPECT_EQ(dialogos.pending(), 0);
}

// A table without the log columns cannot be listed: the window opens with its
// list empty after the listing's failure.
TEST_P(EcrasUtilizadorFluxo, ATableWithoutTheLogColumnsCannotBeListed) {
  ScriptedDialogs dialogos;
  TableDef t;
  t.name = QStringLiteral("ArmazemSemLog");
  t.identity(QStringLiteral("IdArm"))
      .col(QStringLiteral("CodArm"), ColumnType::Text, 10)
      .col(QStringLiteral("DescArm"), ColumnType::Text, 50);
  SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ano.add(t);
  const auto repoe = qScopeGuard([&ano] { ano.remove(QStringLiteral("ArmazemSemLog")); });
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, t, &erro)) << erro.toStdString();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO ArmazemSemLog (CodArm, DescArm) VALUES ('A1', 'Central')")));
  Cls06EFObjCampo d = seccoes();
  d.Tabela = t.name;
  d.ChaveID = QStringLiteral("IdArm");
  d.campos[1].Coluna = QStringLiteral("CodArm");
  d.campos[3].Coluna = QStringLiteral("DescArm");
  d.campos.removeLast();
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_NE(tabela, nullptr);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 0);
  // Nor can its rows be stored: the save writes the log columns.
  if (tabela->Modo() != 4)
    carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
  saiCaixa();
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ArmazemSemLog")).toInt(), 1);
}

// A screen with its own free rules and a value list of numbered items: the
// save stamps the row (creation date, user, date of the change) and the card
// shows them; the list stores each item's number and a number no item has is
// told; a refusing rule is told as a stop in the screen's own words and
// nothing is written; the after-save pass and the read's say nothing when they
// let the record stand; a row gone meanwhile is "Não actualizou!"; no rule runs at a delete.
TEST_P(EcrasUtilizadorFluxo, ASaveIsStampedAndTheScreensRulesAndListsSpeakItsOwnWay) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.Regra = 600;
  CampoEcra tamanho;
  tamanho.Objecto = QStringLiteral("LIST");
  tamanho.Coluna = QStringLiteral("CTB2Seccao");
  tamanho.Lista = QStringLiteral("Pequena;5;Grande;7;");
  tamanho.Largura = 1500;
  tamanho.Altura = 300;
  d.campos << tamanho;
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  struct Regra {
    int ordem, uso;
    const char *titulo, *sql;
    int tipo, falha, erro;
    const char *mensagem;
  };
  // Location 600: a refusal without a message, one with its message, an
  // after-save rule that fails and goes on with its message, a delete rule
  // that always refuses.
  const Regra regras[] = {
      {1, 0, "Conta proibida", "SELECT IdSeccao FROM Seccao WHERE IdSeccao = ![I] AND CTB1Seccao = 'PROIBIDA'", 0, 0, 0,
       ""},
      {2, 0, "Aviso de conta", "SELECT IdSeccao FROM Seccao WHERE IdSeccao = ![I] AND CTB1Seccao = 'AVISO'", 0, 1, 0,
       "Conta com aviso"},
      {3, 5, "Depois de gravar", "SELECT IdSeccao FROM Seccao WHERE IdSeccao = ![I]", 0, 1, 1, "Gravada"},
      {4, 3, "Nunca elimina", "SELECT IdSeccao FROM Seccao WHERE IdSeccao = ![I]", 7, 1, 0, "Não se elimina"},
      {5, 4, "Ao ler", "SELECT IdSeccao FROM Seccao WHERE IdSeccao = ![I]", 0, 1, 1, "Lida"},
  };
  for (const Regra &r : regras)
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, "
                       "TipoResRegra, ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) "
                       "VALUES (600, ?, ?, 1, ?, ?, ?, 0, ?, ?, 1, ?, 0)"),
        {r.ordem, QString::fromUtf8(r.titulo), r.uso, QString::fromUtf8(r.sql), r.tipo, r.falha,
         QString::fromUtf8(r.mensagem), r.erro}))
        << ligacao->lastError().toStdString();
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  if (tabela->Modo() != 4)
    carrega("NOVO");
  // Typed with blanks: the trailing ones go, the leading one stays.
  escreveCaixa(tabela->Codigo(), QStringLiteral(" ADM  "));
  saiCaixa();
  auto *conta = controlo<QLineEdit>("uEcrTxt_1");
  auto *lista = controlo<QComboBox>("uEcrList_1");
  ASSERT_TRUE(conta && lista);
  ASSERT_EQ(lista->count(), 2);
  lista->setCurrentIndex(1);
  const struct {
    const char *conta, *texto, *titulo;
  } recusas[] = {{"PROIBIDA", "Regras não compridas no produto.", "Execução de Regras"},
                 {"AVISO", "Conta com aviso", "Aviso de conta"}};
  for (const auto &r : recusas) {
    SCOPED_TRACE(r.conta);
    escreveCaixa(conta, QString::fromLatin1(r.conta));
    saiCaixa();
    dialogos.acknowledgeExactly(QString::fromUtf8(r.texto), QString::fromUtf8(r.titulo), 4);
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(seccoesGravadas(), 0) << "rolled back whole";
    EXPECT_EQ(tabela->Modo(), 1) << "the card keeps what was typed";
  }
  escreveCaixa(conta, QStringLiteral("6221"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.shown().size(), 2) << "the after-save rule let the save stand: nothing more is said";
  ASSERT_EQ(tabela->Modo(), 3);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(
      q, QStringLiteral("SELECT CTB2Seccao, Registo, ControloUser, ControloData, CodSeccao FROM Seccao")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(4).toString(), QStringLiteral(" ADM"));
  EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("7")) << "the item's number, not its position";
  EXPECT_FALSE(q.value(1).isNull()) << "a new row's creation date";
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("RUI"));
  EXPECT_FALSE(q.value(3).isNull());
  q.finish();
  EXPECT_EQ(controlo<QLabel>("VerReg_2")->text(), QStringLiteral("RUI"));
  EXPECT_FALSE(controlo<QLabel>("VerReg_0")->text().isEmpty());
  // A stored number that no item has.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Seccao SET CTB2Seccao = '9'")));
  dialogos.acknowledgeExactly(QStringLiteral("Valor 9 é inválido para a coluna CTB2Seccao"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral(" ADM")));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista->currentIndex(), -1);
  // The delete asks its question and runs no rule.
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(seccoesGravadas(), 0);
  // A row deleted meanwhile: the update changed none, the card keeps the edit.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('FIN', 'FIN')")));
  // Its list's column is empty: read as 0, which no item has.
  dialogos.acknowledgeExactly(QStringLiteral("Valor 0 é inválido para a coluna CTB2Seccao"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("FIN")));
  escreveCaixa(conta, QStringLiteral("6222"));
  saiCaixa();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Seccao")));
  dialogos.acknowledgeExactly(QStringLiteral("Não actualizou! Foram encontrados 0 registos."),
                              QStringLiteral("GRAVAR FICHA DE PRODUTO"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(seccoesGravadas(), 0);
}

// The questions before unsaved changes are lost: OK or Cancel under a stop,
// each with its own wording; a card holding nothing typed leaves for the list
// unasked, but closing asks while "&Gravar" is on; Delete on the list face
// deletes wherever the focus is.
TEST_P(EcrasUtilizadorFluxo, UnsavedChangesAreAskedOkOrCancelInTheirThreeWordings) {
  ScriptedDialogs dialogos;
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, seccoes()));
  ASSERT_FALSE(tabela->FichaVisivel());
  auto *vistas = controlo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  vistas->setFocus();
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(vistas, Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0) << "Delete away from the grid asks to delete";
  EXPECT_EQ(seccoesGravadas(), 1);
  dialogos.clear();
  carrega("HELP");
  EXPECT_TRUE(dialogos.helps().isEmpty()) << "a screen has no help of its own";

  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  auto *conta = controlo<QLineEdit>("uEcrTxt_1");
  ASSERT_NE(conta, nullptr);
  escreveCaixa(conta, QStringLiteral("6221"));
  ASSERT_EQ(tabela->Modo(), 1);
  const QString q1 = QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
  const QString q2 = QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?");
  const QString q3 = QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?");
  const SaidaPerguntada casos[] = {
      {"LISTAR", [&] { carrega("LISTAR"); }, q1, 6},
      {"L&ista", [&] { QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton); }, q1, 6},
      {"F12", [&] { QTest::keyClick(conta, Qt::Key_F12); }, q2, 6},
      {"closing", [&] { tabela->close(); }, q3, 6},
  };
  // Each under a stop with OK or Cancel; Cancel keeps the edit.
  for (const auto &c : casos) {
    ASSERT_NO_FATAL_FAILURE(saidaCancelada(dialogos, c));
    EXPECT_EQ(conta->text(), QStringLiteral("6221")) << c.como;
  }
  dialogos.clear();
  dialogos.answer(true, q1);
  carrega("LISTAR");
  EXPECT_FALSE(tabela->FichaVisivel()) << "OK goes on";

  // A blank card waiting for its code goes to the list unasked.
  dialogos.clear();
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  carrega("LISTAR");
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_TRUE(dialogos.messages().isEmpty());
  // A new code typed and left (mode 6): F12 goes unasked, closing asks.
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  dialogos.answer(false, q3);
  tabela->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0) << "closing a card with Gravar on asks";
  ASSERT_FALSE(tabela.isNull());
  QTest::keyClick(conta, Qt::Key_F12);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 1);
}

// The card's modes: which buttons, fields and code box each leaves on; a
// code typed that is not stored opens a new card for it, the designation
// focused.
TEST_P(EcrasUtilizadorFluxo, EachModeOfTheCardLeavesItsOwnButtonsAndFieldsOn) {
  ScriptedDialogs dialogos;
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, seccoes()));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  auto *conta = controlo<QLineEdit>("uEcrTxt_1");
  ASSERT_TRUE(nome && conta);
  // Gravar, Anular, Eliminar, Novo, Fechar; the fields; the code box.
  const auto botoes = [&] {
    std::string r;
    for (int i = 0; i < 5; ++i)
      r += tabela->Botao(i)->isEnabled() ? '1' : '0';
    r += conta->isEnabled() ? " campos" : " -";
    r += tabela->Codigo()->isEnabled() ? " codigo" : " -";
    return r;
  };
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  EXPECT_EQ(botoes(), "00111 campos codigo") << "mode 3";
  escreveCaixa(conta, QStringLiteral("6221"));
  ASSERT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(botoes(), "11001 campos -") << "mode 1";
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(conta->text().isEmpty()) << "the stored record again";
  estado = supervisor();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(botoes(), "11001 - codigo") << "mode 2";
  carrega("ANULAR");
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(botoes(), "01001 - codigo") << "mode 4";
  escreveCaixa(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(botoes(), "11001 campos codigo") << "mode 6";
  EXPECT_TRUE(nome->hasFocus()) << "the designation takes the focus";
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// F10 in the code box of a new card puts there the next free code of the
// screen's own table after the typed prefix, or the prefix itself when no
// stored code begins with it, and the card goes on as if it had been typed.
TEST_P(EcrasUtilizadorFluxo, F10PutsTheNextFreeCodeOfTheScreensTableAfterThePrefix) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes()));
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('AB07', 'A'), ('AB12', 'B'), ('C1', 'C')")));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_TRUE(nome);
  const struct { const char *prefixo, *codigo; } casos[] = {{"AB", "AB13"}, {"XY", "XY"}};
  for (const auto &c : casos) {
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("C1")));
    carrega("NOVO");
    ASSERT_EQ(tabela->Modo(), 4) << c.prefixo;
    escreveCaixa(tabela->Codigo(), QString::fromLatin1(c.prefixo));
    QTest::keyClick(tabela->Codigo(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QString::fromLatin1(c.codigo)) << c.prefixo;
    EXPECT_EQ(tabela->Modo(), 6) << c.prefixo;
    EXPECT_TRUE(nome->hasFocus()) << c.prefixo;
    carrega("ANULAR");
  }
  EXPECT_EQ(seccoesGravadas(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A blank card waiting for its code and a code being changed keep to the
// fields' tab with the tabs closed; the other modes leave the tab shown.
TEST_P(EcrasUtilizadorFluxo, TheTabsCloseOnTheFieldsTabWhileACodeIsAwaitedOrChanged) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I]");
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, d));
  auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  estado = supervisor();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_FALSE(pastas->isEnabled());
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(pastas->isEnabled());
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_FALSE(pastas->isEnabled());
  escreveCaixa(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_TRUE(pastas->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// Moving on the card to a list row that has no code leaves the card as it was.
TEST_P(EcrasUtilizadorFluxo, MovingOnTheCardToARowWithoutACodeLeavesTheCard) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes()));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'ADM')")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('', 'Sem')")));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
  const bool semCodigoPrimeiro = tabela->Grelha()->text(0, QStringLiteral("CodSeccao")).trimmed().isEmpty();
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  carrega(semCodigoPrimeiro ? "MOVETOP" : "MOVEBOTTOM");
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("ADM"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("ADM"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

QV_INSTANTIATE_DB_TEST(EcrasUtilizadorFluxo);

} // namespace
