// A random-play soak of the game: seeded, reproducible sequences of everything a player
// can do, with the board's invariants checked after every single event.
//
// The CI run is short. A long one is one command away:
//   PIROKEL_SOAK_EVENTS=1000000 PIROKEL_SOAK_SEED=7 build/test/game/tests/PirokelGameTests --gtest_filter='Soak.*'
#include "Fakes.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

namespace {

// One random player action. Stick, Button and HeldMs matter only to a click, while GapMs moves the
// clock before every kind. A value from 0 to 6 is cast straight to TKind when events are drawn, so
// a new kind also needs those ranges changed.
struct TSoakEvent {
    // clang-format off
    enum TKind { Click, Start, MitTraek, GiverOp, NytSpil, ComputerRadio, DigRadio } Kind;
    // clang-format on
    unsigned Stick = 0;
    TMouseButton Button = TMouseButton::mbLeft;
    int GapMs = 0;  // since the previous event
    int HeldMs = 0; // from press to release

    std::string Describe() const
    {
        // Indexed by Kind, so the names must stay in the enum's order.
        static const char* const names[] = {"click", "Start", "Mit træk", "Giver op", "Nyt Spil", "Computer", "Dig"};
        std::ostringstream out;
        out << names[Kind];
        if (Kind == Click)
            out << " on stick " << Stick << " with button " << int(Button) << ", held " << HeldMs << " ms";
        return out.str();
    }
};

// Plays one seeded game fixture. NextEvent picks an action that suits the current state, Apply
// moves the fake clock and calls the game, and Check compares the board with a copy taken before.
// Events depend only on Engine and the game's state, so the same seed gives the same run and a
// reported fault can be replayed.
class TSoak {
public:
    // F and its game are already built here. The assignment reseeds the random source in place, so
    // the game keeps using the same object.
    explicit TSoak(std::uint32_t seed) : Seed(seed), Engine(seed) { F.Random = TScriptedRandom(seed); }

    // Plays events until the count is reached or an invariant breaks; returns what broke.
    std::string Run(std::uint64_t eventCount)
    {
        for (Events = 0; Events < eventCount; ++Events) {
            const TSoakEvent event = NextEvent();
            const std::string fault = Apply(event);
            if (!fault.empty()) {
                std::ostringstream out;
                out << "seed " << Seed << ", event " << Events << " (" << event.Describe() << "): " << fault;
                return out.str();
            }
        }
        return {};
    }

    std::uint64_t Events = 0;
    // Starts at 1 for the opening the fixture sets up; each Nyt Spil adds one, even if nothing was
    // played since the last.
    std::uint64_t Games = 1;

private:
    // The remainder is taken by hand because the standard fixes mt19937's output but not that of
    // its distributions, so a seed means the same run with every library. n must not be 0.
    unsigned Draw(unsigned n) { return static_cast<unsigned>(Engine() % n); }

    bool Finished() const
    {
        const TGameState& s = F.Game.State;
        return s.GameOver || (s.GameStarted && s.SticksLeft == 0);
    }

