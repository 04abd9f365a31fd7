// A list whose look-ups declare the columns they give it: the orders of a
// shop, each with its customer looked up on the card (his code, his name and
// both joined, "C1-Alves") and his zone looked up through him, and the
// warehouse looked up by the list alone; every column pinned to its place
// among the order's own. Driven on both engines: what the list shows for an
// order whose look-ups are all found, one whose customer has no code or no
// zone, one pointing at no row; the row read again after a save with the new
// customer's columns; the declarations that cannot make a query refused.
#include "forms/RecordWindow.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>

namespace {

// Builds a test table from column names alone: after the identity column, a name starting with
// "Id" becomes an integer, and any other a text of 30. So IdCliente is a number and CodCliente a
// text. A new text column whose name began with "Id" would come out as an integer.
TableDef tabela(const char *nome, const char *id, const QStringList &colunas) {
  TableDef t;
  t.name = QString::fromLatin1(nome);
  t.identity(QString::fromLatin1(id));
  for (const QString &c : colunas)
    if (c.startsWith(QLatin1String("Id")))
      t.col(c, ColumnType::Integer, 0, QStringLiteral("0"));
    else
      t.col(c, ColumnType::Text, 30);
  return t;
}

// An order points at a customer and a warehouse, and a customer at a zone. Encomenda has no
// IdZona, so the zone can be reached only through the customer. No foreign key is declared, which
// lets the rows of SetUp point at ids that do not exist.
QList<TableDef> tabelas() {
  return {tabela("Encomenda", "IdEncomenda", {"CodEncomenda", "DescEncomenda", "IdCliente", "IdArmazem", "NotaEnc"}),
          tabela("Cliente", "IdCliente", {"CodCliente", "NomeCliente", "IdZona"}),
          tabela("Zona", "IdZona", {"CodZona", "DescZona"}),
          tabela("Armazem", "IdArmazem", {"CodArmazem", "DescArmazem"})};
}

class ListaDeclaradaTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    // Skipping here also keeps the test body from running. GoogleTest still calls TearDown
    // afterwards, so that has to work when nothing below this line was done.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Each table is both declared in the catalogue and created in the database. The catalogue is
    // reached by database kind and does not belong to this fixture, so TearDown takes the same
    // tables out again.
    SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::Main);
    for (const TableDef &t : tabelas()) {
      cat.add(t);
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    }
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    // The session is handed over by address and lives in this fixture, so TearDown must unset it
    // before the fixture is destroyed.
    Sessao::definir(&sessao);
    exec("INSERT INTO Zona (CodZona, DescZona) VALUES ('N', 'Norte')");
    // The zone's generated id is read from its table instead of being assumed. With one zone row
    // the SELECT inserts exactly one customer.
    exec("INSERT INTO Cliente (CodCliente, NomeCliente, IdZona) SELECT 'C1', 'Alves', IdZona FROM Zona");
    // This customer exists but has a NULL code and a zone id, 999, that no row has. It separates
    // "found with an empty code" from "not found".
    exec("INSERT INTO Cliente (CodCliente, NomeCliente, IdZona) VALUES (NULL, 'Sem código', 999)");
    exec("INSERT INTO Armazem (CodArmazem, DescArmazem) VALUES ('A', 'Central')");
    exec("INSERT INTO Encomenda (CodEncomenda, DescEncomenda, IdCliente, IdArmazem, NotaEnc) SELECT 'E1', 'Primeira', "
         "IdCliente, (SELECT IdArmazem FROM Armazem), 'urgente' FROM Cliente WHERE CodCliente = 'C1'");
    // No warehouse is given for E2, and its customer can only be picked by the missing code, hence
    // IS NULL.
    exec("INSERT INTO Encomenda (CodEncomenda, DescEncomenda, IdCliente) SELECT 'E2', 'Segunda', IdCliente "
         "FROM Cliente WHERE CodCliente IS NULL");
    // Neither 777 nor 888 is the id of a row, so both of E3's look-ups find nothing.
    exec("INSERT INTO Encomenda (CodEncomenda, DescEncomenda, IdCliente, IdArmazem) VALUES ('E3', 'Terceira', 777, "
         "888)");
  }
  // The window is closed first, while its tables are still in the catalogue and the session is
  // still set. The base class's TearDown comes last.
  void TearDown() override {
    fecha();
    for (const TableDef &t : tabelas())
      SchemaCatalogue::of(DatabaseKind::Main).remove(t.name);
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }
  // A failed ASSERT leaves only this helper, so SetUp goes on with its next statement. The failure
  // is still fatal, and GoogleTest then does not run the test body.
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }

  // The register: code, description and customer on the card; the list in
  // the order code, customer's code-name, note, description, customer's name,
  // his zone's description, the warehouse.
  RecordWindowConfig config() {
    RecordWindowConfig c;
    c.titulo = c.legenda = QStringLiteral("Encomendas");
    c.tabela = QStringLiteral("Encomenda");
    c.colunaId = QStringLiteral("IdEncomenda");
    c.colunaCodigo = QStringLiteral("CodEncomenda");
    c.colunaNome = QStringLiteral("DescEncomenda");
    c.ligacao = testdb::connectionString(engine(), dbName);
    c.listaSoColunasMostradas = true;
    // Places count from 0. The id column is given none and ends up at 0, so the declared ones run
    // from 1 to 7 without a gap.
    c.codigoLista.position = 1;
    // This is the card's first field and the customer's look-up the second. The refusal cases
    // below reach that look-up as campos[1], so a field declared before it would break them.
    c.ficha.texto(QStringLiteral("DescEncomenda"), QStringLiteral("Descrição"), acima(0))
        .naLista(QStringLiteral("Descrição"), 2000)
        .colunaLista()
        .position = 4;
    PesquisaCampo &cliente = c.ficha
                                 .pesquisa(QStringLiteral("IdCliente"), QStringLiteral("Cliente"),
                                           {QStringLiteral("Cliente"), QStringLiteral("IdCliente"),
                                            QStringLiteral("CodCliente"), QStringLiteral("NomeCliente")},
                                           acima(1))
                                 .pesquisa();
    cliente.codigoDescricaoNaLista(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 2500).position = 2;
    // The last text stands in for the name when no customer row is found. E3 shows "Sem cliente",
    // while E2, whose customer exists, shows his real name.
    cliente
        .colunaNaLista(QStringLiteral("NomeCliente"), QStringLiteral("Nome"), 2000, QString(), QString(),
                       QStringLiteral("Sem cliente"))
        .position = 5;
    // The IdZona named here is the customer's column, not the order's: the join starts from the
    // row this look-up finds.
    cliente
        .juntaAtraves(QStringLiteral("IdZona"), {QStringLiteral("Zona"), QStringLiteral("IdZona"),
                                                 QStringLiteral("CodZona"), QStringLiteral("DescZona")})
        .colunaNaLista(QStringLiteral("DescZona"), QStringLiteral("Zona"), 1500)
        .position = 6;
    // The warehouse is looked up from the order's own IdArmazem for the list alone; the card gets
    // no field for it.
    c.pesquisaNaLista(QStringLiteral("IdArmazem"), {QStringLiteral("Armazem"), QStringLiteral("IdArmazem"),
                                                    QStringLiteral("CodArmazem"), QStringLiteral("DescArmazem")})
        .colunaNaLista(QStringLiteral("DescArmazem"), QStringLiteral("Armazém"), 1500)
        .position = 7;
    // Declared last but placed fourth from the left, which shows that the place decides and not
    // the order of declaration.
    c.colunaLista(QStringLiteral("NotaEnc"), QStringLiteral("Nota"), 1200).position = 3;
    return c;
  }

  Sessao sessao;
};

