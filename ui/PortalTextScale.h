// The desktop's text scaling factor as the desktop portal's Settings tell it over the session
// bus (GNOME's org.gnome.desktop.interface text-scaling-factor).
#pragma once

#include "ui/TextScale.h"

#include <QVariant>

#include <optional>

class QDBusError;
class QDBusVariant;

// The factor in an answer of the portal: ReadOne's value in one variant, or Read's, which
// wraps it in a second. Nothing where it is no number.
std::optional<qreal> PortalFactor(const QVariant& answer);

class TPortalTextScale final : public TTextScale {
    Q_OBJECT

public:
    // Asks the portal without waiting for it: until it answers, and where it is absent or
    // knows no such setting, the factor is 1.
    explicit TPortalTextScale(QObject* parent = nullptr);

    qreal Factor() const override { return Current; }

private slots:
    void SettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

private:
    void Ask(const char* method);
    void Take(std::optional<qreal> factor);

    qreal Current = 1;
    // A change that came before the first answer is newer than that answer.
    bool Changed = false;
};
