// Plasma's general font as the window's text scale: its size read from the text kdeglobals and
// the portal hold it in, the portal's answers and changes taken, the KDE platform theme's
// application font followed and taken only under that theme, and GNOME's setting beside it as
// it was. At Plasma's default 10 points the window is exactly today's; at 15 it is the window
// of a factor of 1.5. The tests speak for the portal where QtDBus would deliver its words.
#include "FormTestSupport.h"
#include "ui/DesktopTextScale.h"
#include "ui/PlasmaTextScale.h"
#include "ui/PortalTextScale.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString PlasmaSpace = QStringLiteral("org.kde.kdeglobals.General");
const QString GnomeSpace = QStringLiteral("org.gnome.desktop.interface");
const QString SystemSettingsFont = QStringLiteral("Liberation Sans,%1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");

// A connection to no bus: the scales made on it ask nothing, and the test speaks for the portal.
QDBusConnection NoBus()
{
    return QDBusConnection(QStringLiteral("PlasmaFontTest: no bus"));
}

// The portal's answer to the scale's first ask (ReadOne), delivered where QtDBus delivers it.
void Answer(TPortalTextScale& scale, const QVariant& value)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadOne"));
    QVERIFY(QMetaObject::invokeMethod(&scale, "Answered", Q_ARG(QDBusMessage, call.createReply(QVariant::fromValue(QDBusVariant(value))))));
}

// What xdg-desktop-portal answers for a setting no desktop of its offers.
void RefuseAsUnknown(TPortalTextScale& scale)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadOne"));
    const QDBusError error(call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                 QStringLiteral("Requested setting not found")));
    QVERIFY(QMetaObject::invokeMethod(&scale, "Refused", Q_ARG(QDBusError, error)));
}

// The portal's SettingChanged, as the KDE portal sends it when System Settings changes a font.
void Change(TPortalTextScale& scale, const QString& space, const QString& key, const QVariant& value)
{
    QVERIFY(QMetaObject::invokeMethod(&scale, "SettingChanged", Q_ARG(QString, space), Q_ARG(QString, key),
                                      Q_ARG(QDBusVariant, QDBusVariant(value))));
}

// The portal's SettingChanged as the bus brings it: to every scale of the desktop's that listens.
void Broadcast(TTextScale& desktop, const QString& space, const QString& key, const QVariant& value)
{
    const QList<TPortalTextScale*> portals = desktop.findChildren<TPortalTextScale*>();
    QCOMPARE(portals.size(), 2);
    for (TPortalTextScale* portal : portals)
        Change(*portal, space, key, value);
}

// The desktop as Qt finds it in the environment, for a test, and the one before it back after.
class TEnvironment {
public:
    TEnvironment(const QByteArray& platformTheme, const QByteArray& currentDesktop)
        : Theme(qgetenv("QT_QPA_PLATFORMTHEME")), Desktop(qgetenv("XDG_CURRENT_DESKTOP"))
    {
        qputenv("QT_QPA_PLATFORMTHEME", platformTheme);
        qputenv("XDG_CURRENT_DESKTOP", currentDesktop);
    }
    ~TEnvironment()
    {
        qputenv("QT_QPA_PLATFORMTHEME", Theme);
        qputenv("XDG_CURRENT_DESKTOP", Desktop);
    }

private:
    QByteArray Theme;
    QByteArray Desktop;
};

// The application's font for a test, as a platform theme sets it, and the one before it back after.
class TApplicationFont {
public:
    explicit TApplicationFont(const QFont& font) : Before(QGuiApplication::font()) { QApplication::setFont(font); }
    ~TApplicationFont() { QApplication::setFont(Before); }

private:
    QFont Before;
};

