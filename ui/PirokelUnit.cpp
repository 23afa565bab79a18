// The main window: its design, the binding of its events, and the recognition of clicks
// on the matchsticks.
#include "ui/PirokelUnit.h"

#include "game/Texts.h"
#include "ui/DesignFont.h"
#include "ui/DesignLayout.h"
#include "ui/GroupBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

TPirokelForm* PirokelForm = nullptr;

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's own light colours, the same under any desktop theme: the aqua form with
// black text, buttons in the light grey and radio circles in the white of the designed
// platform. Built from fixed colours: a style's standard palette can follow a dark desktop.
QPalette DesignPalette()
{
    const QColor face(0xF0, 0xF0, 0xF0);
    const QColor shadow(0xA0, 0xA0, 0xA0);
    const QColor aqua = QColor::fromRgb(clAqua);
    // Window text, button, light, dark, mid, text, bright text, base, window.
    QPalette colours(Qt::black, face, Qt::white, shadow, shadow, Qt::black, Qt::white, Qt::white, aqua);
    colours.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    colours.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    colours.setColor(QPalette::ButtonText, Qt::black);
    colours.setColor(QPalette::AlternateBase, face);
    colours.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    colours.setColor(QPalette::ToolTipText, Qt::black);
    colours.setColor(QPalette::PlaceholderText, shadow);
    colours.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    colours.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, QColor(0x6D, 0x6D, 0x6D));
    return colours;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setText(caption);
    return label;
}

template <typename TControl>
TControl* MakeControl(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* control = new TControl(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// Shape1 to Shape16 (left, top, width, height): rows of 7, 5, 3 and 1 in a triangle
// pointing down.
constexpr QRect StickPlaces[StickTotal] = {
    {23, 168, 11, 73},  {65, 168, 11, 73},  {110, 168, 11, 73}, {153, 169, 12, 73},
    {198, 168, 12, 73}, {243, 168, 12, 73}, {290, 167, 13, 73}, {66, 262, 11, 73},
    {110, 263, 12, 73}, {153, 263, 12, 73}, {197, 262, 11, 73}, {243, 263, 12, 73},
    {111, 359, 11, 73}, {155, 359, 11, 73}, {199, 359, 11, 73}, {156, 454, 11, 73},
};

// The designed client area: a 343 x 558 frame less a 4-pixel border and an 18-pixel caption.
constexpr QSize DesignedClient{335, 532};
// The height of a line of text in the designed face.
constexpr int DesignedTextHeight = 13;
// Pixels a button keeps clear around its caption.
constexpr int CaptionAir = 2;

// The room a line of the text takes in the control's font, to the whole pixel.
QSize LineRoom(const QWidget* control, const QString& text)
{
    const QFontMetricsF metrics(control->font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text))), static_cast<int>(std::ceil(metrics.height()))};
}

// The room a caption takes on a button or radio button, the mnemonic's ampersand left out.
QSize CaptionRoom(const QAbstractButton* button)
{
    const QFontMetrics metrics(button->font());
    return button->style()->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, true, button->text()).size();
}

// A push button's room: its caption with air, inside the style's frame.
QSize ButtonRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    return CaptionRoom(button) + 2 * QSize(frame + CaptionAir, frame + CaptionAir);
}

// A radio button's room: its circle, the style's spacing, and the caption with air after it,
// above and below (the designed 17 pixels hold 13 of text, so a taller caption stays clear
// of the group box's title). Its size hint asks for more width than the design gives.
QSize RadioRoom(const QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    const QStyle* style = radio->style();
    const QSize caption = CaptionRoom(radio);
    const int circleWidth = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, radio);
    const int circleHeight = style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, radio);
    const int spacing = style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, radio);
    return {circleWidth + spacing + caption.width() + CaptionAir, std::max(circleHeight, caption.height() + 2 * CaptionAir)};
}

