// A small register (Artigos) built on the record window and driven as a user
// would: keys typed into the card, toolbar keys, window keys, the search box,
// saved views and the grid tools, on both engines.
#include "forms/RecordWindow.h"
#include "app/tests/MainTestApoio.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <utility>

namespace {

GridColumn coluna(const QString &chave, const QString &legenda, bool visivel = true) {
  GridColumn c;
  c.key = chave;
  c.dataField = chave;
  c.caption = legenda;
  c.visible = visivel;
  return c;
}

class RecordWindowTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    if (!conn)
      return;
    TableDef artigos;
    artigos.name = QStringLiteral("Artigos");
    artigos.identity(QStringLiteral("IdArt"))
        .col(QStringLiteral("CodArt"), ColumnType::Text, 10, QString(), true)
        .col(QStringLiteral("NomeArt"), ColumnType::Text, 60)
        .col(QStringLiteral("Activo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
        .col(QStringLiteral("Nota"), ColumnType::Text, 30)
        .col(QStringLiteral("Preco"), ColumnType::Money)
        .col(QStringLiteral("Dobro"), ColumnType::Money)
        .col(QStringLiteral("Tipo"), ColumnType::SmallInt)
        .index(QStringLiteral("IdxArtigosCod"), {QStringLiteral("CodArt")}, true);
    TableDef historico;
    historico.name = QStringLiteral("Historico");
    historico.identity(QStringLiteral("IdHist"))
        .col(QStringLiteral("IdArt"), ColumnType::Integer)
        .col(QStringLiteral("Nota"), ColumnType::Text, 60);
    TableDef movimentos;
    movimentos.name = QStringLiteral("Movimentos");
    movimentos.identity(QStringLiteral("IdMov")).col(QStringLiteral("CodArt"), ColumnType::Text, 10);
    for (const TableDef &t : {artigos, historico, movimentos, tabelaLayout()}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    }
    // The card's declarations are checked against the catalogue.
    SchemaCatalogue::of(DatabaseKind::Main).add(artigos);
    SchemaCatalogue::of(DatabaseKind::Main).add(movimentos);
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    sessao.CodUtilizador = QStringLiteral("TESTE");
    Sessao::definir(&sessao);
    RecordWindowTools::atual() = RecordWindowTools{}; // each case hands in the tools it drives
  }

  void TearDown() override {
    fecha();
    SchemaCatalogue::of(DatabaseKind::Main).remove(QStringLiteral("Artigos"));
    SchemaCatalogue::of(DatabaseKind::Main).remove(QStringLiteral("Movimentos"));
    RecordWindowTools::atual() = RecordWindowTools{};
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }

  void artigo(const QString &codigo, const QString &nome) {
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) VALUES (?, ?, 1)"), {codigo, nome}))
        << conn->lastError().toStdString();
  }
  QVariant nomeGravado(const QString &codigo) {
    return conn->scalar(QStringLiteral("SELECT NomeArt FROM Artigos WHERE CodArt = ?"), {codigo});
  }
  int conta(const QString &tabela) { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

  // The register: code, name and an "active" flag on the card; a history row
  // written in the save's transaction (which fails for the name "FALHA"); the
  // name is required; an article with movements cannot be deleted.
  RecordWindowConfig config() {
    RecordWindowConfig c;
    c.titulo = QStringLiteral("ARTIGOS");
    c.legenda = QStringLiteral("Artigos");
    c.tituloFicha = QStringLiteral("FICHA DE ARTIGOS");
    c.tituloLista = QStringLiteral("LISTA DE ARTIGOS");
    c.tabela = QStringLiteral("Artigos");
    c.colunaCodigo = QStringLiteral("CodArt");
    c.colunaNome = QStringLiteral("NomeArt");
    c.colunaId = QStringLiteral("IdArt");
    c.formVistas = 900;
    c.codigoLista.width = 1500;
    c.ficha.texto(QStringLiteral("NomeArt"), QStringLiteral("Nome"), acima(0)).naLista(QStringLiteral("Nome"), 1500);
    c.ficha.caixa(QStringLiteral("Activo"), QStringLiteral("Activo"), acima(1)).naLista(QStringLiteral("Activo"), 1500);
    c.regras = [](DbConnection &, RegistoDados &r, QString &erro) {
      if (r.texto(QStringLiteral("NomeArt")).trimmed().isEmpty()) {
        erro = QStringLiteral("O nome é obrigatório.");
        return false;
      }
      return true;
    };
    c.passosGravacao = {[](DbConnection &cn, RegistoDados &r, QString &erro) {
      const QString nome = r.texto(QStringLiteral("NomeArt"));
      // A failing statement: on PostgreSQL it aborts the transaction, which must still roll back whole.
      const QString tabela =
          nome == QLatin1String("FALHA") ? QStringLiteral("TabelaInexistente") : QStringLiteral("Historico");
      if (!cn.exec(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (IdArt, Nota) VALUES (?, ?)"),
                   {r.id, r.novo ? QStringLiteral("novo") : QStringLiteral("alterado")})) {
        erro = cn.lastError();
        return false;
      }
      return true;
    }};
    c.podeEliminar = [](DbConnection &cn, const QString &codigo, QString &motivo) {
      if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimentos WHERE CodArt = ?"), {codigo}).toInt() > 0) {
        motivo = QStringLiteral("O artigo tem movimentos e não pode ser eliminado.");
        return false;
      }
      return true;
    };
    return c;
  }

  RecordWindow *abre(const RecordWindowConfig &c) { return abreCom(c, {900, 600}); }

