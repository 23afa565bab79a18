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
    std::string digits[RowTotal];
    for (unsigned row = 0; row < RowTotal; ++row)
        digits[row] = BinaryDigits(static_cast<std::uint8_t>(counts >> (8 * row)));

    // columns[0] counts the fours, columns[1] the twos, columns[2] the ones.
    int columns[3] = {0, 0, 0};
    bool even = true;
    for (int position = 0; position < 3; ++position) {
        for (const std::string& d : digits)
            if (d[position] == '1')
                ++columns[position];
        if (columns[position] % 2 != 0)
            even = false;
    }
    const int c4 = columns[0], c2 = columns[1], c1 = columns[2];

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
