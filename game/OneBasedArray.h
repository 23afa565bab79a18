// A fixed-size array indexed from 1 to N, as the board numbers its sticks and rows.
// Every access is checked: an index outside 1..N stops the program with a message
// instead of quietly reading a neighbour.
#pragma once

#include <array>
#include <cstddef>

[[noreturn]] void OneBasedIndexFault(std::size_t index, std::size_t high);

template <typename T, std::size_t N>
class TOneBasedArray {
public:
    static constexpr std::size_t Low = 1;
    static constexpr std::size_t High = N;

    constexpr TOneBasedArray() : Items{} {}

    // clang-format off
    template <typename... U>
        requires(sizeof...(U) == N)
    constexpr TOneBasedArray(U... values) : Items{static_cast<T>(values)...} {}
    // clang-format on

    constexpr T& operator[](std::size_t index) { return Items[Offset(index)]; }
    constexpr const T& operator[](std::size_t index) const { return Items[Offset(index)]; }

    friend constexpr bool operator==(const TOneBasedArray&, const TOneBasedArray&) = default;

private:
    static constexpr std::size_t Offset(std::size_t index)
    {
        if (index < Low || index > High)
            OneBasedIndexFault(index, High);
        return index - Low;
    }

    std::array<T, N> Items;
};
