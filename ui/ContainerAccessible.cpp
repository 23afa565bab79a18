// The accessible window and group box: their roles, the group's name and its relations.
#include "ui/ContainerAccessible.h"

#include "ui/SpokenLines.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>

namespace {

// GNOME Shell's magnifier follows the focus only inside an active frame, dialog or window,
// and Qt shows a plain widget's window as a filler. As a frame (QAccessible::Window) the
// window has AT-SPI's "active" state while it is the active window: QAccessibleWidget reads
// it from the widget. Orca says a frame's role word after its name.
QAccessibleInterface* WindowAccessible(QWidget* window)
{
    return new QAccessibleWidget(window, QAccessible::Window);
}

// A titled group box is a panel to Qt, and every Orca says a named panel around the focus
// as context; the radio buttons' label relation to the group makes Orca say its name once
// more, as their group's. As a filler, which no Orca says as context, the group is named
// once, as the group of the radio button that the focus enters. (Orca names it again on
// each move between the two buttons: it takes two radio buttons for one group only by a
// member-of relation, which Qt's AT-SPI bridge has no way to give.)
class TGroupAccessible final : public QAccessibleWidget {
public:
    explicit TGroupAccessible(QGroupBox* group) : QAccessibleWidget(group, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return SpokenLines::Caption(static_cast<const QGroupBox*>(widget())->title());
        return QAccessibleWidget::text(t);
    }

    // The other side of the buttons' relation, which Qt gives each control in a titled
    // group box: the group labels every control in it.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Labelled) || static_cast<const QGroupBox*>(widget())->title().isEmpty())
            return found;
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(child))
                    found.append({labelled, QAccessible::Labelled});
        return found;
    }
};

QAccessibleInterface* ContainerAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TPirokelForm") && static_cast<QWidget*>(object)->isWindow())
        return WindowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("TGroupBox"))
        return new TGroupAccessible(static_cast<QGroupBox*>(object));
    return nullptr;
}

} // namespace

void InstallContainerAccessibles()
{
    static const bool installed = (QAccessible::installFactory(ContainerAccessibleFactory), true);
    Q_UNUSED(installed);
}
