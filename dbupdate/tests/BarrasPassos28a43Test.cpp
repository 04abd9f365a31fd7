// The bars of the second tab's newer steps and the third tab's first ones
// (28 to 43, less 39 and 40): each step, ticked in the update window on a
// year in the layout before it, shows its bar at its own length and moves it
// one at a time at its own points, whatever a statement finds to do: for the
// drops it does not make, for each column group, table, default, index,
// view and fill it makes (or that a declaration makes with another).
#include "PassosSerie2Base.h"

namespace {

class BarrasPassos28a43Test : public PassosSerie2Test {};

TEST_P(BarrasPassos28a43Test, EachStepMovesItsBarOneAtATimeAtItsOwnPointsAgainstItsOwnLength) {
  struct Caso {
    int indice, maximo, vezes;
  };
  const QList<Caso> casos{{28, 15, 5}, {29, 15, 6}, {30, 15, 3}, {31, 15, 5}, {32, 20, 17}, {33, 20, 8}, {34, 20, 7},
                          {35, 20, 4}, {36, 4, 4},  {37, 4, 2},  {38, 4, 4},  {41, 5, 5},   {42, 5, 5},  {43, 20, 18}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.indice);
    antesDe(passo(c.indice));
    barraMove(c.indice, c.maximo, c.vezes);
  }
}

QV_INSTANTIATE_DB_TEST(BarrasPassos28a43Test);

} // namespace
