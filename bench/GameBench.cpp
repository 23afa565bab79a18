// How long the computer takes to think: evaluation, row order and whole moves.
#include "game/Evaluation.h"
#include "game/PirokelGame.h"

#include <benchmark/benchmark.h>

namespace {

class TNullView final : public TPirokelView {
public:
    void SetStickVisible(std::uint8_t, bool) override {}
    void SetStickColor(std::uint8_t, TColor) override {}
    void SetStatusText(std::string_view) override {}
    void ShowInformation(std::string_view) override {}
    void SetComputerRadioChecked(bool) override {}
    void SetDigRadioChecked(bool) override {}
    void ReportComputerMove(std::uint8_t, std::uint8_t) override {}
    void ReportRowChosen(std::uint8_t) override {}
};

class TFixedClock final : public TClock {
public:
    TTimeOfDay Now() override { return {12, 0, 0, 0}; }
};

// A cheap generator, so the figures are the game's and not the generator's.
class TXorShift final : public TRandom {
public:
    std::uint32_t Random(std::uint32_t n) override
    {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State % n;
    }
    void Randomize(std::uint32_t seed) override { State = seed | 1; }

private:
    std::uint32_t State = 1;
};

void BM_IsSafePosition(benchmark::State& state)
{
    std::uint32_t positions[384];
    int i = 0;
    for (unsigned a = 0; a <= 7; ++a)
        for (unsigned b = 0; b <= 5; ++b)
            for (unsigned c = 0; c <= 3; ++c)
                for (unsigned d = 0; d <= 1; ++d)
                    positions[i++] = PackRowCounts(TRowCounts{a, b, c, d});
    i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsSafePosition(positions[i]));
        i = (i + 1) % 384;
    }
}
BENCHMARK(BM_IsSafePosition);

void BM_RandomRowOrder(benchmark::State& state)
{
    TXorShift random;
    TRowOrder order;
    for (auto _ : state) {
        RandomRowOrder(order, random);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_RandomRowOrder);

// One whole computer turn from the given counts, the position set up afresh each time.
void ComputerMoveFrom(benchmark::State& state, std::array<unsigned, 4> counts)
{
    TNullView view;
    TFixedClock clock;
    TXorShift random;
    TPirokelGame game(view, clock, random);
    game.FormCreate();
    for (unsigned row = 1; row <= RowTotal; ++row) {
        const unsigned first = FirstStickOfRow[row];
        for (unsigned n = first + counts[row - 1]; n < first + StartCountOfRow(row); ++n)
            game.State.Removed[n] = true;
        game.State.RowCount[row] = static_cast<std::uint8_t>(counts[row - 1]);
    }
    game.State.SticksLeft = static_cast<std::uint8_t>(counts[0] + counts[1] + counts[2] + counts[3]);
    const TGameState start = game.State;
    for (auto _ : state) {
        game.State = start;
        game.ComputerMove();
        benchmark::DoNotOptimize(game.State.SticksLeft);
    }
}

// The opening has no winning move: every take of every row is judged first.
void BM_ComputerMoveOpening(benchmark::State& state) { ComputerMoveFrom(state, {7, 5, 3, 1}); }
BENCHMARK(BM_ComputerMoveOpening);

// A late position with winning moves to find.
void BM_ComputerMoveLate(benchmark::State& state) { ComputerMoveFrom(state, {3, 2, 1, 1}); }
BENCHMARK(BM_ComputerMoveLate);

} // namespace

BENCHMARK_MAIN();
