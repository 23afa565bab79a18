// The main window: its design, the binding of its events and keys, reading a clicked
// matchstick's number from its name, the game's view, and what it has the screen reader say.
#include "ui/PirokelUnit.h"

#include "game/Texts.h"
#include "ui/ButtonAccessible.h"
#include "ui/ContainerAccessible.h"
#include "ui/DesignControls.h"
#include "ui/DesignPalette.h"
#include "ui/GroupBox.h"
#include "ui/SpokenLines.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace {

// Shape1 to Shape16 (left, top, width, height): rows of 7, 5, 3 and 1 in a triangle
// pointing down.
// clang-format off
constexpr QRect DesignedSticks[StickTotal] = {
    {23, 168, 11, 73},  {65, 168, 11, 73},  {110, 168, 11, 73}, {153, 169, 12, 73},
    {198, 168, 12, 73}, {243, 168, 12, 73}, {290, 167, 13, 73}, {66, 262, 11, 73},
    {110, 263, 12, 73}, {153, 263, 12, 73}, {197, 262, 11, 73}, {243, 263, 12, 73},
    {111, 359, 11, 73}, {155, 359, 11, 73}, {199, 359, 11, 73}, {156, 454, 11, 73},
};
// clang-format on

// The designed client area: a 343 x 558 frame less a 4-pixel border and an 18-pixel caption.
constexpr QSize DesignedClient{335, 532};

} // namespace

TPirokelForm::TPirokelForm(const TFormServices& services, QWidget* parent)
    : QWidget(parent), Messages(services.Messages), Game(*this, services.Clock, services.Random),
      Layout(*this, services.TextScale)
{
    // The buttons' accessible actions in one order with the sticks' presses.
    InstallButtonAccessibles();
    // The window a frame, for the desktop's magnifier; the group named once.
    InstallContainerAccessibles();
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
    move(195, 11);
    Layout.FaceWindow();
    CreateControls();
    Layout.Take({.Client = DesignedClient,
                 .Lines = {Label1, Label2, Label3, Label4},
                 .Status = DialogLabel,
                 .StatusTexts = Texts::StatusTexts,
                 .Group = static_cast<TGroupBox*>(BegynderGroupBox),
                 .Radios = {ComputerRadioButton, DigRadioButton},
                 .Buttons = {MitTraekButton, StartButton, GiverOpButton, NytSpilButton},
                 .Plain = {Shape1, Shape2, Shape3, Shape4, Shape5, Shape6, Shape7, Shape8, Shape9, Shape10, Shape11,
                           Shape12, Shape13, Shape14, Shape15, Shape16}});
    SetTabOrder();
}

void TPirokelForm::CreateControls()
{
    Label1 = MakeLabel(this, "Label1", {0, 8, 326, 13},
                       QStringLiteral("Spillet spilles ved at fjerne så mange tændstikker man ønsker, fra een"));
    Label2 = MakeLabel(this, "Label2", {0, 25, 325, 13},
                       QStringLiteral("af de 4 rækker, dog mindst en tændstik. Den som trækker den sidste"));
    Label3 = MakeLabel(this, "Label3", {0, 44, 320, 13},
                       QStringLiteral("tændstik har tabt. Du fjerner en tændstik ved at klikke på  den med "));

    BegynderGroupBox = MakeControl<TGroupBox>(this, "BegynderGroupBox", {0, 117, 145, 35},
                                              QStringLiteral("Vælg hvem der begynder"));
    ComputerRadioButton = MakeControl<QRadioButton>(BegynderGroupBox, "ComputerRadioButton", {4, 13, 73, 17},
                                                    QStringLiteral("Computer"));
    DigRadioButton = MakeControl<QRadioButton>(BegynderGroupBox, "DigRadioButton", {79, 12, 49, 17},
                                               QStringLiteral("Dig"));

    // clang-format off
    TShape** shapes[StickTotal] = {&Shape1, &Shape2,  &Shape3,  &Shape4,  &Shape5,  &Shape6,  &Shape7,  &Shape8,
                                   &Shape9, &Shape10, &Shape11, &Shape12, &Shape13, &Shape14, &Shape15, &Shape16};
    // clang-format on
    for (unsigned i = 1; i <= StickTotal; ++i) {
        auto* stick = new TShape(this);
        stick->setObjectName(QStringLiteral("Shape%1").arg(i));
        // The keys are told once, by F1, not again on every move of the focus.
        stick->setAccessibleName(QStringLiteral("Tændstik %1, række %2").arg(i).arg(RowOfStick(i)));
        stick->setGeometry(DesignedSticks[i - 1]);
        *shapes[i - 1] = stick;
        Sticks[i] = stick;
    }

    MitTraekButton = MakeControl<QPushButton>(this, "MitTraekButton", {205, 123, 52, 25}, QStringLiteral("Mit træk"));
    Label4 = MakeLabel(this, "Label4", {0, 62, 266, 13},
                       QStringLiteral(" med musen.  Afslut dit træk ved at trykke på \"Mit træk\"."));
    DialogLabel = MakeLabel(this, "DialogLabel", {0, 86, 305, 20}, FromUtf8(Texts::ChoosePlayer));
    StartButton = MakeControl<QPushButton>(this, "StartButton", {152, 124, 47, 25}, QStringLiteral("Start"));
    GiverOpButton = MakeControl<QPushButton>(this, "GiverOpButton", {266, 123, 49, 25}, QStringLiteral("Giver op"));
    NytSpilButton = MakeControl<QPushButton>(this, "NytSpilButton", {264, 504, 57, 22}, QStringLiteral("&Nyt Spil"));
}