QFont PointFont(const QString& family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace

class TPlasmaFontTest : public QObject, private TFormFixture {
    Q_OBJECT

private slots:
    void cleanup() { Form.reset(); }

    void ReadsAFontsPointSize_data();
    void ReadsAFontsPointSize();
    void ReadsThePortalsFont_data();
    void ReadsThePortalsFont();
    void TakesThePortalsWord();
    void KeepsGnomesSettingApart();
    void FollowsTheThemesFont();
    void TellsTheKdeTheme_data();
    void TellsTheKdeTheme();
    void TakesTheNewerWordOfThemeAndPortal();
    void TakesBothDesktopsTogether();
    void GnomesFontIsNoPlasmaSetting();
    void WindowAtPlasmasDefaultIsTodays();
    void WindowGrowsWithPlasmasFont_data();
    void WindowGrowsWithPlasmasFont();

private:
    // The window's size where the text scale gives that factor, as GNOME's Large Text does.
    QSize WindowAt(qreal factor);
    void Open(TTextScale& scale);
};

QSize TPlasmaFontTest::WindowAt(qreal factor)
{
    TextScale.Value = factor;
    OpenWindow();
    const QSize size = Form->size();
    Form.reset();
    return size;
}

void TPlasmaFontTest::Open(TTextScale& scale)
{
    Form = std::make_unique<TPirokelForm>(TFormServices{Clock, Random, Messages, &scale});
    ShowActive(*Form);
}

void TPlasmaFontTest::ReadsAFontsPointSize_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("points"); // 0: none
    QTest::addColumn<qreal>("factor");
    QTest::newRow("as System Settings writes it") << SystemSettingsFont.arg(15) << 15.0 << 1.5;
    QTest::newRow("Plasma's default") << QStringLiteral("Noto Sans,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1") << 10.0 << 1.0;
    QTest::newRow("Qt 5's shorter text") << QStringLiteral("Noto Sans,12,-1,5,50,0,0,0,0,0") << 12.0 << 1.2;
    QTest::newRow("a fraction of a point") << QStringLiteral("Noto Sans,10.5,-1,5,400,0,0,0,0,0,0,0,0,0,0,1") << 10.5 << 1.05;
    QTest::newRow("a family and a size alone") << QStringLiteral("Noto Sans,12") << 12.0 << 1.2;
    QTest::newRow("with a style name") << QStringLiteral("Noto Sans,13,-1,5,400,0,0,0,0,0,0,0,0,0,0,1,Regular") << 13.0 << 1.3;
    // Within the window's bounds: never smaller than designed, never beyond the largest factor.
    QTest::newRow("smaller than the default") << SystemSettingsFont.arg(8) << 8.0 << 1.0;
    QTest::newRow("beyond the largest") << SystemSettingsFont.arg(40) << 40.0 << 3.0;
    // What gives no size in points leaves the design as it is.
    QTest::newRow("in pixels") << QStringLiteral("Noto Sans,-1,20,5,400,0,0,0,0,0,0,0,0,0,0,1") << 0.0 << 1.0;
    QTest::newRow("a family alone") << QStringLiteral("Noto Sans") << 0.0 << 1.0;
    QTest::newRow("empty") << QString() << 0.0 << 1.0;
    QTest::newRow("no font") << QStringLiteral("large") << 0.0 << 1.0;
    QTest::newRow("a size that is no number") << QStringLiteral("Noto Sans,big,-1,5,400") << 0.0 << 1.0;
    QTest::newRow("a size of nothing") << QStringLiteral("Noto Sans,0,-1,5,400") << 0.0 << 1.0;
    QTest::newRow("no family") << QStringLiteral(",15,-1,5,400") << 0.0 << 1.0;
    QTest::newRow("an endless size") << QStringLiteral("Noto Sans,inf,-1,5,400") << 0.0 << 1.0;
}

void TPlasmaFontTest::ReadsAFontsPointSize()
{
    QFETCH(QString, font);
    QFETCH(double, points);
    QFETCH(qreal, factor);
    QCOMPARE(FontPoints(font).value_or(0), points);
    QCOMPARE(WindowFactor(PlasmaFontFactor(FontPoints(font))), factor);
}

void TPlasmaFontTest::ReadsThePortalsFont_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<qreal>("factor");
    const auto once = [](const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); };
    const QString font = SystemSettingsFont.arg(15);
    QTest::newRow("ReadOne's one variant") << once(font) << 1.5;
    QTest::newRow("Read's two variants") << once(once(font)) << 1.5;
    QTest::newRow("no variant") << QVariant(font) << 1.5;
    QTest::newRow("GNOME's number") << once(1.5) << 1.0;
    QTest::newRow("bytes, not a string") << once(font.toUtf8()) << 1.0;
    QTest::newRow("a variant too deep") << once(once(once(font))) << 1.0;
}

