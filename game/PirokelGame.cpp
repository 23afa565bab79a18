// The turn flow, the reset, the computer's move, and telling a click on a stick from a
// long press.
#include "game/PirokelGame.h"

#include "game/Evaluation.h"
#include "game/Texts.h"

#include <cassert>
#include <string>

void RandomRowOrder(TRowOrder& order, TRandom& random)
{
    for (std::size_t i = 1; i <= RowTotal;) {
        order[i] = static_cast<std::uint8_t>(random.Random(RowTotal) + 1);
        std::size_t j = 1;
        while (order[j] != order[i])
            ++j;
        if (j == i)
            ++i; // no earlier position holds the value: accept it
    }
}

std::uint16_t TimeStamp(const TTimeOfDay& time)
{
    return static_cast<std::uint16_t>(time.Second * 1000 + time.Millisecond);
}

bool IsClick(std::uint16_t downStamp, std::uint16_t upStamp)
{
    constexpr int Minute = 60000;
    return (int(upStamp) - int(downStamp) + Minute) % Minute < 500;
}

TPirokelGame::TPirokelGame(TPirokelView& view, TClock& clock, TRandom& random)
    : View(view), Clock(clock), RandomSource(random)
{
}

void TPirokelGame::FormCreate()
{
    TGameState& s = State;
    for (std::uint8_t i = 1; i <= StickTotal; ++i) {
        s.Removed[i] = false;
        View.SetStickVisible(i, true);
        View.SetStickColor(i, clYellow);
    }
    for (unsigned r = RowTotal; r >= 1; --r) {
        s.RowCount[r] = StartCountOfRow(r);
        s.TrialRowCount[r] = StartCountOfRow(r);
    }
    s.SticksLeft = StickTotal;
    s.GameStarted = false;
    s.GameOver = false;
    s.ChosenRow = 0;
    // Checking "Computer" would fire its click handler, which sets the same flag: the
    // game has not started.
    View.SetComputerRadioChecked(true);
    s.ComputerToMove = true;
    View.SetDigRadioChecked(false);
    s.HumanHasTaken = false;

    const TTimeOfDay now = Clock.Now();
    RandomSource.Randomize(((now.Hour * 60u + now.Minute) * 60u + now.Second) * 1000u + now.Millisecond);
}

void TPirokelGame::ComputerRadioButtonClick()
{
    if (!State.GameStarted)
        State.ComputerToMove = true;
}

void TPirokelGame::DigRadioButtonClick()
{
    // After "Start" the buttons still change their look, but no longer the game.
    if (!State.GameStarted)
        State.ComputerToMove = false;
}

void TPirokelGame::StartButtonClick()
{
    // No guard against a second press: the computer's move guards itself.
    State.GameStarted = true;
    if (State.ComputerToMove)
        ComputerMove();
    else
        View.SetStatusText(Texts::MakeFirstMove);
}

void TPirokelGame::MitTraekButtonClick()
{
    if (!State.HumanHasTaken) {
        View.ShowInformation(Texts::TakeAtLeastOne);
        return;
    }
    State.HumanHasTaken = false;
    State.ComputerToMove = true;
    State.ChosenRow = 0;
    ComputerMove();
}

void TPirokelGame::GiverOpButtonClick()
{
    State.GameOver = true;
    View.SetStatusText(Texts::UserGaveUp);
}

void TPirokelGame::NytSpilButtonClick()
{
    FormCreate();
}

void TPirokelGame::TakeStick(unsigned n, TMouseButton button)
{
    TGameState& s = State;
    if (n < 1 || n > StickTotal)
        return;
    if (!s.GameStarted || s.GameOver || button != TMouseButton::mbLeft || s.Removed[n])
        return;

    const std::uint8_t row = RowOfStick(n);
    if (s.ChosenRow == 0) {
        // The first accepted click of a turn only binds the turn to the row.
        s.ChosenRow = row;
        View.ReportRowChosen(row);
        return;
    }
    if (row != s.ChosenRow) {
        View.ShowInformation(Texts::OnlyOneRow);
        return;
    }
    s.Removed[n] = true;
    View.SetStickVisible(static_cast<std::uint8_t>(n), false);
    --s.RowCount[row];
    --s.SticksLeft;
    s.HumanHasTaken = true;
    if (s.SticksLeft == 0) {
        View.SetStatusText(Texts::UserLost);
        s.GameOver = true;
    }
}

void TPirokelGame::ComputerMove()
{
    TGameState& s = State;
    // With no stick left there is nothing to take; the flow never gets here then.
    if (!s.ComputerToMove || s.GameOver || s.SticksLeft == 0)
        return;

    TRowOrder order;
    RandomRowOrder(order, RandomSource);

    // Try the rows in random order, each by taking all its sticks first, then one fewer,
    // and play the first move that leaves a lost position for the user.
    std::uint8_t row = 0;
    std::uint8_t taken = 0;
    bool found = false;
    for (std::size_t k = 1; k <= RowTotal && !found; ++k) {
        const std::uint8_t candidate = order[k];
        row = 0;
        taken = 0;
        if (s.RowCount[candidate] == 0)
            continue;
        s.TrialRowCount = s.RowCount;
        for (std::uint8_t n = s.RowCount[candidate]; n >= 1 && !found; --n) {
            s.TrialRowCount[candidate] = static_cast<std::uint8_t>(s.RowCount[candidate] - n);
            taken = n;
            row = candidate;
            found = IsSafePosition(PackRowCounts(s.TrialRowCount));
        }
    }

    if (found) {
        s.RowCount[row] = s.TrialRowCount[row];
    } else {
        // No winning move: a random take from the first row in the order that has sticks.
        row = 0;
        for (std::size_t k = 1; k <= RowTotal && row == 0; ++k)
            if (s.RowCount[order[k]] != 0)
                row = order[k];
        if (row == 0)
            return; // the counts say the board is empty: nothing to take
        taken = static_cast<std::uint8_t>(RandomSource.Random(s.RowCount[row]) + 1);
        assert(taken <= s.RowCount[row]);
        s.RowCount[row] = static_cast<std::uint8_t>(s.RowCount[row] - taken);
    }
    s.SticksLeft = static_cast<std::uint8_t>(s.SticksLeft - taken);

    HideTakenSticks(row, taken);
    View.ReportComputerMove(row, taken);
    View.SetStatusText(s.SticksLeft == 0 ? Texts::ComputerLost : Texts::MakeNextMove);
    s.ComputerToMove = false;
}

// The computer takes the lowest-numbered sticks still standing in the row.
void TPirokelGame::HideTakenSticks(std::uint8_t row, std::uint8_t taken)
{
    std::size_t i = FirstStickOfRow[row];
    for (std::uint8_t done = 0; done < taken; ++done) {
        while (i <= StickTotal && State.Removed[i])
            ++i;
        if (i > StickTotal)
            return;
        View.SetStickVisible(static_cast<std::uint8_t>(i), false);
        State.Removed[i] = true;
        ++i;
    }
}

void TPirokelGame::RecordMouseDown()
{
    State.MouseDownStamp = TimeStamp(Clock.Now());
}

bool TPirokelGame::RecordMouseUp()
{
    State.MouseUpStamp = TimeStamp(Clock.Now());
    return IsClick(State.MouseDownStamp, State.MouseUpStamp);
}
