// Spoken and brailled lines through hidden notification objects under a hidden status bar.
#include "ui/Notices.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TNoticeAccessible final : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(TNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        // The label is added only when the caller's mask asks for labels; the relation says what
        // the returned object is to this one.
        if (match & QAccessible::Label)
            found.append({QAccessible::queryAccessibleInterface(static_cast<TNotice*>(widget())->Text),
                          QAccessible::Label});
        return found;
    }
};

// Static text that can be read but not selected, edited or pointed at: nothing of it is on
// screen.
class TNoticeTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TNoticeTextAccessible(TNoticeText* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the text methods only through this cast. The static_cast matters: the text
        // interface is a second base at its own address, which a plain void pointer to this would
        // miss.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using QAccessibleWidget::text;
    // Braille takes the line only from text that is showing, as the notice is while shown.
    QAccessible::State state() const override
    {
        // The widget is hidden for good, so the inherited state reports it invisible; both flags
        // are cleared on the copy handed out, and the widget itself stays hidden.
        QAccessible::State shown = QAccessibleWidget::state();
        shown.invisible = false;
        shown.offscreen = false;
        return shown;
    }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive, while mid() takes a length: offsets 4 to 7 of "Din tur"
        // give mid(4, 3), "tur".
        return Line().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Line().size()); }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole line as a single run without attributes, whatever offset is asked.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const QString& Line() const { return static_cast<TNoticeText*>(widget())->Line(); }
};

QAccessibleInterface* NoticeAccessibleFactory(const QString& className, QObject* object)
{
    // Qt offers the factory objects of other kinds too, so this test comes before the casts to
    // widgets. A null answer leaves the object to Qt's other factories.
    if (!object->isWidgetType())
        return nullptr;
    // The names are compared as text with the meta-object's class names, so a renamed class must
    // be renamed here too, and each needs its Q_OBJECT.
    if (className == QLatin1String("TNotice"))
        return new TNoticeAccessible(static_cast<TNotice*>(object));
    if (className == QLatin1String("TNoticeText"))
        return new TNoticeTextAccessible(static_cast<TNoticeText*>(object));
    if (className == QLatin1String("TNoticeBar"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    return nullptr;
}

// Heard and read, never seen: takes neither room nor focus.
void MakeUnseen(QWidget* widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps the child hidden when its window is shown; a child never hidden would
    // appear with it.
    widget->hide();
}

} // namespace

TNoticeText::TNoticeText(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NoticeText"));
    MakeUnseen(this);
}

void TNoticeText::SetLine(const QString& line)
{
    // Raises no accessibility event of its own; the line is announced by the event TNotices::Show
    // sends afterwards.
    Text = line;
}

TNotice::TNotice(QWidget* parent) : QWidget(parent), Text(new TNoticeText(this))
{
    setObjectName(QStringLiteral("Notice"));
    MakeUnseen(this);
}

TNoticeBar::TNoticeBar(QWidget* parent) : QWidget(parent)
{
    // The static initialiser installs the factory once per process, however many bars are made;
    // the comma supplies a value, as installFactory returns none.
    static const bool factoryInstalled = (QAccessible::installFactory(NoticeAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("NoticeBar"));
    MakeUnseen(this);
}

// Bar is declared before Pair and so is built first, which the notices need as their parent. Qt's
// parent chain owns them all: the window the bar, the bar both notices.
TNotices::TNotices(QWidget* window)
    : Bar(new TNoticeBar(window)), Pair{new TNotice(Bar), new TNotice(Bar)}
{
}

void TNotices::Show(const QString& line)
{
    TNotice* notice = Pair[Next];
    // Turns run 0, 1, 0, so a third line overwrites the text of the first.
    Next = (Next + 1) % Pair.size();
    // The text must be in place before the event goes out, since a listener may read it at once.
    notice->Text->SetLine(line);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