void TPirokelForm::SetTabOrder()
{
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
        Messages.Connect(this, Sticks[i], &TShape::MouseDown, [this](TShape* sender, TMouseButton button) {
            ShapeMouseDown(sender, button);
        });
        Messages.Connect(this, Sticks[i], &TShape::MouseUp, [this](TShape* sender, TMouseButton button) {
            ShapeMouseUp(sender, button);
        });
        Messages.Connect(this, Sticks[i], &TShape::KeyActivated,
                         [this](TShape* sender) { TakeStickNamedBy(sender, TMouseButton::mbLeft); });
        // Only moves the focus, which the game never sees.
        connect(Sticks[i], &TShape::KeyNavigated, this, &TPirokelForm::ShapeArrowKey);
    }
    // A radio button's click fires whenever it becomes checked, by the player or the reset.
    for (QRadioButton* radio : {ComputerRadioButton, DigRadioButton})
        Messages.Connect(
            this,
            radio, &QRadioButton::toggled,
            [this, radio](bool checked) {
                if (checked)
                    RadioButtonChecked(radio);
            },
            [this, radio](bool checked) {
                if (checked)
                    KeepCheckBehindMessage(radio);
            });
    Messages.Connect(this, StartButton, &QPushButton::clicked, [this] { Game.StartButtonClick(); });
    Messages.Connect(this, MitTraekButton, &QPushButton::clicked, [this] { Game.MitTraekButtonClick(); });
    Messages.Connect(this, GiverOpButton, &QPushButton::clicked, [this] { Game.GiverOpButtonClick(); });
    Messages.Connect(this, NytSpilButton, &QPushButton::clicked, [this] {
        ForgetLastMove();
        Game.NytSpilButtonClick();
    });

    for (const TWindowKey& key : WindowKeys()) {
        if (key.Keys.isEmpty())
            continue; // a control's own keys, only told by the help
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(key.Keys);
        Messages.Connect(this, shortcut, &QShortcut::activated,
                         [this, action = key.Action] { std::invoke(action, static_cast<TKeyedWindow&>(*this)); });
    }
}

void TPirokelForm::RadioButtonChecked(QRadioButton* button)
{
    if (button == ComputerRadioButton)
        Game.ComputerRadioButtonClick();
    else
        Game.DigRadioButtonClick();
}

void TPirokelForm::KeepCheckBehindMessage(QRadioButton* button)
{
    // A screen reader's press behind an open message: it changes neither the game nor the
    // look, so the check goes back where it was.
    QRadioButton* other = button == ComputerRadioButton ? DigRadioButton : ComputerRadioButton;
    const QSignalBlocker blocker(other);
    other->setChecked(true);
}

