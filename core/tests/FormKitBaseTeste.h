/*
 * Gives each database test a known starting point and builds the layout texts and saved views it
 * works with. SetUp creates the Layout table, fills Artigos with five rows and registers the
 * fixture's own session as the current one; TearDown withdraws it before the base class tears
 * down. The listing tables are left to a separate call, so a test can also run without them. The
 * helpers build on each other: a condition goes into a layout text, and that text into a saved
 * view.
 */
#pragma once
// Database fixture of the form kit tests: the table Layout of saved views, a
// small table of articles that the test window lists, and a session of user ANA.
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/TestDb.h"

class FormKitBase : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection the test is skipped. The skip returns from this function alone, so a
    // derived SetUp has to check IsSkipped() before it uses conn.
    if (!conn)
      GTEST_SKIP() << "motor indisponível";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    TableDef artigos;
    artigos.name = QStringLiteral("Artigos");
    artigos.col(QStringLiteral("CodArt"), ColumnType::Text, 10)
        .col(QStringLiteral("NomeArt"), ColumnType::Text, 50)
        .col(QStringLiteral("Familia"), ColumnType::SmallInt)
        .col(QStringLiteral("Qtd"), ColumnType::Integer);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, artigos, &erro)) << erro.toStdString();
    // Families and quantities differ enough for a filter to leave a recognisable set: family 1
    // keeps A1 and A2, a quantity of 12 or more keeps A2 and C1.
    const QList<QVariantList> linhas{{"A1", "Parafuso", 1, 10},
                                     {"A2", "Porca", 1, 25},
                                     {"B1", "Martelo", 2, 3},
                                     {"B2", "Alicate", 2, 7},
                                     {"C1", QString::fromUtf8("Chave d´fendas"), 3, 12}};
    for (const auto &l : linhas)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Familia, Qtd) VALUES (?,?,?,?)"), l))
          << conn->lastError().toStdString();
    sessao.CodUtilizador = QStringLiteral("ANA");
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
  }
  void TearDown() override {
    // The registered session is a member of this fixture, so the pointer must be withdrawn before
    // the object is destroyed.
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }

public:
  // The columns the test window defines for its articles grid.
  static QVector<GridColumn> colunasArtigos() {
    // Key, data field and caption start as the same text, so a caption changed by a view is easy
    // to tell from the default.
    auto col = [](const QString &key, GridValueType t, GridEditKind k = GridEditKind::None) {
      GridColumn c;
      c.key = key;
      c.dataField = key;
      c.caption = key;
      c.valueType = t;
      c.editKind = k;
      return c;
    };
    return {col(QStringLiteral("CodArt"), GridValueType::Text), col(QStringLiteral("NomeArt"), GridValueType::Text),
            col(QStringLiteral("Familia"), GridValueType::Integer, GridEditKind::DropDownList),
            col(QStringLiteral("Qtd"), GridValueType::Integer)};
  }

protected:
  // The listing tables a record window reads its listing group from, as
  // every company database holds them (empty).
  void criaTabelasListagens() {
    TableDef l;
    l.name = QStringLiteral("Listagens");
    l.col(QStringLiteral("NumListagem"), ColumnType::Integer)
        .col(QStringLiteral("NomeMenuListagem"), ColumnType::Text, 50)
        .col(QStringLiteral("TemListagem"), ColumnType::SmallInt)
        .col(QStringLiteral("FormListagem"), ColumnType::Integer)
        .col(QStringLiteral("TodosListagem"), ColumnType::SmallInt);
    TableDef ul;
    ul.name = QStringLiteral("UserLista");
    ul.col(QStringLiteral("NumListagem"), ColumnType::Integer).col(QStringLiteral("CodUser"), ColumnType::Text, 20);
    for (const TableDef &t : {l, ul})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t));
  }
  // Saves a view as the grid tools do; answers its key.
  int gravaVista(int idForm, int uso, const QString &user, const QString &nome, const QString &texto, int priv = 0) {
    const QVariant id = conn->insertReturningId(
        QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout, PrivLayout) "
                       "VALUES (?,?,?,?,?,?)"),
        {idForm, uso, user, nome, cls2004ViewGrelha::TextoParaBytes(texto), priv}, QStringLiteral("IdLayout"));
    // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed
    // insert the key answered is 0.
    EXPECT_TRUE(id.isValid()) << conn->lastError().toStdString();
    return id.toInt();
  }

public:
  // A layout text of the articles grid with one caption changed and the filters given.
  static QString layoutCom(const QString &legendaNome, const QMap<QString, GridFilterCondition> &filtros = {}) {
    // A real grid writes the text, so its form follows the grid's own. Filters are looked up by
    // column key, and one for a column the grid does not have is dropped without notice.
    LayoutGrid g;
    g.setColumns(colunasArtigos());
    GridLayout l = g.layout();
    for (GridColumn &c : l.columns) {
      if (c.key == QLatin1String("NomeArt"))
        c.caption = legendaNome;
      if (filtros.contains(c.key))
        c.filterText = filtros.value(c.key).toText();
    }
    return l.toJson();
  }

  static GridFilterCondition cond(int linha, int op, const QString &valor, const QString &limite = QString(),
                                  int juncao = 0) {
    // A condition with one value needs no limit or join: cond(1, 2, "1") on Familia leaves the
    // articles of family 1.
    GridFilterCondition c;
    c.row = linha;
    c.op = op;
    c.value = valor;
    c.limit = limite;
    c.join = juncao;
    return c;
  }

protected:
  Sessao sessao;
};
