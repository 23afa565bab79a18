// Loading the designed bitmap face, and the choice between it and its scalable stand-in.
#include "ui/DesignFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QtEndian>

#include <cmath>
#include <cstring>

#include <dlfcn.h>

namespace {

const QString DesignFamily = QStringLiteral("MS Sans Serif");
const QString StandInFamily = QStringLiteral("Liberation Sans");

// The strike of the designed face that is its 12 points at 96 pixels per inch; its 8
// points are the 13-pixel strike, which comes first in the file.
constexpr int StatusStrikePixels = 20;
constexpr int FormStrikePixels = 13;

// The same TrueType bytes with the given bitmap strike listed first in the bitmap location
// table (EBLC), or nothing when the file has no such strike. Only the order of the 48-byte
// entries changes; each still points at its own glyph data.
QByteArray WithStrikeFirst(QByteArray font, int pixels)
{
    const auto size = static_cast<quint64>(font.size());
    const auto* bytes = reinterpret_cast<const uchar*>(font.constData());
    if (size < 12)
        return {};
    const quint16 tables = qFromBigEndian<quint16>(bytes + 4);
    for (quint64 t = 0; t < tables && 12 + 16 * (t + 1) <= size; ++t) {
        const uchar* record = bytes + 12 + 16 * t;
        if (std::memcmp(record, "EBLC", 4) != 0)
            continue;
        const quint64 table = qFromBigEndian<quint32>(record + 8);
        if (table + 8 > size)
            return {};
        const quint64 strikes = qFromBigEndian<quint32>(bytes + table + 4);
        constexpr quint64 Entry = 48, PpemYAt = 45;
        for (quint64 s = 0; s < strikes && table + 8 + Entry * (s + 1) <= size; ++s) {
            const quint64 entry = table + 8 + Entry * s;
            if (bytes[entry + PpemYAt] != pixels)
                continue;
            const QByteArray first = font.mid(static_cast<qsizetype>(table + 8), Entry);
            const QByteArray wanted = font.mid(static_cast<qsizetype>(entry), Entry);
            font.replace(static_cast<qsizetype>(table + 8), Entry, wanted);
            font.replace(static_cast<qsizetype>(entry), Entry, first);
            return font;
        }
        return {};
    }
    return {};
}

// fontconfig marks a face without outlines, as this one is, not to be antialiased, and Qt
// then draws its strikes as one-bit glyphs. Into a 16-bit RGB565 image (the window's
// backing store on a 16-bit X display) a Qt built with SSE2 (every amd64 build, and Debian
// 12's i386 one, not Debian 13's) blits one-bit glyphs with qt_bitmapblit16_sse2, which
// steps from one glyph row to the next by the image's line length in 32-bit units, half a
// line of 16-bit pixels: each caption comes out squeezed to half its height, and every other
// row of it lands half the window's width away (or at the start of the next line), outside
// the control, where no repaint clears it. Depths 15 (RGB555, no such blit), 24 and 30 draw
// right, and so does a Qt without the blit. Antialiased, the same strikes come as
// 8-bit coverage of only 0 and 255, drawn by the alpha-map blits, which are right at every
// depth and give the same pixels; so this process's fontconfig is told to antialias the
// face. Qt's font database on Linux is fontconfig, whose library Qt has then loaded: the
// two calls are looked up in the process, and the build needs no fontconfig of its own.
// Where they are not there, DesignFonts still sees whether the face draws right.
void AntialiasDesignFace()
{
    using TGetCurrent = void* (*)();
    using TParseFromMemory = int (*)(void* config, const unsigned char* xml, int complain);
    const auto getCurrent = reinterpret_cast<TGetCurrent>(dlsym(RTLD_DEFAULT, "FcConfigGetCurrent"));
    const auto parse = reinterpret_cast<TParseFromMemory>(dlsym(RTLD_DEFAULT, "FcConfigParseAndLoadFromMemory"));
    if (getCurrent == nullptr || parse == nullptr)
        return;
    static const char rule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>MS Sans Serif</string></test>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
  </match>
</fontconfig>
)";
    if (void* config = getCurrent())
        parse(config, reinterpret_cast<const unsigned char*>(rule), 1);
}

bool Register(const QByteArray& font)
{
    const int id = QFontDatabase::addApplicationFontFromData(font);
    return id != -1 && QFontDatabase::applicationFontFamilies(id).contains(DesignFamily);
}

// Qt knows a bitmap face only at the pixel size of the first strike in its file: it reads
// one size from fontconfig's account of the file, which lists all three. The file alone
// would give the 13-pixel strike at any size asked. So the bytes are registered twice, as
// they are and with the 20-pixel strike first; Qt then holds the family at 13 and at 20
// pixels and draws a font of pixel size 20 from the second copy.
bool Load(const QString& file, TStrikeGlyphs glyphs)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (glyphs == TStrikeGlyphs::Coverage)
        AntialiasDesignFace();
    const QByteArray font = source.readAll();
    const QByteArray statusCopy = WithStrikeFirst(font, StatusStrikePixels);
    return !statusCopy.isEmpty() && Register(font) && Register(statusCopy);
}

QFont Face(const QString& family)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

bool LoadDesignFont(const QString& file, TStrikeGlyphs glyphs)
{
    static const bool loaded = Load(file, glyphs);
    return loaded;
}

QImage::Format ScreenFormat()
{
    QPixmap pixmap(1, 1);
    pixmap.fill(Qt::white);
    return pixmap.toImage().format();
}

bool DrawsAlike(const QFont& font, QImage::Format format)
{
    // 32 bits is the reference itself: the usual screen costs the start-up no drawing.
    if (format == QImage::Format_RGB32)
        return true;
    // Letters with many rows, above and below the line, drawn clear of the image's edges
    // (Qt takes its fastest glyph blits only for glyphs that nothing clips).
    const QString sample = QStringLiteral("Mit træk, Åg");
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(sample) + 8, metrics.height() + 8);
    const auto draw = [&](QImage::Format in) {
        QImage image(size, in);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(4, 4 + metrics.ascent()), sample);
        painter.end();
        return image.convertToFormat(QImage::Format_RGB32);
    };
    return draw(format) == draw(QImage::Format_RGB32);
}

TDesignFonts DesignFonts(qreal devicePixelRatio, QImage::Format format, qreal textScale)
{
    // Above a ratio of 1 a bitmap strike would be drawn enlarged, in coarse blocks; the
    // scalable face stays crisp there. Text made larger needs strikes of its larger pixel
    // sizes, which the face, as it is registered, has only at the factor 1. The designed
    // face is used only where it is drawn as in 32 bits: the same pixels, not a garbled copy.
    const bool strikes = std::lround(FormStrikePixels * textScale) == FormStrikePixels &&
                         std::lround(StatusStrikePixels * textScale) == StatusStrikePixels;
    if (devicePixelRatio <= 1.0 && strikes && LoadDesignFont()) {
        TDesignFonts fonts{Face(DesignFamily), Face(DesignFamily), true};
        fonts.Form.setPointSize(8);
        fonts.Status.setPixelSize(StatusStrikePixels);
        if (DrawsAlike(fonts.Form, format) && DrawsAlike(fonts.Status, format))
            return fonts;
    }
    TDesignFonts fonts{Face(StandInFamily), Face(StandInFamily), false};
    fonts.Form.setPointSizeF(8 * textScale);
    fonts.Status.setPointSizeF(12 * textScale);
    return fonts;
}
