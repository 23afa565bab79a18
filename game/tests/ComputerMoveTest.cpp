// The computer's move: its random row order, its choice from fixed positions, the sticks
// it hides, and that it wins whenever a win is there to be had.
#include "Fakes.h"
#include "Solver.h"

#include <algorithm>
#include <deque>

TEST(RandomRowOrder, RejectsDrawsThatAnEarlierPositionHolds)
{
    TScriptedRandom random;
    // Draws as rows: 2, 2, 4, 2, 1, 4, 3 -> accepted 2, 4, 1, 3.
    random.Script = {1, 1, 3, 1, 0, 3, 2};
    TRowOrder order;
    RandomRowOrder(order, random);
    EXPECT_EQ(order, (TRowOrder{2, 4, 1, 3}));
    EXPECT_TRUE(random.Script.empty());
    EXPECT_EQ(random.Asked, std::vector<std::uint32_t>(7, 4));
}

TEST(RandomRowOrder, AlwaysGivesAPermutation)
{
    TScriptedRandom random(99);
    for (int round = 0; round < 200; ++round) {
        TRowOrder order;
        RandomRowOrder(order, random);
        std::array<unsigned, 4> rows{order[1], order[2], order[3], order[4]};
        std::sort(rows.begin(), rows.end());
        ASSERT_EQ(rows, (std::array<unsigned, 4>{1, 2, 3, 4}));
    }
}

namespace {

struct TMoveCase {
    const char* name;
    // clang-format off
    std::vector<unsigned> removed;           // sticks taken before the move
    std::array<std::uint32_t, 4> order;      // the random row order
    std::vector<std::uint32_t> takeDraws;    // draws of a random take, if any
    std::array<unsigned, 4> countsAfter;
    std::vector<unsigned> hidden;            // sticks the computer hides
    // clang-format on
    const char* status;
};

std::vector<unsigned> SticksOfRowsFrom(unsigned first, unsigned last)
{
    std::vector<unsigned> sticks;
    for (unsigned n = first; n <= last; ++n)
        sticks.push_back(n);
    return sticks;
}

} // namespace

TEST(ComputerMove, PlaysTheExpectedMoveFromFixedPositions)
{
    const std::string next{DesignedTexts::MakeNextMove}, lost{DesignedTexts::ComputerLost};
    // clang-format off
    const TMoveCase cases[] = {
        {"opening has no safe move: random take from the first row of the order",
         {}, {3, 1, 2, 4}, {1}, {7, 5, 1, 1}, {13, 14}, next.c_str()},
        {"3 in one row: leaving 0 is not safe, leaving 1 is; takes 2",
         SticksOfRowsFrom(4, 16), {2, 1, 3, 4}, {}, {1, 0, 0, 0}, {1, 2}, next.c_str()},
        {"four single sticks: the first row of the order loses its stick",
         {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15}, {2, 4, 1, 3}, {}, {1, 0, 1, 1}, {8}, next.c_str()},
        {"one stick left: the random take takes it and the computer loses",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}, {1, 2, 4, 3}, {0}, {0, 0, 0, 0}, {15}, lost.c_str()},
        {"2 and 2: no safe move, random take from the first non-empty row",
         {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16}, {4, 3, 2, 1}, {1}, {2, 0, 0, 0}, {8, 9}, next.c_str()},
        {"the user took 2 and 5; the computer's take of 3 hides 1, 3 and 4",
         {2, 5, 10, 11, 12, 13, 14, 15, 16}, {1, 2, 3, 4}, {}, {2, 2, 0, 0}, {1, 3, 4}, next.c_str()},
        {"the only winning row comes last in the order and is still found",
         {2, 3, 4, 5, 6, 7, 16}, {1, 3, 2, 4}, {}, {1, 2, 3, 0}, {8, 9, 10}, next.c_str()},
        {"within a row the larger take is preferred",
         SticksOfRowsFrom(8, 16), {1, 2, 3, 4}, {}, {1, 0, 0, 0}, {1, 2, 3, 4, 5, 6}, next.c_str()},
    };
    // clang-format on
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGameFixture f;
        for (unsigned n : c.removed)
            f.RemoveSticks({n});
        f.Random.ScriptOrder(c.order);
        f.Random.Script.insert(f.Random.Script.end(), c.takeDraws.begin(), c.takeDraws.end());
        const TOneBasedArray<bool, StickTotal> visibleBefore = f.View.Visible;

        f.Game.ComputerMove();

        EXPECT_EQ(f.Counts(), c.countsAfter);
        EXPECT_TRUE(f.Random.Script.empty()) << "not every scripted draw was used";
        for (unsigned n = 1; n <= StickTotal; ++n) {
            const bool hidesIt = std::find(c.hidden.begin(), c.hidden.end(), n) != c.hidden.end();
            EXPECT_EQ(visibleBefore[n] && !f.View.Visible[n], hidesIt) << "stick " << n;
        }
        EXPECT_EQ(f.View.Status, c.status);
        EXPECT_FALSE(f.Game.State.ComputerToMove);
        EXPECT_TRUE(f.Consistent());
    }
}

TEST(ComputerMove, RandomTakeDrawsFromTheWholeRow)
{
    // From the opening the first row of the order is row 1 with 7 sticks: random(7) + 1.
    TGameFixture f;
    f.Random.ScriptOrder({1, 2, 3, 4});
    f.Random.Script.push_back(6);
    f.Random.Asked.clear();
    f.Game.ComputerMove();
    EXPECT_EQ(f.Random.Asked.back(), 7u);
    EXPECT_EQ(f.Counts(), (std::array<unsigned, 4>{0, 5, 3, 1}));
}

