// One game of Pirokel: its state, the computer player and the handlers of every control.
// The game is driven by the window's events and never calls out except through the view,
// the clock and the random source it was given.
#pragma once

#include "game/Board.h"
#include "game/GameInterfaces.h"

#include <cstdint>

struct TGameState {
    TRowCounts RowCount;
    // Scratch copy of RowCount for the computer's search.
    TRowCounts TrialRowCount;
    std::uint8_t SticksLeft = 0;
    // The row the user's turn is bound to; 0 while none is chosen.
    std::uint8_t ChosenRow = 0;
    bool ComputerToMove = false;
    bool GameStarted = false;
    bool GameOver = false;
    bool HumanHasTaken = false;
    // Milliseconds within the minute of the last release and press on a stick.
    std::uint16_t MouseUpStamp = 0;
    std::uint16_t MouseDownStamp = 0;
    TOneBasedArray<bool, StickTotal> Removed;

    friend bool operator==(const TGameState&, const TGameState&) = default;
};

// Fills order with a random permutation of the rows 1 to 4.
void RandomRowOrder(TRowOrder& order, TRandom& random);

// second * 1000 + millisecond: 0 to 59999.
std::uint16_t TimeStamp(const TTimeOfDay& time);

// A press and release on a stick make a click when the button was held under half a
// second. The stamps wrap at the minute, so the held time is taken modulo a minute.
bool IsClick(std::uint16_t downStamp, std::uint16_t upStamp);

class TPirokelGame {
public:
    // The state stays zero until the owner runs FormCreate, once its view is ready.
    TPirokelGame(TPirokelView& view, TClock& clock, TRandom& random);

    // The reset: all sticks back, computer to begin, random source reseeded.
    void FormCreate();

    void ComputerRadioButtonClick();
    void DigRadioButtonClick();
    void StartButtonClick();
    void MitTraekButtonClick();
    void GiverOpButtonClick();
    void NytSpilButtonClick();

    // A recognised click on stick n with the given button.
    void TakeStick(unsigned n, TMouseButton button);

    // The computer's whole turn, done before it returns.
    void ComputerMove();

    // Stamp a press on a stick; stamp a release and say whether it completes a click.
    void RecordMouseDown();
    bool RecordMouseUp();

    // The state is open to read for the window and to set up positions in tests; only the
    // operations above change it in play.
    TGameState State;

private:
    void HideTakenSticks(std::uint8_t row, std::uint8_t taken);

    TPirokelView& View;
    TClock& Clock;
    TRandom& RandomSource;
};
