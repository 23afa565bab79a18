// Spoken lines through hidden notification objects.
#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TNoticeAccessible final : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface* NoticeAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TNotice") && object->isWidgetType())
        return new TNoticeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TNotice::TNotice(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(NoticeAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Notice"));
    // Never shown: it is heard, not seen, and takes neither room nor focus.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

TAnnouncer::TAnnouncer(QWidget* window) : Notices{new TNotice(window), new TNotice(window)}
{
}

void TAnnouncer::Say(const QString& text)
{
    TNotice* notice = Notices[Next];
    Next = (Next + 1) % Notices.size();
    // Speech drops the status texts' edge spaces anyway; the name carries none.
    notice->setAccessibleName(text.trimmed());
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