  QLineEdit *codigo() { return janela->Codigo(); }
  QLineEdit *nome() { return controlo<QLineEdit>("EcrTxt_0"); }
  using RegistoJanela::tecla;
  void tecla(Qt::Key k) {
    QWidget *f = QApplication::focusWidget();
    QTest::keyClick(f ? f : janela.data(), k);
    QApplication::processEvents();
  }
  // To the card face with the list's current row.
  void paraFicha() {
    if (!janela->FichaVisivel())
      tecla("FICHA")->trigger();
    ASSERT_TRUE(janela->FichaVisivel());
  }

  Sessao sessao;
};

TEST_P(RecordWindowTest, OpensOnTheCardWhenEmptyAndOnTheListOtherwise) {
  ScriptedDialogs dialogos;
  abre(config());
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_TRUE(controlo<QFrame>("FrDados")->isVisible());
  EXPECT_FALSE(controlo<QFrame>("FrGrid")->isVisible());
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
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NaoExiste")), QString());
  EXPECT_FALSE(tecla("GRAVAR")->isEnabled());
  EXPECT_TRUE(tecla("NOVO")->isEnabled());
  EXPECT_TRUE(tecla("ELIMINAR")->isEnabled());
  EXPECT_FALSE(controlo<QComboBox>("DataPesquisa")->isVisible());
  // Enter on the list opens the card of the current row.
  janela->Grelha()->tableView()->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_0")->isChecked());
  delete janela;

  conn->exec(QStringLiteral("DELETE FROM Artigos"));
  RecordWindowConfig c = config();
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
  constexpr int kArtigos = 3000;
  // Inserted last code first: only the sort puts K10001 on top.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) "
                                        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                        "SELECT 'K' || CAST(%2 - n AS TEXT), 'Nome ' || CAST(n AS TEXT), 1 FROM s")
                             .arg(kArtigos)
                             .arg(10001 + kArtigos)))
      << conn->lastError().toStdString();
  const auto mostra = [this] {
    janela->resize(900, 600);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QApplication::processEvents();
  };
  janela = new RecordWindow(config());
  LayoutGrid *lista = janela->Grelha();
  EXPECT_LT(lista->rowCount(), kArtigos) << "the first screen does not wait for the rest";
  EXPECT_TRUE(lista->canFetchMore());
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K10001"));
  mostra();
  for (int i = 0; i < 2000 && lista->canFetchMore(); ++i)
    QTest::qWait(10);
  ASSERT_FALSE(lista->canFetchMore()) << "the rest is read while the program is idle";
  ASSERT_EQ(lista->rowCount(), kArtigos);
  for (int r = 0; r < kArtigos; ++r)
    ASSERT_EQ(lista->value(r, QStringLiteral("CodArt")).toString(), QStringLiteral("K%1").arg(10001 + r)) << r;
  EXPECT_EQ(controlo<QComboBox>("DataPesquisa")->count(), kArtigos);
  fecha();

  // Without the idle reading, only the rows a step needs are read.
  janela = new RecordWindow(config());
  lista = janela->Grelha();
  lista->setIdleFetch(false);
  mostra();
  ASSERT_TRUE(lista->canFetchMore());
  paraFicha();
  escreve(codigo(), QStringLiteral("K11500"));
  sai();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(nome()->text(), QStringLiteral("Nome 1501"));
  escreve(nome(), QStringLiteral("Renomeado"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(nomeGravado(QStringLiteral("K11500")).toString(), QStringLiteral("Renomeado"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K11500"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeArt")), QStringLiteral("Renomeado"));
  EXPECT_EQ(lista->value(lista->currentRow() - 1, QStringLiteral("CodArt")).toString(), QStringLiteral("K11499"));

  // The search box finds a record the list had not read yet.
  ASSERT_TRUE(lista->canFetchMore());
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  pesquisa->setFocus();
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
  ASSERT_TRUE(
      conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) "
                                "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 3000) "
                                "SELECT 'K' || CAST(10000 + n AS TEXT), 'Nome ' || CAST(1000 + n AS TEXT), 1 "
                                "FROM s")))
      << conn->lastError().toStdString();
  janela = new RecordWindow(config());
  LayoutGrid *lista = janela->Grelha();
  lista->setIdleFetch(false);
  janela->resize(900, 600);
  janela->show();
  QApplication::processEvents();
  ASSERT_TRUE(lista->canFetchMore());
  const GridRowSource *fonte = lista->dataModel()->source();
  const int lidas = lista->rowCount();
  paraFicha();
  escreve(codigo(), QStringLiteral("K10005"));
  sai();
  escreve(nome(), QStringLiteral("Nome 1005 alterado"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(lista->dataModel()->source(), fonte) << "the list was not read anew";
  EXPECT_EQ(lista->rowCount(), lidas);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K10005"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeArt")), QStringLiteral("Nome 1005 alterado"));

  // Sorted by name, a name that moves the row reads the list anew, the row where it now stands.
  lista->setSortKeys({GridLayout::Level{QStringLiteral("NomeArt"), 1, 0}});
  fonte = lista->dataModel()->source();
  escreve(nome(), QStringLiteral("Aaa"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_NE(lista->dataModel()->source(), fonte);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("K10005"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeArt")), QStringLiteral("Aaa"));
  EXPECT_EQ(lista->currentRow(), 0);
}

TEST_P(RecordWindowTest, NewRecordTypedAndSavedReadsItsIdBack) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  tecla("NOVO")->trigger();
  ASSERT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Modo(), 4);
  EXPECT_EQ(QApplication::focusWidget(), codigo());

  QTest::keyClicks(codigo(), QStringLiteral("C3"));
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
  EXPECT_FALSE(codigo()->isEnabled());
  QTest::keyClick(controlo<QCheckBox>("EcrFlag_0"), Qt::Key_Space);
  QTest::mouseClick(controlo<QPushButton>("botao_0"), Qt::LeftButton); // "&Gravar"

  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(nomeGravado(QStringLiteral("C3")).toString(), QStringLiteral("Gama"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Activo FROM Artigos WHERE CodArt = 'C3'")).toInt(), 1);
  const QVariant id = conn->scalar(QStringLiteral("SELECT IdArt FROM Artigos WHERE CodArt = 'C3'"));
  EXPECT_EQ(janela->IdRegisto().toLongLong(), id.toLongLong());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdArt FROM Historico WHERE Nota = 'novo'")).toLongLong(),
            id.toLongLong())
      << "the step inside the save's transaction saw the new row's id";
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_FALSE(janela->EmInsercao() || janela->DadosAlterados() || janela->CodigoAlterado());
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("C3"));
  EXPECT_GE(controlo<QComboBox>("DataPesquisa")->findText(QStringLiteral("C3")), 0);

  // A second save of the same record updates it.
  QTest::keyClicks(nome(), QStringLiteral(" II"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("C3")).toString(), QStringLiteral("Gama II"));
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 2);
}

