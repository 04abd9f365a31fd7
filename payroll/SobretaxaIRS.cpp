/*
 * Picks a surcharge percentage by comparing the amount with ascending limits chosen by the table's
 * group.
 */
#include "SobretaxaIRS.h"

namespace SobretaxaIRS {

namespace {

// Takes hundredths of a percentage point: 175 becomes 1.75.
Money percentagem(int centesimas) {
  return Money::fromRaw(int64_t(centesimas) * (Money::Unit / 100));
}

} // namespace

bool GrupoA(int idTabIRS) {
  return idTabIRS == 7 || idTabIRS == 10 || idTabIRS == 14 || idTabIRS == 17 || idTabIRS == 20;
}

Money Taxa(int idTabIRS, Money montante) {
  static const int a[] = {1205, 2888, 6280, 10282};
  static const int b[] = {801, 1683, 3054, 5786};
  static const int taxas[] = {0, 100, 175, 300, 350};
  const int *limites = GrupoA(idTabIRS) ? a : b;
  int banda = 0;
  // Counts the limits reached, so banda 4 is the last rate. Group A at 2888 passes two limits and
  // gives 1.75.
  while (banda < 4 && montante >= Money::fromInt(limites[banda]))
    ++banda;
  return percentagem(taxas[banda]);
}

Money TaxaMes(int mes, int idTabIRS, Money montante) {
  const bool grupoA = GrupoA(idTabIRS);
  if (montante < Money::fromInt(1705))
    return Money();
  // In July, 3094 gives 3 in group B but zero in group A, still in this band.
  if (montante < Money::fromInt(grupoA ? 6361 : 3094))
    return mes < 7 ? percentagem(175) : Money();
  if (montante < Money::fromInt(grupoA ? 10416 : 5862))
    return mes < 11 ? percentagem(300) : Money();
  return mes < 11 ? percentagem(350) : Money();
}

} // namespace SobretaxaIRS
