// TAnnouncer: says a line through the screen reader without showing anything, for what a
// sighted player sees happen on the board (sticks vanish, the status line changes).
#pragma once

#include <QString>
#include <QWidget>

#include <array>

// A hidden child of the window that the accessibility layer presents as a notification.
class TNotice final : public QWidget {
    Q_OBJECT

public:
    explicit TNotice(QWidget* parent);
};

// Qt 6.4 has no announcement API, and Orca speaks neither name changes of labels or
// unfocused objects nor alert events. It does speak an object of the notification role
// whose "showing" state turns on, reading its name when it handles the event. So each line
// goes into the name of a hidden notice, followed by an "object shown" event. Two lines in
// one handler (the computer's move, then the status) need two notices, or the screen reader
// reads the second text twice; the notices take turns.
class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* window);

    void Say(const QString& text);

private:
    std::array<TNotice*, 2> Notices;
    std::size_t Next = 0;
};