// A card declared as data: the frame builds its tabs and rows, fills a
// look-up from its SQL, and saves and shows the fields back as it does
// hand-built ones.
TEST_P(RecordWindowTest, DeclaredCardIsBuiltSavedAndShownBack) {
  ScriptedDialogs dialogos;
  RecordWindowConfig c = config();
  c.ficha = FichaDeclarada();
  c.ficha.nomePastas = QStringLiteral("Pastas");
  c.ficha.pastas = {QStringLiteral("Geral"), QStringLiteral("Estado")};
  c.ficha.texto(QStringLiteral("NomeArt"), QStringLiteral("Nome"), em(QStringLiteral("Geral"), 0));
  c.ficha.titulo(QStringLiteral("Estado do artigo"), em(QStringLiteral("Estado"), 0)).nome(QStringLiteral("lblEstado"));
  c.ficha.lista(QStringLiteral("Activo"), QStringLiteral("Situação"), {}, em(QStringLiteral("Estado"), 1))
      .consulta(QStringLiteral("SELECT 0, 'Parado' UNION ALL SELECT 1, 'Em venda '"));
  artigo(QStringLiteral("A1"), QStringLiteral("  Alfa  "));
  abre(c);
  auto *pastas = controlo<QTabWidget>("Pastas");
  ASSERT_EQ(pastas->count(), 2);
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Estado"));
  EXPECT_TRUE(controlo<QWidget>("FrPastas_0")->isAncestorOf(nome()));
  auto *estado = controlo<QComboBox>("EcrCombo_0");
  ASSERT_EQ(estado->count(), 2);
  EXPECT_EQ(estado->itemText(1), QStringLiteral("Em venda"));
  EXPECT_EQ(estado->itemData(1).toInt(), 1);
  paraFicha();
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa")) << "aparaTextos";
  EXPECT_EQ(estado->currentText(), QStringLiteral("Em venda"));

  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("B2"));
  sai();
  QTest::keyClicks(nome(), QStringLiteral("Beta"));
  pastas->setCurrentIndex(1);
  estado->setCurrentIndex(0);
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(nomeGravado(QStringLiteral("B2")).toString(), QStringLiteral("Beta"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Activo FROM Artigos WHERE CodArt = 'B2'")).toInt(), 0);
  mostra(QStringLiteral("A1"));
  EXPECT_EQ(estado->currentText(), QStringLiteral("Em venda"));
  mostra(QStringLiteral("B2"));
  EXPECT_EQ(estado->currentText(), QStringLiteral("Parado"));
}

// Behaviour declared on the fields: a note enabled and kept only while the
// article is active, an amount computed exactly from another, a stored
// position outside a fixed list told and stored as nothing chosen (which is
// not told again), and the
// register's own failure text.
TEST_P(RecordWindowTest, DeclaredFieldBehaviourFollowsTheCardAndGivesTypedValues) {
  ScriptedDialogs dialogos;
  RecordWindowConfig c = config();
  c.textos.falhaGravar = QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS");
  c.textos.avisaValorInvalido = true;
  FichaDeclarada &f = c.ficha;
  f.semEscolhaLista = -1;
  const Controlo<QCheckBox> activo = Controlo<QCheckBox>{1};
  const Controlo<QLineEdit> nota =
      f.texto(QStringLiteral("Nota"), QStringLiteral("Nota"), acima(2)).activoSe(Marcada(activo), true);
  const Controlo<QDoubleSpinBox> preco = f.valor(QStringLiteral("Preco"), QStringLiteral("Preço"), 2, acima(3));
  const Controlo<QDoubleSpinBox> dobro =
      f.valor(QStringLiteral("Dobro"), QStringLiteral("Dobro"), 2, acima(4))
          .calculadoDe([preco](const RecordWindow &w) { return QVariant((preco.quantia(w) * 2).toSql()); }, preco);
  const Controlo<QComboBox> tipo = f.lista(QStringLiteral("Tipo"), QStringLiteral("Tipo"),
                                           {QStringLiteral("Peça"), QStringLiteral("Serviço")}, acima(5));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo, Nota, Preco, Tipo) VALUES "
                                        "('A1', 'Alfa', 1, 'frágil', 9999999.99, 7)")));
  abre(c);
  dialogos.acknowledge(QStringLiteral("Valor 7 no campo Tipo é inválido!"));
  paraFicha();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tipo.em(*janela)->currentIndex(), -1);
  EXPECT_TRUE(nota.em(*janela)->isEnabled());
  EXPECT_EQ(preco.quantia(*janela), *Money::parse(QStringLiteral("9999999.99")));
  EXPECT_EQ(janela->Modo(), 3) << "the declared behaviour changes nothing when a record is shown";

  // The amount typed gives its double, exact to the cent.
  preco.em(*janela)->setFocus();
  preco.em(*janela)->setValue(1234.56);
  EXPECT_EQ(dobro.quantia(*janela), *Money::parse(QStringLiteral("2469.12")));
  // Unticked: the note is disabled and emptied with it.
  activo.em(*janela)->click();
  EXPECT_FALSE(nota.em(*janela)->isEnabled());
  EXPECT_TRUE(nota.em(*janela)->text().isEmpty());
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0) << "nothing chosen, as the register stores it, is not told when read back";
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Nota FROM Artigos WHERE CodArt = 'A1'")).toString(), QString());
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT Dobro FROM Artigos WHERE CodArt = 'A1'"))),
            *Money::parse(QStringLiteral("2469.12")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Tipo FROM Artigos WHERE CodArt = 'A1'")).toInt(), -1)
      << "nothing chosen in a fixed list is stored as the register says";
  // A new card with nothing to enable the note: it stays off until ticked.
  tecla("NOVO")->trigger();
  EXPECT_FALSE(nota.em(*janela)->isEnabled());
  QTest::keyClicks(codigo(), QStringLiteral("B2"));
  sai();
  EXPECT_FALSE(nota.em(*janela)->isEnabled());
  activo.em(*janela)->click();
  EXPECT_TRUE(nota.em(*janela)->isEnabled());

  // The engine's failure in the register's own words.
  escreve(nome(), QStringLiteral("FALHA"));
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
}

