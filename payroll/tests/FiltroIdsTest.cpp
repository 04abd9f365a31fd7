#include "FiltroIds.h"

#include <gtest/gtest.h>

// The condition a set of ids selects its rows by: none for every row; few or
// scattered ids as the list of them, each once and in order; many packed
// close together as the range they span, with the reader told which rows of
// the range are not among them.
TEST(FiltroIds, FewOrScatteredIdsGoAsAListManyCloseTogetherAsTheirRange) {
  const FiltroIds todos;
  EXPECT_TRUE(todos.todos());
  EXPECT_TRUE(todos.condicao(QStringLiteral("IdPessoa")).isEmpty());
  EXPECT_TRUE(todos.contem(12345));

  const FiltroIds poucos({40, 3, 17, 3});
  EXPECT_FALSE(poucos.todos());
  EXPECT_FALSE(poucos.porIntervalo());
  EXPECT_EQ(poucos.condicao(QStringLiteral("P.IdPessoa")), QStringLiteral("P.IdPessoa IN (3,17,40)"));
  EXPECT_TRUE(poucos.contem(17));
  EXPECT_FALSE(poucos.contem(18));

  struct Caso {
    const char *nome;
    QList<int> ids;
    bool intervalo;
  };
  QList<int> juntos, comFalhas, espalhados, quase, largo;
  for (int id = 1; id <= 64; ++id)
    juntos << id; // 64 ids: the fewest that go as a range
  for (int id = 1; id <= 63; ++id)
    quase << id; // 63: still a list
  for (int id = 197; id >= 1; id -= 2)
    comFalhas << id;
  comFalhas << 200; // 100 ids over 200 numbers: at the limit
  for (int id = 1; id <= 100; ++id)
    espalhados << id * 10;
  for (int id = 1; id <= 100; ++id)
    largo << (id == 100 ? 202 : id * 2); // 100 ids over 201 numbers: one past it
  for (const Caso &c : {Caso{"juntos", juntos, true}, Caso{"63", quase, false}, Caso{"metade", comFalhas, true},
                        Caso{"espalhados", espalhados, false}, Caso{"largo", largo, false}}) {
    SCOPED_TRACE(c.nome);
    const FiltroIds f(c.ids);
    EXPECT_EQ(f.porIntervalo(), c.intervalo);
    const int menor = *std::min_element(c.ids.cbegin(), c.ids.cend());
    const int maior = *std::max_element(c.ids.cbegin(), c.ids.cend());
    const QString condicao = f.condicao(QStringLiteral("IdPessoa"));
    if (c.intervalo) {
      EXPECT_EQ(condicao, QStringLiteral("IdPessoa BETWEEN %1 AND %2").arg(menor).arg(maior));
    } else {
      EXPECT_TRUE(condicao.startsWith(QStringLiteral("IdPessoa IN (%1,").arg(menor))) << condicao.toStdString();
      EXPECT_EQ(condicao.count(QLatin1Char(',')), c.ids.size() - 1);
    }
    // Every id of the range told apart, the ends and one past them included.
    for (int id = menor - 1; id <= maior + 1; ++id)
      EXPECT_EQ(f.contem(id), c.ids.contains(id)) << id;
  }
}
