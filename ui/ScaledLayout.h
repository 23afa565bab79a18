// TScaledLayout: the window laid out at the desktop's text scale and its device pixel ratio,
// in the faces chosen for the two, and laid out anew whenever either changes.
#pragma once

#include "ui/DesignFont.h"

#include <QRect>
#include <QSize>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TGroupBox;
class TTextScale;

// The window's design as the layout scales it: its client area, and its controls by what the
// room each needs is measured from.
struct TScaledDesign {
    QSize Client;
    std::vector<QLabel*> Lines; // a line of text each
    // The status line, in a face of its own, sized for the widest of the texts it shows.
    QLabel* Status = nullptr;
    std::span<const std::string_view> StatusTexts; // UTF-8
    // The group's title, and its radio buttons below it.
    TGroupBox* Group = nullptr;
    std::vector<QRadioButton*> Radios;
    std::vector<QPushButton*> Buttons;
    // The controls without a text (the sticks): they keep their size and only move on.
    std::vector<QWidget*> Plain;
};

class TScaledLayout {
public:
    // The window at the scale's factor, following its changes (none: as designed). The scale
    // outlives the window.
    TScaledLayout(QWidget& window, TTextScale* textScale);

    // Gives the window its face before its controls are made, so that each is made in it,
    // never first in Qt's default face, which would cost the start-up that face's loading.
    void FaceWindow();
    // Takes the controls, which stand at their designed geometry, and lays them out. Each is
    // placed at its designed geometry scaled by the text scale and grown to the room its text
    // needs in its face, and the window is sized to hold them. Done again whenever the scale
    // or the ratio changes: the same controls moved and resized, the focus and the game left
    // as they are.
    void Take(TScaledDesign design);
    // After the window has handled an event: a resize, or a move to another device pixel ratio.
    void WindowEvent(const QEvent& event);

private:
    // The faces for the window's device pixel ratio and text scale.
    TDesignFonts Faces() const;
    void FitToFace(const TDesignFonts& fonts);
    // Lays the window out at the scale's factor, where it has changed.
    void TakeTextScale();
    // The layout's size asked for again, once, where the desktop gave the window another.
    void KeepSize();

    QWidget& Window;
    TScaledDesign Design;
    // Each control's designed geometry, in its parent, whatever the window is laid out at.
    std::vector<std::pair<QWidget*, QRect>> DesignedGeometry;
    // What the window's text follows (none: as designed), and the factor it is laid out at.
    TTextScale* TextScale;
    qreal TextFactor = 1;
    // The device pixel ratio the faces were chosen for.
    qreal FaceRatio = 1;
    // The window's size as laid out, and whether it has been asked for again since.
    QSize LaidOut;
    bool SizeKept = false;
};
