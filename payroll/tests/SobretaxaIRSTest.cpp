// The surcharge bands at their limits, both groups, fixed and by month.
#include "payroll/SobretaxaIRS.h"

#include <gtest/gtest.h>

namespace {

// The text must be a valid amount, since the parse result is dereferenced without a check.
Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

// A limit belongs to the band it opens: for id 3, 800.99 gives 0 and 801 gives 1.
TEST(SobretaxaIRSTest, FixedBandsTakeEachLimitIntoTheBandAbove) {
  struct Caso {
    // The id picks the set of limits: 6280 is still at 3 for id 17, while id 3 reaches 3.5 from
    // 5786.
    int id;
    const char *montante;
    const char *taxa;
  } casos[] = {{3, "800.99", "0"},     {3, "801", "1"},      {3, "1682.99", "1"},  {3, "1683", "1.75"},
               {3, "3053.99", "1.75"}, {3, "3054", "3"},     {3, "5785.99", "3"},  {3, "5786", "3.5"},
               {7, "1204.99", "0"},    {10, "1205", "1"},    {14, "2888", "1.75"}, {17, "6280", "3"},
               {20, "10281.99", "3"},  {20, "10282", "3.5"}, {8, "10282", "3.5"},  {8, "1205", "1"}};
  for (const Caso &c : casos)
    EXPECT_EQ(SobretaxaIRS::Taxa(c.id, m(c.montante)), m(c.taxa)) << c.id << " " << c.montante;
}

// The same amount loses its rate once its band has ended: for id 3, 2000 gives 1.75 in month 6 and
// 0 in month 7, while 4000 keeps 3 until month 10.
TEST(SobretaxaIRSTest, MonthBandsEndDuringTheYear) {
  struct Caso {
    int mes, id;
    const char *montante;
    const char *taxa;
  } casos[] = {{1, 3, "1704.99", "0"},    {6, 7, "1704.99", "0"},    {6, 3, "2000", "1.75"}, {7, 3, "2000", "0"},
               {6, 3, "3093.99", "1.75"}, {6, 3, "3094", "3"},       {10, 3, "4000", "3"},   {11, 3, "4000", "0"},
               {10, 3, "5862", "3.5"},    {6, 7, "6360.99", "1.75"}, {6, 7, "6361", "3"},    {10, 7, "20000", "3.5"},
               {11, 7, "20000", "0"},     {10, 7, "10415.99", "3"}};
  for (const Caso &c : casos)
    EXPECT_EQ(SobretaxaIRS::TaxaMes(c.mes, c.id, m(c.montante)), m(c.taxa))
        << c.mes << " " << c.id << " " << c.montante;
}

} // namespace
