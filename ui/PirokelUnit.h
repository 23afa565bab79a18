// TPirokelForm: the game's one window. It builds the designed controls, connects their
// events through one gate, which holds them back while a message is open, and hands each
// event to the game, which it holds.
#pragma once

#include "game/PirokelGame.h"
#include "ui/Announcer.h"
#include "ui/DesignFont.h"
#include "ui/MessageGate.h"
#include "ui/PlatformServices.h"
#include "ui/Shape.h"
#include "ui/StickNavigation.h"
#include "ui/TextScale.h"

#include <QRect>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TPirokelForm : public QWidget, private TPirokelView {
    Q_OBJECT

public:
    // The window on the desktop's own clock, random source, message box and text scale.
    explicit TPirokelForm(QWidget* parent = nullptr);
    // The window on services of the caller's, which must outlive it, its text as designed.
    TPirokelForm(TClock& clock, TRandom& random, TMessagePresenter& messages, QWidget* parent = nullptr);
    // And with its text as large as the caller's scale says, following its changes.
    TPirokelForm(TClock& clock, TRandom& random, TMessagePresenter& messages, TTextScale& textScale,
                 QWidget* parent = nullptr);

    const TGameState& GameState() const { return Game.State; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* BegynderGroupBox;
    QRadioButton* ComputerRadioButton;
    QRadioButton* DigRadioButton;
    TShape* Shape1;
    TShape* Shape2;
    TShape* Shape3;
    TShape* Shape4;
    TShape* Shape5;
    TShape* Shape6;
    TShape* Shape7;
    TShape* Shape8;
    TShape* Shape9;
    TShape* Shape10;
    TShape* Shape11;
    TShape* Shape12;
    TShape* Shape13;
    TShape* Shape14;
    TShape* Shape15;
    TShape* Shape16;
    QPushButton* MitTraekButton;
    QLabel* Label4;
    QLabel* DialogLabel;
    QPushButton* StartButton;
    QPushButton* GiverOpButton;
    QPushButton* NytSpilButton;

public slots:
    // The window's own handlers, which its sticks reach through ConnectInput; the handlers
    // of the buttons and the radio buttons are the game's.
    void FormCreate();
    void ShapeMouseDown(TShape* sender, TMouseButton button);
    void ShapeMouseUp(TShape* sender, TMouseButton button);
    // The actions of the window's keys (ui/WindowKeys.cpp), for a player who cannot see it,
    // reached through ConnectInput.
    // Says how many sticks each row has left.
    void SayBoard();
    // Says the rules as the window shows them, then the keys.
    void SayHelp();
    // Says the computer's last move of this game again, then the status line.
    void SayLastMove();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildDesign();
    // The 28 controls at their designed places, with their designed texts.
    void CreateControls();
    // The faces given, each control at its designed geometry scaled by the text scale and
    // grown to the room its text needs in its face, and the window sized to hold them. Done
    // again whenever the scale or the ratio changes: the same controls, moved and resized,
    // the focus and the game left as they are.
    void FitToFace(const TDesignFonts& fonts);
    // The faces for the window's device pixel ratio and text scale.
    TDesignFonts Faces() const;
    // Follows the scale from now on; the window takes its factor at once.
    void FollowTextScale(TTextScale* textScale);
    // Lays the window out at the scale's factor.
    void TakeTextScale();
    void SetTabOrder();
    void ConnectEvents();
    // The one way in for the player's input, from a control, a stick or a window key: it
    // connects the signal to what it does, which never runs while a message is open (then
    // dropped runs instead, where given).
    template <typename TSender, typename TSignalClass, typename... TArgs, typename TAction,
              typename TDropped = std::nullptr_t>
    void ConnectInput(TSender* sender, void (TSignalClass::*signal)(TArgs...), TAction action,
                      TDropped dropped = nullptr);
    void ShapeArrowKey(TShape* sender, Qt::Key key);
    void TakeStickNamedBy(TShape* sender, TMouseButton button);
    void RadioButtonChecked(QRadioButton* button);
    // A radio button checked behind an open message gives the check back to the other.
    void KeepCheckBehindMessage(QRadioButton* button);
    // A game starts afresh: its last computer move is forgotten.
    void ForgetLastMove() { LastComputerMove.clear(); }
    void SayOpening();
    unsigned StickNumber(const TShape* stick) const;
    TStickPlaces StickPlaces() const;

    void SetStickVisible(std::uint8_t stick, bool visible) override;
    void SetStickColor(std::uint8_t stick, TColor color) override;
    void SetStatusText(std::string_view text) override;
    void ShowInformation(std::string_view text) override;
    void SetComputerRadioChecked(bool checked) override;
    void SetDigRadioChecked(bool checked) override;
    void ReportComputerMove(std::uint8_t row, std::uint8_t taken) override;
    void ReportRowChosen(std::uint8_t row) override;

    // Used only when the caller brings none of its own.
    TSystemClock SystemClock;
    TStdRandom StdRandom;
    TInformationBox InformationBox;
    std::unique_ptr<TTextScale> DesktopScale;

    TMessageGate Messages;
    TOneBasedArray<TShape*, StickTotal> Sticks;
    TPirokelGame Game;
    TAnnouncer Announcer{this};
    // The line of the computer's last move in this game, empty until it has moved.
    QString LastComputerMove;
    // The status line and the hint to F1 are said once, the first time the window is active.
    bool OpeningSaid = false;
    // What the window's text follows (none: as designed), and the factor it is laid out at.
    TTextScale* TextScale = nullptr;
    qreal TextFactor = 1;
    // The device pixel ratio the faces were chosen for.
    qreal FaceRatio = 1;
    // The window's size as laid out, and whether it has been asked for again since.
    QSize LaidOut;
    bool SizeKept = false;
    // Each control's designed geometry, in its parent, whatever the window is laid out at.
    std::vector<std::pair<QWidget*, QRect>> DesignedGeometry;
};
