// The board: sixteen sticks in rows of 7, 5, 3 and 1, numbered from 1.
#pragma once

#include "game/OneBasedArray.h"

#include <cstdint>

inline constexpr std::uint8_t StickTotal = 16;
inline constexpr std::uint8_t RowTotal = 4;

using TRowCounts = TOneBasedArray<std::uint8_t, RowTotal>;
using TRowOrder = TOneBasedArray<std::uint8_t, RowTotal>;

// The number of each row's first stick; the computer takes from here onward.
inline constexpr TOneBasedArray<std::uint8_t, RowTotal> FirstStickOfRow{1, 8, 13, 16};

// Row 1 to 4 of stick n, or 0 for a number that is not a stick.
constexpr std::uint8_t RowOfStick(unsigned n)
{
    if (n >= 1 && n <= 7)
        return 1;
    if (n >= 8 && n <= 12)
        return 2;
    if (n >= 13 && n <= 15)
        return 3;
    if (n == 16)
        return 4;
    return 0;
}

// 7, 5, 3, 1 for rows 1 to 4.
constexpr std::uint8_t StartCountOfRow(unsigned row)
{
    return static_cast<std::uint8_t>(2 * (5 - row) - 1);
}
