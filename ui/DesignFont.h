// The window's faces: the designed bitmap face "MS Sans Serif" from where Debian's
// fonts-wine installs it, else the scalable Liberation Sans that stands in for it.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// Where Debian's fonts-wine puts the designed face.
inline constexpr char DesignFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// How the designed face's strikes reach the screen: as 8-bit coverage (each pixel 0 or 255,
// so the same pixels), which Qt draws right at every depth, or as the one-bit glyphs
// fontconfig asks for, which a Qt built with SSE2 garbles on a 16-bit screen (see
// DesignFont.cpp).
// clang-format off
enum class TStrikeGlyphs { Coverage, OneBit };
// clang-format on

// Makes the face in the file the application's the first time it is called; every later
// call answers as the first did, whatever file it names (application fonts are the whole
// process's). True when the face is there, with the strikes the window needs.
bool LoadDesignFont(const QString& file = QString::fromLatin1(DesignFontFile),
                    TStrikeGlyphs glyphs = TStrikeGlyphs::Coverage);

// The format Qt paints the windows of the primary screen in (a pixmap's, which is the
// screen's own): RGB16 on a 16-bit X display, RGB32 at 24 bits.
QImage::Format ScreenFormat();

// Whether text in the font comes out in an image of the given format as in a 32-bit one.
bool DrawsAlike(const QFont& font, QImage::Format format);

struct TDesignFonts {
    QFont Form;    // the window's 8 points
    QFont Status;  // the status line's 12 points
    bool Designed; // the designed face, drawn pixel for pixel
};

// The faces for a window drawn at the given device pixel ratio, in the given format, with
// its text scaled by the given factor (the desktop's Large Text, ui/TextScale.h).
TDesignFonts DesignFonts(qreal devicePixelRatio, QImage::Format format = ScreenFormat(), qreal textScale = 1);
