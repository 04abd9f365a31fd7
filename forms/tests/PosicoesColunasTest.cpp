// The places of a list's columns: those declared without one keep their
// order, each one given a place goes there, and the grid shows them so.
#include "forms/RecordWindowConfig.h"

#include "platform/grid/LayoutGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(PosicoesColunas, AColumnGivenAnEarlyPlaceMovesThereAndTheOthersKeepTheirOrder) {
  struct Caso {
    const char *nome;
    QVector<int> posicoes; // of columns A, B, C ... (-1: none)
    const char *esperado;  // the keys left to right
  };
  const Caso casos[] = {
      {"none given", {-1, -1, -1, -1}, "ABCD"},
      {"the last one second", {-1, -1, -1, -1, 1}, "AEBCD"},
      {"the last one first, another third", {-1, -1, 2, -1, 0}, "EACBD"},
      {"every one given, in another order", {3, 0, 2, 1}, "BDCA"},
      {"a place past the end", {9, -1, -1}, "BCA"},
      {"two given one place: the first declared first", {-1, 1, -1, 1}, "ABDC"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QVector<GridColumn> colunas;
    for (int i = 0; i < c.posicoes.size(); ++i) {
      GridColumn g = colunaGrelha(QString(QChar('A' + i)), QString(QChar('A' + i)), 500);
      g.position = c.posicoes[i];
      colunas << g;
    }
    const QVector<GridColumn> r = PosicoesPorOmissao(colunas);
    QString declarada(r.size(), QLatin1Char('?'));
    for (const GridColumn &g : r) {
      ASSERT_GE(g.position, 0);
      ASSERT_LT(g.position, r.size());
      declarada[g.position] = g.key.at(0);
    }
    EXPECT_EQ(declarada.toStdString(), c.esperado);
    LayoutGrid grelha;
    grelha.setColumns(r);
    QString mostrada;
    for (int p = 0; p < grelha.columnCount(); ++p)
      mostrada += grelha.column(grelha.columnAtPosition(p)).key;
    EXPECT_EQ(mostrada.toStdString(), c.esperado);
  }
}

} // namespace
