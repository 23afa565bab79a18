// The desktop's text scale on X11 as its Xft.dpi tells it (GNOME sets it from Large Text):
// Qt makes the value it finds at start the windows' device pixel ratio, and what changes
// after that, while the game runs, is this factor.
#pragma once

#include "ui/TextScale.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <optional>

// Xft.dpi in the text of the X resources (the root window's RESOURCE_MANAGER), if set.
std::optional<qreal> XftDpi(const QByteArray& resources);
// What that makes of text against the usual 96 dots per inch, taken as the portal's factor
// is (WindowFactor); 1 where it is not set.
qreal XftFactor(const QByteArray& resources);

class TXftTextScale final : public TTextScale, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit TXftTextScale(QObject* parent = nullptr);
    ~TXftTextScale() override;

    // The dots per inch now over those Qt has made the device pixel ratio of.
    qreal Factor() const override { return Now / Taken; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // The desktop's factor now, read from the X server.
    qreal Read() const;
    void Update();

    qreal Taken;
    qreal Now;
    qreal TakenRatio;
};
