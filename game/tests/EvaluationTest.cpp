// Position evaluation: binary digits, the end-game rules and the ordinary rule.
#include "game/Evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

std::uint32_t Pack(std::array<unsigned, 4> c)
{
    return PackRowCounts(TRowCounts{c[0], c[1], c[2], c[3]});
}

} // namespace

TEST(Evaluation, BinaryDigitsKeepsTheLowestThreeBits)
{
    // clang-format off
    const struct {
        unsigned value;
        const char* digits;
    } cases[] = {{0, "000"}, {1, "001"}, {2, "010"}, {3, "011"}, {4, "100"},
                 {5, "101"}, {6, "110"}, {7, "111"}, {8, "000"}, {13, "101"}, {255, "111"}};
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(BinaryDigits(static_cast<std::uint8_t>(c.value)), c.digits) << "value " << c.value;
}

TEST(Evaluation, PackPutsRowOneInTheLowestByte)
{
    EXPECT_EQ(Pack({7, 5, 3, 1}), 0x01030507u);
    EXPECT_EQ(Pack({0, 0, 0, 1}), 0x01000000u);
}

TEST(Evaluation, IsSafePositionFollowsItsRules)
{
    const struct {
        std::array<unsigned, 4> counts;
        bool safe;
        const char* why;
    } cases[] = {
        {{0, 0, 0, 0}, false, "empty board: whoever moved took the last stick"},
        {{1, 0, 0, 0}, true, "one single stick"},
        {{0, 0, 0, 1}, true, "one single stick in row 4"},
        {{1, 1, 1, 0}, true, "three single sticks"},
        {{1, 1, 0, 0}, false, "two single sticks"},
        {{1, 3, 0, 0}, false, "c1 = 2, c2 = 1"},
        {{1, 1, 1, 1}, true, "four single sticks fall to the even rule"},
        {{7, 5, 3, 1}, true, "the opening: all columns even"},
        {{1, 2, 3, 0}, true, "1 ^ 2 ^ 3 = 0"},
        {{2, 2, 0, 0}, true, "two equal rows"},
        {{2, 0, 0, 0}, false, "one row of two"},
        {{3, 0, 0, 0}, false, "one row of three"},
        {{7, 0, 0, 0}, false, "one full row"},
        {{4, 5, 1, 0}, true, "4 ^ 5 ^ 1 = 0"},
        {{6, 5, 3, 1}, false, "one below the opening"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafePosition(Pack(c.counts)), c.safe) << c.why;
}

// The evaluation judges the columns of the counts' binary digits. A reference that writes
// the digits out with BinaryDigits and counts the "1"s must agree on every word whose
// bytes are 0 to 7, and on counts with higher bits set, which only their low bits decide.
TEST(Evaluation, AgreesWithTheWrittenOutDigits)
{
    const auto reference = [](std::uint32_t counts) {
        int columns[3] = {0, 0, 0};
        for (int row = 0; row < 4; ++row) {
            const std::string digits = BinaryDigits(static_cast<std::uint8_t>(counts >> (8 * row)));
            for (int position = 0; position < 3; ++position)
                columns[position] += digits[position] == '1';
        }
        const int c4 = columns[0], c2 = columns[1], c1 = columns[2];
        if (c2 == 0 && c4 == 0 && c1 <= 3)
            return c1 == 1 || c1 == 3;
        if (c1 == 2 && c2 == 1 && c4 == 0)
            return false;
        return c4 % 2 == 0 && c2 % 2 == 0 && c1 % 2 == 0;
    };
    for (std::uint32_t word = 0; word < 0x10000; ++word) {
        // Spread 4 bits per row into bytes: 0..15 in each, so bit 3 is set half the time.
        std::uint32_t counts = 0;
        for (int row = 0; row < 4; ++row)
            counts |= ((word >> (4 * row)) & 0xF) << (8 * row);
        ASSERT_EQ(IsSafePosition(counts), reference(counts)) << std::hex << counts;
    }
}

// The rows' order in the packed word must not matter, over every reachable position.
TEST(Evaluation, RowOrderNeverChangesTheResult)
{
    for (unsigned a = 0; a <= 7; ++a)
        for (unsigned b = 0; b <= 5; ++b)
            for (unsigned c = 0; c <= 3; ++c)
                for (unsigned d = 0; d <= 1; ++d) {
                    std::array<unsigned, 4> counts{a, b, c, d};
                    const bool expected = IsSafePosition(Pack(counts));
                    std::sort(counts.begin(), counts.end());
                    do
                        ASSERT_EQ(IsSafePosition(Pack(counts)), expected)
                            << counts[0] << counts[1] << counts[2] << counts[3];
                    while (std::next_permutation(counts.begin(), counts.end()));
                }
}