// Plasma's portal gives the font as kdeglobals holds it, in a string.
void TPlasmaFontTest::ReadsThePortalsFont()
{
    QFETCH(QVariant, answer);
    QFETCH(qreal, factor);
    QCOMPARE(WindowFactor(PortalFontFactor(answer)), factor);
}

// The portal's answer and its changes while the game runs make Plasma's factor; another key,
// another namespace and an answer older than a change leave it.
void TPlasmaFontTest::TakesThePortalsWord()
{
    TPortalTextScale scale(PlasmaGeneralFont(), NoBus());
    QSignalSpy changed(&scale, &TTextScale::FactorChanged);
    QCOMPARE(scale.Factor(), 1.0);
    Answer(scale, SystemSettingsFont.arg(15));
    QCOMPARE(scale.Factor(), 1.5);
    QCOMPARE(changed.count(), 1);

    Change(scale, PlasmaSpace, QStringLiteral("fixed"), QStringLiteral("Hack,20,-1,7,400,0,0,0,0,0,0,0,0,0,0,1"));
    Change(scale, GnomeSpace, QStringLiteral("text-scaling-factor"), 2.0);
    Change(scale, QStringLiteral("org.kde.kdeglobals.WM"), QStringLiteral("font"), SystemSettingsFont.arg(20));
    QCOMPARE(scale.Factor(), 1.5);
    Change(scale, PlasmaSpace, QStringLiteral("font"), SystemSettingsFont.arg(12));
    QCOMPARE(scale.Factor(), 1.2);
    Change(scale, PlasmaSpace, QStringLiteral("font"), SystemSettingsFont.arg(10));
    QCOMPARE(scale.Factor(), 1.0);
    QCOMPARE(changed.count(), 3);
    // An answer that comes after a change was asked for before it.
    Answer(scale, SystemSettingsFont.arg(15));
    QCOMPARE(scale.Factor(), 1.0);

    TPortalTextScale unknown(PlasmaGeneralFont(), NoBus());
    RefuseAsUnknown(unknown);
    QCOMPARE(unknown.Factor(), 1.0);
}

// GNOME's portal setting is read as before, beside Plasma's: neither takes the other's word.
void TPlasmaFontTest::KeepsGnomesSettingApart()
{
    TPortalTextScale gnome(GnomeTextScaling(), NoBus());
    Answer(gnome, 1.25);
    QCOMPARE(gnome.Factor(), 1.25);
    Change(gnome, PlasmaSpace, QStringLiteral("font"), SystemSettingsFont.arg(20));
    QCOMPARE(gnome.Factor(), 1.25);
    Change(gnome, GnomeSpace, QStringLiteral("text-scaling-factor"), 1.5);
    QCOMPARE(gnome.Factor(), 1.5);

    TPortalTextScale plasma(PlasmaGeneralFont(), NoBus());
    Answer(plasma, 1.25);
    QCOMPARE(plasma.Factor(), 1.0);
}

// Under the KDE platform theme, the application's font is Plasma's general font, and the theme
// sets it anew when Plasma's changes.
void TPlasmaFontTest::FollowsTheThemesFont()
{
    {
        const TApplicationFont font(PointFont(QStringLiteral("Liberation Sans"), 15));
        QCOMPARE(TThemeFontScale().Factor(), 1.5);
    }
    const TApplicationFont font(PointFont(QStringLiteral("Liberation Sans"), 10));
    TThemeFontScale scale;
    QSignalSpy changed(&scale, &TTextScale::FactorChanged);
    QCOMPARE(scale.Factor(), 1.0);
    QApplication::setFont(PointFont(QStringLiteral("Liberation Sans"), 15));
    QCOMPARE(scale.Factor(), 1.5);
    QCOMPARE(changed.count(), 1);
    QFont pixels(QStringLiteral("Liberation Sans"));
    pixels.setPixelSize(30);
    QApplication::setFont(pixels);
    QCOMPARE(scale.Factor(), 1.0);
    QCOMPARE(changed.count(), 2);
}