// Sizes and places the controls, which stand at their designed geometry, so that each has
// the room it needs, then moves them all down by the given pixels; returns their parent's
// designed area grown to hold them.
QSize LayOut(QSize designedArea, std::initializer_list<std::pair<QWidget*, QSize>> controls, int down = 0)
{
    std::vector<QRect> designed;
    std::vector<QSize> needed;
    for (const auto& [control, room] : controls) {
        designed.push_back(control->geometry());
        needed.push_back(room);
    }
    std::vector<QRect> placed = PlaceGrown(designed, needed);
    auto rect = placed.begin();
    for (const auto& [control, room] : controls) {
        rect->translate(0, down);
        control->setGeometry(*rect++);
    }
    return GrownArea(designedArea, designed, placed);
}

// Radio buttons refuse to be unchecked while exclusive; the reset needs to do it.
void SetRadioChecked(QRadioButton* button, bool checked)
{
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

} // namespace

TPirokelForm::TPirokelForm(QWidget* parent) : TPirokelForm(SystemClock, StdRandom, InformationBox, parent)
{
}

TPirokelForm::TPirokelForm(TClock& clock, TRandom& random, TMessagePresenter& messages, QWidget* parent)
    : QWidget(parent), Messages(messages), Game(*this, clock, random)
{
    BuildDesign();
    ConnectEvents();
    FormCreate();
}

