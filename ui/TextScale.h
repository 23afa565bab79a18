// TTextScale: by how much the desktop asks the window's text to grow beyond what the
// platform already applies (GNOME's Large Text), and word when that changes; and the one
// clamp that every source puts the desktop's own factor through.
#pragma once

#include <QObject>

#include <algorithm>
#include <cmath>
#include <optional>

class TTextScale : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 1 where the desktop asks for nothing beyond what the platform applies already. From
    // the portal it is the desktop's setting, from 1 to 3. On X11 Qt has made the Xft.dpi it
    // found at the start the device pixel ratio, which the window follows as well, and this
    // is the change since then: below 1 where the desktop has asked for less text since.
    virtual qreal Factor() const = 0;

signals:
    void FactorChanged();
};

// GNOME's Large Text sets 1.25; its settings offer up to 3.
inline constexpr qreal LargestTextFactor = 3.0;

// A factor of the desktop's as the window takes it: none below 1 (the design never gets
// smaller), none above the largest GNOME offers, 1 for anything that is no factor.
inline qreal WindowFactor(std::optional<qreal> factor)
{
    if (!factor || !std::isfinite(*factor))
        return 1;
    return std::clamp(*factor, 1.0, LargestTextFactor);
}
