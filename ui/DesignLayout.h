// Growing a designed layout: controls whose text needs more room than their designed size
// grow, and the controls beside and below them move on so that nothing overlaps.
#pragma once

#include <QRect>
#include <QSize>

#include <span>
#include <vector>

// A designed rectangle at a factor: each edge scaled and rounded to the pixel on its own, so
// rectangles that meet as designed still meet and the gaps between them keep their proportion.
QRect Scaled(const QRect& designed, double factor);
QSize Scaled(const QSize& designed, double factor);

// Each control at its designed place, grown to the size it needs. A control that grows
// wider moves on every control designed to its right in its band (the controls whose
// designed rows of pixels it shares); one that grows taller moves down every control
// designed below it, whatever its column, so rows of controls stay rows. Every designed
// gap is kept, so controls that did not overlap as designed do not overlap grown.
std::vector<QRect> PlaceGrown(std::span<const QRect> designed, std::span<const QSize> needed);

// The designed area, grown where it must so that the controls keep to the right and bottom
// edges at least the narrowest margin they kept as designed.
QSize GrownArea(QSize designedArea, std::span<const QRect> designed, std::span<const QRect> placed);
