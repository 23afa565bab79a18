// Spoken and brailled lines: announced where Qt can, through hidden notices before that.
#include "ui/Announcer.h"

#include <QAccessible>

TAnnouncer::TAnnouncer(QWidget* window)
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    : Window(window)
#else
    : Notices(window)
#endif
{
}

void TAnnouncer::Say(const QString& text)
{
    // Speech drops the status texts' edge spaces anyway; the line carries none.
    const QString line = text.trimmed();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QWidget* focus = Window->focusWidget();
    QAccessibleAnnouncementEvent announcement(focus != nullptr ? static_cast<QObject*>(focus) : Window, line);
    QAccessible::updateAccessibility(&announcement);
#else
    Notices.Show(line);
#endif
}
