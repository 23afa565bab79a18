// TTextScale: how much larger than designed the desktop asks text to be (GNOME's Large
// Text), and word when that changes. The window reads it through this and nothing else.
#pragma once

#include <QObject>

class TTextScale : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 1 where the desktop asks for nothing beyond what the platform applies already.
    virtual qreal Factor() const = 0;

signals:
    void FactorChanged();
};
