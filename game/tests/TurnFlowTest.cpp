// The turn flow walked through its states with a fake window: every status text and
// message, the one-row rule, giving up, new games, and whole games to either end.
#include "Fakes.h"
#include "Solver.h"
#include "TurnClicks.h"

#include <functional>

namespace {

// Set when "Start" gives the user the first turn, and set again when "Start" is pressed later in
// the user's turn.
const std::string FirstMove{DesignedTexts::MakeFirstMove};
// Set after a computer's move that leaves sticks standing, so it also shows that the computer has
// moved.
const std::string NextMove{DesignedTexts::MakeNextMove};

// Drives the game through its event handlers, as the window would, and leaves the checks to the
// tests. A new TFlow stands at the opening, before "Start".
struct TFlow : TGameFixture {
    void Click(unsigned n, TMouseButton button = TMouseButton::mbLeft) { Game.TakeStick(n, button); }
    void UserBegins()
    {
        // A press of the radio button is two things here: the check mark in the fake window and
        // the handler. The handler is what takes the move from the computer, so it must run before
        // "Start", which acts on that choice.
        View.SetDigRadioChecked(true);
        Game.DigRadioButtonClick();
        Game.StartButtonClick();
    }
    // Relies on the reset having left the computer to begin, so it needs a new or just reset game.
    // "Start" then makes the computer's first move at once.
    void ComputerBegins() { Game.StartButtonClick(); }

    // Plays the user's turn: bind the row with its first standing stick, then take.
    void UserTakes(unsigned row, unsigned take)
    {
        // Gives take + 1 clicks: two sticks from a full row 1 are clicks 1, 7, 6, and the single
        // stick of row 4 is 16, 16. The list is made before the first click, while the sticks
        // still stand.
        const std::vector<unsigned> clicks = TurnClicks(Game.State, row, take);
        // A failed ASSERT leaves only this helper, not the test that called it; the calling test
        // runs on with the turn not played.
        ASSERT_FALSE(clicks.empty()) << "row " << row << " has fewer than " << take << " sticks standing";
        for (unsigned n : clicks)
            Click(n);
    }
};

} // namespace

TEST(Reset, StartsTheOpeningWithTheComputerToBegin)
{
    TFlow f;
    for (unsigned n = 1; n <= StickTotal; ++n) {
        EXPECT_TRUE(f.View.Visible[n]);
        EXPECT_EQ(f.View.Color[n], clYellow) << "stick " << n;
        EXPECT_FALSE(f.Game.State.Removed[n]);
    }
    const TGameState& s = f.Game.State;
    EXPECT_EQ(s.RowCount, (TRowCounts{7, 5, 3, 1}));
    EXPECT_EQ(s.TrialRowCount, (TRowCounts{7, 5, 3, 1}));
    EXPECT_EQ(s.SticksLeft, 16);
    // Row numbers start at 1, so 0 means that no row is bound yet.
    EXPECT_EQ(s.ChosenRow, 0);
    EXPECT_TRUE(s.ComputerToMove);
    EXPECT_FALSE(s.GameStarted);
    EXPECT_FALSE(s.GameOver);
    EXPECT_FALSE(s.HumanHasTaken);
    EXPECT_TRUE(f.View.ComputerChecked);
    EXPECT_FALSE(f.View.DigChecked);
    EXPECT_EQ(f.View.Status, DesignedTexts::ChoosePlayer) << "the reset leaves the status line alone";
    // Seeded from the time of day, 10:20:30.400, in milliseconds.
    EXPECT_EQ(f.Random.Seeds, (std::vector<std::uint32_t>{37230400}));
}

