// What the window's look tests share: each control's text whole inside it, in whatever face
// and at whatever size, and no two controls on one parent overlapping.
#pragma once

#include "DesignedControls.h"
#include "FormTestSupport.h"
#include "game/tests/DesignedTexts.h"
#include "ui/GroupBox.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

inline int TextWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

inline QStyleOptionButton ButtonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
}

inline QWidget* ControlNamed(const TPirokelForm& form, const TDesignedControl& designed)
{
    return form.findChild<QWidget*>(QLatin1String(designed.Name));
}

// Every caption whole: a label's text (the status line's every text) within it, a button's
// caption inside its frame, a radio button's beside its circle and below the group box's
// title, the group box's title on its frame; each control inside its parent, none on another.
inline void ExpectCaptionsWholeAndApart(const TPirokelForm& form)
{
    for (const TDesignedControl& designed : DesignedControls) {
        QWidget* control = ControlNamed(form, designed);
        const QByteArray name(designed.Name);
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), name + " runs out of its parent");

        // No two controls on the same parent share a pixel.
        for (const TDesignedControl& other : DesignedControls)
            if (&other != &designed && other.InGroupBox == designed.InGroupBox)
                QVERIFY2(!control->geometry().intersects(ControlNamed(form, other)->geometry()),
                         name + " overlaps " + QByteArray(other.Name));

        const QFontMetrics metrics(control->font());
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            QStringList texts{label->text()};
            if (label == form.DialogLabel)
                for (std::string_view text : DesignedTexts::StatusTexts)
                    texts.append(Q(text));
            for (const QString& text : texts) {
                QVERIFY2(TextWidth(label->font(), text) <= label->width(), qPrintable(text + " is cut"));
                QVERIFY2(metrics.height() <= label->height(), qPrintable(text + " is cut"));
            }
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
            // The caption fits beside the circle, below the group box's title.
            const QStyleOptionButton option = ButtonOption(radio);
            const QRect circle = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            const QRect caption = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            const QSize text = radio->style()
                                   ->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, true, radio->text())
                                   .size();
            QVERIFY2(radio->rect().contains(circle), name);
            QVERIFY2(caption.left() > circle.right(), name);
            QVERIFY2(text.width() + 1 <= caption.width(), name + " has its caption cut");
            QVERIFY2(text.height() <= caption.height(), name + " has its caption cut");
            const QRect title = qobject_cast<const TGroupBox*>(form.BegynderGroupBox)->TitleRect();
            const int textTop = radio->y() + caption.top() + (caption.height() - text.height()) / 2;
            QVERIFY2(textTop > title.bottom(), name + " runs into the group box's title");
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // The caption inside the frame, with a pixel to spare each side.
            const QStyleOptionButton option = ButtonOption(button);
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QSize text = button->style()
                                   ->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, true, button->text())
                                   .size();
            QVERIFY2(text.width() + 2 <= inside.width(), name + " has its caption on its frame");
            QVERIFY2(text.height() <= inside.height(), name + " has its caption cut");
        } else if (const auto* group = qobject_cast<const TGroupBox*>(control)) {
            // The title on the frame's top line, with the frame showing on both sides of it.
            const QRect title = group->TitleRect();
            QVERIFY(title.width() >= metrics.horizontalAdvance(group->title()));
            QVERIFY2(title.left() > 0 && title.right() + title.left() < group->width(), name + " has its title cut");
        }
    }
}
