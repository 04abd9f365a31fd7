// A record window's grid read again (a refresh, a save) under the view it
// holds: the grid keeps the arrangement the clerk gave it before the read,
// exactly as putting the held view back would leave it, whether or not the
// read changed anything.
#include "forms/GrelhaDetalhe.h"

#include "core/cls2004ViewGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class GrelhaDetalheLeitura : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Artigo (Id INTEGER PRIMARY KEY, Cod VARCHAR(20), "
                                          "Qtd NUMERIC(19,4))")));
    for (int i = 1; i <= 30; ++i)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigo VALUES (?, ?, ?)"),
                             {i, QStringLiteral("A%1").arg(i), i * 1.5}));
    QVector<GridColumn> colunas(3);
    colunas[0].key = colunas[0].dataField = QStringLiteral("Id");
    colunas[0].visible = false;
    colunas[1].key = colunas[1].dataField = QStringLiteral("Cod");
    colunas[1].caption = QStringLiteral("Código");
    colunas[1].width = 600;
    colunas[2].key = colunas[2].dataField = QStringLiteral("Qtd");
    colunas[2].caption = QStringLiteral("Qtd");
    colunas[2].valueType = GridValueType::Number;
    colunas[2].format = QStringLiteral("#,##0.00");
    colunas[2].width = 300; // narrower than its amounts
    grelha.setColumns(colunas);
    grelha.resize(600, 400);
    detalhe = std::make_unique<GrelhaDetalhe>(&grelha, nullptr, 0, &grelha);
    detalhe->setLigacao(conn.get(), QString());
    detalhe->apresentacao = [](LayoutGrid &g) { g.setSortKeys({GridLayout::Level{QStringLiteral("Cod"), 1, 0}}); };
  }
  void le(bool aplicaVista) {
    QString erro;
    ASSERT_TRUE(detalhe->Carrega(QStringLiteral("SELECT Id, Cod, Qtd FROM Artigo"), QString(), {}, aplicaVista, &erro))
        << erro.toStdString();
  }
  // The grid as a read leaves it, and as it is once the held view is put back again.
  void comoAVistaPostaDeNovo(const char *quando) {
    const QString lido = grelha.layoutString();
    const QStringList textos = cods();
    detalhe->Vista().ConfiguraGrelha();
    EXPECT_EQ(grelha.layoutString(), lido) << quando;
    EXPECT_EQ(cods(), textos) << quando;
  }
  QStringList cods() const {
    QStringList r;
    for (int i = 0; i < grelha.rowCount() && i < 40; ++i)
      r << grelha.text(i, QStringLiteral("Cod")) + QLatin1Char('=') + grelha.text(i, QStringLiteral("Qtd"));
    return r;
  }
  LayoutGrid grelha;
  std::unique_ptr<GrelhaDetalhe> detalhe;
};

TEST_P(GrelhaDetalheLeitura, ARefreshLeavesTheGridAsPuttingTheHeldViewBackWould) {
  le(true);
  ASSERT_TRUE(detalhe->Vista().Activa()); // the grid's own arrangement is held from the first read
  const int qtdLido = grelha.column(QStringLiteral("Qtd")).width;
  EXPECT_GT(qtdLido, 300); // widened to its amounts
  // Read again as it stands; the totals format a view puts back is the column's format.
  le(false);
  comoAVistaPostaDeNovo("read again as it stood");
  EXPECT_EQ(grelha.column(QStringLiteral("Qtd")).totalFormat, QStringLiteral("#,##0.00"));
  le(false);
  comoAVistaPostaDeNovo("read a third time");

  // The clerk's own changes since are kept by the read.
  grelha.setColumnWidth(QStringLiteral("Cod"), 2400);
  grelha.setColumnPosition(QStringLiteral("Qtd"), 1);
  grelha.setSortKeys({GridLayout::Level{QStringLiteral("Qtd"), -1, 0}});
  const QString arranjo = grelha.layoutString();
  le(false);
  EXPECT_EQ(grelha.layoutString(), arranjo);
  EXPECT_EQ(grelha.text(0, QStringLiteral("Cod")), QStringLiteral("A30"));
  comoAVistaPostaDeNovo("after the clerk's changes");

  // Longer amounts in the first rows: the read widens their column, and the
  // clerk's width comes back as it did.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Artigo SET Qtd = 123456789.25 WHERE Id = 30")));
  le(false);
  comoAVistaPostaDeNovo("a wider amount read");
  EXPECT_EQ(grelha.column(QStringLiteral("Cod")).width, 2400);
  EXPECT_EQ(grelha.columnPosition(QStringLiteral("Qtd")), 1);
}

QV_INSTANTIATE_DB_TEST(GrelhaDetalheLeitura);

} // namespace