// A new game in the middle of a turn brings back exactly the opening with the computer to
// begin, and keeps the status line and the mouse stamps.
TEST(Reset, NewGameMidTurnRestoresTheOpening)
{
    TFlow f;
    f.UserBegins();
    // Binds row 2; the next two clicks take sticks 9 and 10, so counts, bound row and
    // HumanHasTaken all differ from the opening when the new game comes.
    f.Click(9);
    f.Click(9);
    f.Click(10);
    // Values unlike a fresh game's, and unlike each other, so that a reset which cleared or
    // swapped the stamps would show.
    f.Game.State.MouseDownStamp = 111;
    f.Game.State.MouseUpStamp = 222;
    // The seed comes from the time of day, so without a change of clock both resets would give the
    // same seed and the last check would fail.
    f.Clock.Set(31, 0);
    f.Game.NytSpilButtonClick();

    TFlow fresh;
    // Comparing with a whole fresh state, stamps aside, covers the fields that no line here names.
    TGameState expected = fresh.Game.State;
    expected.MouseDownStamp = 111;
    expected.MouseUpStamp = 222;
    EXPECT_EQ(f.Game.State, expected);
    EXPECT_TRUE(f.Consistent());
    EXPECT_TRUE(f.View.ComputerChecked);
    EXPECT_FALSE(f.View.DigChecked);
    EXPECT_EQ(f.View.Status, FirstMove);
    ASSERT_EQ(f.Random.Seeds.size(), 2u);
    EXPECT_NE(f.Random.Seeds[0], f.Random.Seeds[1]) << "each new game reseeds";
}