    // Weights the kinds by the state, so that games start, move on and end instead of stalling. In
    // a running game 70 of 100 rolls click and 15 end the turn; a roll of 86 is Start, which is
    // out of place there and tried on purpose. Stick, button and times are drawn for every kind,
    // used or not.
    TSoakEvent NextEvent()
    {
        const TGameState& s = F.Game.State;
        TSoakEvent e{TSoakEvent::Click};
        const unsigned roll = Draw(100);
        // clang-format off
        if (Finished())
            e.Kind = roll < 50 ? TSoakEvent::NytSpil : roll < 80 ? TSoakEvent::Click : TSoakEvent::TKind(Draw(7));
        else if (!s.GameStarted)
            e.Kind = roll < 30   ? TSoakEvent::Start
                     : roll < 45 ? TSoakEvent::ComputerRadio
                     : roll < 60 ? TSoakEvent::DigRadio
                     : roll < 90 ? TSoakEvent::Click
                                 : TSoakEvent::TKind(Draw(7));
        else
            e.Kind = roll < 70   ? TSoakEvent::Click
                     : roll < 85 ? TSoakEvent::MitTraek
                     : roll < 87 ? TSoakEvent::Start
                     : roll < 89 ? TSoakEvent::GiverOp
                     : roll < 92 ? TSoakEvent::NytSpil
                     : roll < 96 ? TSoakEvent::ComputerRadio
                                 : TSoakEvent::DigRadio;
        // clang-format on
        e.Stick = 1 + Draw(StickTotal);
        // Of 20 draws, 17 give the left button, 2 the right and 1 the middle.
        const unsigned button = Draw(20);
        // clang-format off
        e.Button = button < 17 ? TMouseButton::mbLeft : button < 19 ? TMouseButton::mbRight : TMouseButton::mbMiddle;
        // clang-format on
        e.GapMs = static_cast<int>(Draw(3000));
        // Three in four presses stay below 500 ms. The rest run from 0 to 1999 ms, and three
        // quarters of those are too long for a click, so about 19 in 100 presses are.
        e.HeldMs = static_cast<int>(Draw(4) != 0 ? Draw(500) : Draw(2000));
        return e;
    }

    // Wraps at midnight, and the clock carries no date, so a release can show an earlier time than
    // its press. Gaps alone average 1.5 s, so the default 75,000 events per seed span about 31
    // hours and do cross midnight.
    void AdvanceClock(int ms)
    {
        MsOfDay = (MsOfDay + ms) % (24 * 3600 * 1000);
        F.Clock.Time = {std::uint16_t(MsOfDay / 3600000), std::uint16_t(MsOfDay / 60000 % 60),
                        std::uint16_t(MsOfDay / 1000 % 60), std::uint16_t(MsOfDay % 1000)};
    }

    std::string Apply(const TSoakEvent& e)
    {
        // This must be a copy, taken before the game is touched; a reference would show the state
        // after the event and Check would compare it with itself.
        const TGameState before = F.Game.State;
        const bool finishedBefore = Finished();
        const std::size_t messagesBefore = F.View.Messages.size();

        AdvanceClock(e.GapMs);
        switch (e.Kind) {
        case TSoakEvent::Click: {
            F.Game.RecordMouseDown();
            AdvanceClock(e.HeldMs);
            const bool click = F.Game.RecordMouseUp();
            // The fake clock moves by exactly HeldMs between press and release, so the limit is
            // sharp: 499 ms is a click, 500 ms is not.
            if (click != (e.HeldMs < 500))
                return "a press held " + std::to_string(e.HeldMs) + " ms was judged wrongly";
            if (click)
                F.Game.TakeStick(e.Stick, e.Button);
            break;
        }
        case TSoakEvent::Start: F.Game.StartButtonClick(); break;
        case TSoakEvent::MitTraek: F.Game.MitTraekButtonClick(); break;
        case TSoakEvent::GiverOp: F.Game.GiverOpButtonClick(); break;
        case TSoakEvent::NytSpil:
            F.Game.NytSpilButtonClick();
            ++Games;
            break;
        case TSoakEvent::ComputerRadio:
            // The view's setter also clears the other radio button, so the handler runs with
            // exactly one of them checked.
            F.View.SetComputerRadioChecked(true);
            F.Game.ComputerRadioButtonClick();
            break;
        case TSoakEvent::DigRadio:
            F.View.SetDigRadioChecked(true);
            F.Game.DigRadioButtonClick();
            break;
        }
        return Check(e, before, finishedBefore, messagesBefore);
    }

