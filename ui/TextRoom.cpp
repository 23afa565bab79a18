// Measuring the controls' texts, and growing the layout to fit them.
#include "ui/TextRoom.h"

#include "ui/DesignLayout.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pixels a button keeps clear around its caption.
constexpr int CaptionAir = 2;

} // namespace

QSize LineRoom(const QWidget* control, const QString& text)
{
    const QFontMetricsF metrics(control->font());
    // Rounded up, so a width of 40.2 becomes 41 and the last glyph is not cut.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text))), static_cast<int>(std::ceil(metrics.height()))};
}

QSize CaptionRoom(const QAbstractButton* button)
{
    const QFontMetrics metrics(button->font());
    // Measured as enabled whatever the button's state, so the room does not depend on it.
    return button->style()->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, true, button->text()).size();
}

QSize ButtonRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    // Frame and air count on both sides: with a frame of 1, a caption of 40 by 13 needs 46 by 19.
    return CaptionRoom(button) + 2 * QSize(frame + CaptionAir, frame + CaptionAir);
}

QSize RadioRoom(const QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    const QStyle* style = radio->style();
    const QSize caption = CaptionRoom(radio);
    const int circleWidth = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, radio);
    const int circleHeight = style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, radio);
    const int spacing = style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, radio);
    // The air is added once across, because the circle and spacing already stand before the
    // caption, but twice in height.
    return {circleWidth + spacing + caption.width() + CaptionAir, std::max(circleHeight, caption.height() + 2 * CaptionAir)};
}

QSize LayOut(QSize designedArea, std::span<const std::pair<QWidget*, QSize>> controls, int down)
{
    // Every geometry is read before any is set, because the growth is worked out from the designed
    // places. A second call would take the grown places for the designed ones.
    std::vector<QRect> designed;
    std::vector<QSize> needed;
    for (const auto& [control, room] : controls) {
        designed.push_back(control->geometry());
        needed.push_back(room);
    }
    std::vector<QRect> placed = PlaceGrown(designed, needed);
    // Walks in step with the controls, so the placed rectangles must come back one per control and
    // in the same order.
    auto rect = placed.begin();
    for (const auto& [control, room] : controls) {
        // Moves the stored rectangle itself, so the area returned below also counts the shift
        // down.
        rect->translate(0, down);
        control->setGeometry(*rect++);
    }
    return GrownArea(designedArea, designed, placed);
}
