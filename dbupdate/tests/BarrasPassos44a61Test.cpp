// The bars of the company-year steps 44 to 61: each step, run from the
// update window on a year in the layout before it, shows its bar against
// its own length and moves it once at each of its points (after the drops
// it does not make, its tables, columns, defaults, indexes and fills),
// whether the statement runs alone or comes with another, and whatever the
// statements it runs number.
#include "PassosSerie2Base.h"

namespace {

class BarrasPassos44a61Test : public PassosSerie2Test {};

struct Barra {
  int indice;
  int maximo;
  int vezes;
};

TEST_P(BarrasPassos44a61Test, EachStepMovesItsBarAtItsOwnPointsAgainstItsOwnLength) {
  const QList<Barra> casos{{44, 5, 5},  {45, 20, 9}, {46, 20, 9}, {47, 20, 7},  {49, 20, 4},
                           {50, 20, 7}, {51, 20, 9}, {52, 20, 7}, {53, 20, 8},  {54, 20, 7},
                           {55, 20, 7}, {56, 20, 6}, {59, 20, 3}, {60, 26, 23}, {61, 26, 12}};
  for (const Barra &caso : casos) {
    SCOPED_TRACE(caso.indice);
    antesDe(passo(caso.indice));
    barraMove(caso.indice, caso.maximo, caso.vezes);
  }
}

QV_INSTANTIATE_DB_TEST(BarrasPassos44a61Test);

} // namespace
