// Numbering of sticks and rows, and the checked one-based arrays they live in.
#include "game/Board.h"

#include <gtest/gtest.h>

TEST(Board, RowOfStickMapsEveryNumber)
{
    // Row of each stick 0..17: 0 and 17 are not sticks.
    const unsigned expected[18] = {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 0};
    for (unsigned n = 0; n < 18; ++n)
        EXPECT_EQ(RowOfStick(n), expected[n]) << "stick " << n;
    EXPECT_EQ(RowOfStick(255), 0);
}

TEST(Board, FirstSticksAndStartCountsTileTheBoard)
{
    // Each row starts right after the previous one ends, and the rows hold 16 sticks.
    unsigned next = 1;
    for (unsigned row = 1; row <= RowTotal; ++row) {
        EXPECT_EQ(FirstStickOfRow[row], next) << "row " << row;
        EXPECT_EQ(RowOfStick(FirstStickOfRow[row]), row);
        next += StartCountOfRow(row);
    }
    EXPECT_EQ(next, StickTotal + 1u);
    EXPECT_EQ(StartCountOfRow(1), 7);
    EXPECT_EQ(StartCountOfRow(4), 1);
}

// An index outside 1..N must stop the program, not read a neighbour.
TEST(OneBasedArrayDeathTest, IndexOutsideRangeAborts)
{
    TOneBasedArray<int, 4> a{10, 20, 30, 40};
    EXPECT_EQ(a[1], 10);
    EXPECT_EQ(a[4], 40);
    EXPECT_DEATH((void)a[0], "index 0 outside 1..4");
    EXPECT_DEATH((void)a[5], "index 5 outside 1..4");
    EXPECT_DEATH((void)a[static_cast<std::size_t>(-1)], "outside 1..4");
}
