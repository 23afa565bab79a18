// The window's faces: the designed bitmap face "MS Sans Serif" from where Debian's
// fonts-wine installs it, else the scalable Liberation Sans that stands in for it.
#pragma once

#include <QFont>
#include <QString>

// Where Debian's fonts-wine puts the designed face.
inline constexpr char DesignFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Makes the face in the file the application's the first time it is called; every later
// call answers as the first did, whatever file it names (application fonts are the whole
// process's). True when the face is there, with the strikes the window needs.
bool LoadDesignFont(const QString& file = QString::fromLatin1(DesignFontFile));

struct TDesignFonts {
    QFont Form;    // the window's 8 points
    QFont Status;  // the status line's 12 points
    bool Designed; // the designed face, drawn pixel for pixel
};

// The faces for a window drawn at the given device pixel ratio.
TDesignFonts DesignFonts(qreal devicePixelRatio);
