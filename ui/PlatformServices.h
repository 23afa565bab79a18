// What the window runs on: the time of day, a random source, the modal information box and
// the desktop's text scale; the desktop's own of each, in one bundle.
#pragma once

#include "game/GameInterfaces.h"
#include "ui/TextScale.h"

#include <QString>

#include <memory>
#include <random>

class QWidget;

class TSystemClock final : public TClock {
public:
    TTimeOfDay Now() override;
};

class TStdRandom final : public TRandom {
public:
    std::uint32_t Random(std::uint32_t n) override;
    void Randomize(std::uint32_t seed) override;

private:
    std::mt19937 Engine;
};

// Shows a message and returns when the player has closed it.
class TMessagePresenter {
public:
    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;

protected:
    ~TMessagePresenter() = default;
};

// A modal QMessageBox of the information kind, titled "Information", with one OK button.
class TInformationBox final : public TMessagePresenter {
public:
    void ShowInformation(QWidget* parent, const QString& text) override;
};

// The window's services, each the caller's and outliving the window. Without a text scale the
// text stays as designed.
struct TFormServices {
    TClock& Clock;
    TRandom& Random;
    TMessagePresenter& Messages;
    TTextScale* TextScale = nullptr;
};

// The desktop's own services, for the game as it is played. Made once the application is,
// whose platform tells where the text scale is read.
class TDesktopServices {
public:
    TDesktopServices();

    TFormServices Services() { return {Clock, Random, InformationBox, TextScale.get()}; }

private:
    TSystemClock Clock;
    TStdRandom Random;
    TInformationBox InformationBox;
    std::unique_ptr<TTextScale> TextScale;
};
