// The fixed-capacity table every gameplay list uses.
#include <gtest/gtest.h>

#include "game/table.h"

namespace vs {
namespace {

TEST(Table, AppendToAFullTableIsDroppedAndNothingIsWrittenPastIt) {
  Table<int, 3> t;
  EXPECT_TRUE(t.append(1));
  EXPECT_TRUE(t.append(2));
  EXPECT_TRUE(t.append(3));
  EXPECT_FALSE(t.append(4));
  EXPECT_EQ(t.count, 3);
  EXPECT_EQ(t[2], 3);
}

TEST(Table, RemovalKeepsTheOrderAndLooksAtTheSameIndexAgain) {
  Table<int, 8> t;
  for (int v : {1, 2, 2, 3, 2, 4}) t.append(v);
  t.remove_if([](int v) { return v == 2; });  // two neighbours in a row, and one later
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(t[0], 1);
  EXPECT_EQ(t[1], 3);
  EXPECT_EQ(t[2], 4);
  t.remove(0);
  EXPECT_EQ(t[0], 3);
  EXPECT_EQ(t.count, 2);
}

}  // namespace
}  // namespace vs
