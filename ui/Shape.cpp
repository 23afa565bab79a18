// A matchstick's painting, its reports of the mouse and the keys, and what a screen reader
// reads and presses of it.
#include "ui/Shape.h"

#include "ui/QueuedAction.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace {

std::optional<TMouseButton> GameButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt; // the extra buttons of some mice mean nothing to the game
    }
}

// To a screen reader a stick is a button that can be pressed.
class TShapeAccessible final : public QAccessibleWidget {
public:
    explicit TShapeAccessible(TShape* shape) : QAccessibleWidget(shape, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    // Queued in the one order of every control's actions, behind a button pressed before it.
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            QueueAction(widget(), [shape = static_cast<TShape*>(widget())] { shape->Activate(); });
    }
};

QAccessibleInterface* ShapeAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TShape") && object->isWidgetType())
        return new TShapeAccessible(static_cast<TShape*>(object));
    return nullptr;
}

} // namespace

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(ShapeAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab only, so a mouse click never changes how a stick looks.
    setFocusPolicy(Qt::TabFocus);
}

void TShape::SetBrushColor(const QColor& color)
{
    if (color == Brush)
        return;
    Brush = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn in device pixels. At a fractional scale a stick's edges fall between device
    // pixels, and a one-pixel pen lands on one or two of them by where the stick stands, so
    // one stick would look marked. Its edges are rounded here as Qt rounds the widget's own
    // area, and each designed pixel of the frames is the same whole number of device pixels,
    // rounded down, so that a focused stick of 11 designed pixels keeps yellow in its middle.
    const QTransform toDevice = painter.deviceTransform();
    const QRect outline = QRect::span(toDevice.map(QPointF(0, 0)).toPoint(),
                                      toDevice.map(QPointF(width(), height())).toPoint())
                              .adjusted(0, 0, -1, -1);
    const int pixel = std::max(1, qFloor(devicePixelRatioF()));
    const auto inset = [&outline, pixel](int designedPixels) {
        const int d = designedPixels * pixel;
        return outline.adjusted(d, d, -d, -d);
    };
    painter.setWorldTransform(toDevice.inverted());
    painter.fillRect(outline, Qt::black);
    painter.fillRect(inset(1), Brush);
    if (hasFocus()) {
        // Two pixels of navy, one yellow pixel in from the outline: plain on yellow and on
        // aqua alike, and unlike the outline of any other stick.
        painter.fillRect(inset(2), FocusFrameColor);
        painter.fillRect(inset(4), Brush);
    }
}

void TShape::mousePressEvent(QMouseEvent* event)
{
    if (const auto button = GameButton(event->button()))
        emit MouseDown(this, *button);
}

// The second press of a double-click arrives as a double-click; it is a press all the same.
void TShape::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

// The stick holds the mouse from press to release, so the release comes here even when
// the pointer has left the stick.
void TShape::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto button = GameButton(event->button()))
        emit MouseUp(this, *button);
}

void TShape::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key takes one stick, not one per repeat.
        if (!event->isAutoRepeat())
            Activate();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit KeyNavigated(this, static_cast<Qt::Key>(event->key()));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
