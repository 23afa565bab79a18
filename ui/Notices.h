// TNotices: the hidden notification objects through which the window speaks on Qt before
// 6.8, which has no announcement of its own.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

// The line a notice carries, presented as a label with text but no name.
class TNoticeText final : public QWidget {
    Q_OBJECT

public:
    explicit TNoticeText(QWidget* parent);

    const QString& Line() const { return Text; }
    void SetLine(const QString& line);

private:
    QString Text;
};

// A hidden notification, labelled by its text child.
class TNotice final : public QWidget {
    Q_OBJECT

public:
    explicit TNotice(QWidget* parent);

    TNoticeText* Text;
};

// The hidden status bar that holds the notices.
class TNoticeBar final : public QWidget {
    Q_OBJECT

public:
    explicit TNoticeBar(QWidget* parent);
};

// Orca 43 speaks neither name changes of labels or unfocused objects nor alert events. It
// does present an object of the notification role whose "showing" state turns on
// (scripts/default.py, onShowingChanged), twice over:
// - Speech says the notification's label, or else its name, read when it handles the event
//   (speech_generator, labelOrName), after its role word, "notification", unless the
//   notification sits under a status bar (_generateRoleName, isStatusBarNotification). So
//   the notices sit under a hidden status bar, and the line is said alone. Two lines in one
//   handler (the computer's move, then the status) need two notices, or the second text is
//   read twice; the notices take turns.
// - Braille flashes, and the notification history keeps, the text of the labels under the
//   notification (script_utilities.unrelatedLabels): labels without relations of their own
//   whose text is not part of the notification's name. Speech reads those labels too, after
//   the line, but by their names (_generateUnrelatedLabels, _generateName), where braille
//   takes their displayed text, the text itself for a label without a name (displayedText).
// So the line lives once, in a text child of the notice that has text but no name and
// calls itself showing, as the notice does when it is announced; the notice has no name of
// its own and is labelled by that child. Speech then says the line, as it would from a name,
// and braille shows it. Nothing of it is ever on screen.
class TNotices {
public:
    explicit TNotices(QWidget* window);

    void Show(const QString& line);

private:
    TNoticeBar* Bar;
    std::array<TNotice*, 2> Pair;
    std::size_t Next = 0;
};
