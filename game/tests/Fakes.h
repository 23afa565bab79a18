// Recording stand-ins for the window, the clock and the random source, and helpers that
// set up positions and check the board's invariants.
#pragma once

#include "game/PirokelGame.h"
#include "game/tests/DesignedTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

// A failing comparison of two states names the fields instead of dumping bytes.
inline void PrintTo(const TGameState& s, std::ostream* out)
{
    const auto counts = [](const TRowCounts& c) {
        return std::to_string(c[1]) + " " + std::to_string(c[2]) + " " + std::to_string(c[3]) + " " +
               std::to_string(c[4]);
    };
    *out << "{RowCount " << counts(s.RowCount) << ", TrialRowCount " << counts(s.TrialRowCount) << ", SticksLeft "
         << int(s.SticksLeft) << ", ChosenRow " << int(s.ChosenRow) << ", ComputerToMove " << s.ComputerToMove
         << ", GameStarted " << s.GameStarted << ", GameOver " << s.GameOver << ", HumanHasTaken " << s.HumanHasTaken
         << ", MouseDownStamp " << s.MouseDownStamp << ", MouseUpStamp " << s.MouseUpStamp << ", Removed";
    for (unsigned n = 1; n <= StickTotal; ++n)
        if (s.Removed[n])
            *out << " " << n;
    *out << "}";
}

// Mirrors what a window would show. Sticks start visible and white, as designed.
class TFakeView final : public TPirokelView {
public:
    TFakeView()
    {
        for (std::size_t i = 1; i <= StickTotal; ++i) {
            Visible[i] = true;
            Color[i] = clWhite;
        }
    }

    void SetStickVisible(std::uint8_t stick, bool visible) override { Visible[stick] = visible; }
    void SetStickColor(std::uint8_t stick, TColor color) override { Color[stick] = color; }
    void SetStatusText(std::string_view text) override
    {
        Status = text;
        Told.push_back("status " + Status);
    }
    void ShowInformation(std::string_view text) override { Messages.emplace_back(text); }
    void SetComputerRadioChecked(bool checked) override
    {
        ComputerChecked = checked;
        if (checked)
            DigChecked = false; // the two are exclusive
    }
    void SetDigRadioChecked(bool checked) override
    {
        DigChecked = checked;
        if (checked)
            ComputerChecked = false;
    }
    void ReportComputerMove(std::uint8_t row, std::uint8_t taken) override
    {
        Told.push_back("computer took " + std::to_string(taken) + " from row " + std::to_string(row));
    }
    void ReportRowChosen(std::uint8_t row) override { Told.push_back("row " + std::to_string(row) + " chosen"); }

    TOneBasedArray<bool, StickTotal> Visible;
    TOneBasedArray<TColor, StickTotal> Color;
    std::string Status{DesignedTexts::ChoosePlayer};
    std::vector<std::string> Messages;
    // Every status set and every report, in the order the game gave them.
    std::vector<std::string> Told;
    bool ComputerChecked = false;
    bool DigChecked = false;
};

class TFakeClock final : public TClock {
public:
    TTimeOfDay Now() override { return Time; }
    void Set(std::uint16_t second, std::uint16_t millisecond)
    {
        Time.Second = second;
        Time.Millisecond = millisecond;
    }

    TTimeOfDay Time{10, 20, 30, 400};
};

// Hands out scripted values first, then a fixed pseudo-random sequence of its own (not the
// standard library's distributions, whose output differs between libraries).
class TScriptedRandom final : public TRandom {
public:
    explicit TScriptedRandom(std::uint32_t state = 12345) : State(state) {}

    std::uint32_t Random(std::uint32_t n) override
    {
        Asked.push_back(n);
        if (!Script.empty()) {
            const std::uint32_t value = Script.front();
            Script.pop_front();
            EXPECT_LT(value, n) << "scripted value out of range";
            return value % n;
        }
        State = State * 1103515245u + 12345u;
        return (State >> 16) % n;
    }
    void Randomize(std::uint32_t seed) override { Seeds.push_back(seed); }

    // Script a row order that RandomRowOrder accepts draw by draw.
    void ScriptOrder(std::array<std::uint32_t, 4> rows)
    {
        for (std::uint32_t row : rows)
            Script.push_back(row - 1);
    }

    std::deque<std::uint32_t> Script;
    std::vector<std::uint32_t> Asked;
    std::vector<std::uint32_t> Seeds;

private:
    std::uint32_t State;
};

// A game reset to the opening, with its fakes.
struct TGameFixture {
    TFakeView View;
    TFakeClock Clock;
    TScriptedRandom Random;
    TPirokelGame Game{View, Clock, Random};

    TGameFixture() { Game.FormCreate(); }

    // Takes sticks the way a finished turn would, keeping state and view consistent.
    void RemoveSticks(std::initializer_list<unsigned> sticks)
    {
        for (unsigned n : sticks) {
            Game.State.Removed[n] = true;
            View.Visible[n] = false;
            --Game.State.RowCount[RowOfStick(n)];
            --Game.State.SticksLeft;
        }
    }

    // Leaves the given counts by taking the highest-numbered sticks of each row.
    void SetCounts(std::array<unsigned, 4> counts)
    {
        for (unsigned row = 1; row <= RowTotal; ++row) {
            const unsigned last = FirstStickOfRow[row] + StartCountOfRow(row) - 1;
            for (unsigned n = last; Game.State.RowCount[row] > counts[row - 1]; --n)
                RemoveSticks({n});
        }
    }

    std::array<unsigned, 4> Counts() const
    {
        const TRowCounts& c = Game.State.RowCount;
        return {c[1], c[2], c[3], c[4]};
    }

    // The invariants that hold between moves.
    testing::AssertionResult Consistent() const
    {
        const TGameState& s = Game.State;
        unsigned total = 0;
        for (unsigned row = 1; row <= RowTotal; ++row) {
            unsigned standing = 0;
            for (unsigned n = 1; n <= StickTotal; ++n)
                if (RowOfStick(n) == row && !s.Removed[n])
                    ++standing;
            if (standing != s.RowCount[row])
                return testing::AssertionFailure() << "row " << row << " counts " << int(s.RowCount[row])
                                                   << " but has " << standing << " standing sticks";
            if (s.RowCount[row] > 7)
                return testing::AssertionFailure() << "row " << row << " count above 7";
            total += s.RowCount[row];
        }
        if (total != s.SticksLeft)
            return testing::AssertionFailure() << "SticksLeft " << int(s.SticksLeft) << " but rows add up to " << total;
        for (unsigned n = 1; n <= StickTotal; ++n)
            if (View.Visible[n] == s.Removed[n])
                return testing::AssertionFailure() << "stick " << n << (s.Removed[n] ? " taken but shown" : " standing but hidden");
        return testing::AssertionSuccess();
    }
};