void TPlasmaFontTest::TellsTheKdeTheme_data()
{
    QTest::addColumn<QByteArray>("platformTheme");  // QT_QPA_PLATFORMTHEME
    QTest::addColumn<QByteArray>("currentDesktop"); // XDG_CURRENT_DESKTOP
    QTest::addColumn<bool>("kde");
    QTest::newRow("Plasma's session") << QByteArray() << QByteArray("KDE") << true;
    QTest::newRow("asked for") << QByteArray("kde") << QByteArray() << true;
    QTest::newRow("asked for first") << QByteArray("kde:gtk3") << QByteArray("GNOME") << true;
    QTest::newRow("among the desktops") << QByteArray() << QByteArray("foo:kde") << true;
    QTest::newRow("GNOME's session") << QByteArray() << QByteArray("GNOME") << false;
    QTest::newRow("Ubuntu's GNOME") << QByteArray() << QByteArray("ubuntu:GNOME") << false;
    QTest::newRow("another theme asked for on Plasma") << QByteArray("qt6ct") << QByteArray("KDE") << false;
    QTest::newRow("the KDE theme after another") << QByteArray("gtk3:kde") << QByteArray() << false;
    QTest::newRow("no desktop") << QByteArray() << QByteArray() << false;
}

// Qt's application font is Plasma's setting only under the KDE theme.
void TPlasmaFontTest::TellsTheKdeTheme()
{
    QFETCH(QByteArray, platformTheme);
    QFETCH(QByteArray, currentDesktop);
    QFETCH(bool, kde);
    QCOMPARE(KdePlatformTheme(platformTheme, currentDesktop), kde);
}

// Under the KDE theme the theme's font is there at the start; from then on, the newer word of
// the theme's and the portal's, which read the same setting, never the two multiplied.
void TPlasmaFontTest::TakesTheNewerWordOfThemeAndPortal()
{
    auto theme = std::make_unique<TTestTextScale>();
    auto portal = std::make_unique<TTestTextScale>();
    TTestTextScale* themeScale = theme.get();
    TTestTextScale* portalScale = portal.get();
    theme->Value = 1.5;
    TPlasmaTextScale scale(std::move(theme), std::move(portal));
    QSignalSpy changed(&scale, &TTextScale::FactorChanged);
    QCOMPARE(scale.Factor(), 1.5);
    portalScale->Set(1.5);
    QCOMPARE(scale.Factor(), 1.5);
    QCOMPARE(changed.count(), 0);
    portalScale->Set(1.2);
    QCOMPARE(scale.Factor(), 1.2);
    themeScale->Set(1.3);
    QCOMPARE(scale.Factor(), 1.3);
    QCOMPARE(changed.count(), 2);

    auto alone = std::make_unique<TTestTextScale>();
    alone->Value = 1.25;
    TTestTextScale* aloneScale = alone.get();
    TPlasmaTextScale portalOnly(nullptr, std::move(alone));
    QCOMPARE(portalOnly.Factor(), 1.25);
    aloneScale->Set(2);
    QCOMPARE(portalOnly.Factor(), 2.0);
}

// The two desktops' factors multiply, within the largest, and a change of either is told.
void TPlasmaFontTest::TakesBothDesktopsTogether()
{
    auto gnome = std::make_unique<TTestTextScale>();
    auto plasma = std::make_unique<TTestTextScale>();
    TTestTextScale* gnomeScale = gnome.get();
    TTestTextScale* plasmaScale = plasma.get();
    TDesktopTextScales scales(std::move(gnome), std::move(plasma));
    QSignalSpy changed(&scales, &TTextScale::FactorChanged);
    QCOMPARE(scales.Factor(), 1.0);
    plasmaScale->Set(1.5);
    QCOMPARE(scales.Factor(), 1.5);
    QCOMPARE(changed.count(), 1);
    gnomeScale->Set(1.25);
    QCOMPARE(scales.Factor(), 1.875);
    QCOMPARE(changed.count(), 2);
    plasmaScale->Set(3);
    QCOMPARE(scales.Factor(), 3.0);
    // Xft's less text since the start, below 1, still reaches the window.
    plasmaScale->Set(1);
    gnomeScale->Set(0.8);
    QCOMPARE(scales.Factor(), 0.8);
    QCOMPARE(changed.count(), 5);
}

