// The built-in field catalogue: the sales documents' 141 columns, the
// placeholder alone for every other type, and nothing beyond the last row.
#include "models/cls2004EditCampos.h"

#include <QMap>
#include <gtest/gtest.h>

TEST(CatalogoCampos, SalesDocumentsHaveTheirColumnsAndEveryOtherTypeThePlaceholder) {
  cls2004EditCampos c;
  ASSERT_EQ(c.Numero(), 141);
  EXPECT_EQ(c.CampoNome(0), QString());
  EXPECT_EQ(c.CampoDesc(0), QStringLiteral("------"));
  EXPECT_EQ(c.CampoNome(1), QStringLiteral("NumViaDoc"));
  EXPECT_EQ(c.CampoDesc(1), QStringLiteral("Nº da Via"));
  EXPECT_EQ(c.CampoTipo(1), QStringLiteral("2"));
  EXPECT_EQ(c.CampoNome(141), QStringLiteral("CodProduto"));
  EXPECT_EQ(c.CampoDesc(141), QStringLiteral("--------"));
  EXPECT_EQ(c.CampoTipo(141), QStringLiteral("200"));
  EXPECT_EQ(c.CampoNome(57), QStringLiteral("JaMovStockLinhaDoc"));
  EXPECT_EQ(c.CampoDesc(57), QStringLiteral("--------"));
  QMap<QString, int> tipos;
  int semLegenda = 0;
  for (int n = 1; n <= c.Numero(); ++n) {
    ++tipos[c.CampoTipo(n)];
    semLegenda += c.CampoDesc(n).isEmpty();
    EXPECT_FALSE(c.CampoNome(n).isEmpty()) << n;
  }
  EXPECT_EQ(tipos.value(QStringLiteral("2")), 23);
  EXPECT_EQ(tipos.value(QStringLiteral("3")), 13);
  EXPECT_EQ(tipos.value(QStringLiteral("6")), 60);
  EXPECT_EQ(tipos.value(QStringLiteral("200")), 45);
  EXPECT_EQ(semLegenda, 2);
  EXPECT_EQ(c.CampoNome(142), QString());
  EXPECT_EQ(c.CampoTipo(142), QStringLiteral("0"));
  EXPECT_EQ(c.CampoNome(-1), QString());

  for (int tipo : {10, 11, 1, 2, 3}) {
    c.LoadCampos(tipo);
    EXPECT_EQ(c.Numero(), 0) << tipo;
    EXPECT_EQ(c.CampoDesc(0), QStringLiteral("------"));
    EXPECT_EQ(c.CampoNome(0), QString());
    EXPECT_EQ(c.CampoDesc(1), QString());
    EXPECT_EQ(c.CampoNome(1), QString());
    EXPECT_EQ(c.CampoTipo(1), QStringLiteral("0"));
  }
  const int venda = 0;
  c.LoadCampos(venda);
  c.LoadCampos(venda);
  EXPECT_EQ(c.Numero(), 141);
  EXPECT_EQ(c.CampoNome(44), QStringLiteral("QuantLinhaDoc"));
}
