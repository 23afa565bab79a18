// What the game needs from outside: the window it shows itself in, the time of day and a
// random source. The window is the view and brings the desktop's clock and random source
// (ui/PlatformServices.h); tests hand in fakes.
#pragma once

#include <cstdint>
#include <string_view>

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clAqua = 0x00FFFF;

// clang-format off
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// clang-format on

class TPirokelView {
public:
    virtual void SetStickVisible(std::uint8_t stick, bool visible) = 0;
    virtual void SetStickColor(std::uint8_t stick, TColor color) = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    // A modal information box with one OK button; returns once it is closed.
    virtual void ShowInformation(std::string_view text) = 0;
    virtual void SetComputerRadioChecked(bool checked) = 0;
    virtual void SetDigRadioChecked(bool checked) = 0;
    // What happened in play, for a window that tells it beyond what it shows (a screen
    // reader cannot see sticks vanish): the computer's whole move, reported before the
    // status that follows it, and the row that the first accepted click of a turn binds.
    virtual void ReportComputerMove(std::uint8_t row, std::uint8_t taken) = 0;
    virtual void ReportRowChosen(std::uint8_t row) = 0;

protected:
    ~TPirokelView() = default;
};

struct TTimeOfDay {
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Millisecond = 0;
};

class TClock {
public:
    virtual TTimeOfDay Now() = 0;

protected:
    ~TClock() = default;
};

class TRandom {
public:
    // A uniform whole number from 0 to n - 1; n is at least 1.
    virtual std::uint32_t Random(std::uint32_t n) = 0;
    virtual void Randomize(std::uint32_t seed) = 0;

protected:
    ~TRandom() = default;
};