TEST(ComputerMove, LeavesTheOtherFlagsAlone)
{
    TGameFixture f;
    f.Game.State.GameStarted = true;
    f.Game.State.ChosenRow = 3;
    f.Game.State.HumanHasTaken = true;
    f.Game.ComputerMove();
    EXPECT_TRUE(f.Game.State.GameStarted);
    EXPECT_EQ(f.Game.State.ChosenRow, 3);
    EXPECT_TRUE(f.Game.State.HumanHasTaken);
    EXPECT_FALSE(f.Game.State.GameOver);
}

// When it is not the computer's turn, or nothing can be taken, the call must change
// nothing at all, not even the scratch counts.
TEST(ComputerMove, ChangesNothingWhenItMayNotMove)
{
    const struct {
        const char* name;
        void (*prepare)(TGameFixture&);
        bool returnsAtOnce; // before even drawing the row order
    } cases[] = {
        {"the game is over", [](TGameFixture& f) { f.Game.State.GameOver = true; }, true},
        {"it is not the computer's turn", [](TGameFixture& f) { f.Game.State.ComputerToMove = false; }, true},
        {"no stick is left", [](TGameFixture& f) { f.SetCounts({0, 0, 0, 0}); }, true},
        {"the counts say the board is empty though SticksLeft does not",
         [](TGameFixture& f) {
             f.SetCounts({0, 0, 0, 0});
             f.Game.State.SticksLeft = 3;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGameFixture f;
        c.prepare(f);
        f.View.Status = "before";
        const TGameState before = f.Game.State;
        const auto visibleBefore = f.View.Visible;
        f.Random.Asked.clear();
        f.Game.ComputerMove();
        EXPECT_EQ(f.Random.Asked.empty(), c.returnsAtOnce);
        EXPECT_EQ(f.Game.State, before);
        EXPECT_EQ(f.View.Visible, visibleBefore);
        EXPECT_EQ(f.View.Status, "before");
    }
}

namespace {

// Breaks the promise of Random(n) once its script is used up: it gives n itself.
class TOutOfRangeRandom final : public TRandom {
public:
    std::uint32_t Random(std::uint32_t n) override
    {
        if (Script.empty())
            return n;
        const std::uint32_t value = Script.front();
        Script.pop_front();
        return value;
    }
    void Randomize(std::uint32_t) override {}

    std::deque<std::uint32_t> Script;
};

} // namespace

// The asserts run where the build keeps them: a random take beyond the row is stopped
// by the assert on the take instead of wrapping the row's count.
TEST(ComputerMoveDeathTest, TakeBeyondTheRowStopsAtTheAssert)
{
#ifdef NDEBUG
    if (PIROKEL_ASSERTS_ON)
        FAIL() << "this build should run the asserts, but NDEBUG is defined";
    GTEST_SKIP() << "NDEBUG: this build has no asserts; the sanitizer build runs them";
#else
    TFakeView view;
    TFakeClock clock;
    TOutOfRangeRandom random;
    random.Script = {0, 1, 2, 3}; // rows 1, 2, 3, 4; the opening has no safe move
    TPirokelGame game(view, clock, random);
    game.FormCreate();
    EXPECT_DEATH(game.ComputerMove(), "taken <= s\\.RowCount\\[row\\]");
#endif
}

// Counts that claim more sticks than stand must not make the hiding run off the board.
TEST(ComputerMove, HidingStopsAtTheEndOfTheBoard)
{
    TGameFixture f;
    f.SetCounts({0, 0, 0, 0});
    f.Game.State.RowCount[4] = 2;
    f.Game.State.SticksLeft = 2;
    f.Random.ScriptOrder({4, 1, 2, 3});
    f.Game.ComputerMove(); // takes 1 of row 4's claimed 2, but stick 16 is gone already
    EXPECT_EQ(f.Game.State.RowCount[4], 1);
    EXPECT_FALSE(f.Game.State.ComputerToMove);
}

// Over every position reachable from the opening and every row order, the computer wins
// whenever it can: it leaves a position the user loses.
TEST(ComputerMove, LeavesALostPositionWheneverItCan)
{
    TSolver solver;
    std::array<std::uint32_t, 4> order{1, 2, 3, 4};
    int winnable = 0;
    do {
        for (unsigned a = 0; a <= 7; ++a)
            for (unsigned b = 0; b <= 5; ++b)
                for (unsigned c = 0; c <= 3; ++c)
                    for (unsigned d = 0; d <= 1; ++d) {
                        const std::array<unsigned, 4> before{a, b, c, d};
                        if (a + b + c + d == 0)
                            continue;
                        TGameFixture f;
                        f.SetCounts(before);
                        f.Random.ScriptOrder(order);
                        f.Game.ComputerMove();

                        const std::array<unsigned, 4> after = f.Counts();
                        SCOPED_TRACE(testing::Message() << "from " << a << b << c << d << " order "
                                                        << order[0] << order[1] << order[2] << order[3]);
                        int rowsChanged = 0;
                        for (int r = 0; r < 4; ++r) {
                            ASSERT_LE(after[r], before[r]);
                            rowsChanged += after[r] != before[r];
                        }
                        ASSERT_EQ(rowsChanged, 1) << "a move takes from exactly one row";
                        ASSERT_TRUE(f.Consistent());
                        if (solver.MoverWins(before)) {
                            ++winnable;
                            ASSERT_FALSE(solver.MoverWins(after))
                                << "left " << after[0] << after[1] << after[2] << after[3];
                        }
                    }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_GT(winnable, 0);
}
