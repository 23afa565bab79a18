// Position evaluation: column counts of binary digits, with the end-game rules of the
// game in which taking the last stick loses.
#include "game/Evaluation.h"

std::string BinaryDigits(std::uint8_t value)
{
    std::string result;
    for (int pass = 0; pass < 3; ++pass) {
        result.insert(result.begin(), (value & 1) != 0 ? '1' : '0');
        if (result.size() > 3)
            result.resize(3);
        value = static_cast<std::uint8_t>(value >> 1);
    }
    return result;
}

std::uint32_t PackRowCounts(const TRowCounts& counts)
{
    std::uint32_t packed = 0;
    for (unsigned row = RowTotal; row >= 1; --row)
        packed = (packed << 8) | counts[row];
    return packed;
}

bool IsSafePosition(std::uint32_t counts)
{
    // For each binary digit (value 4, 2 and 1), how many rows have it set: the columns of
    // the four counts' BinaryDigits written one under the other. Read straight off the
    // bits, as the computer judges up to sixteen positions a move.
    int c4 = 0, c2 = 0, c1 = 0;
    for (unsigned row = 0; row < RowTotal; ++row) {
        const std::uint32_t count = counts >> (8 * row);
        c4 += (count >> 2) & 1;
        c2 += (count >> 1) & 1;
        c1 += count & 1;
    }
    const bool even = c4 % 2 == 0 && c2 % 2 == 0 && c1 % 2 == 0;

    if (c1 == 0 && c2 == 0 && c4 == 0)
        return false; // no stick left: whoever moved took the last one
    if (c1 == 1 && c2 == 0 && c4 == 0)
        return true; // one single stick
    if (c1 == 3 && c2 == 0 && c4 == 0)
        return true; // three rows of one stick
    if (c1 == 2 && c2 == 1 && c4 == 0)
        return false;
    if (c1 == 2 && c2 == 0 && c4 == 0)
        return false; // two rows of one stick
    return even;
}
