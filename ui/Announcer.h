// TAnnouncer: says a line through the screen reader, and shows it on a braille display,
// without showing anything on screen, for what a sighted player sees happen on the board
// (sticks vanish, the status line changes). Each line is said alone, with no word of the
// screen reader's before it.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "ui/Notices.h"
#endif

class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* window);

    void Say(const QString& text);

private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 announces a line as it is, which Orca presents alone, to speech and braille
    // (its "announcement" event). Orca drops a second event of a kind from one program
    // within a tenth of a second unless it comes from the focus or a frame, so each line
    // comes from the window's focus, and only while nothing in the window has taken the
    // focus yet from the window itself, a frame (ui/ContainerAccessible.h).
    QWidget* Window;
#else
    TNotices Notices;
#endif
};
