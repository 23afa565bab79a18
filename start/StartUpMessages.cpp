// Start-up without a desktop.
//
// When Qt's platform plugin cannot connect to its display, QApplication's constructor
// (QGuiApplicationPrivate::createPlatformIntegration) lets the plugin warn ("could not
// connect to display"), says that the plugin could not be loaded, and then raises a
// qFatal ("no Qt platform plugin could be initialized"), which aborts the process with a
// core dump. No check made beforehand can know whether a display will open (a DISPLAY may
// name a server that is gone, or one that refuses us), and Qt offers no way to ask; so
// the messages Qt gives while QApplication is built are held back, and if that ends in
// the fatal on the X11 or Wayland platform, the player gets one plain line and exit
// status 1 instead. Any other platform's failure (a mistyped -platform, say) is Qt's to
// explain, with its list of plugins. When QApplication is built, the held messages are
// passed on as Qt would have given them.
#include "start/StartUpMessages.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct THeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

QtMessageHandler QtHandler = nullptr;
QStringList StartArguments;
// Qt's own threads (the X11 plugin's event reader) may speak while QApplication is built.
std::mutex HeldMessagesLock;
bool Holding = true;
std::vector<THeldMessage> HeldMessages;

// The value of the last option NAME (given as -NAME or --NAME) before the arguments end, as
// Qt reads its options, or an empty text.
QString OptionValue(const QStringList& arguments, const QString& name)
{
    QString value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u'-' + name || argument == QStringLiteral("--") + name)
            value = arguments[++i];
    }
    return value;
}

bool IsX11(const QString& platform)
{
    return platform == QStringLiteral("xcb");
}

bool IsWayland(const QString& platform)
{
    return platform.startsWith(QStringLiteral("wayland"));
}

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QStringList platforms = PlatformsTried(StartArguments);
        if (DesktopPlatformOnly(platforms)) {
            std::fprintf(stderr, "%s\n", NoDesktopMessage(StartArguments, platforms).toLocal8Bit().constData());
            // Nothing half built is worth tearing down: end here, as the abort would have.
            std::fflush(stderr);
            std::_Exit(1);
        }
        PassOnStartUpMessages();
        QtHandler(type, context, text);
        return;
    }
    {
        const std::lock_guard lock(HeldMessagesLock);
        if (Holding) {
            HeldMessages.push_back({type, context.file ? context.file : "", context.line,
                                    context.function ? context.function : "",
                                    context.category ? context.category : "", text});
            return;
        }
    }
    QtHandler(type, context, text);
}

} // namespace

void HoldStartUpMessages(int argc, char* argv[])
{
    StartArguments.clear();
    for (int i = 0; i < argc; ++i)
        StartArguments.append(QString::fromLocal8Bit(argv[i]));
    {
        const std::lock_guard lock(HeldMessagesLock);
        Holding = true;
    }
    QtHandler = qInstallMessageHandler(HoldStartUpMessage);
}

void PassOnStartUpMessages()
{
    std::vector<THeldMessage> held;
    {
        const std::lock_guard lock(HeldMessagesLock);
        if (!Holding)
            return;
        Holding = false;
        held.swap(HeldMessages);
    }
    qInstallMessageHandler(QtHandler);
    for (const THeldMessage& message : held)
        QtHandler(message.Type,
                  QMessageLogContext(message.File.c_str(), message.Line, message.Function.c_str(),
                                     message.Category.c_str()),
                  message.Text);
}

// The platform plugins Qt tries, in Qt's order of precedence: the -platform option, then
// QT_QPA_PLATFORM, then its own default (empty here). Each may be a list separated by ';',
// each name followed by ':' and its settings. (Qt 6.4 takes "-platform NAME" but not
// "-platform=NAME", which it leaves to the program; so does this.)
QStringList PlatformsTried(const QStringList& arguments)
{
    QString platforms = OptionValue(arguments, QStringLiteral("platform"));
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList names;
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts))
        names.append(entry.section(u':', 0, 0));
    return names;
}

// Qt's default is X11 or Wayland on Linux and the other desktop Unixes, and neither on
// Windows, macOS or Android.
bool DesktopPlatformOnly(const QStringList& platforms)
{
    if (platforms.isEmpty()) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
        return true;
#else
        return false;
#endif
    }
    for (const QString& platform : platforms)
        if (!IsX11(platform) && !IsWayland(platform))
            return false;
    return true;
}

QString NoDesktopMessage(const QStringList& arguments, const QStringList& platforms)
{
    const bool x11 = platforms.isEmpty() || std::any_of(platforms.begin(), platforms.end(), IsX11);
    const bool wayland = platforms.isEmpty() || std::any_of(platforms.begin(), platforms.end(), IsWayland);
    QStringList displays;
    if (x11) {
        QString display = OptionValue(arguments, QStringLiteral("display"));
        if (display.isEmpty())
            display = qEnvironmentVariable("DISPLAY");
        if (!display.isEmpty())
            displays.append(display);
    }
    if (wayland) {
        QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        // A Wayland client with no WAYLAND_DISPLAY tries the default one, when Qt was asked for Wayland.
        if (display.isEmpty() && !platforms.isEmpty())
            display = QStringLiteral("wayland-0");
        if (!display.isEmpty())
            displays.append(display);
    }
    const QString start = QStringLiteral("%1: Pirokel needs a graphical desktop (X11 or Wayland)")
                              .arg(QCoreApplication::applicationName());
    if (displays.isEmpty())
        return start + QStringLiteral(", and no display is set (DISPLAY and WAYLAND_DISPLAY are empty).");
    return start + QStringLiteral(", but could not open the display \"%1\".")
                       .arg(displays.join(QStringLiteral("\" or \"")));
}
