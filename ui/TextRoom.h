// How much room each control's text needs in the face it is drawn in, and the designed
// layout grown to give every control that room.
#pragma once

#include <QSize>
#include <QString>

#include <span>
#include <utility>

class QAbstractButton;
class QPushButton;
class QRadioButton;
class QWidget;

// The room a line of the text takes in the control's font, to the whole pixel.
QSize LineRoom(const QWidget* control, const QString& text);
// The room a caption takes on a button or radio button, the mnemonic's ampersand left out.
QSize CaptionRoom(const QAbstractButton* button);
// A push button's room: its caption with air, inside the style's frame.
QSize ButtonRoom(const QPushButton* button);
// A radio button's room: its circle, the style's spacing, and the caption with air after it,
// above and below (the designed 17 pixels hold 13 of text, so a taller caption stays clear
// of the group box's title). Its size hint asks for more width than the design gives.
QSize RadioRoom(const QRadioButton* radio);

// Sizes and places the controls, which stand at their designed geometry, so that each has
// the room it needs, then moves them all down by the given pixels; returns their parent's
// designed area grown to hold them.
QSize LayOut(QSize designedArea, std::span<const std::pair<QWidget*, QSize>> controls, int down = 0);
