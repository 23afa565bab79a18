// SPDX-License-Identifier: MIT
// Pirokel: the program entry. Reads the command line, creates the application and the one
// window, and runs the event loop until the window is closed.
#include "ui/PirokelUnit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The command line.
//
// Qt takes its own options (-platform, -display, -style, ...) out of the arguments only
// while QApplication is built, and building it needs a display; but --help and --version
// must answer without one. So the arguments are read twice. First, before QApplication,
// only for --help and --version and for a stray word that no option stands before (no Qt
// option can account for it): an unknown option there may be one of Qt's, and the word
// after it its value. Then, once QApplication has taken Qt's options, strictly.

enum class TCommand { Start, Help, Version, Error };

struct TCommandLine {
    TCommand Command = TCommand::Start;
    QString Error;
};

void AddOptions(QCommandLineParser& parser)
{
    // Single-dash words are whole options, as with Qt's own (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Pirokel, a matchstick game against the computer, in Danish. The game itself\n"
                       "takes no arguments; Qt's own options, such as -platform NAME, -display DISPLAY\n"
                       "and -style STYLE, are accepted too."));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Print this help and exit.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Print the version and exit.")));
}

TCommandLine ReadCommandLine(const QStringList& arguments, bool qtOptionsTaken)
{
    QCommandLineParser parser;
    AddOptions(parser);
    const bool known = parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return {TCommand::Help, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {TCommand::Version, {}};
    if (qtOptionsTaken && !known)
        return {TCommand::Error, parser.errorText()};
    const QStringList words = parser.positionalArguments();
    if (!words.isEmpty() && (qtOptionsTaken || parser.unknownOptionNames().isEmpty()))
        return {TCommand::Error, QStringLiteral("Unexpected argument '%1'.").arg(words.first())};
    return {};
}

// Answers --help, --version or a faulty command line; returns the exit status.
int Answer(const TCommandLine& commandLine)
{
    QCommandLineParser parser;
    AddOptions(parser);
    const QByteArray name = QCoreApplication::applicationName().toLocal8Bit();
    switch (commandLine.Command) {
    case TCommand::Help:
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    case TCommand::Version:
        std::printf("%s %s\n", name.constData(), QCoreApplication::applicationVersion().toLocal8Bit().constData());
        return EXIT_SUCCESS;
    case TCommand::Error:
        std::fprintf(stderr, "%s: %s\n%s", name.constData(), commandLine.Error.toLocal8Bit().constData(),
                     parser.helpText().toLocal8Bit().constData());
        return 2;
    case TCommand::Start:
        break;
    }
    return EXIT_SUCCESS;
}

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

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

void PassOnHeldMessages()
{
    std::vector<THeldMessage> held;
    {
        const std::lock_guard lock(HeldMessagesLock);
        Holding = false;
        held.swap(HeldMessages);
    }
    for (const THeldMessage& message : held)
        QtHandler(message.Type,
                  QMessageLogContext(message.File.c_str(), message.Line, message.Function.c_str(),
                                     message.Category.c_str()),
                  message.Text);
}

// The value of the last option NAME (given as -NAME or --NAME) before the arguments end, as
// Qt reads its options, or an empty text.
QString OptionValue(const QString& name)
{
    QString value;
    for (qsizetype i = 1; i + 1 < StartArguments.size(); ++i) {
        const QString& argument = StartArguments[i];
        if (argument == u'-' + name || argument == QStringLiteral("--") + name)
            value = StartArguments[++i];
    }
    return value;
}

// The platform plugins Qt tries, in Qt's order of precedence: the -platform option, then
// QT_QPA_PLATFORM, then its own default (empty here). Each may be a list separated by ';',
// each name followed by ':' and its settings. (Qt 6.4 takes "-platform NAME" but not
// "-platform=NAME", which it leaves to the program; so does this.)
QStringList PlatformsTried()
{
    QString platforms = OptionValue(QStringLiteral("platform"));
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList names;
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts))
        names.append(entry.section(u':', 0, 0));
    return names;
}

bool IsX11(const QString& platform)
{
    return platform == QStringLiteral("xcb");
}

bool IsWayland(const QString& platform)
{
    return platform.startsWith(QStringLiteral("wayland"));
}

// Whether every platform Qt tries is X11 or Wayland. Qt's default is one of them on Linux
// and the other desktop Unixes, and neither on Windows, macOS or Android.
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

QString NoDesktopMessage(const QStringList& platforms)
{
    const bool x11 = platforms.isEmpty() || std::any_of(platforms.begin(), platforms.end(), IsX11);
    const bool wayland = platforms.isEmpty() || std::any_of(platforms.begin(), platforms.end(), IsWayland);
    QStringList displays;
    if (x11) {
        QString display = OptionValue(QStringLiteral("display"));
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

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QStringList platforms = PlatformsTried();
        if (DesktopPlatformOnly(platforms)) {
            std::fprintf(stderr, "%s\n", NoDesktopMessage(platforms).toLocal8Bit().constData());
            // Nothing half built is worth tearing down: end here, as the abort would have.
            std::fflush(stderr);
            std::_Exit(1);
        }
        PassOnHeldMessages();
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

// The window's own icon, which an X11 window manager shows in the title bar, the task list
// and the switcher (_NET_WM_ICON): the small pictures compiled into the program. A desktop's
// menu and task switcher, and every place on Wayland, take the icon theme's pictures through
// the desktop entry instead (QGuiApplication::setDesktopFileName, in main).
//
// Where the pictures come from and how they are read is chosen for the start-up. Asking the
// icon theme (QIcon::fromTheme) had Qt parse the themes' index.theme files through QSettings
// before the window existed: 29 M instructions, a quarter of the whole start-up. QIcon::addFile
// over all six sizes cost 9.8 M more, and handing them to the window 3 M. QImageReader loads
// every image format plugin to ask whether it reads the file, even when told the format,
// unless it is told not to guess. Three small pictures read this way cost under 1 M.
QIcon PirokelIcon()
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QString& picture : pictures.entryList(QDir::Files)) {
        QImageReader reader(pictures.filePath(picture), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("pirokel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PIROKEL_VERSION));

    StartArguments = ArgumentsOf(argc, argv);
    if (const TCommandLine early = ReadCommandLine(StartArguments, false); early.Command != TCommand::Start) {
        // Gives the usage text the program's name as it was called.
        QCoreApplication commandLine(argc, argv);
        return Answer(early);
    }

    QtHandler = qInstallMessageHandler(HoldStartUpMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(QtHandler);
    PassOnHeldMessages();

    if (const TCommandLine late = ReadCommandLine(QCoreApplication::arguments(), true); late.Command != TCommand::Start)
        return Answer(late);

    application.setWindowIcon(PirokelIcon());
    // Ties the window to its desktop entry, for the menu's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("dk.pirokel.pirokel"));
    TPirokelForm form;
    PirokelForm = &form;
    form.show();
    return application.exec();
}
