// The pull window's slots (screens/state/slots.h).
#include <gtest/gtest.h>

#include "screens/state/slots.h"

// Checks that rankslot returns the lowest slot index holding a statistic, and 5 when no slot holds
// it.
TEST(Rankslot, FirstSlotHoldingTheStatistic) {
  for (auto& r : VarStats) r = {-1, 1.0, 0.0, 1.0, 0.5, 0, 0};
  VarStats[2].stat = 4;
  VarStats[4].stat = 4;
  VarStats[0].stat = 1;
  EXPECT_EQ(rankslot(4), 2);
  EXPECT_EQ(rankslot(1), 0);
  EXPECT_EQ(rankslot(3), 5);
}
