// Painting and mouse reporting of a matchstick.
#include "ui/Shape.h"

#include <QMouseEvent>
#include <QPainter>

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

} // namespace

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Brush);
    // The outline runs along the outermost pixels at any scale.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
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
