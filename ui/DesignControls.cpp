// The window's controls as its design makes them.
#include "ui/DesignControls.h"

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setText(caption);
    return label;
}

void SetRadioChecked(QRadioButton* button, bool checked)
{
    // Only unchecking a button that is now checked needs the detour below; here setChecked works
    // as it is.
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    // Exclusivity is lifted just for the uncheck, then restored, so that checking one sibling
    // unchecks the other again.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}