void TPirokelForm::BuildDesign()
{
    setObjectName(QStringLiteral("PirokelForm"));
    setWindowTitle(QStringLiteral("Pirokel"));
    setPalette(DesignPalette());
    setAutoFillBackground(true);
    const TDesignFonts fonts = DesignFonts(devicePixelRatio());
    setFont(fonts.Form);
    move(195, 11);

    Label1 = MakeLabel(this, "Label1", {0, 8, 326, 13},
                       QStringLiteral("Spillet spilles ved at fjerne så mange tændstikker man ønsker, fra een"));
    Label2 = MakeLabel(this, "Label2", {0, 25, 325, 13},
                       QStringLiteral("af de 4 rækker, dog mindst en tændstik. Den som trækker den sidste"));
    Label3 = MakeLabel(this, "Label3", {0, 44, 320, 13},
                       QStringLiteral("tændstik har tabt. Du fjerner en tændstik ved at klikke på  den med "));

    auto* groupBox = MakeControl<TGroupBox>(this, "BegynderGroupBox", {0, 117, 145, 35},
                                            QStringLiteral("Vælg hvem der begynder"));
    BegynderGroupBox = groupBox;
    ComputerRadioButton = MakeControl<QRadioButton>(BegynderGroupBox, "ComputerRadioButton", {4, 13, 73, 17},
                                                    QStringLiteral("Computer"));
    DigRadioButton = MakeControl<QRadioButton>(BegynderGroupBox, "DigRadioButton", {79, 12, 49, 17},
                                               QStringLiteral("Dig"));

    TShape** shapes[StickTotal] = {&Shape1, &Shape2,  &Shape3,  &Shape4,  &Shape5,  &Shape6,  &Shape7,  &Shape8,
                                   &Shape9, &Shape10, &Shape11, &Shape12, &Shape13, &Shape14, &Shape15, &Shape16};
    for (unsigned i = 1; i <= StickTotal; ++i) {
        auto* stick = new TShape(this);
        stick->setObjectName(QStringLiteral("Shape%1").arg(i));
        stick->setAccessibleName(QStringLiteral("Tændstik %1, række %2").arg(i).arg(RowOfStick(i)));
        stick->setAccessibleDescription(
            QStringLiteral("Ctrl+Enter afslutter dit træk. Ctrl+B siger, hvor mange der er tilbage i hver række."));
        stick->setGeometry(StickPlaces[i - 1]);
        *shapes[i - 1] = stick;
        Sticks[i] = stick;
    }

    MitTraekButton = MakeControl<QPushButton>(this, "MitTraekButton", {205, 123, 52, 25}, QStringLiteral("Mit træk"));
    Label4 = MakeLabel(this, "Label4", {0, 62, 266, 13},
                       QStringLiteral(" med musen.  Afslut dit træk ved at trykke på \"Mit træk\"."));
    DialogLabel = MakeLabel(this, "DialogLabel", {0, 86, 305, 20}, FromUtf8(Texts::ChoosePlayer));
    DialogLabel->setFont(fonts.Status);
    StartButton = MakeControl<QPushButton>(this, "StartButton", {152, 124, 47, 25}, QStringLiteral("Start"));
    GiverOpButton = MakeControl<QPushButton>(this, "GiverOpButton", {266, 123, 49, 25}, QStringLiteral("Giver op"));
    NytSpilButton = MakeControl<QPushButton>(this, "NytSpilButton", {264, 504, 57, 22}, QStringLiteral("&Nyt Spil"));

    // With the designed face every text fits its designed control and nothing moves. With
    // another face a control whose text needs more room grows, the controls beside and
    // below it move on, and the window grows to hold them.
    // The status line is sized for its widest text, so no later one is cut.
    QSize status;
    for (std::string_view text : Texts::StatusTexts)
        status = status.expandedTo(LineRoom(DialogLabel, FromUtf8(text)));
    const QRect title = groupBox->TitleRect();
    const QSize group =
        LayOut(BegynderGroupBox->size(),
               {{ComputerRadioButton, RadioRoom(ComputerRadioButton)}, {DigRadioButton, RadioRoom(DigRadioButton)}},
               std::max(0, title.height() - DesignedTextHeight))
            .expandedTo({title.right() + 1 + title.left(), 0});
    std::initializer_list<std::pair<QWidget*, QSize>> controls = {
        {Label1, LineRoom(Label1, Label1->text())},
        {Label2, LineRoom(Label2, Label2->text())},
        {Label3, LineRoom(Label3, Label3->text())},
        {Label4, LineRoom(Label4, Label4->text())},
        {DialogLabel, status},
        {BegynderGroupBox, group},
        {MitTraekButton, ButtonRoom(MitTraekButton)},
        {StartButton, ButtonRoom(StartButton)},
        {GiverOpButton, ButtonRoom(GiverOpButton)},
        {NytSpilButton, ButtonRoom(NytSpilButton)},
        {Shape1, {}}, {Shape2, {}}, {Shape3, {}}, {Shape4, {}}, {Shape5, {}}, {Shape6, {}}, {Shape7, {}}, {Shape8, {}},
        {Shape9, {}}, {Shape10, {}}, {Shape11, {}}, {Shape12, {}}, {Shape13, {}}, {Shape14, {}}, {Shape15, {}}, {Shape16, {}},
    };
    resize(LayOut(DesignedClient, controls));

    setTabOrder(ComputerRadioButton, DigRadioButton);
    setTabOrder(DigRadioButton, MitTraekButton);
    setTabOrder(MitTraekButton, StartButton);
    setTabOrder(StartButton, GiverOpButton);
    setTabOrder(GiverOpButton, NytSpilButton);
    // The sticks follow the designed controls, for play by keyboard.
    setTabOrder(NytSpilButton, Sticks[1]);
    for (unsigned i = 1; i < StickTotal; ++i)
        setTabOrder(Sticks[i], Sticks[i + 1]);
}