// On GNOME (XDG_CURRENT_DESKTOP=GNOME, no theme asked for) Qt's font, GNOME's 11 points, is no
// Plasma setting: the window is exactly today's, and GNOME's Large Text grows it as before.
void TPlasmaFontTest::GnomesFontIsNoPlasmaSetting()
{
    const QSize today = WindowAt(1), large = WindowAt(1.25);
    const TApplicationFont font(PointFont(QStringLiteral("Cantarell"), 11));
    const TEnvironment gnome(QByteArray(), QByteArrayLiteral("GNOME"));
    const std::unique_ptr<TTextScale> desktop = DesktopTextScale(NoBus());
    Open(*desktop);
    QCOMPARE(Form->size(), today);
    Broadcast(*desktop, GnomeSpace, QStringLiteral("text-scaling-factor"), 1.25);
    QCOMPARE(Form->size(), large);
    Form.reset();
    // The same font on Plasma's desktop is Plasma's.
    const TEnvironment plasma(QByteArray(), QByteArrayLiteral("KDE"));
    QCOMPARE(DesktopTextScale(NoBus())->Factor(), 1.1);
}

// At Plasma's default, from the theme or from the portal, the window is exactly the one of
// today, in the same face.
void TPlasmaFontTest::WindowAtPlasmasDefaultIsTodays()
{
    const QSize today = WindowAt(1);
    OpenWindow();
    const QString face = QFontInfo(Form->font()).family();
    Form.reset();
    const TApplicationFont font(PointFont(QStringLiteral("Liberation Sans"), 10));
    const TEnvironment plasma(QByteArrayLiteral("kde"), QByteArrayLiteral("KDE"));
    const std::unique_ptr<TTextScale> desktop = DesktopTextScale(NoBus());
    Open(*desktop);
    QCOMPARE(Form->size(), today);
    QCOMPARE(QFontInfo(Form->font()).family(), face);
    Broadcast(*desktop, PlasmaSpace, QStringLiteral("font"), SystemSettingsFont.arg(10));
    QCOMPARE(Form->size(), today);
    QCOMPARE(QFontInfo(Form->font()).family(), face);
}

void TPlasmaFontTest::WindowGrowsWithPlasmasFont_data()
{
    QTest::addColumn<QByteArray>("platformTheme");
    QTest::addColumn<bool>("themeFont"); // whether the application's font is Plasma's
    QTest::newRow("under the KDE theme") << QByteArrayLiteral("kde") << true;
    QTest::newRow("under another theme, by the portal") << QByteArrayLiteral("generic") << false;
}

// At 15 points the window is the one of a factor of 1.5, from the start and after a change
// while the game runs; back at 10 it is today's again. Under another theme only the portal
// tells Plasma's font; the application's is that theme's.
void TPlasmaFontTest::WindowGrowsWithPlasmasFont()
{
    QFETCH(QByteArray, platformTheme);
    QFETCH(bool, themeFont);
    const QSize today = WindowAt(1), larger = WindowAt(1.5);
    QVERIFY2(larger.height() > today.height() * 1.4, "a factor of 1.5 makes a larger window");
    const TEnvironment plasma(platformTheme, QByteArrayLiteral("KDE"));
    {
        const TApplicationFont font(PointFont(QStringLiteral("Liberation Sans"), 15));
        const std::unique_ptr<TTextScale> desktop = DesktopTextScale(NoBus());
        Open(*desktop);
        QCOMPARE(Form->size(), themeFont ? larger : today);
        // The theme sets the new font when System Settings says so.
        QApplication::setFont(PointFont(QStringLiteral("Liberation Sans"), 10));
        QCOMPARE(Form->size(), today);
        Form.reset();
    }
    const TApplicationFont font(PointFont(QStringLiteral("Liberation Sans"), 10));
    const std::unique_ptr<TTextScale> desktop = DesktopTextScale(NoBus());
    Open(*desktop);
    QCOMPARE(Form->size(), today);
    Broadcast(*desktop, PlasmaSpace, QStringLiteral("font"), SystemSettingsFont.arg(15));
    QCOMPARE(Form->size(), larger);
    Broadcast(*desktop, PlasmaSpace, QStringLiteral("font"), SystemSettingsFont.arg(10));
    QCOMPARE(Form->size(), today);
    QApplication::setFont(PointFont(QStringLiteral("Liberation Sans"), 15));
    QCOMPARE(Form->size(), themeFont ? larger : today);
}

QTEST_MAIN(TPlasmaFontTest)
#include "PlasmaFontTest.moc"
