#pragma once
// The rates of the extraordinary IRS surcharge for a monthly amount, by the
// group of the employee's older IRS table (ids 7, 10, 14, 17 and 20: group A;
// every other: group B). Each limit belongs to the band above it. The fixed
// bands apply the whole year; the month bands have no 1 % band and end during
// the year (the second from July, the third and fourth from November).
#include "platform/sys/Money.h"

namespace SobretaxaIRS {

bool GrupoA(int idTabIRS);
// Percentage (0, 1, 1.75, 3 or 3.5) from the fixed bands.
Money Taxa(int idTabIRS, Money montante);
// Percentage (0, 1.75, 3 or 3.5) from the month bands; mes 1 to 12.
Money TaxaMes(int mes, int idTabIRS, Money montante);

} // namespace SobretaxaIRS