// A computed field declared to follow a record shown or a new card as well
// as its origins, one that follows its origins alone, and a tab shown only
// while its condition holds; neither moment marks the card changed.
TEST_P(RecordWindowTest, ComputedFieldsFollowTheMomentsTheyDeclareAndATabItsCondition) {
  ScriptedDialogs dialogos;
  RecordWindowConfig c = config();
  FichaDeclarada &f = c.ficha;
  f.pastas = {QStringLiteral("Geral"), QStringLiteral("Preços")};
  const Controlo<QCheckBox> activo = Controlo<QCheckBox>{1};
  f.pastaVisivelSe(QStringLiteral("Preços"), Marcada(activo));
  const Controlo<QLineEdit> nota =
      f.texto(QStringLiteral("Nota"), QStringLiteral("Nota"), em(QStringLiteral("Geral"), 0))
          .calculadoDe(
              [activo](const RecordWindow &w) {
                return activo.marcada(w) ? QVariant() : QVariant(QStringLiteral("parado"));
              },
              activo)
          .calculadoAo(CalculoPesquisa::AoLimpar);
  const Controlo<QDoubleSpinBox> preco =
      f.valor(QStringLiteral("Preco"), QStringLiteral("Preço"), 2, em(QStringLiteral("Preços"), 0));
  const Controlo<QDoubleSpinBox> dobro =
      f.valor(QStringLiteral("Dobro"), QStringLiteral("Dobro"), 2, em(QStringLiteral("Preços"), 1))
          .calculadoDe([preco](const RecordWindow &w) { return QVariant((preco.quantia(w) * 2).toSql()); }, preco)
          .calculadoAo(CalculoPesquisa::AoMostrar | CalculoPesquisa::AoLimpar);
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo, Nota, Preco, Dobro) VALUES "
                                        "('A1', 'Alfa', 1, NULL, 9999999.99, 5), ('B2', 'Beta', 0, 'frágil', 1, 2)")));
  abre(c);
  paraFicha();
  QTabWidget *pastas = janela->Pastas();
  ASSERT_NE(pastas, nullptr);
  // Shown: the double from the price as stored, exact; the note as stored.
  EXPECT_EQ(dobro.quantia(*janela), *Money::parse(QStringLiteral("19999999.98")));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_TRUE(pastas->isTabVisible(1));
  mostra(QStringLiteral("B2"));
  EXPECT_EQ(nota.em(*janela)->text(), QStringLiteral("frágil")) << "not declared to follow a record shown";
  EXPECT_FALSE(pastas->isTabVisible(1));
  EXPECT_EQ(janela->Modo(), 3);

  // A new card: the note of an article not active, the double of no price; nothing changed.
  tecla("NOVO")->trigger();
  EXPECT_EQ(nota.em(*janela)->text(), QStringLiteral("parado"));
  EXPECT_EQ(dobro.quantia(*janela), Money());
  EXPECT_FALSE(pastas->isTabVisible(1));
  QTest::keyClicks(codigo(), QStringLiteral("C3"));
  sai();
  activo.em(*janela)->click();
  EXPECT_TRUE(pastas->isTabVisible(1));
  escreve(nome(), QStringLiteral("Gama"));
  activo.em(*janela)->click();
  EXPECT_FALSE(pastas->isTabVisible(1));
  EXPECT_EQ(dialogos.pending(), 0);

  // A condition on a tab the card has not is refused.
  FichaDeclarada errada;
  errada.pastas = {QStringLiteral("Geral")};
  errada.pastaVisivelSe(QStringLiteral("Outra"), Marcada(activo));
  QString erro;
  EXPECT_FALSE(errada.Completa(DatabaseKind::Main, QStringLiteral("Artigos"), erro));
  EXPECT_EQ(erro, QStringLiteral("A pasta «Outra» não é da ficha."));
}

