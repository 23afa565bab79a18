// The window's 28 controls as designed, stated by the tests on their own (the window has
// its own statement of them, and a test that read that one could not catch a wrong entry).
#pragma once

#include <QRect>

struct TDesignedControl {
    const char* Name;
    bool InGroupBox; // else on the window itself
    // With the designed face; a label's size is that of its text in it.
    QRect Geometry;
    const char* Caption; // UTF-8; a stick has none
};

// In the order they are declared.
inline const TDesignedControl DesignedControls[] = {
    {"Label1", false, {0, 8, 326, 13}, "Spillet spilles ved at fjerne så mange tændstikker man ønsker, fra een"},
    {"Label2", false, {0, 25, 325, 13}, "af de 4 rækker, dog mindst en tændstik. Den som trækker den sidste"},
    {"Label3", false, {0, 44, 320, 13}, "tændstik har tabt. Du fjerner en tændstik ved at klikke på  den med "},
    {"BegynderGroupBox", false, {0, 117, 145, 35}, "Vælg hvem der begynder"},
    {"ComputerRadioButton", true, {4, 13, 73, 17}, "Computer"},
    {"DigRadioButton", true, {79, 12, 49, 17}, "Dig"},
    {"Shape1", false, {23, 168, 11, 73}, ""},
    {"Shape2", false, {65, 168, 11, 73}, ""},
    {"Shape3", false, {110, 168, 11, 73}, ""},
    {"Shape4", false, {153, 169, 12, 73}, ""},
    {"Shape5", false, {198, 168, 12, 73}, ""},
    {"Shape6", false, {243, 168, 12, 73}, ""},
    {"Shape7", false, {290, 167, 13, 73}, ""},
    {"Shape8", false, {66, 262, 11, 73}, ""},
    {"Shape9", false, {110, 263, 12, 73}, ""},
    {"Shape10", false, {153, 263, 12, 73}, ""},
    {"Shape11", false, {197, 262, 11, 73}, ""},
    {"Shape12", false, {243, 263, 12, 73}, ""},
    {"Shape13", false, {111, 359, 11, 73}, ""},
    {"Shape14", false, {155, 359, 11, 73}, ""},
    {"Shape15", false, {199, 359, 11, 73}, ""},
    {"Shape16", false, {156, 454, 11, 73}, ""},
    {"MitTraekButton", false, {205, 123, 52, 25}, "Mit træk"},
    {"Label4", false, {0, 62, 266, 13}, " med musen.  Afslut dit træk ved at trykke på \"Mit træk\"."},
    {"DialogLabel", false, {0, 86, 305, 20}, " Vælg spiller og tryk på start for at begynde."},
    {"StartButton", false, {152, 124, 47, 25}, "Start"},
    {"GiverOpButton", false, {266, 123, 49, 25}, "Giver op"},
    {"NytSpilButton", false, {264, 504, 57, 22}, "&Nyt Spil"},
};
