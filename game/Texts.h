// Every status text and message of the game, in UTF-8, exactly as the player sees them
// (the leading and trailing spaces belong to the texts).
#pragma once

#include <string_view>

namespace Texts {
inline constexpr std::string_view ChoosePlayer = " Vælg spiller og tryk på start for at begynde.";
inline constexpr std::string_view MakeFirstMove = "Lav dit første træk";
inline constexpr std::string_view MakeNextMove = "Lav dit næste træk";
inline constexpr std::string_view ComputerLost = "OK Jeg tabte ";
inline constexpr std::string_view UserLost = "Du har tabt! ";
inline constexpr std::string_view UserGaveUp = "OK, du ville alligevel tabe!";
inline constexpr std::string_view TakeAtLeastOne = "Du skal trække mindst en tændstik!";
inline constexpr std::string_view OnlyOneRow = "Du kan kun fjerne fra en række!";
// Followed by the characters that should have been the stick's number.
inline constexpr std::string_view TriedToTakeStick = "Du har forsøgt at tage tændstik no ";

// Every text the status line can come to show.
// clang-format off
inline constexpr std::string_view StatusTexts[] = {ChoosePlayer, MakeFirstMove, MakeNextMove,
                                                   ComputerLost, UserLost,      UserGaveUp};
// clang-format on
} // namespace Texts