void TPirokelForm::FormCreate()
{
    ForgetLastMove();
    Game.FormCreate();
}

void TPirokelForm::ShapeMouseDown(TShape*, TMouseButton)
{
    Game.RecordMouseDown();
}

void TPirokelForm::ShapeMouseUp(TShape* sender, TMouseButton button)
{
    if (Game.RecordMouseUp())
        TakeStickNamedBy(sender, button);
}

void TPirokelForm::ShapeArrowKey(TShape* sender, Qt::Key key)
{
    if (const unsigned next = StandingNeighbour(StickNumber(sender), key, StickPlaces()))
        Sticks[next]->setFocus(Qt::OtherFocusReason);
}

unsigned TPirokelForm::StickNumber(const TShape* stick) const
{
    for (unsigned i = 1; i <= StickTotal; ++i)
        if (Sticks[i] == stick)
            return i;
    return 0;
}

TStickPlaces TPirokelForm::StickPlaces() const
{
    TStickPlaces places;
    for (unsigned i = 1; i <= StickTotal; ++i)
        places[i] = {Sticks[i]->geometry().center().x(), !Sticks[i]->isHidden()};
    return places;
}

void TPirokelForm::TakeStickNamedBy(TShape* sender, TMouseButton button)
{
    // The stick's number is the rest of its name, "Shape1" to "Shape16".
    const QString digits = sender->objectName().mid(5, 2);
    const bool decimal =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!decimal) {
        Messages.Show(this, FromUtf8(Texts::TriedToTakeStick) + digits);
        return;
    }
    Game.TakeStick(digits.toUInt(), button);
}

void TPirokelForm::SetStickVisible(std::uint8_t stick, bool visible)
{
    // A stick taken with the focus on it hands the focus to a neighbour, so it is never lost.
    if (!visible && Sticks[stick] == focusWidget()) {
        const unsigned heir = HeirOfTakenStick(stick, StickPlaces());
        (heir != 0 ? static_cast<QWidget*>(Sticks[heir]) : NytSpilButton)->setFocus(Qt::OtherFocusReason);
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
    Messages.Show(this, FromUtf8(text));
}

void TPirokelForm::ReportComputerMove(std::uint8_t row, std::uint8_t taken)
{
    LastComputerMove = SpokenLines::ComputerMove(row, taken);
    Announcer.Say(LastComputerMove);
}

void TPirokelForm::ReportRowChosen(std::uint8_t row)
{
    Announcer.Say(SpokenLines::RowChosen(row));
}

void TPirokelForm::EndTurn()
{
    MitTraekButton->click();
}

void TPirokelForm::SayBoard()
{
    Announcer.Say(SpokenLines::Board(Game.State.RowCount));
}

void TPirokelForm::SayHelp()
{
    // From the labels themselves, so what is heard never drifts from what is shown.
    Announcer.Say(SpokenLines::Rules({Label1->text(), Label2->text(), Label3->text(), Label4->text()}));
    Announcer.Say(KeysHelp());
}

void TPirokelForm::SayLastMove()
{
    if (!LastComputerMove.isEmpty())
        Announcer.Say(LastComputerMove);
    Announcer.Say(DialogLabel->text());
}

void TPirokelForm::SayOpening()
{
    Announcer.Say(DialogLabel->text());
    Announcer.Say(SpokenLines::OpeningHint());
}

void TPirokelForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A sighted player reads the status line the moment the window opens; a blind one hears
    // it, and how to hear the rules, once. Queued, so that it follows the focus that the
    // activation brings: the screen reader presents the window and its focus first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !OpeningSaid) {
        OpeningSaid = true;
        QMetaObject::invokeMethod(this, &TPirokelForm::SayOpening, Qt::QueuedConnection);
    }
}

bool TPirokelForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    Layout.WindowEvent(*event);
    return handled;
}

void TPirokelForm::SetComputerRadioChecked(bool checked)
{
    SetRadioChecked(ComputerRadioButton, checked);
}

void TPirokelForm::SetDigRadioChecked(bool checked)
{
    SetRadioChecked(DigRadioButton, checked);
}