    // Returns an empty string when all is well. The order matters: the counts are matched with the
    // sticks first, and ChosenRow is known to be in range before it serves as an index.
    std::string Check(const TSoakEvent& e, const TGameState& before, bool finishedBefore, std::size_t messagesBefore)
    {
        const TGameState& s = F.Game.State;
        if (const testing::AssertionResult consistent = F.Consistent(); !consistent)
            return consistent.message();
        if (s.ChosenRow > RowTotal)
            return "ChosenRow " + std::to_string(s.ChosenRow) + " is no row";
        // A bound row holds sticks until the user has taken from it in this turn.
        if (s.ChosenRow != 0 && !s.HumanHasTaken && s.RowCount[s.ChosenRow] == 0)
            return "the turn is bound to an empty row";
        if (F.View.Messages.size() > messagesBefore + 1)
            return "more than one message for one event";

        // Handled before the comparisons below, since a new game refills the rows and would
        // otherwise be reported as a row that grew.
        if (e.Kind == TSoakEvent::NytSpil) {
            if (s.RowCount != TRowCounts{7, 5, 3, 1} || s.GameStarted || !s.ComputerToMove)
                return "a new game is not the opening";
            return {};
        }
        if (finishedBefore && (s.RowCount != before.RowCount || s.Removed != before.Removed))
            return "a finished game moved";

        int rowsChanged = 0;
        unsigned taken = 0;
        for (unsigned row = 1; row <= RowTotal; ++row) {
            if (s.RowCount[row] > before.RowCount[row])
                return "row " + std::to_string(row) + " grew";
            rowsChanged += s.RowCount[row] != before.RowCount[row];
            // Cannot go below zero, as a grown row has already returned. From (7, 5, 3, 1) to (7,
            // 3, 3, 1), taken is 2 and rowsChanged is 1.
            taken += before.RowCount[row] - s.RowCount[row];
        }
        switch (e.Kind) {
        case TSoakEvent::Click:
            // The row is compared with the one bound before the click, because the click that
            // binds a row takes nothing; only a later one in that row does.
            if (taken > 1 || (taken == 1 && RowOfStick(e.Stick) != before.ChosenRow))
                return "a click took more than its own stick";
            break;
        case TSoakEvent::Start:
        case TSoakEvent::MitTraek:
            // The user's own sticks went during earlier clicks, so whatever goes now is the
            // computer's. No change at all is accepted too, as in a finished game.
            if (rowsChanged > 1)
                return "the computer took from more than one row";
            if (rowsChanged == 1 && s.ComputerToMove)
                return "the computer moved but kept the turn";
            break;
        default:
            // Reached by Giver op and the two radio buttons; Nyt Spil has returned above.
            if (taken != 0)
                return "sticks went without a move";
        }
        return {};
    }

