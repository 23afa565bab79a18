// The arithmetic of a grown layout, on rectangles alone.
#include "ui/DesignLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

int ScaledEdge(int designed, double factor)
{
    return static_cast<int>(std::lround(designed * factor));
}

// QRect::bottom() is the last row inside, so equality counts as sharing: rows 0 to 12 and 12 to 20
// share one, rows 0 to 12 and 13 to 20 none.
bool SharesRows(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

QRect Scaled(const QRect& designed, double factor)
{
    // QRect's right and bottom are the last pixels inside; the edges scaled are those after them.
    return QRect(QPoint(ScaledEdge(designed.left(), factor), ScaledEdge(designed.top(), factor)),
                 QPoint(ScaledEdge(designed.right() + 1, factor) - 1, ScaledEdge(designed.bottom() + 1, factor) - 1));
}

QSize Scaled(const QSize& designed, double factor)
{
    return {ScaledEdge(designed.width(), factor), ScaledEdge(designed.height(), factor)};
}

std::vector<QRect> PlaceGrown(std::span<const QRect> designed, std::span<const QSize> needed)
{
    assert(designed.size() == needed.size());
    const std::size_t count = designed.size();
    std::vector<QRect> placed(count);
    for (std::size_t i = 0; i < count; ++i)
        placed[i] = QRect(designed[i].topLeft(), designed[i].size().expandedTo(needed[i]));

    // A control's shift is the largest shift plus growth of the controls designed before it
    // (to its left, or above it). Working in designed order sees each of those first.
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;

    std::vector<int> across(count, 0);
    std::ranges::sort(order, {}, [&](std::size_t i) { return designed[i].left(); });
    // The largest push counts, not the sum of them: if a neighbour already shifted by 5 grew from
    // 50 to 60 wide, b moves at least 15.
    for (std::size_t b : order)
        for (std::size_t a = 0; a < count; ++a)
            if (designed[a].right() < designed[b].left() && SharesRows(designed[a], designed[b]))
                across[b] = std::max(across[b], across[a] + placed[a].width() - designed[a].width());

    std::vector<int> down(count, 0);
    // Both passes compare designed places only, so a move across cannot change which controls
    // count as above.
    std::ranges::sort(order, {}, [&](std::size_t i) { return designed[i].top(); });
    for (std::size_t b : order)
        for (std::size_t a = 0; a < count; ++a)
            if (designed[a].bottom() < designed[b].top())
                down[b] = std::max(down[b], down[a] + placed[a].height() - designed[a].height());

    for (std::size_t i = 0; i < count; ++i)
        placed[i].translate(across[i], down[i]);
    return placed;
}

QSize GrownArea(QSize designedArea, std::span<const QRect> designed, std::span<const QRect> placed)
{
    assert(designed.size() == placed.size());
    QSize margin = designedArea;
    // Starts invalid, at -1 by -1, so with no controls the designed area comes back unchanged.
    QSize extent;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        // right() is the last column inside, hence the + 1: in an area 335 wide, a control ending
        // at column 324 leaves 10. If it ends at 339 once grown, the result is 350 wide.
        margin = margin.boundedTo(designedArea - QSize(designed[i].right() + 1, designed[i].bottom() + 1));
        extent = extent.expandedTo(QSize(placed[i].right() + 1, placed[i].bottom() + 1));
    }
    return designedArea.expandedTo(extent + margin);
}
