// What the game tells its window beyond what it shows: the computer's move before the
// status that follows it, and the row a turn's first click binds. A screen reader speaks
// exactly these, so a missing, doubled or misordered report is a player left guessing.
#include "Fakes.h"

#include <string>
#include <vector>

namespace {

using TTold = std::vector<std::string>;

const std::string NextMove = "status " + std::string{DesignedTexts::MakeNextMove};

struct TComputerCase {
    const char* name;
    std::array<unsigned, 4> counts;
    std::array<std::uint32_t, 4> order;
    std::vector<std::uint32_t> randomTake; // the draw of a random take, if one is made
    TTold told;
};

} // namespace

TEST(Reports, ComputerMoveIsToldBeforeTheStatus)
{
    // clang-format off
    const TComputerCase cases[] = {
        {"no winning move from the opening: a random 3 from the first row",
         {7, 5, 3, 1}, {1, 2, 3, 4}, {2}, {"computer took 3 from row 1", NextMove}},
        {"a winning move: 2 of 3 leaves a single stick", {3, 0, 0, 0}, {1, 2, 3, 4}, {},
         {"computer took 2 from row 1", NextMove}},
        {"three single sticks: lost, so one from the row the order reaches first", {0, 1, 1, 1}, {3, 1, 2, 4}, {0},
         {"computer took 1 from row 3", NextMove}},
        {"the last stick", {0, 0, 0, 1}, {1, 2, 3, 4}, {0},
         {"computer took 1 from row 4", "status " + std::string{DesignedTexts::ComputerLost}}},
    };
    // clang-format on
    for (const TComputerCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGameFixture f;
        f.SetCounts(c.counts);
        f.Random.ScriptOrder(c.order);
        for (std::uint32_t draw : c.randomTake)
            f.Random.Script.push_back(draw);
        f.View.Told.clear();
        f.Game.StartButtonClick();
        EXPECT_EQ(f.View.Told, c.told);
        EXPECT_TRUE(f.Random.Script.empty());
    }
}

TEST(Reports, TurnTellsTheRowOnceAndTheComputerAnswer)
{
    TGameFixture f;
    f.View.SetDigRadioChecked(true);
    f.Game.DigRadioButtonClick();
    f.Game.StartButtonClick();
    EXPECT_EQ(f.View.Told, (TTold{"status " + std::string{DesignedTexts::MakeFirstMove}}));

    f.View.Told.clear();
    f.Game.TakeStick(9, TMouseButton::mbRight); // binds nothing
    f.Game.TakeStick(9, TMouseButton::mbLeft);  // binds row 2
    f.Game.TakeStick(1, TMouseButton::mbLeft);  // another row: the message, no report
    f.Game.TakeStick(9, TMouseButton::mbLeft);  // takes it
    f.Game.TakeStick(10, TMouseButton::mbLeft); // takes it, the row stays bound
    EXPECT_EQ(f.View.Told, (TTold{"row 2 chosen"}));
    EXPECT_EQ(f.View.Messages.size(), 1u);

    // Rows (7, 3, 3, 1): the answer is told before the status; the next turn binds anew.
    f.View.Told.clear();
    f.Random.ScriptOrder({1, 2, 3, 4});
    f.Game.MitTraekButtonClick();
    ASSERT_EQ(f.View.Told.size(), 2u);
    EXPECT_EQ(f.View.Told[1], NextMove);
    EXPECT_EQ(f.Counts(), (std::array<unsigned, 4>{1, 3, 3, 1})) << "the winning move leaves 1 in row 1";
    EXPECT_EQ(f.View.Told[0], "computer took 6 from row 1");

    f.View.Told.clear();
    f.Game.TakeStick(13, TMouseButton::mbLeft);
    EXPECT_EQ(f.View.Told, (TTold{"row 3 chosen"}));
}

TEST(Reports, NothingIsToldOnceTheGameIsOver)
{
    TGameFixture f;
    f.Game.GiverOpButtonClick();
    f.View.Told.clear();
    f.Game.StartButtonClick(); // the computer's move does nothing now
    f.Game.TakeStick(1, TMouseButton::mbLeft);
    EXPECT_TRUE(f.View.Told.empty());
}