    std::uint32_t Seed;
    std::mt19937 Engine;
    TGameFixture F;
    int MsOfDay = 10 * 3600 * 1000;
};

// A whole decimal number from low to high and nothing else: no sign, no spaces, no
// trailing characters.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t low, std::uint64_t high)
{
    std::uint64_t value = 0;
    // from_chars accepts no leading space or plus, and no minus for an unsigned type. It stops at
    // the first character that is no digit, so "0x10" reads as 0 with end at the x, and the
    // comparison of end rejects it. Too many digits set error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// A setting of the soak, the fallback when it is unset or empty. A value that is not a
// number in range is a mistake in the command, and the soak must not go on without it.
struct TSetting {
    // Meaningful only while Error is empty; a bad setting leaves 0 here.
    std::uint64_t Value = 0;
    std::string Error;
};

// The fallback is returned as it is, without a check against low and high.
TSetting FromEnvironment(const char* name, std::uint64_t fallback, std::uint64_t low, std::uint64_t high)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return {fallback, {}};
    if (const auto number = WholeNumber(value, low, high))
        return {*number, {}};
    return {0, std::string(name) + " is \"" + value + "\", but must be a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high)};
}

constexpr std::uint64_t MostSoakEvents = 1'000'000'000'000;
// The soak plays four seeds from the first one on, all of 32 bits.
constexpr std::uint64_t LastFirstSeed = 0xFFFF'FFFFu - 3;

} // namespace

// The last two cases pin the seed limit: 4294967292 + 3 is 4294967295, the largest 32-bit value,
// so a first seed one higher would wrap on the fourth soak.
TEST(Soak, SettingsAreWholeNumbersInRange)
{
    const struct {
        const char* text;
        std::uint64_t high;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"300000", MostSoakEvents, 300000},
        {"1", MostSoakEvents, 1},
        {"1000000000000", MostSoakEvents, MostSoakEvents},
        {"1000000000001", MostSoakEvents, std::nullopt},
        {"99999999999999999999999", MostSoakEvents, std::nullopt},
        {"0", MostSoakEvents, std::nullopt},
        {"", MostSoakEvents, std::nullopt},
        {"lots", MostSoakEvents, std::nullopt},
        {"12x", MostSoakEvents, std::nullopt},
        {"12 ", MostSoakEvents, std::nullopt},
        {" 12", MostSoakEvents, std::nullopt},
        {"+12", MostSoakEvents, std::nullopt},
        {"-12", MostSoakEvents, std::nullopt},
        {"1e6", MostSoakEvents, std::nullopt},
        {"0x10", MostSoakEvents, std::nullopt},
        {"4294967292", LastFirstSeed, 4294967292},
        {"4294967293", LastFirstSeed, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumber(c.text, 1, c.high), c.value) << '"' << c.text << '"';
}

TEST(Soak, BadSettingIsNamedInTheError)
{
    setenv("PIROKEL_SOAK_TEST_SETTING", "7x", 1);
    const TSetting bad = FromEnvironment("PIROKEL_SOAK_TEST_SETTING", 5, 1, 100);
    EXPECT_EQ(bad.Error, "PIROKEL_SOAK_TEST_SETTING is \"7x\", but must be a whole number from 1 to 100");
    setenv("PIROKEL_SOAK_TEST_SETTING", "", 1);
    EXPECT_EQ(FromEnvironment("PIROKEL_SOAK_TEST_SETTING", 5, 1, 100).Value, 5u) << "empty is unset";
    setenv("PIROKEL_SOAK_TEST_SETTING", "42", 1);
    const TSetting good = FromEnvironment("PIROKEL_SOAK_TEST_SETTING", 5, 1, 100);
    EXPECT_EQ(good.Value, 42u);
    EXPECT_EQ(good.Error, "");
    unsetenv("PIROKEL_SOAK_TEST_SETTING");
    EXPECT_EQ(FromEnvironment("PIROKEL_SOAK_TEST_SETTING", 5, 1, 100).Value, 5u);
}

// Thousands of random games: nothing a player does may break the board.
TEST(Soak, RandomPlayKeepsEveryInvariant)
{
    const TSetting events = FromEnvironment("PIROKEL_SOAK_EVENTS", 300000, 1, MostSoakEvents);
    const TSetting firstSeed = FromEnvironment("PIROKEL_SOAK_SEED", 1, 0, LastFirstSeed);
    // FAIL returns from the test, so the 0 of a bad setting is never played.
    for (const TSetting* setting : {&events, &firstSeed})
        if (!setting->Error.empty())
            FAIL() << setting->Error;
    std::uint64_t games = 0;
    for (std::uint64_t k = 0; k < 4; ++k) {
        // The events shared out over the four seeds, none lost to rounding.
        TSoak soak(static_cast<std::uint32_t>(firstSeed.Value + k));
        // With 10 events each seed gets 2, and the remainder of 2 gives one more to k = 0 and k =
        // 1: 3 + 3 + 2 + 2.
        const std::string fault = soak.Run(events.Value / 4 + (k < events.Value % 4));
        ASSERT_EQ(fault, "");
        games += soak.Games;
    }
    // The default 300,000 events must give more than 1,500 games. Very short runs pass as well,
    // since the four soaks count one game each from the start.
    EXPECT_GT(games, events.Value / 200) << "the soak should play many games, not dwell in a few";
    RecordProperty("games", std::to_string(games));
    std::printf("soak: %llu events, %llu games\n", (unsigned long long)events.Value, (unsigned long long)games);
}
