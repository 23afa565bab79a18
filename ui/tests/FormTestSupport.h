// What the window's tests share: a clock to set by hand, a counting random source, a
// message recorder, where to aim the mouse, and the fixture of a window with the helpers
// that press and take.
#pragma once

#include "game/tests/TurnClicks.h"
#include "ui/PirokelUnit.h"
#include "ui/PlatformServices.h"
#include "ui/TextScale.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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

// Counts through 0, 1, 2, ...: the row orders and takes that follow are fixed, so each
// computer move is known.
class TCountingRandom final : public TRandom {
public:
    std::uint32_t Random(std::uint32_t n) override { return Next++ % n; }
    void Randomize(std::uint32_t) override { Next = 0; }
    std::uint32_t Next = 0;
};

// Records each message, and runs the given work while it is open, as a real box's event
// loop would run whatever is queued.
class TRecordedMessages final : public TMessagePresenter {
public:
    void ShowInformation(QWidget*, const QString& text) override
    {
        Texts.append(text);
        if (WhileOpen)
            WhileOpen();
    }
    QStringList Texts;
    std::function<void()> WhileOpen;
};

// The desktop's text scale as a test sets it: 1, as designed, until it says otherwise.
class TTestTextScale final : public TTextScale {
public:
    qreal Factor() const override { return Value; }
    // A change while the window runs, as the desktop reports one.
    void Set(qreal factor)
    {
        Value = factor;
        emit FactorChanged();
    }
    qreal Value = 1;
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

// The window of a test, on the test's clock, a counting random source, recorded messages
// and a text scale of the test's, with the helpers that press and take. A test class keeps it as a base and
// opens the window in its init().
class TFormFixture {
protected:
    // A new window, shown and active, with no message recorded and no work for one.
    void OpenWindow()
    {
        Messages.Texts.clear();
        Messages.WhileOpen = nullptr;
        Form = std::make_unique<TPirokelForm>(TFormServices{Clock, Random, Messages, &TextScale});
        ShowActive(*Form);
    }
    static void ShowActive(TPirokelForm& form)
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    TShape* Stick(unsigned n) const { return StickNamed(*Form, n); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Form->windowHandle(), key, modifiers); }

    // Through the window, as the desktop delivers it: the widget under the pointer gets the
    // press and keeps the mouse until the release.
    void MousePress(TShape* stick, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Form->windowHandle(), button, {}, CentreInWindow(stick));
    }
    void MouseRelease(QPoint where, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(Form->windowHandle(), button, {}, where);
    }
    // A press and release on stick n, a second on by the clock, held as long as given.
    void ClickStick(unsigned n, int heldMs = 120, Qt::MouseButton button = Qt::LeftButton)
    {
        Clock.Advance(1000);
        MousePress(Stick(n), button);
        Clock.Advance(heldMs);
        MouseRelease(CentreInWindow(Stick(n)), button);
    }

    // The player's turn in a row, each stick pressed by press (by mouse where none is given);
    // rowBound runs once the first press has bound the row.
    void TakeFromRow(unsigned row, unsigned take, const std::function<void(unsigned stick)>& press = {},
                     const std::function<void()>& rowBound = {})
    {
        const std::vector<unsigned> clicks = TurnClicks(Form->GameState(), row, take);
        QVERIFY2(!clicks.empty(), "the row has too few sticks standing");
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            if (press)
                press(clicks[i]);
            else
                ClickStick(clicks[i]);
            if (i == 0 && rowBound)
                rowBound();
        }
    }

    TTestClock Clock;
    TCountingRandom Random;
    TRecordedMessages Messages;
    TTestTextScale TextScale;
    std::unique_ptr<TPirokelForm> Form;
};
