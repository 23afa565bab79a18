// The desktop's side of what the game asks for: the time of day, a random source and the
// modal information box.
#pragma once

#include "game/GameInterfaces.h"

#include <QString>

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
