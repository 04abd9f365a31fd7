#pragma once
// What the flow tests of the reference-table windows share: a logged-in main
// window over a year database holding the tables the window reads, a clerk
// holding the window's right, the window opened from its menu entry, its
// controls and toolbar keys, and a record shown by its code.
#include "FerramentasRegisto.h"
#include "MainTestApoio.h"
#include "PreviaTeste.h"

#include "core/FormKitSchema.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/Cls2004ListaParSql.h"
#include "listings/ContextoImpressao.h"
#include "listings/cls2023ListaVer.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/RegistoEmUso.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <functional>

namespace mainteste {

class TabelaFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  // A test that opens its window in its body (monta) is skipped here, before
  // it runs, when its engine is not running.
  void SetUp() override {
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "PostgreSQL not started (run through make test)";
  }
  // The year tables made from the catalogue, the window registered and the clerk holding `direitos`.
  // False when the test goes no further (skipped or failed): the caller returns at once.
  [[nodiscard]] bool monta(std::initializer_list<const char *> tabelas, const char *classe, void (*regista)(),
                           const QSet<int> &direitos) {
    if (!montar(GetParam()))
      return false;
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : tabelas) {
      QString erro;
      if (!ano.table(QLatin1String(t))) {
        ADD_FAILURE() << "no table " << t;
        return false;
      }
      if (!SchemaCatalogue::ensureTable(*ligacao, *ano.table(QLatin1String(t)), &erro)) {
        ADD_FAILURE() << erro.toStdString();
        return false;
      }
    }
    QString erro;
    if (!SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) {
      ADD_FAILURE() << erro.toStdString();
      return false;
    }
    registadas << QString::fromLatin1(classe);
    regista();
    entraComo(direitos);
    return true;
  }
  // The clerk RUI holding `direitos`, the record windows' tools and the company's print context.
  void entraComo(const QSet<int> &direitos) {
    estado = utilizador(direitos);
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
  }
  void TearDown() override {
    tabela = nullptr;
    desmontar();
    RecordWindowTools::atual() = RecordWindowTools{};
    ContextoImpressao::definir(nullptr);
  }

  // GRAVAR on the card shown, edited in `caixa`, after its row of `tabelaBd` was
  // deleted from another workstation: the stop `texto` titled as the save;
  // the card keeps the edit in its mode and nothing comes back.
  void gravaApagadoNoutroPosto(const char *caixa, const QString &escrito, const char *tabelaBd, const QString &texto) {
    ScriptedDialogs dialogos;
    escreveCaixa(controlo<QLineEdit>(caixa), escrito);
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabelaBd)));
    dialogos.acknowledgeExactly(texto, QStringLiteral("Gravar Ficha de dados"), 4);
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 1);
    EXPECT_EQ(controlo<QLineEdit>(caixa)->text(), escrito);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabelaBd)).toInt(), 0);
  }
  // One way of leaving a card with unsaved changes: the question `pergunta`
  // of kind `tipo` under the window's title, answered Cancel; the window and
  // its card stay.
  struct SaidaPerguntada {
    const char *como;
    std::function<void()> faz;
    QString pergunta;
    int tipo;
  };
  void saidaCancelada(ScriptedDialogs &dialogos, const SaidaPerguntada &c) {
    dialogos.clear();
    dialogos.answer(false);
    c.faz();
    QApplication::processEvents();
    ASSERT_EQ(dialogos.messages().size(), 1) << c.como;
    EXPECT_EQ(dialogos.messages().at(0).text, c.pergunta) << c.como;
    EXPECT_EQ(dialogos.messages().at(0).kind, c.tipo) << c.como;
    ASSERT_FALSE(tabela.isNull()) << c.como << ": Cancel keeps the window";
    EXPECT_EQ(dialogos.messages().at(0).caption, tabela->windowTitle()) << c.como;
    EXPECT_TRUE(tabela->FichaVisivel()) << c.como;
  }
  // The questions of a card showing a stored record, each answered Cancel
  // under the window's title: Eliminar asks in the kind `eliminar` and
  // deletes nothing; a change in `campo` then makes the toolbar's "Lista",
  // the card's "L&ista", the side bar's "Consulta", F12 and closing ask in
  // the kinds `lista` (the first three and closing) and `botao` (the card's
  // "L&ista" and F12), and the card stays as typed.
  void perguntasDaFicha(ScriptedDialogs &dialogos, QLineEdit *campo, int eliminar, int lista, int botao) {
    ASSERT_EQ(tabela->Modo(), 3);
    const int linhas = tabela->Grelha()->rowCount();
    saidaCancelada(dialogos,
                   {"Eliminar", [this] { carrega("ELIMINAR"); }, tabela->Config().textoConfirmaEliminar, eliminar});
    EXPECT_EQ(tabela->Grelha()->rowCount(), linhas);
    escreveCaixa(campo, QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
    const QString alteracao = RecordWindow::TextoAlteracaoLista(), f12 = RecordWindow::TextoAlteracaoF12();
    const SaidaPerguntada casos[] = {
        {"LISTAR", [this] { carrega("LISTAR"); }, alteracao, lista},
        {"L&ista", [this] { QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton); }, alteracao, botao},
        {"Consulta", [this] { emit tabela->Barra()->groupClicked(QStringLiteral("LISTA")); }, alteracao, lista},
        {"F12", [campo] { QTest::keyClick(campo, Qt::Key_F12); }, f12, botao},
        {"fechar", [this] { tabela->parentWidget()->close(); }, RecordWindow::TextoConfirmaSaida(), lista},
    };
    for (const SaidaPerguntada &c : casos)
      saidaCancelada(dialogos, c);
    EXPECT_EQ(campo->text(), QStringLiteral("Por gravar"));
    EXPECT_EQ(tabela->Modo(), 1);
  }
  // The text of the preview the window opened, the window brought back to the front after it.
  QString textoDaPrevia() {
    const QString texto = ::textoDaPrevia(tabela);
    tabela->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
    return texto;
  }
  static QString textoDaPrevia(QWidget *janela) { return ::textoDaPrevia(janela); }
  void exec(const char *sql) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql))) << ligacao->lastError().toStdString();
  }
  // A saved view "Recusada" of the list `form` (a system view, offered to
  // every user) whose filter on the text column `coluna` of `tabelaBd` the
  // database rejects while the list without it reads: a pattern longer than
  // SQLite takes; on PostgreSQL the column holds numbers where the list
  // expects a text.
  void vistaQueFalha(int form, const QVector<GridColumn> &colunas, const QString &tabelaBd, const QString &coluna) {
    GridFilterCondition c;
    if (GetParam() == DbEngine::SQLite) {
      c.op = GridFilterCondition::Contains;
      c.value = QString(60000, QLatin1Char('x'));
    } else {
      ASSERT_TRUE(
          ligacao->exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE integer USING 0").arg(tabelaBd, coluna)))
          << ligacao->lastError().toStdString();
      c.op = GridFilterCondition::Equal;
      c.value = QStringLiteral("Ana");
    }
    vistaComFiltro(form, colunas, coluna, c, QStringLiteral("Recusada"));
  }
  // A saved view of list `form` whose column `coluna` carries the condition `c`.
  void vistaComFiltro(int form, const QVector<GridColumn> &colunas, const QString &coluna, const GridFilterCondition &c,
                      const QString &descricao) {
    LayoutGrid modelo;
    modelo.setColumns(colunas);
    modelo.setColumnFilterText(coluna, c.toText());
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                             "VALUES (?, 0, ?, ?, ?)"),
                              {form, cls2004ViewGrelha::UtilizadorSistema(), descricao,
                               cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}))
        << ligacao->lastError().toStdString();
  }
  // The main window shown, and the window of the entry `n` of the menu array `menu`.
  void abreDoMenu(const char *menu, int n, const char *legenda) {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    QAction *entrada = m.item(QString::fromLatin1(menu), n);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QString::fromUtf8(legenda));
    EXPECT_TRUE(entrada->isVisible());
    entrada->trigger();
    QApplication::processEvents();
    tabela = m.findChild<RecordWindow *>();
    ASSERT_NE(tabela, nullptr);
    ASSERT_NE(qobject_cast<QMdiSubWindow *>(tabela->parentWidget()), nullptr) << "a child of the main window";
  }
  // The window just opened in the 1 024 x 768 main window: normal, `largura`
  // twips wide inside its frame and `altura` high with it (15 to the pixel),
  // and no smaller on a resize; wider only where its whole toolbar needs the room.
  void abertaNoTamanho(int largura, int altura) {
    auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    const QSize moldura = sub->size() - tabela->size();
    auto *barra = tabela->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(sub->size(), QSize(qMax(largura / 15, barra->sizeHint().width()) + moldura.width(), altura / 15));
    EXPECT_EQ(minimoExterior(), QSize(largura / 15, altura / 15));
  }
  // The least size of the window: its width inside the frame, its height with
  // the frame's title and borders (measured in its normal state).
  QSize minimoExterior() const {
    auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
    const bool maximizada = sub->isMaximized();
    if (maximizada)
      sub->showNormal();
    const QSize s = tabela->minimumSize() + QSize(0, sub->height() - tabela->height());
    if (maximizada)
      sub->showMaximized();
    return s;
  }
  template <class T = QWidget> T *controlo(const char *nome) {
    T *c = tabela->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void carrega(const char *chave) {
    QAction *a = tabela->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    ASSERT_TRUE(a->isEnabled()) << chave;
    a->trigger();
    QApplication::processEvents();
  }
  // On a card showing the one record of `tabelaBd`: a code change left on the record's own code is refused, and
  // Delete on the list acts only while the card last left "&Eliminar" on (nothing asked after a blank card,
  // asked again once the row's card has shown); the record is kept.
  void codigoProprioEDeletePeloBotao(ScriptedDialogs &dialogos, const char *tabelaBd) {
    QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
    ASSERT_EQ(tabela->Modo(), 2);
    tabela->Codigo()->setFocus();
    QApplication::processEvents();
    dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0) << "the record's own code is refused";
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
    EXPECT_EQ(tabela->Modo(), 2);
    carrega("ANULAR");
    ASSERT_EQ(tabela->Modo(), 3);

    // A blank card leaves "&Eliminar" off: Delete on the list does nothing.
    carrega("NOVO");
    QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(tabela->FichaVisivel());
    tabela->Grelha()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.messages().size(), 1) << "nothing asked";
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabelaBd)).toInt(), 1);
    // The card of the row shown turns it on again: Delete asks.
    carrega("FICHA");
    carrega("LISTAR");
    tabela->Grelha()->setFocus();
    dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabelaBd)).toInt(), 1);
  }
  // The keys of the items of the side bar's group, in their order.
  std::vector<std::string> itensDoGrupo(const char *grupo) {
    std::vector<std::string> r;
    if (const ButtonBarGroup *g = tabela->Barra()->group(QString::fromLatin1(grupo)))
      for (const ButtonBarItem &i : g->items)
        r.push_back(i.key.toStdString());
    return r;
  }
  // A click on an item of the side bar's group (the list's "LISTA" unless told).
  void barra(const char *chave, const char *grupo = "LISTA") {
    const ButtonBarItem *item = tabela->Barra()->item(QString::fromLatin1(grupo), QString::fromLatin1(chave));
    ASSERT_NE(item, nullptr) << chave;
    emit tabela->Barra()->itemClicked(QString::fromLatin1(grupo), *item);
    QApplication::processEvents();
  }
  // The side bar's item `chave` run with the listing `numero` installed: how
  // many parameters the listing was handed (-1 when it did not run).
  int parametrosDaListagem(const char *chave, int numero) {
    EXPECT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, "
                                             "TemListagem) VALUES (?, 'Listagem', 1, 1)"),
                              {numero}));
    int recebidos = -1;
    cls2023ListaVer::servidores().pagina = [&](PedidoServico &p, QString &) {
      recebidos = p.parametros ? p.parametros->NumeroParametros() : 0;
      return true;
    };
    barra(chave);
    cls2023ListaVer::servidores().pagina = {};
    ligacao->exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = ?"), {numero});
    return recebidos;
  }
  // A click on a button of the card's tab (the first unless told), shown first as a clerk would.
  void botaoDaPasta(const char *nome, int pasta = 0) {
    auto *b = controlo<QPushButton>(nome);
    ASSERT_NE(b, nullptr);
    if (auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab")))
      pastas->setCurrentIndex(pasta);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Eliminar on the card a delete left blank goes on as the delete of the key 0 that card holds: with a row
  // "Z0" stored under that key beside "ADM", and a row of `usoTabela` (written by `usoSql`) holding the key 0,
  // the window `abre` opens deletes "ADM" from its card as ever, then refuses the blank card's delete with the
  // in-use notice, and once nothing holds the key 0 asks and deletes the row "Z0".
  void eliminarNaFichaLimpaEliminaAChave0(const char *tabelaBd, const char *id, const char *codigo, const char *nome,
                                          const QString &usoSql, const char *usoTabela,
                                          const std::function<void()> &abre) {
    ScriptedDialogs dialogos;
    const QString t = QLatin1String(tabelaBd), chave = QLatin1String(id);
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (0, 'Z0', 'Sob a chave 0')")
                                  .arg(t, chave, QLatin1String(codigo), QLatin1String(nome))))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Outro')")
                                  .arg(t, QLatin1String(codigo), QLatin1String(nome))))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(usoSql)) << ligacao->lastError().toStdString();
    const auto linhas = [&] { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(); };
    const auto daChave0 = [&] {
      return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 0").arg(t, chave)).toInt();
    };
    const int antes = linhas();
    ASSERT_NO_FATAL_FAILURE(abre());
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    ASSERT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(linhas(), antes - 1);
    ASSERT_TRUE(tabela->Codigo()->text().isEmpty());

    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso());
    tabela->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << "the row of the key 0 is in use";
    EXPECT_EQ(daChave0(), 1);

    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + QLatin1String(usoTabela)));
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    tabela->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(daChave0(), 0) << "the row of the key 0 is deleted";
    EXPECT_EQ(linhas(), antes - 2);
    EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  }
  void mostra(const QString &codigo) {
    if (!tabela->FichaVisivel())
      carrega("FICHA");
    escreveCaixa(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 3) << codigo.toStdString();
  }
  // A code typed over the card's, in mode 5, then Escape as a clerk presses it: the name of the control that
  // then has the focus.
  std::string escapeSobreCodigo(const QString &codigo) {
    QLineEdit *c = tabela->Codigo();
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, codigo);
    EXPECT_EQ(tabela->Modo(), 5) << codigo.toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName().toStdString() : std::string();
  }
  // The list as it first shows without a saved view: sorted by the code
  // alone, ascending, ungrouped, the hidden key and the code fixed, printed
  // under `titulo`, its views combo off.
  void apresentacaoInicial(const char *id, const char *codigo, const QString &titulo) {
    LayoutGrid *g = tabela->Grelha();
    ASSERT_EQ(g->sortKeys().size(), 1);
    EXPECT_EQ(g->sortKeys().first().key, QLatin1String(codigo));
    EXPECT_GT(g->sortKeys().first().order, 0);
    EXPECT_TRUE(g->groups().isEmpty());
    EXPECT_EQ(g->frozenColumns(), 2);
    EXPECT_FALSE(g->column(QLatin1String(id)).visible);
    EXPECT_EQ(g->printSettings().header1, titulo);
    EXPECT_FALSE(tabela->Vistas()->isEnabled());
  }
  // A grid's column, in its rows' order.
  static std::vector<std::string> coluna(LayoutGrid *g, const char *c) {
    std::vector<std::string> r;
    for (int i = 0; i < g->rowCount(); ++i)
      r.push_back(g->text(i, QString::fromLatin1(c)).toStdString());
    return r;
  }

  // Events queued by an edit's end, and the moves they queue in turn.
  static void assenta() {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
  // An editor open in the grid, or null.
  static QWidget *editorAberto(LayoutGrid *g) {
    QWidget *f = QApplication::focusWidget();
    QTreeView *v = g->tableView();
    return f && f != v && v->isAncestorOf(f) ? f : nullptr;
  }
  // The clerk goes to a cell of a line grid (where Enter took him already,
  // or opened with F2, leaving with Escape an editor Enter opened elsewhere),
  // types and presses Enter.
  static void escreveCelula(LayoutGrid *g, int linha, const char *coluna, const QString &texto) {
    QTreeView *v = g->tableView();
    ASSERT_TRUE(g->isEnabled());
    const QModelIndex alvo = v->model()->index(linha, g->columnIndex(QString::fromLatin1(coluna)));
    if (QWidget *aberto = editorAberto(g); aberto && v->currentIndex() != alvo) {
      QTest::keyClick(aberto, Qt::Key_Escape);
      assenta();
    }
    if (!editorAberto(g)) {
      v->setFocus();
      v->setCurrentIndex(alvo);
      QApplication::processEvents();
      QTest::keyClick(v, Qt::Key_F2);
    }
    // A list that cannot be typed in gets the entry of that text.
    if (auto *lista = qobject_cast<QComboBox *>(QApplication::focusWidget()); lista && !lista->isEditable()) {
      const int i = lista->findText(texto);
      ASSERT_GE(i, 0) << coluna << ": " << texto.toStdString();
      lista->setCurrentIndex(i);
      QTest::keyClick(lista, Qt::Key_Return);
      assenta();
      return;
    }
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << coluna << " of row " << linha;
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    assenta();
  }

  ContextoImpressao impressao;
  QPointer<RecordWindow> tabela;
};

} // namespace mainteste
