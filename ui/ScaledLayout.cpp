// Laying the window out at the desktop's text scale and pixel ratio, and again at each change.
#include "ui/ScaledLayout.h"

#include "ui/DesignLayout.h"
#include "ui/GroupBox.h"
#include "ui/TextRoom.h"
#include "ui/TextScale.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The height of a line of text in the designed face.
constexpr int DesignedTextHeight = 13;

} // namespace

TScaledLayout::TScaledLayout(QWidget& window, TTextScale* textScale)
    : Window(window), TextScale(textScale), TextFactor(textScale != nullptr ? textScale->Factor() : 1)
{
}

void TScaledLayout::FaceWindow()
{
    Window.setFont(Faces().Form);
}

void TScaledLayout::Take(TScaledDesign design)
{
    Design = std::move(design);
    for (QWidget* control : Window.findChildren<QWidget*>())
        DesignedGeometry.emplace_back(control, control->geometry());
    FitToFace(Faces());
    if (TextScale != nullptr)
        QObject::connect(TextScale, &TTextScale::FactorChanged, &Window, [this] { TakeTextScale(); });
}

TDesignFonts TScaledLayout::Faces() const
{
    return DesignFonts(Window.devicePixelRatio(), ScreenFormat(), TextFactor);
}

void TScaledLayout::FitToFace(const TDesignFonts& fonts)
{
    FaceRatio = Window.devicePixelRatio();
    Window.setFont(fonts.Form);
    Design.Status->setFont(fonts.Status);
    // Larger text scales the design first, sticks and gaps alike, so the window keeps its
    // proportions. With the designed face every text fits its designed control and nothing
    // moves. With another face a control whose text needs more room grows, the controls
    // beside and below it move on, and the window grows to hold them.
    for (const auto& [control, designed] : DesignedGeometry)
        control->setGeometry(Scaled(designed, TextFactor));
    const QRect title = Design.Group->TitleRect();
    std::vector<std::pair<QWidget*, QSize>> radios;
    for (QRadioButton* radio : Design.Radios)
        radios.emplace_back(radio, RadioRoom(radio));
    const int textHeight = Scaled(QSize(0, DesignedTextHeight), TextFactor).height();
    const QSize group = LayOut(Design.Group->size(), radios, std::max(0, title.height() - textHeight))
                            .expandedTo({title.right() + 1 + title.left(), 0});
    // The status line is sized for its widest text, so no later one is cut.
    QSize status;
    for (std::string_view text : Design.StatusTexts)
        status = status.expandedTo(LineRoom(Design.Status, QString::fromUtf8(text.data(), qsizetype(text.size()))));

    std::vector<std::pair<QWidget*, QSize>> controls;
    for (QLabel* label : Design.Lines)
        controls.emplace_back(label, LineRoom(label, label->text()));
    controls.emplace_back(Design.Status, status);
    controls.emplace_back(Design.Group, group);
    for (QPushButton* button : Design.Buttons)
        controls.emplace_back(button, ButtonRoom(button));
    for (QWidget* plain : Design.Plain)
        controls.emplace_back(plain, QSize());
    LaidOut = LayOut(Scaled(Design.Client, TextFactor), controls);
    SizeKept = false;
    Window.resize(LaidOut);
}

void TScaledLayout::TakeTextScale()
{
    if (TextScale->Factor() == TextFactor)
        return;
    TextFactor = TextScale->Factor();
    FitToFace(Faces());
}

void TScaledLayout::WindowEvent(const QEvent& event)
{
    if (event.type() == QEvent::Resize)
        KeepSize();
    // On a screen of another device pixel ratio (the window moved, or the desktop's Xft.dpi
    // changed on X11) the choice between the bitmap face and the scalable one is made again.
    bool newScreen = event.type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    newScreen = newScreen || event.type() == QEvent::DevicePixelRatioChange;
#endif
    if (newScreen && Window.devicePixelRatio() != FaceRatio)
        FitToFace(Faces());
}

void TScaledLayout::KeepSize()
{
    // The layout gives the window its size. In GNOME on Wayland a configure the desktop sent
    // before it saw a new layout's size (on activation, as the window opens) carries the old
    // one, and Qt takes it: the layout's size is asked for again, once.
    if (Window.size() != LaidOut && !SizeKept && !(Window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        SizeKept = true;
        const auto askAgain = [this] { Window.resize(LaidOut); };
        QMetaObject::invokeMethod(&Window, askAgain, Qt::QueuedConnection);
    }
}
