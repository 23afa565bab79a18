// Painting of the classic group box: an etched frame and the title over its top line.
#include "ui/GroupBox.h"

#include <QPainter>

QRect TGroupBox::TitleRect() const
{
    const QFontMetrics metrics(font());
    // The 2 extra pixels leave one free on each side of the centred title.
    return {8, 0, metrics.horizontalAdvance(title()) + 2, metrics.height()};
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    // Half-pixel offsets centre the 1-pixel pen on pixels. The right and bottom stop a pixel
    // short, so the light copy shifted by 1 still fits.
    const QRectF frame = QRectF(rect()).adjusted(0.5, top + 0.5, -1.5, -1.5);

    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.drawRect(frame);
    painter.setPen(QPen(palette().color(QPalette::Light), 1));
    painter.drawRect(frame.translated(1, 1));

    const QRect title = TitleRect();
    // Wipes the frame lines behind the title, so it must follow them and precede the text.
    painter.fillRect(title, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, this->title());
}