// Every way a game ends, "Nyt Spil" must give a game that both sides can play: a reset
// that left GameOver set would freeze every game after the first loss.
TEST(Reset, NewGameAfterEveryEndIsPlayable)
{
    // The two endings by a last stick thin the board out with SetCounts first. In the second, row
    // 3 holds two sticks: the user takes one, and the computer has to take the other.
    const struct {
        const char* name;
        std::function<void(TFlow&)> finish;
    } endings[] = {
        {"given up before Start", [](TFlow& f) { f.Game.GiverOpButtonClick(); }},
        {"given up in the user's turn", [](TFlow& f) { f.UserBegins(); f.Click(9); f.Click(9); f.Game.GiverOpButtonClick(); }},
        {"given up after the computer began", [](TFlow& f) { f.ComputerBegins(); f.Game.GiverOpButtonClick(); }},
        {"the user took the last stick",
         [](TFlow& f) { f.UserBegins(); f.SetCounts({0, 0, 0, 1}); f.Click(16); f.Click(16); }},
        {"the computer took the last stick",
         [](TFlow& f) { f.UserBegins(); f.SetCounts({0, 0, 2, 0}); f.UserTakes(3, 1); f.Game.MitTraekButtonClick(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        TFlow f;
        ending.finish(f);
        // Both conditions are needed: giving up or taking the last stick oneself sets GameOver,
        // while the computer's loss shows only as SticksLeft 0.
        ASSERT_TRUE(f.Game.State.GameOver || f.Game.State.SticksLeft == 0) << "the game did not end";

        f.Game.NytSpilButtonClick();
        EXPECT_EQ(f.Game.State, TFlow().Game.State) << "not the opening";
        EXPECT_TRUE(f.Consistent());

        f.ComputerBegins();
        EXPECT_LT(f.Game.State.SticksLeft, 16) << "the computer does not move";
        EXPECT_EQ(f.View.Status, NextMove);
        // Looks for a row the computer has not emptied. The loop has no bound of its own and
        // relies on sticks still standing after the first move.
        unsigned row = 1;
        while (f.Game.State.RowCount[row] == 0)
            ++row;
        // The base for both checks below: the user's take must bring the count to left - 1, and
        // the computer's answer must bring it lower still.
        const unsigned left = f.Game.State.SticksLeft;
        f.UserTakes(row, 1);
        EXPECT_EQ(f.Game.State.SticksLeft, left - 1) << "the user cannot take";
        f.Game.MitTraekButtonClick();
        EXPECT_TRUE(f.View.Messages.empty());
        EXPECT_LT(f.Game.State.SticksLeft, left - 1) << "the computer does not answer";
        EXPECT_TRUE(f.Consistent());
    }
}

TEST(TurnFlow, FirstClickBindsTheRowAndLaterClicksTake)
{
    TFlow f;
    f.UserBegins();
    EXPECT_EQ(f.View.Status, FirstMove);
    EXPECT_FALSE(f.Game.State.ComputerToMove);

    f.Click(3);
    EXPECT_EQ(f.Game.State.ChosenRow, 1);
    EXPECT_TRUE(f.View.Visible[3]) << "the first click only binds the row";
    EXPECT_EQ(f.Game.State.SticksLeft, 16);
    EXPECT_FALSE(f.Game.State.HumanHasTaken);

    // The same stick again: the first click left it standing, so the row is now bound and this one
    // takes it. Stick 7 below goes at its first click, as it lies in the bound row.
    f.Click(3);
    EXPECT_FALSE(f.View.Visible[3]);
    EXPECT_EQ(f.Game.State.RowCount[1], 6);
    EXPECT_EQ(f.Game.State.SticksLeft, 15);
    EXPECT_TRUE(f.Game.State.HumanHasTaken);
    f.Click(7);
    EXPECT_EQ(f.Game.State.RowCount[1], 5);
    EXPECT_TRUE(f.Consistent());

    f.Game.MitTraekButtonClick();
    EXPECT_EQ(f.View.Status, NextMove);
    EXPECT_FALSE(f.Game.State.ComputerToMove);
    EXPECT_EQ(f.Game.State.ChosenRow, 0) << "the next turn binds a row anew";
    EXPECT_FALSE(f.Game.State.HumanHasTaken);
    // The user took two of 16 sticks, so a count below 14 can only come from the computer's
    // answer. How many it takes is left open.
    EXPECT_LT(f.Game.State.SticksLeft, 14) << "the computer answered";
    EXPECT_TRUE(f.View.Messages.empty());
    EXPECT_TRUE(f.Consistent());
}

TEST(TurnFlow, ComputerBeginsWithItsMoveOnStart)
{
    TFlow f;
    f.ComputerBegins();
    EXPECT_TRUE(f.Game.State.GameStarted);
    EXPECT_FALSE(f.Game.State.ComputerToMove);
    EXPECT_LT(f.Game.State.SticksLeft, 16);
    EXPECT_EQ(f.View.Status, NextMove);
    EXPECT_TRUE(f.Consistent());
}

// Breaches of the rules and ignored clicks: the state is exactly as before, and only the
// breaches say so.
TEST(TurnFlow, BreachesAndIgnoredClicksChangeNothing)
{
    // clang-format off
    const std::string otherRow{DesignedTexts::OnlyOneRow}, takeOne{DesignedTexts::TakeAtLeastOne};
    // The setup reaches the position, the action is the press that must change nothing, and
    // messages lists exactly what it may say, empty for a click that is ignored in silence. Sticks
    // are numbered 1 to 16, so 17 is the first number past the end.
    const struct {
        const char* name;
        std::function<void(TFlow&)> setup;
        std::function<void(TFlow&)> action;
        std::vector<std::string> messages;
    } cases[] = {
        {"another row after the first click, though nothing is taken yet",
         [](TFlow& f) { f.UserBegins(); f.Click(9); }, [](TFlow& f) { f.Click(1); }, {otherRow}},
        {"another row after a take",
         [](TFlow& f) { f.UserBegins(); f.Click(9); f.Click(9); }, [](TFlow& f) { f.Click(13); }, {otherRow}},
        {"Mit træk right after Start",
         [](TFlow& f) { f.UserBegins(); }, [](TFlow& f) { f.Game.MitTraekButtonClick(); }, {takeOne}},
        {"Mit træk with the row bound and nothing taken",
         [](TFlow& f) { f.UserBegins(); f.Click(9); }, [](TFlow& f) { f.Game.MitTraekButtonClick(); }, {takeOne}},
        {"a click before Start",
         [](TFlow& f) { f.Game.DigRadioButtonClick(); }, [](TFlow& f) { f.Click(3); f.Click(3); }, {}},
        {"the right button",
         [](TFlow& f) { f.UserBegins(); }, [](TFlow& f) { f.Click(3, TMouseButton::mbRight); }, {}},
        {"the middle button after the row is bound",
         [](TFlow& f) { f.UserBegins(); f.Click(3); }, [](TFlow& f) { f.Click(3, TMouseButton::mbMiddle); }, {}},
        {"numbers that are not sticks",
         [](TFlow& f) { f.UserBegins(); f.Click(2); },
         [](TFlow& f) { f.Click(0); f.Click(17); f.Click(1000); }, {}},
        {"a stick already taken",
         [](TFlow& f) { f.UserBegins(); f.Click(9); f.Click(9); }, [](TFlow& f) { f.Click(9); }, {}},
        {"a click after giving up",
         [](TFlow& f) { f.UserBegins(); f.Click(9); f.Game.GiverOpButtonClick(); },
         [](TFlow& f) { f.Click(9); f.Click(10); }, {}},
        {"Computer pressed after Start",
         [](TFlow& f) { f.UserBegins(); }, [](TFlow& f) { f.Game.ComputerRadioButtonClick(); }, {}},
        // "Dig" after Start: ChoosingAfterStartChangesNothing, in states where the press
        // would change who moves (after the computer's move it would not).
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFlow f;
        c.setup(f);
        // Taken after the setup, whose own clicks do change the state. The messages are cleared
        // for the same reason, so that only those of the action are compared.
        const TGameState before = f.Game.State;
        const auto visibleBefore = f.View.Visible;
        const std::string statusBefore = f.View.Status;
        f.View.Messages.clear();
        c.action(f);
        EXPECT_EQ(f.Game.State, before);
        EXPECT_EQ(f.View.Visible, visibleBefore);
        EXPECT_EQ(f.View.Status, statusBefore);
        EXPECT_EQ(f.View.Messages, c.messages);
    }
}

TEST(TurnFlow, ChoosingWhoBeginsCountsOnlyBeforeStart)
{
    TFlow f;
    f.Game.DigRadioButtonClick();
    EXPECT_FALSE(f.Game.State.ComputerToMove);
    f.Game.ComputerRadioButtonClick();
    EXPECT_TRUE(f.Game.State.ComputerToMove);
    // "Dig" is the last choice before "Start", so ComputerToMove is false afterwards and a
    // "Computer" press that still counted would turn it true.
    f.Game.DigRadioButtonClick();
    f.Game.StartButtonClick();
    f.Game.ComputerRadioButtonClick();
    EXPECT_FALSE(f.Game.State.ComputerToMove) << "after Start the buttons no longer change the game";
}

// Once "Start" is pressed the radio buttons no longer change who moves. Each case sets
// up a state in which the handler, without that rule, would flip ComputerToMove.
TEST(TurnFlow, ChoosingAfterStartChangesNothing)
{
    // "Dig" would clear ComputerToMove and "Computer" would set it, so a press can only show an
    // effect where the flag has the opposite value. That makes dig also the value the flag must
    // have beforehand.
    const struct {
        const char* name;
        std::function<void(TFlow&)> reach;
        bool dig; // press "Dig", else "Computer"
    } cases[] = {
        {"Dig after Start found the game given up, the computer still to move",
         [](TFlow& f) { f.Game.GiverOpButtonClick(); f.Game.StartButtonClick(); }, true},
        {"Dig after the user lost and ended the turn",
         [](TFlow& f) {
             // The user takes the last stick and hands over. The finished game keeps the computer
             // from moving, so ComputerToMove stays true.
             f.UserBegins();
             f.SetCounts({0, 0, 0, 1});
             f.Click(16);
             f.Click(16);
             f.Game.MitTraekButtonClick();
         },
         true},
        {"Dig after the computer began and the user gave up and ended the turn",
         [](TFlow& f) {
             f.ComputerBegins();
             // Takes from row 1, or from row 2 if the computer has emptied row 1. The take is
             // needed because "Mit træk" does not hand over while nothing has been taken.
             f.UserTakes(f.Game.State.RowCount[1] != 0 ? 1 : 2, 1);
             f.Game.GiverOpButtonClick();
             f.Game.MitTraekButtonClick();
         },
         true},
        {"Computer in the user's first turn", [](TFlow& f) { f.UserBegins(); }, false},
        {"Computer after the computer's answer", [](TFlow& f) { f.ComputerBegins(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFlow f;
        c.reach(f);
        ASSERT_TRUE(f.Game.State.GameStarted);
        // Guards the case itself: if the flag already had the value the press would give it, the
        // comparison below would pass without proving anything.
        ASSERT_EQ(f.Game.State.ComputerToMove, c.dig) << "the press would not change the flag";
        const TGameState before = f.Game.State;
        const std::string statusBefore = f.View.Status;
        if (c.dig) {
            f.View.SetDigRadioChecked(true);
            f.Game.DigRadioButtonClick();
        } else {
            f.View.SetComputerRadioChecked(true);
            f.Game.ComputerRadioButtonClick();
        }
        EXPECT_EQ(f.Game.State, before);
        EXPECT_EQ(f.View.Status, statusBefore);
    }
}

TEST(TurnFlow, StartAgainRepeatsTheFirstMoveText)
{
    // "Start" has no guard: a second press in the user's turn sets the status again.
    TFlow f;
    // The computer has moved and handed the turn over, so ComputerToMove is false and the second
    // "Start" finds no move to make for it.
    f.ComputerBegins();
    EXPECT_EQ(f.View.Status, NextMove);
    const unsigned left = f.Game.State.SticksLeft;
    f.Game.StartButtonClick();
    EXPECT_EQ(f.View.Status, FirstMove);
    EXPECT_EQ(f.Game.State.SticksLeft, left) << "the computer does not move twice";
}

TEST(TurnFlow, UserTakingTheLastStickLoses)
{
    TFlow f;
    f.UserBegins();
    // Leaves only stick 16. The first click binds row 4 and the second takes the stick; the loss
    // is declared by that click, without waiting for "Mit træk".
    f.SetCounts({0, 0, 0, 1});
    f.Click(16);
    f.Click(16);
    EXPECT_EQ(f.View.Status, DesignedTexts::UserLost);
    EXPECT_TRUE(f.Game.State.GameOver);
    EXPECT_EQ(f.Game.State.SticksLeft, 0);
    EXPECT_TRUE(f.Consistent());

    // Nothing moves any more: "Mit træk" hands over, but the computer's move is guarded.
    f.Game.MitTraekButtonClick();
    EXPECT_TRUE(f.Game.State.ComputerToMove);
    EXPECT_EQ(f.View.Status, DesignedTexts::UserLost);
    EXPECT_TRUE(f.View.Messages.empty());
    EXPECT_TRUE(f.Consistent());
}

TEST(TurnFlow, ComputerTakingTheLastStickLoses)
{
    TFlow f;
    f.UserBegins();
    // Of the two sticks in row 3 the user takes one, which forces the computer to take the last.
    f.SetCounts({0, 0, 2, 0});
    f.UserTakes(3, 1);
    f.Game.MitTraekButtonClick();
    EXPECT_EQ(f.View.Status, DesignedTexts::ComputerLost);
    EXPECT_EQ(f.Game.State.SticksLeft, 0);
    // GameOver marks only an end by the user's loss or by giving up. Code that asks whether a game
    // is finished must look at SticksLeft as well, as the loop in WholeGamesEndAsBestPlayDecides
    // does.
    EXPECT_FALSE(f.Game.State.GameOver);
    for (unsigned n = 1; n <= StickTotal; ++n)
        EXPECT_FALSE(f.View.Visible[n]);

    // The hand-over cleared HumanHasTaken, so this press is answered like any turn in which
    // nothing was taken.
    f.Game.MitTraekButtonClick();
    EXPECT_EQ(f.View.Messages, (std::vector<std::string>{std::string(DesignedTexts::TakeAtLeastOne)}));
}

TEST(TurnFlow, GivingUpEndsTheGameInEveryState)
{
    const std::function<void(TFlow&)> states[] = {
        [](TFlow&) {},
        [](TFlow& f) { f.UserBegins(); },
        [](TFlow& f) { f.UserBegins(); f.Click(9); f.Click(9); },
        [](TFlow& f) { f.ComputerBegins(); },
    };
    for (const auto& reach : states) {
        TFlow f;
        reach(f);
        const unsigned left = f.Game.State.SticksLeft;
        f.Game.GiverOpButtonClick();
        EXPECT_TRUE(f.Game.State.GameOver);
        EXPECT_EQ(f.View.Status, DesignedTexts::UserGaveUp);
        // Forced, so that "Mit træk" is not turned away for want of a take and the press tests the
        // guard on the computer's move instead.
        f.Game.State.HumanHasTaken = true;
        f.Game.MitTraekButtonClick();
        f.Game.StartButtonClick();
        EXPECT_EQ(f.Game.State.SticksLeft, left) << "no side moves after giving up";
    }
}

TEST(TurnFlow, GivingUpBeforeStartKeepsTheComputerStill)
{
    TFlow f;
    f.Game.GiverOpButtonClick();
    // The computer is still the one to begin, so only the game being over holds back its move. The
    // status must also stay at giving up, not change to the first-move text.
    f.Game.StartButtonClick();
    EXPECT_EQ(f.Game.State.SticksLeft, 16);
    EXPECT_EQ(f.View.Status, DesignedTexts::UserGaveUp);
}

// Whole games to the end, the invariants checked after every step. The opening is lost
// for the side to move, so a perfect user who lets the computer begin always wins; once
// the computer has a winning position it never lets the user win.
TEST(TurnFlow, WholeGamesEndAsBestPlayDecides)
{
    // Shared by all seeds, so positions solved in one game are looked up in the next.
    TSolver solver;
    int userLosses = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Odd seeds let the computer begin against a perfect user, even seeds let a careless user
        // begin, so 60 seeds give 30 games of each kind.
        const bool userBegins = seed % 2 == 0;
        const bool userPlaysPerfectly = !userBegins;
        TFlow f;
        // Put in place before "Start", so that the computer's first move already plays with this
        // seed's numbers.
        f.Random = TScriptedRandom(seed);
        if (userBegins)
            f.UserBegins();
        else
            f.ComputerBegins();
        ASSERT_TRUE(f.Consistent());

        bool computerHadAWin = false;
        // Each user turn takes at least one of the 16 sticks, so 16 turns are enough for any game,
        // and a game that stopped advancing could not loop for ever.
        for (int turn = 0; turn < 16 && !f.Game.State.GameOver && f.Game.State.SticksLeft > 0; ++turn) {
            auto [row, take] = solver.WinningMove(f.Counts());
            // A take of 0 is the solver's sign that no winning move exists; the careless user
            // ignores even a winning one.
            if (take == 0 || !userPlaysPerfectly) {
                // No win, or a careless user: one stick from the first row that has any.
                row = 0;
                while (f.Counts()[row] == 0)
                    ++row;
                take = 1;
            }
            // The solver counts rows from 0, the game from 1.
            f.UserTakes(row + 1, take);
            ASSERT_TRUE(f.Consistent());
            // The user has just taken the last stick and lost, so there is no turn to hand over.
            if (f.Game.State.GameOver)
                break;
            // Asked between the user's take and the hand-over, when the computer is next, so
            // MoverWins speaks for the computer. Once true it stays true for the rest of the game.
            computerHadAWin = computerHadAWin || solver.MoverWins(f.Counts());
            f.Game.MitTraekButtonClick();
            ASSERT_TRUE(f.Consistent());
            ASSERT_TRUE(f.View.Messages.empty());
        }
        if (userPlaysPerfectly) {
            EXPECT_EQ(f.View.Status, DesignedTexts::ComputerLost);
            // Each perfect move leaves the computer a lost position, so it must never have had a
            // win on any turn.
            EXPECT_FALSE(computerHadAWin);
        } else if (computerHadAWin) {
            // From 7, 5, 3, 1 the careless user's first take leaves 6, 5, 3, 1, which the side to
            // move wins. The computer must then hold that win to the end.
            EXPECT_EQ(f.View.Status, DesignedTexts::UserLost);
        }
        EXPECT_TRUE(f.View.Status == DesignedTexts::ComputerLost || f.View.Status == DesignedTexts::UserLost);
        userLosses += f.View.Status == DesignedTexts::UserLost;
    }
    // Makes sure that the branch for the user's loss was really reached, and not passed over in
    // every game.
    EXPECT_GT(userLosses, 0) << "the careless user should lose some games";
}