void TPirokelForm::ConnectEvents()
{
    for (unsigned i = 1; i <= StickTotal; ++i) {
        connect(Sticks[i], &TShape::MouseDown, this, &TPirokelForm::ShapeMouseDown);
        connect(Sticks[i], &TShape::MouseUp, this, &TPirokelForm::ShapeMouseUp);
        connect(Sticks[i], &TShape::KeyActivated, this, &TPirokelForm::ShapeKeyPress);
        connect(Sticks[i], &TShape::KeyNavigated, this, &TPirokelForm::ShapeArrowKey);
    }
    // A radio button's click fires whenever it becomes checked, by the player or the reset.
    for (QRadioButton* radio : {ComputerRadioButton, DigRadioButton})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            if (checked)
                RadioButtonChecked(radio);
        });
    connect(StartButton, &QPushButton::clicked, this, &TPirokelForm::StartButtonClick);
    connect(MitTraekButton, &QPushButton::clicked, this, &TPirokelForm::MitTraekButtonClick);
    connect(GiverOpButton, &QPushButton::clicked, this, &TPirokelForm::GiverOpButtonClick);
    connect(NytSpilButton, &QPushButton::clicked, this, &TPirokelForm::NytSpilButtonClick);

    // Ends the turn from anywhere in the window, so a keyboard player need not Tab back
    // past the sticks to "Mit træk".
    auto* endTurn = new QShortcut(this);
    endTurn->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(endTurn, &QShortcut::activated, MitTraekButton, &QPushButton::click);
    auto* board = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    connect(board, &QShortcut::activated, this, &TPirokelForm::SayBoard);
}

void TPirokelForm::RadioButtonChecked(QRadioButton* button)
{
    QRadioButton* other = button == ComputerRadioButton ? DigRadioButton : ComputerRadioButton;
    if (MessageOpen()) {
        // A screen reader's press behind an open message: it changes neither the game nor
        // the look, so the check goes back where it was.
        const QSignalBlocker blocker(other);
        other->setChecked(true);
        return;
    }
    if (button == ComputerRadioButton)
        ComputerRadioButtonClick();
    else
        DigRadioButtonClick();
}

void TPirokelForm::Inform(const QString& text)
{
    ++OpenMessages;
    Messages.ShowInformation(this, text);
    --OpenMessages;
}

void TPirokelForm::FormCreate()
{
    Game.FormCreate();
}

void TPirokelForm::ShapeMouseDown(TShape*, TMouseButton)
{
    if (!MessageOpen())
        Game.RecordMouseDown();
}

void TPirokelForm::ShapeMouseUp(TShape* sender, TMouseButton button)
{
    if (!MessageOpen() && Game.RecordMouseUp())
        TakeStickNamedBy(sender, button);
}

void TPirokelForm::ShapeKeyPress(TShape* sender)
{
    TakeStickNamedBy(sender, TMouseButton::mbLeft);
}

void TPirokelForm::ShapeArrowKey(TShape* sender, Qt::Key key)
{
    if (TShape* next = StandingNeighbour(StickNumber(sender), key))
        next->setFocus(Qt::OtherFocusReason);
}

unsigned TPirokelForm::StickNumber(const TShape* stick) const
{
    for (unsigned i = 1; i <= StickTotal; ++i)
        if (Sticks[i] == stick)
            return i;
    return 0;
}

// Left and Right stay in the row; Up and Down go to the nearest row that still has a
// standing stick, to the one closest across.
TShape* TPirokelForm::StandingNeighbour(unsigned n, Qt::Key direction) const
{
    const unsigned row = RowOfStick(n);
    if (row == 0)
        return nullptr;
    const auto standing = [this, n](unsigned i) { return i != n && !Sticks[i]->isHidden(); };
    if (direction == Qt::Key_Left || direction == Qt::Key_Right) {
        const int step = direction == Qt::Key_Left ? -1 : 1;
        for (unsigned i = n + step; RowOfStick(i) == row; i += step)
            if (standing(i))
                return Sticks[i];
        return nullptr;
    }
    const int step = direction == Qt::Key_Up ? -1 : 1;
    const int across = Sticks[n]->geometry().center().x();
    for (unsigned r = row + step; r >= 1 && r <= RowTotal; r += step) {
        TShape* nearest = nullptr;
        for (unsigned i = FirstStickOfRow[r]; RowOfStick(i) == r; ++i)
            if (standing(i) &&
                (nearest == nullptr || std::abs(Sticks[i]->geometry().center().x() - across) <
                                           std::abs(nearest->geometry().center().x() - across)))
                nearest = Sticks[i];
        if (nearest != nullptr)
            return nearest;
    }
    return nullptr;
}