// A register whose lists without a value show their first item can still
// show a look-up without a row as none, and store it as its empty choice.
TEST_P(RecordWindowTest, ALookUpWithoutARowShowsNoneWhereListsShowTheirFirstItem) {
  ScriptedDialogs dialogos;
  RecordWindowConfig c = config();
  c.comp.listasNoPrimeiroItem = true;
  c.comp.pesquisasVazias = true;
  c.ficha.semEscolhaPesquisa = 0;
  const Controlo<QComboBox> movimento =
      c.ficha.pesquisa(QStringLiteral("Tipo"), QStringLiteral("Movimento"),
                       PesquisaCampo{QStringLiteral("Movimentos"), QStringLiteral("IdMov"), QStringLiteral("CodArt"),
                                     QStringLiteral("CodArt")},
                       acima(2));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Movimentos (CodArt) VALUES ('M7')")));
  ASSERT_TRUE(conn->exec(
      QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo, Tipo) VALUES ('A1', 'Alfa', 1, 0), ('B2', 'Beta', "
                     "1, NULL)")));
  abre(c);
  paraFicha();
  QComboBox *lista = movimento.em(*janela);
  ASSERT_EQ(lista->count(), 1);
  for (const char *codigo : {"A1", "B2"}) {
    mostra(QString::fromLatin1(codigo));
    EXPECT_EQ(lista->currentIndex(), -1) << codigo;
    escreve(nome(), QStringLiteral("Outro"));
    tecla("GRAVAR")->trigger();
    const QVariant tipo =
        conn->scalar(QStringLiteral("SELECT Tipo FROM Artigos WHERE CodArt = ?"), {QString::fromLatin1(codigo)});
    EXPECT_FALSE(tipo.isNull()) << codigo;
    EXPECT_EQ(tipo.toInt(), 0) << codigo;
  }
  tecla("NOVO")->trigger();
  EXPECT_EQ(lista->currentIndex(), -1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A frame whose fields are all hidden by their conditions is hidden with
// them; a frame holding a field of no condition stays.
TEST_P(RecordWindowTest, AFrameWhoseFieldsAreAllHiddenByTheirConditionsHidesWithThem) {
  ScriptedDialogs dialogos;
  RecordWindowConfig c = config();
  FichaDeclarada &f = c.ficha;
  f.pastas = {QStringLiteral("Geral")};
  f.quadro(QStringLiteral("FrNota"), QStringLiteral("Geral"), 0, QStringLiteral(" Nota "));
  f.quadro(QStringLiteral("FrPreco"), QStringLiteral("Geral"), 1, QStringLiteral(" Preço "));
  const Controlo<QCheckBox> activo = Controlo<QCheckBox>{1};
  f.texto(QStringLiteral("Nota"), QStringLiteral("Nota"), noQuadro(QStringLiteral("FrNota"), 0))
      .visivelSe(Marcada(activo));
  const Controlo<QDoubleSpinBox> preco =
      f.valor(QStringLiteral("Preco"), QStringLiteral("Preço"), 2, noQuadro(QStringLiteral("FrPreco"), 0))
          .visivelSe(Marcada(activo));
  f.valor(QStringLiteral("Dobro"), QStringLiteral("Dobro"), 2, noQuadro(QStringLiteral("FrPreco"), 1));
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(c);
  paraFicha();
  auto *frNota = janela->findChild<QGroupBox *>(QStringLiteral("FrNota"));
  auto *frPreco = janela->findChild<QGroupBox *>(QStringLiteral("FrPreco"));
  ASSERT_TRUE(frNota && frPreco);
  EXPECT_FALSE(frNota->isHidden());
  activo.em(*janela)->click();
  EXPECT_TRUE(frNota->isHidden());
  EXPECT_TRUE(preco.em(*janela)->isHidden());
  EXPECT_FALSE(frPreco->isHidden()) << "its other field shows";
  activo.em(*janela)->click();
  EXPECT_FALSE(frNota->isHidden());
}

// A list that reads only the columns it shows or offers, with a look-up's
// code through its join and a column offered but hidden.
TEST_P(RecordWindowTest, AListOfItsShownColumnsOnlyShowsALookUpsCodeAndOffersAHiddenColumn) {
  ScriptedDialogs dialogos;
  RecordWindowConfig c = config();
  c.listaSoColunasMostradas = true;
  c.ficha.texto(QStringLiteral("Nota"), QStringLiteral("Nota"), acima(2))
      .naListaOculta(QStringLiteral("Nota"), 900, QStringLiteral("Nota do artigo"));
  PesquisaCampo p{
      QStringLiteral("Movimentos"),  QStringLiteral("IdMov"), QStringLiteral("CodArt"), QStringLiteral("CodArt"), {},
      PesquisaCampo::NaLista::Codigo};
  c.ficha.pesquisa(QStringLiteral("Tipo"), QStringLiteral("Movimento"), p, acima(3))
      .naLista(QStringLiteral("Mov."), 900);
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Movimentos (CodArt) VALUES ('M7')")));
  const QVariant mov = conn->scalar(QStringLiteral("SELECT IdMov FROM Movimentos"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo, Nota, Tipo) VALUES "
                                        "('A1', 'Alfa', 1, 'frágil', ?), ('B2', 'Beta', 0, NULL, NULL)"),
                         {mov}));
  EXPECT_FALSE(c.SqlLista().contains(QStringLiteral("T.*"))) << c.SqlLista().toStdString();
  abre(c);
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->text(0, QStringLiteral("NomeArt")), QStringLiteral("Alfa"));
  EXPECT_EQ(g->text(0, QStringLiteral("Tipo")), QStringLiteral("M7"));
  EXPECT_EQ(g->text(1, QStringLiteral("Tipo")), QString());
  EXPECT_EQ(g->text(0, QStringLiteral("Nota")), QStringLiteral("frágil"));
  EXPECT_FALSE(g->column(QStringLiteral("Nota")).visible);
  EXPECT_EQ(dialogos.pending(), 0);
}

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
  EXPECT_FALSE(janela->close());
  EXPECT_TRUE(janela->isVisible());

  dialogos.answer(true, QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"));
  nome()->setFocus();
  tecla(Qt::Key_F12);
  EXPECT_FALSE(janela->FichaVisivel());
  ASSERT_EQ(dialogos.messages().size(), 3);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("ARTIGOS"));
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));

  // An empty new card nobody typed into goes to the list without a question,
  // and the window closes without one.
  tecla("NOVO")->trigger();
  tecla("LISTAR")->trigger();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 3);
  EXPECT_TRUE(janela->close());
}

