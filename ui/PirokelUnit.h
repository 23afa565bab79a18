// TPirokelForm: the game's one window. It builds the designed controls, has them placed at
// the desktop's text scale and pixel ratio (ui/ScaledLayout.h), connects their events and its
// keys through one gate, which holds them back while a message is open, and hands each event
// to the game, which it holds. What a sighted player sees happen it has the screen reader say.
#pragma once

#include "game/PirokelGame.h"
#include "ui/Announcer.h"
#include "ui/MessageGate.h"
#include "ui/PlatformServices.h"
#include "ui/ScaledLayout.h"
#include "ui/Shape.h"
#include "ui/StickNavigation.h"
#include "ui/WindowKeys.h"

#include <QWidget>

#include <cstddef>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TPirokelForm : public QWidget, private TPirokelView, private TKeyedWindow {
    Q_OBJECT

public:
    // The window on the services given (the desktop's: TDesktopServices), which outlive it.
    explicit TPirokelForm(const TFormServices& services, QWidget* parent = nullptr);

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
    // The window's own handlers: the reset, which the construction runs as well, and a
    // stick's press and release, which reach them through the message gate (TMessageGate::Connect). The handlers of the
    // buttons and the radio buttons are the game's.
    void FormCreate();
    void ShapeMouseDown(TShape* sender, TMouseButton button);
    void ShapeMouseUp(TShape* sender, TMouseButton button);

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildDesign();
    // The 28 controls at their designed places, with their designed texts.
    void CreateControls();
    void SetTabOrder();
    void ConnectEvents();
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

    // The actions of the window's keys (ui/WindowKeys.cpp), for a player who cannot see it or
    // would rather not reach for the mouse, reached through the message gate.
    void EndTurn() override;
    void SayBoard() override;
    void SayLastMove() override;
    void CloseWindow() override { close(); }
    void SayHelp() override;

    void SetStickVisible(std::uint8_t stick, bool visible) override;
    void SetStickColor(std::uint8_t stick, TColor color) override;
    void SetStatusText(std::string_view text) override;
    void ShowInformation(std::string_view text) override;
    void SetComputerRadioChecked(bool checked) override;
    void SetDigRadioChecked(bool checked) override;
    void ReportComputerMove(std::uint8_t row, std::uint8_t taken) override;
    void ReportRowChosen(std::uint8_t row) override;

    TMessageGate Messages;
    TOneBasedArray<TShape*, StickTotal> Sticks;
    TPirokelGame Game;
    TAnnouncer Announcer{this};
    // The line of the computer's last move in this game, empty until it has moved.
    QString LastComputerMove;
    // The status line and the hint to F1 are said once, the first time the window is active.
    bool OpeningSaid = false;
    TScaledLayout Layout;
};
