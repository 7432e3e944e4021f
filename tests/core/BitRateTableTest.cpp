#include <gtest/gtest.h>

#include "core/BitRateTable.h"

TEST(BitRateTable, PlaceholderUntilTheTableTestsLand) { EXPECT_EQ(BitRateKbps(8, 0, 0, 0), 9600.0); }
