// The record window's card as its register declares it, on both engines:
// the declared fields built, saved and shown back, their behaviour and typed
// values, computed fields and a tab's condition, look-ups without a row,
// frames hidden with their fields, the list's shown columns, and the faults
// of a declaration that refuse the window.
#include "RecordWindowArtigos.h"

namespace artigosteste {
namespace {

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

} // namespace
} // namespace artigosteste
