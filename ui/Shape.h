// TShape: one matchstick, a filled rectangle with a one-pixel black outline that reports
// presses and releases of the mouse with their button.
#pragma once

#include "game/GameInterfaces.h"

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT

public:
    explicit TShape(QWidget* parent = nullptr);

    QColor BrushColor() const { return Brush; }
    void SetBrushColor(const QColor& color);

signals:
    void MouseDown(TShape* sender, TMouseButton button);
    void MouseUp(TShape* sender, TMouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor Brush = Qt::white;
};
