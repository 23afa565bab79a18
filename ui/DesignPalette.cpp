// The window's colours, built from fixed colours: a style's standard palette can follow a
// dark desktop.
#include "ui/DesignPalette.h"

#include "game/GameInterfaces.h"

#include <QColor>

QPalette DesignPalette()
{
    const QColor face(0xF0, 0xF0, 0xF0);
    const QColor shadow(0xA0, 0xA0, 0xA0);
    const QColor aqua = QColor::fromRgb(clAqua);
    // Window text, button, light, dark, mid, text, bright text, base, window.
    QPalette colours(Qt::black, face, Qt::white, shadow, shadow, Qt::black, Qt::white, Qt::white, aqua);
    colours.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    colours.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    colours.setColor(QPalette::ButtonText, Qt::black);
    colours.setColor(QPalette::AlternateBase, face);
    colours.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    colours.setColor(QPalette::ToolTipText, Qt::black);
    colours.setColor(QPalette::PlaceholderText, shadow);
    colours.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    colours.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, QColor(0x6D, 0x6D, 0x6D));
    return colours;
}