TEST_P(RecordWindowTest, ClosingANewRecordWithATypedCodeAsksOnlyWhereTheSwitchSaysSo) {
  for (const bool pergunta : {false, true}) {
    ScriptedDialogs dialogos;
    RecordWindowConfig c = config();
    c.comp.fechoPerguntaComGravar = pergunta;
    abre(c);
    QTest::keyClicks(codigo(), QStringLiteral("N1"));
    sai();
    ASSERT_EQ(janela->Modo(), 6);
    if (pergunta)
      dialogos.answer(false, QStringLiteral("Confirma a saída ?"));
    EXPECT_EQ(janela->close(), !pergunta);
    EXPECT_EQ(dialogos.pending(), 0);
    fecha();
  }
}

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
  EXPECT_EQ(janela->Modo(), 4) << "the typed code is looked up, not the one shown before";
  escreve(codigo(), QStringLiteral("A1"));
  sai();
  ASSERT_EQ(janela->Modo(), 3);
  codigo()->setFocus();
  tecla(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_4"));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(RecordWindowTest, SearchBoxShowsAChosenRecordOrSaysItIsMissing) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  abre(config());
  paraFicha();
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  ASSERT_TRUE(pesquisa->isVisible());
  QTest::keyClicks(nome(), QStringLiteral("perdido"));

  dialogos.answer(true, QStringLiteral("não estão gravadas"));
  escreve(pesquisa, QStringLiteral("B2"));
  sai();
  EXPECT_EQ(nome()->text(), QStringLiteral("Beta")) << "the chosen record replaces the edits the clerk let go";
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodArt")), QStringLiteral("B2"));

  dialogos.acknowledge(QStringLiteral("Registo não encontrado."));
  escreve(pesquisa, QStringLiteral("ZZ"));
  sai();
  EXPECT_EQ(pesquisa->currentText(), QString());
  EXPECT_EQ(nome()->text(), QStringLiteral("Beta"));

  escreve(pesquisa, QString());
  sai();
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("ARTIGOS"));
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));
}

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
  janela->Grelha()->tableView()->setFocus();
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla(Qt::Key_Delete);
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla(Qt::Key_Delete);
  EXPECT_FALSE(nomeGravado(QStringLiteral("B2")).isValid());
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  EXPECT_EQ(controlo<QComboBox>("DataPesquisa")->findText(QStringLiteral("B2")), -1);

  // On the card: the record on the card goes and the card shows its neighbour.
  janela->Grelha()->setCurrentRow(1);
  paraFicha();
  ASSERT_EQ(codigo()->text(), QStringLiteral("C3"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  QTest::mouseClick(controlo<QPushButton>("botao_2"), Qt::LeftButton); // "&Eliminar"
  EXPECT_FALSE(nomeGravado(QStringLiteral("C3")).isValid());
  EXPECT_EQ(codigo()->text(), QStringLiteral("A1"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RecordWindowTest, FailedSaveLeavesTheStoredRecordAsItWas) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  abre(config());
  paraFicha();
  const int historico = conta(QStringLiteral("Historico"));

  // A step of the transaction fails after the row was updated.
  escreve(nome(), QStringLiteral("FALHA"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));
  EXPECT_EQ(conta(QStringLiteral("Historico")), historico);
  EXPECT_EQ(nome()->text(), QStringLiteral("FALHA")) << "the card keeps what the user typed";
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_TRUE(tecla("GRAVAR")->isEnabled());

  // The rules refuse before anything is written.
  escreve(nome(), QString());
  dialogos.acknowledge(QStringLiteral("O nome é obrigatório."));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QStringLiteral("Alfa"));

  // A new record whose step fails is not inserted; the connection still works afterwards.
  tecla("ANULAR")->trigger();
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("N1"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  QTest::keyClicks(nome(), QStringLiteral("FALHA"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 1);
  EXPECT_TRUE(janela->EmInsercao()) << "a failed insert stays a new record";
  escreve(nome(), QStringLiteral("Novo"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(nomeGravado(QStringLiteral("N1")).toString(), QStringLiteral("Novo"));
  EXPECT_EQ(conta(QStringLiteral("Historico")), historico + 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RecordWindowTest, ChangeCodeModeRefusesTakenCodesAndSavesANewOne) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  const qint64 id = conn->scalar(QStringLiteral("SELECT IdArt FROM Artigos WHERE CodArt = 'A1'")).toLongLong();
  abre(config());
  paraFicha();
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(janela->Modo(), 2);
  EXPECT_TRUE(janela->MudarCodigo());
  EXPECT_FALSE(nome()->isEnabled());

  escreve(codigo(), QString());
  sai();
  EXPECT_EQ(QApplication::focusWidget(), codigo()) << "an empty code keeps the focus, without a message";
  EXPECT_EQ(dialogos.shown().size(), 0);

  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreve(codigo(), QStringLiteral("B2"));
  sai();
  EXPECT_EQ(QApplication::focusWidget(), codigo());
  EXPECT_EQ(janela->Modo(), 2);

  // GRAVAR straight from the code box checks the code too.
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreve(codigo(), QStringLiteral("B2"));
  tecla("GRAVAR")->trigger();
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
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Moving drops the card's edits only after the clerk's yes; unedited cards move freely.
TEST_P(RecordWindowTest, MovingThroughTheListAsksBeforeDroppingEdits) {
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

TEST_P(RecordWindowTest, SavedViewsAndTheFilterToolRebuildTheList) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  artigo(QStringLiteral("B3"), QStringLiteral("Bravo"));
  // A saved view of the window that keeps the names beginning with "B".
  {
    LayoutGrid modelo;
    modelo.setColumns(config().ColunasLista());
    GridFilterCondition cond;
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
    w.Tecla(QStringLiteral("MOVENEXT"))->setEnabled(w.Grelha()->currentRow() + 1 < w.Grelha()->rowCount());
  };
  // A detail list on the card: the record's movements.
  DetalheFicha movimentos;
  movimentos.nome = QStringLiteral("GridMovimentos");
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
  EXPECT_EQ(modos, (QList<int>{3})) << "a mode already set is not applied again";
  EXPECT_FALSE(tecla("MOVENEXT")->isEnabled());

  QTest::mouseClick(controlo<QAbstractButton>(qPrintable(ButtonBar::itemButtonName("FICHA", "GERAL"))), Qt::LeftButton);
  EXPECT_EQ(janela->Modo(), 2);
  tecla("ANULAR")->trigger();
  QTest::keyClick(controlo<QCheckBox>("EcrFlag_0"), Qt::Key_Space);
  EXPECT_EQ(campos, QStringList{QStringLiteral("EcrFlag_0")});

  // The list group's header asks like LISTAR; Cancel keeps the card and its group.
  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas."));
  QTest::mouseClick(controlo<QAbstractButton>(qPrintable(ButtonBar::groupButtonName("LISTA"))), Qt::LeftButton);
  EXPECT_TRUE(janela->FichaVisivel());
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
  int feitas = 0;
  QStringList passos;
  const auto declaracao = [&](bool depois) {
    RecordWindowConfig c = config();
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
  // What the card face shows: its controls by name, and the Tab order of those the clerk reaches.
  const auto ficha = [](RecordWindow &w) {
    QStringList nomes, tab;
    for (const QWidget *c : w.Ficha()->findChildren<QWidget *>())
      if (!c->objectName().isEmpty())
        nomes << c->objectName();
    nomes.sort();
    QWidget *c = &w;
    do {
      c = c->nextInFocusChain();
      if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
        tab << c->objectName();
    } while (c != &w);
    return std::pair{nomes, tab};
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
  EXPECT_EQ(feitas, 1);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("janela"), QStringLiteral("ficha")}));
  paraFicha();
  EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
  EXPECT_EQ(ficha(*janela), juntas);
  EXPECT_EQ(feitas, 1);
  fecha();

  // Never shown: nothing of the card yet; a control asked for builds it, once.
  feitas = 0;
  std::unique_ptr<RecordWindow> w(RecordWindow::Cria(declaracao(true)));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), nullptr);
  EXPECT_EQ(feitas, 0);
  EXPECT_NE(w->ControloFicha(0), nullptr);
  EXPECT_EQ(feitas, 1);
  // And the card face, asked for first, shows the list's row.
  feitas = 0;
  w.reset(RecordWindow::Cria(declaracao(true)));
  w->MudaEcra();
  EXPECT_EQ(feitas, 1);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->text(), QStringLiteral("Alfa"));
  w.reset();
  EXPECT_EQ(dialogos.messages().size(), 0);
}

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
  QPointer<RecordWindow> aberta = janela.data();
  tecla(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible()) << "Escape on the list closes the window";
  EXPECT_EQ(dialogos.shown().size(), 0);
}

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

TEST_P(RecordWindowTest, MainWindowCountsRecordWindowsAndShowsTheirOperation) {
  ScriptedDialogs dialogos;
  frmMain::servicos() = {};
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
  EXPECT_TRUE(segunda->close());
  EXPECT_EQ(principal->Tag(), QStringLiteral("1"));
  EXPECT_FALSE(principal->ToolbarVisible()) << "closing one of two leaves the toolbar hidden";
  EXPECT_TRUE(janela->close());
  EXPECT_EQ(principal->Tag(), QStringLiteral("0"));
  EXPECT_TRUE(principal->ToolbarVisible());
  QApplication::processEvents();
  principal.reset();
  frmMain::servicos() = {};
}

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

  // The grid tools as keys of their own, or in the drop-down key OPGRELHA.
  EXPECT_TRUE(tecla("AGRUPAR")->isVisible());
  EXPECT_EQ(janela->findChild<QToolButton *>(QStringLiteral("OPGRELHA")), nullptr);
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
  for (QAction *a : op->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(menu.join(QLatin1Char(' ')), QStringLiteral("COLUNAS AGRUPAR - PROCURAR ORDENAR - FILTRAR"));
  EXPECT_TRUE(op->isEnabled());
  tecla("AGRUPAR")->trigger();
  EXPECT_TRUE(janela->Grelha()->groupByBoxVisible());
  tecla("FICHA")->trigger();
  EXPECT_FALSE(op->isEnabled()) << "the grid tools work on the list face only";
}

TEST_P(RecordWindowTest, OpensAtItsMinimumSizeCentredOrMaximisedInASmallMainWindow) {
  ScriptedDialogs dialogos;
  const QSize minimo(11500 / 15, 8000 / 15);
  for (const QSize area : {QSize(1200, 900), QSize(700, 500)}) {
    QMdiArea mdi;
    mdi.resize(area);
    mdi.show();
    auto *w = new RecordWindow(config());
    QMdiSubWindow *sub = mdi.addSubWindow(w);
    w->show();
    QApplication::processEvents();
    if (area.width() > minimo.width()) {
      EXPECT_FALSE(sub->isMaximized());
      // Its minimum, widened to its whole toolbar: no key behind the bar's edge.
      auto *barra = w->findChild<QToolBar *>(QStringLiteral("TBar"));
      ASSERT_NE(barra, nullptr);
      EXPECT_EQ(w->size(), QSize(qMax(minimo.width(), barra->sizeHint().width()), minimo.height()));
      for (QAction *a : barra->actions()) {
        if (a->isVisible() && !a->isSeparator()) {
          EXPECT_TRUE(barra->widgetForAction(a)->isVisible()) << a->objectName().toStdString();
        }
      }
      const QSize livre = mdi.viewport()->size() - sub->size();
      EXPECT_EQ(sub->pos(), QPoint(livre.width() / 2, livre.height() / 2));
    } else {
      EXPECT_TRUE(sub->isMaximized());
    }
  }
}

QV_INSTANTIATE_DB_TEST(RecordWindowTest);

} // namespace