void TPirokelForm::TakeStickNamedBy(TShape* sender, TMouseButton button)
{
    if (MessageOpen())
        return;
    // The stick's number is the rest of its name, "Shape1" to "Shape16".
    const QString digits = sender->objectName().mid(5, 2);
    const bool decimal =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!decimal) {
        Inform(FromUtf8(Texts::TriedToTakeStick) + digits);
        return;
    }
    Game.TakeStick(digits.toUInt(), button);
}

void TPirokelForm::ComputerRadioButtonClick()
{
    Game.ComputerRadioButtonClick();
}

void TPirokelForm::DigRadioButtonClick()
{
    Game.DigRadioButtonClick();
}

void TPirokelForm::StartButtonClick()
{
    if (!MessageOpen())
        Game.StartButtonClick();
}

void TPirokelForm::MitTraekButtonClick()
{
    if (!MessageOpen())
        Game.MitTraekButtonClick();
}

void TPirokelForm::GiverOpButtonClick()
{
    if (!MessageOpen())
        Game.GiverOpButtonClick();
}

void TPirokelForm::NytSpilButtonClick()
{
    if (!MessageOpen())
        Game.NytSpilButtonClick();
}

void TPirokelForm::SetStickVisible(std::uint8_t stick, bool visible)
{
    // A stick taken with the focus on it hands the focus to a neighbour, so it is never lost.
    if (!visible && Sticks[stick] == focusWidget()) {
        QWidget* next = nullptr;
        for (Qt::Key direction : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up})
            if (next == nullptr)
                next = StandingNeighbour(stick, direction);
        (next != nullptr ? next : NytSpilButton)->setFocus(Qt::OtherFocusReason);
    }
    Sticks[stick]->setVisible(visible);
}

void TPirokelForm::SetStickColor(std::uint8_t stick, TColor color)
{
    Sticks[stick]->SetBrushColor(QColor::fromRgb(color));
}

void TPirokelForm::SetStatusText(std::string_view text)
{
    // The layout sized the status line for its widest text, so it keeps its size.
    DialogLabel->setText(FromUtf8(text));
    // Said each time it is set, the same text too: after every computer move it is the
    // player's cue that the turn has come back.
    Announcer.Say(DialogLabel->text());
}

void TPirokelForm::ShowInformation(std::string_view text)
{
    Inform(FromUtf8(text));
}

void TPirokelForm::ReportComputerMove(std::uint8_t row, std::uint8_t taken)
{
    Announcer.Say(taken == 1 ? QStringLiteral("Computeren tog 1 tændstik fra række %1.").arg(row)
                             : QStringLiteral("Computeren tog %1 tændstikker fra række %2.").arg(taken).arg(row));
}

void TPirokelForm::ReportRowChosen(std::uint8_t row)
{
    Announcer.Say(QStringLiteral("Række %1 er valgt.").arg(row));
}

void TPirokelForm::SayBoard()
{
    const TRowCounts& counts = Game.State.RowCount;
    Announcer.Say(QStringLiteral("Tilbage: %1 i række 1, %2 i række 2, %3 i række 3, %4 i række 4.")
                      .arg(counts[1])
                      .arg(counts[2])
                      .arg(counts[3])
                      .arg(counts[4]));
}

void TPirokelForm::SetComputerRadioChecked(bool checked)
{
    SetRadioChecked(ComputerRadioButton, checked);
}

void TPirokelForm::SetDigRadioChecked(bool checked)
{
    SetRadioChecked(DigRadioButton, checked);
}
