// TGroupBox: a group box drawn the classic way, its title on the frame's top line, so the
// designed places of its buttons fall inside the frame whatever the widget style.
#pragma once

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    // Where the title is drawn, over the frame's top line.
    QRect TitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
