#include "platform/sys/PrinterList.h"

#include <gtest/gtest.h>

TEST(PrinterListTest, FixedListAndExactNames) {
  PrinterList::setFixed({"HP LaserJet", "PDF"}, "PDF");
  EXPECT_EQ(PrinterList::names(), (QStringList{"HP LaserJet", "PDF"}));
  EXPECT_EQ(PrinterList::defaultName(), "PDF");
  EXPECT_TRUE(PrinterList::exists("HP LaserJet"));
  EXPECT_FALSE(PrinterList::exists("hp laserjet"));
  PrinterList::reset();
  // The system's own list: the default printer, when there is one, is in it.
  const QString def = PrinterList::defaultName();
  EXPECT_TRUE(def.isEmpty() || PrinterList::names().contains(def));
}
