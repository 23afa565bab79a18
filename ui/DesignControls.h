// The window's controls as its design makes them: a label or a control at its designed place
// with its designed caption, a radio button that the reset may uncheck, and the game's texts
// as the controls show them.
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QString>

#include <string_view>

// The game's texts are UTF-8 (game/Texts.h).
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label of plain text: a caption of the design is never read as rich text.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption);

template <typename TControl>
TControl* MakeControl(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* control = new TControl(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// Radio buttons refuse to be unchecked while exclusive; the reset needs to do it.
void SetRadioChecked(QRadioButton* button, bool checked);
