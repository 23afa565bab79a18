// Loading the designed bitmap face, and the choice between it and its scalable stand-in.
#include "ui/DesignFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

#include <cstring>

namespace {

const QString DesignFamily = QStringLiteral("MS Sans Serif");
const QString StandInFamily = QStringLiteral("Liberation Sans");

// The strike of the designed face that is its 12 points at 96 pixels per inch; its 8
// points are the 13-pixel strike, which comes first in the file.
constexpr int StatusStrikePixels = 20;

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
bool Load(const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return false;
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

bool LoadDesignFont(const QString& file)
{
    static const bool loaded = Load(file);
    return loaded;
}

TDesignFonts DesignFonts(qreal devicePixelRatio)
{
    // Above a ratio of 1 a bitmap strike would be drawn enlarged, in coarse blocks; the
    // scalable face stays crisp there.
    if (devicePixelRatio <= 1.0 && LoadDesignFont()) {
        TDesignFonts fonts{Face(DesignFamily), Face(DesignFamily), true};
        fonts.Form.setPointSize(8);
        fonts.Status.setPixelSize(StatusStrikePixels);
        return fonts;
    }
    TDesignFonts fonts{Face(StandInFamily), Face(StandInFamily), false};
    fonts.Form.setPointSize(8);
    fonts.Status.setPointSize(12);
    return fonts;
}
