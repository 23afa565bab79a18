// TShape: one matchstick, a filled rectangle with a one-pixel black outline that reports
// presses and releases of the mouse with their button. From the keyboard, Space or Enter
// activates it and the arrow keys ask to move on; a screen reader can press it too.
#pragma once

#include "game/GameInterfaces.h"

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor FocusFrameColor{0x00, 0x00, 0x80};

    explicit TShape(QWidget* parent = nullptr);

    QColor BrushColor() const { return Brush; }
    void SetBrushColor(const QColor& color);

    // What Space, Enter and a screen reader's "press" do: a left-button click.
    void Activate() { emit KeyActivated(this); }

signals:
    void MouseDown(TShape* sender, TMouseButton button);
    void MouseUp(TShape* sender, TMouseButton button);
    void KeyActivated(TShape* sender);
    // Left, Right, Up or Down was pressed on the stick.
    void KeyNavigated(TShape* sender, Qt::Key key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor Brush = Qt::white;
};
