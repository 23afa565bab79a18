// What the window's tests share: a clock to set by hand, a message recorder, and where
// to aim the mouse.
#pragma once

#include "ui/PirokelUnit.h"
#include "ui/PlatformServices.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <string_view>

class TTestClock final : public TClock {
public:
    TTimeOfDay Now() override { return Time; }
    void Set(int second, int millisecond)
    {
        Time.Second = static_cast<std::uint16_t>(second);
        Time.Millisecond = static_cast<std::uint16_t>(millisecond);
    }
    // Moves on within the minute, as the stamps see it.
    void Advance(int milliseconds)
    {
        const int now = (Time.Second * 1000 + Time.Millisecond + milliseconds) % 60000;
        Set(now / 1000, now % 1000);
    }

    TTimeOfDay Time{9, 15, 10, 0};
};

class TRecordedMessages final : public TMessagePresenter {
public:
    void ShowInformation(QWidget*, const QString& text) override { Texts.append(text); }
    QStringList Texts;
};

inline QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A widget's centre in the coordinates of its window, where the desktop's events arrive.
inline QPoint CentreInWindow(QWidget* widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// Stick n of the window, found by its name as the player's click names it.
inline TShape* StickNamed(const QWidget& form, unsigned n)
{
    return form.findChild<TShape*>(QStringLiteral("Shape%1").arg(n));
}

// The game's row counts, as the solver takes them.
inline std::array<unsigned, 4> RowCounts(const TPirokelForm& form)
{
    const TRowCounts& c = form.GameState().RowCount;
    return {c[1], c[2], c[3], c[4]};
}