namespace {

// Each fault of a card's declarations stops the window before it is built,
// naming the window and the field; nothing is made and no blank card shows.
TEST_P(RecordWindowTest, FaultyDeclarationsRefuseTheWindowNamingTheField) {
  struct Caso {
    const char *falha;
    std::function<void(RecordWindowConfig &)> declara;
    const char *esperado;
  };
  const Caso casos[] = {
      {"a column the table lacks",
       [](RecordWindowConfig &c) { c.ficha.texto(QStringLiteral("NomeErrado"), QStringLiteral("Nome"), acima(2)); },
       "NomeErrado"},
      {"a look-up of a table nobody declared",
       [](RecordWindowConfig &c) {
         c.ficha.pesquisa(QStringLiteral("Activo"), QStringLiteral("Estado"),
                          {QStringLiteral("TabelaQueNaoExiste"), QStringLiteral("Id"), {}, QStringLiteral("Desc")},
                          acima(2));
       },
       "TabelaQueNaoExiste"},
      {"a look-up column its table lacks",
       [](RecordWindowConfig &c) {
         c.ficha.pesquisa(QStringLiteral("Activo"), QStringLiteral("Estado"),
                          {QStringLiteral("Movimentos"), QStringLiteral("IdMov"), {}, QStringLiteral("Descricao")},
                          acima(2));
       },
       "Descricao"},
      {"two fields on one place",
       [](RecordWindowConfig &c) {
         c.ficha.texto(QStringLiteral("NomeArt"), QStringLiteral("Outro nome"), acima(1)).nome(QStringLiteral("Outro"));
       },
       "Outro"},
      {"two controls under one name",
       [](RecordWindowConfig &c) {
         c.ficha.caixa(QStringLiteral("Activo"), QStringLiteral("Activo"), acima(5)).nome(QStringLiteral("EcrDup"));
         c.ficha.caixa(QStringLiteral("Activo"), QStringLiteral("Activo"), acima(6)).nome(QStringLiteral("EcrDup"));
       },
       "EcrDup"},
      {"a field on a tab the card lacks",
       [](RecordWindowConfig &c) {
         c.ficha.texto(QStringLiteral("NomeArt"), QStringLiteral("Nome"), em(QStringLiteral("Geral"), 0));
       },
       "Geral"},
      {"a detail list on a tab the card lacks",
       [](RecordWindowConfig &c) {
         DetalheFicha d;
         d.pasta = QStringLiteral("Movimentos");
         d.sql = QStringLiteral("SELECT * FROM Movimentos");
         c.detalhes << d;
       },
       "Movimentos"},
  };
  for (const Caso &caso : casos) {
    RecordWindowConfig c = config();
    caso.declara(c);
    esperaRecusa(c, caso.falha, QString::fromLatin1(caso.esperado), QStringLiteral("«Artigos»"));
  }
  // The sound declarations build.
  RecordWindowConfig c = config();
  QString erro;
  EXPECT_TRUE(RecordWindow::CompletaDeclaracao(c, erro)) << erro.toStdString();
}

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
  EXPECT_EQ(codigo()->text(), QStringLiteral("A03"));
  EXPECT_EQ(janela->Modo(), 6) << "no record has it: a new one under that code";
  EXPECT_TRUE(janela->EmInsercao());
  // A prefix nobody has is proposed as it is.
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("Z"));
  QTest::keyClick(codigo(), Qt::Key_F10);
  QApplication::processEvents();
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
  const Caso casos[] = {{MudancaCodigo::Todos, false, 2, false},
                        {MudancaCodigo::Supervisores, true, 2, false},
                        {MudancaCodigo::Supervisores, false, 3, true},
                        {MudancaCodigo::Ninguem, true, 3, false}};
  for (const Caso &caso : casos) {
    ScriptedDialogs dialogos;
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
    QTest::keyClicks(nome(), QStringLiteral("s"));
    tecla("GRAVAR")->trigger();
    EXPECT_EQ(nomeGravado(QStringLiteral("A1")).toString(), QString::fromUtf8("D´Ávilas")) << repoe;
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Artigos SET NomeArt = ? WHERE CodArt = 'A1'"),
                           {QString::fromUtf8("D´Ávila")}));
    fecha();
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

} // namespace
