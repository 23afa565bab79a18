// The one place where a bad board index ends the program.
#include "game/OneBasedArray.h"

#include <cstdio>
#include <cstdlib>

void OneBasedIndexFault(std::size_t index, std::size_t high)
{
    std::fprintf(stderr, "Pirokel: index %zu outside 1..%zu\n", index, high);
    std::abort();
}