TEST_P(ListaDeclaradaTest, ALookUpsColumnsAndOnesJoinedThroughItShowInTheirPlaces) {
  ScriptedDialogs dialogos;
  const RecordWindowConfig c = config();
  const QString sql = c.SqlLista();
  // The declarations, "Sem cliente" among them, must add no placeholder to the query. The only
  // value this test supplies later is the one for the row condition's own "?".
  EXPECT_FALSE(sql.contains(QLatin1Char('?'))) << sql.toStdString();
  abreCom(c, {900, 600});
  LayoutGrid *g = janela->Grelha();
  // All three orders must be listed even though E2 and E3 have look-ups that find nothing. A join
  // that required a match would leave only E1.
  ASSERT_EQ(g->rowCount(), 3);
  // Every column in its declared place, whatever the order of the declarations.
  QStringList porOrdem;
  for (int p = 0; p < g->columnCount(); ++p)
    porOrdem << g->column(g->columnAtPosition(p)).key;
  EXPECT_EQ(porOrdem,
            (QStringList{QStringLiteral("IdEncomenda"), QStringLiteral("CodEncomenda"), QStringLiteral("CLIENTE"),
                         QStringLiteral("NotaEnc"), QStringLiteral("DescEncomenda"), QStringLiteral("NomeCliente"),
                         QStringLiteral("DescZona"), QStringLiteral("DescArmazem")}));
  EXPECT_EQ(g->column(QStringLiteral("CLIENTE")).caption, QStringLiteral("Cliente"));
  EXPECT_EQ(g->column(QStringLiteral("DescZona")).width, 1500);
  // Found; a customer without code (the joined text empty) and his zone gone;
  // no customer and no warehouse at all.
  struct Linha {
    // E2's joined text is empty, not "-Sem código": without a code nothing is joined, although the
    // name is there.
    const char *codigo, *cliente, *nome, *zona, *armazem;
  } const linhas[] = {{"E1", "C1-Alves", "Alves", "Norte", "Central"},
                      {"E2", "", "Sem código", "", ""},
                      {"E3", "", "Sem cliente", "", ""}};
  for (int r = 0; r < 3; ++r) {
    const Linha &l = linhas[r];
    // An ASSERT, because the other columns mean nothing if the row is not the expected order.
    ASSERT_EQ(g->text(r, QStringLiteral("CodEncomenda")), QString::fromUtf8(l.codigo));
    EXPECT_EQ(g->text(r, QStringLiteral("CLIENTE")), QString::fromUtf8(l.cliente)) << l.codigo;
    EXPECT_EQ(g->text(r, QStringLiteral("NomeCliente")), QString::fromUtf8(l.nome)) << l.codigo;
    EXPECT_EQ(g->text(r, QStringLiteral("DescZona")), QString::fromUtf8(l.zona)) << l.codigo;
    EXPECT_EQ(g->text(r, QStringLiteral("DescArmazem")), QString::fromUtf8(l.armazem)) << l.codigo;
  }
  EXPECT_EQ(g->text(0, QStringLiteral("NotaEnc")), QStringLiteral("urgente"));
  // The list's row condition names a looked-up column as it names the order's own.
  janela->DefineCondicao(QStringLiteral("DescZona = ?"), {QStringLiteral("Norte")});
  ASSERT_TRUE(janela->CarregaLista(false));
  // Only E1 reaches a zone called Norte; E2 and E3 have no zone at all, so the condition leaves
  // one row of three.
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->text(0, QStringLiteral("CodEncomenda")), QStringLiteral("E1"));
  // The condition is lifted before E3 is opened, since E3 has no zone and would be missing from
  // the list.
  janela->DefineCondicao(QString(), {});
  ASSERT_TRUE(janela->CarregaLista(false));
  // Saved with another customer: the list's row shows his columns, read again.
  mostra(QStringLiteral("E3"));
  auto *combo = controlo<QComboBox>(QStringLiteral("EcrCombo_0"));
  ASSERT_NE(combo, nullptr);
  // Only the start of the entry is matched, so the check does not depend on what the box shows
  // after the code.
  const int i = combo->findText(QStringLiteral("C1"), Qt::MatchStartsWith);
  ASSERT_GE(i, 0);
  combo->setCurrentIndex(i);
  grava();
  // The saved row is read from the database first, so that a failed save is not mistaken for a
  // list that was not refreshed.
  ASSERT_EQ(conn->scalar(QStringLiteral("SELECT CodCliente FROM Encomenda E JOIN Cliente C ON C.IdCliente = "
                                        "E.IdCliente WHERE CodEncomenda = 'E3'"))
                .toString(),
            QStringLiteral("C1"));
  tecla("LISTAR")->trigger();
  // E3 is searched for by its code, as its row number is not taken for granted after the save; -1
  // means it is not listed.
  int e3 = -1;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->text(r, QStringLiteral("CodEncomenda")) == QLatin1String("E3"))
      e3 = r;
  ASSERT_GE(e3, 0);
  // Before the save E3 showed an empty CLIENTE and no zone. Both now come from C1, the zone by way
  // of the new customer.
  EXPECT_EQ(g->text(e3, QStringLiteral("CLIENTE")), QStringLiteral("C1-Alves"));
  EXPECT_EQ(g->text(e3, QStringLiteral("DescZona")), QStringLiteral("Norte"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ListaDeclaradaTest, ListDeclarationsThatCannotMakeTheQueryRefuseTheWindowNamingTheColumn) {
  // Each case has a label for the failure output, a change that spoils a good configuration, and
  // the name the refusal must mention.
  struct Caso {
    const char *falha;
    std::function<void(RecordWindowConfig &)> declara;
    const char *esperado;
  };
  const PesquisaCampo zona{QStringLiteral("Zona"), QStringLiteral("IdZona"), QStringLiteral("CodZona"),
                           QStringLiteral("DescZona")};
  const Caso casos[] = {
      {"a look-up's column its table lacks",
       [](RecordWindowConfig &c) {
         c.ficha.campos[1].pesquisa.colunaNaLista(QStringLiteral("MoradaCliente"), QStringLiteral("Morada"), 900);
       },
       "MoradaCliente"},
      {"a code-description of a look-up without a code",
       [](RecordWindowConfig &c) {
         c.pesquisaNaLista(QStringLiteral("IdArmazem"),
                           {QStringLiteral("Armazem"), QStringLiteral("IdArmazem"), {}, QStringLiteral("DescArmazem")})
             .codigoDescricaoNaLista(QStringLiteral("ARM"), QStringLiteral("Armazém"), 900);
       },
       "Armazem"},
      {"a join through a column the row lacks",
       [zona](RecordWindowConfig &c) {
         // The row meant is the customer's, which has IdZona but no IdRegiao. CodZona does exist
         // in Zona, so only the joining column is at fault, and it is the one named.
         c.ficha.campos[1]
             .pesquisa.juntaAtraves(QStringLiteral("IdRegiao"), zona)
             .colunaNaLista(QStringLiteral("CodZona"), QStringLiteral("Zona"), 900);
       },
       "IdRegiao"},
      {"a look-up of a table nobody declared",
       [](RecordWindowConfig &c) {
         c.pesquisaNaLista(QStringLiteral("IdArmazem"),
                           {QStringLiteral("Deposito"), QStringLiteral("IdDeposito"), {}, QStringLiteral("Desc")})
             .colunaNaLista(QStringLiteral("Desc"), QStringLiteral("Depósito"), 900);
       },
       "Deposito"},
      {"a look-up's column under the name of one the list reads",
       [](RecordWindowConfig &c) {
         // NomeCliente is already listed by config(). The new caption does not help, since the
         // clash is between names.
         c.ficha.campos[1].pesquisa.colunaNaLista(QStringLiteral("NomeCliente"), QStringLiteral("Outra vez"), 900);
       },
       "NomeCliente"},
      {"a looked-up column under the name of the order's own",
       [](RecordWindowConfig &c) {
         // The order's column is NotaEnc, so the lower-case name also proves that names differing
         // only in case count as the same.
         c.pesquisaNaLista(QStringLiteral("IdArmazem"), {QStringLiteral("Armazem"), QStringLiteral("IdArmazem"),
                                                         QStringLiteral("CodArmazem"), QStringLiteral("DescArmazem")})
             .codigoDescricaoNaLista(QStringLiteral("notaenc"), QStringLiteral("Armazém"), 900);
       },
       "notaenc"},
  };
  for (const Caso &caso : casos) {
    // Every case starts from a fresh configuration, so one spoiled declaration cannot cause the
    // refusal expected of the next.
    RecordWindowConfig c = config();
    caso.declara(c);
    esperaRecusa(c, caso.falha, QString::fromLatin1(caso.esperado));
  }
  // The counter-check: the same configuration left unspoiled is accepted, so the refusals above
  // come from the changes alone.
  RecordWindowConfig c = config();
  QString erro;
  EXPECT_TRUE(RecordWindow::CompletaDeclaracao(c, erro)) << erro.toStdString();
}

QV_INSTANTIATE_DB_TEST(ListaDeclaradaTest);

} // namespace
