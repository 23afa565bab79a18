// The game's status texts and messages as designed, stated by the tests on their own (the
// game reads its own from game/Texts.h, and a test that compared with those could not catch
// a wrong letter or a lost space there). In UTF-8; the leading and trailing spaces belong
// to the texts.
#pragma once

#include <string_view>

namespace DesignedTexts {
// What the status line shows, the first of them before the game sets any; then the messages.
inline constexpr std::string_view
    ChoosePlayer = " Vælg spiller og tryk på start for at begynde.",
    MakeFirstMove = "Lav dit første træk",
    MakeNextMove = "Lav dit næste træk",
    ComputerLost = "OK Jeg tabte ",
    UserLost = "Du har tabt! ",
    UserGaveUp = "OK, du ville alligevel tabe!";
inline constexpr std::string_view
    TakeAtLeastOne = "Du skal trække mindst en tændstik!",
    OnlyOneRow = "Du kan kun fjerne fra en række!",
    // Followed by the characters read from the stick's name.
    TriedToTakeStick = "Du har forsøgt at tage tændstik no ";

// clang-format off
inline constexpr std::string_view StatusTexts[] = {ChoosePlayer, MakeFirstMove, MakeNextMove,
                                                   ComputerLost, UserLost,      UserGaveUp};
// clang-format on
} // namespace DesignedTexts
