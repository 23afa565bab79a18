// The command line, read twice.
//
// Qt takes its own options (-platform, -display, -style, ...) out of the arguments only
// while QApplication is built, and building it needs a display; but --help, --version and
// a faulty command line must be answered without one. So the arguments are read first,
// before QApplication, against the list of the options Qt 6.4 and its X11 platform take:
// --help or --version wherever they stand, and a fault where an argument is none of Qt's
// options or their values, or where one of Qt's lacks its value. Then, once QApplication
// has taken what this platform takes (the X11 options only on X11), strictly over what is
// left.
#include "start/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

struct TQtOption {
    const char* Name; // as Qt takes it after one dash, or after two
    bool TakesValue;  // the next argument, whatever it is
    bool JoinedValue; // -NAME=VALUE as well
};

// What Qt 6.4 takes out of the arguments (QCoreApplication, QGuiApplication, QApplication
// and the X11 platform plugin), as documented with their constructors and as they behave.
constexpr TQtOption QtOptions[] = {
    {"qmljsdebugger", true, true},
    // Read before the platform is loaded.
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowtitle", true, false},
    {"qwindowicon", true, false},
    // The same three under their X11 names, taken while X11 is the platform.
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"plugin", true, false},
    {"reverse", false, false},
    {"testability", false, false},
    {"style", true, true},
    {"session", true, false},
    // QApplication's; -qdevel and -qdebug it takes and ignores.
    {"stylesheet", true, true},
    {"widgetcount", false, false},
    {"qdevel", false, false},
    {"qdebug", false, false},
    // The X11 platform plugin's.
    {"display", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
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

// The option of Qt's that the argument names, and whether its value is joined to it.
const TQtOption* QtOptionOf(const QString& argument, bool& joined)
{
    if (!argument.startsWith(u'-'))
        return nullptr;
    const QString word = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const TQtOption& option : QtOptions) {
        const QString name = QString::fromLatin1(option.Name);
        joined = option.JoinedValue && word.startsWith(name + u'=');
        if (word == name || joined)
            return &option;
    }
    return nullptr;
}

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void Print(const TAnswer& answer)
{
    std::fputs(answer.Output.toLocal8Bit().constData(), stdout);
    std::fputs(answer.Error.toLocal8Bit().constData(), stderr);
}

} // namespace

TWithoutQtOptions WithoutQtOptions(const QStringList& arguments)
{
    TWithoutQtOptions result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool joined = false;
        const TQtOption* option = i == 0 ? nullptr : QtOptionOf(arguments[i], joined);
        if (option == nullptr) {
            result.Arguments.append(arguments[i]);
        } else if (option->TakesValue && !joined) {
            if (i + 1 == arguments.size()) {
                result.MissingValueOf = arguments[i];
                return result;
            }
            ++i;
        }
    }
    return result;
}

TCommandLine ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddOptions(parser);
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return {TCommand::Help, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {TCommand::Version, {}};
    const TWithoutQtOptions rest = WithoutQtOptions(arguments);
    if (!rest.MissingValueOf.isEmpty())
        return {TCommand::Error, QStringLiteral("Missing value after '%1'.").arg(rest.MissingValueOf)};
    return ReadArgumentsQtLeft(rest.Arguments);
}

TCommandLine ReadArgumentsQtLeft(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddOptions(parser);
    const bool known = parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return {TCommand::Help, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {TCommand::Version, {}};
    if (!known)
        return {TCommand::Error, parser.errorText()};
    const QStringList words = parser.positionalArguments();
    if (!words.isEmpty())
        return {TCommand::Error, QStringLiteral("Unexpected argument '%1'.").arg(words.first())};
    return {};
}

TAnswer AnswerTo(const TCommandLine& commandLine)
{
    QCommandLineParser parser;
    AddOptions(parser);
    const QString name = QCoreApplication::applicationName();
    switch (commandLine.Command) {
    case TCommand::Help:
        return {parser.helpText(), {}, EXIT_SUCCESS};
    case TCommand::Version:
        return {name + u' ' + QCoreApplication::applicationVersion() + u'\n', {}, EXIT_SUCCESS};
    case TCommand::Error:
        return {{}, name + QStringLiteral(": ") + commandLine.Error + u'\n' + parser.helpText(), 2};
    case TCommand::Start:
        break;
    }
    return {};
}

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    const TCommandLine commandLine = ReadCommandLine(ArgumentsOf(argc, argv));
    if (commandLine.Command == TCommand::Start)
        return std::nullopt;
    // Gives the usage text the program's name as it was called.
    QCoreApplication application(argc, argv);
    const TAnswer answer = AnswerTo(commandLine);
    Print(answer);
    return answer.Status;
}

std::optional<int> RefuseWhatQtLeft()
{
    const TCommandLine commandLine = ReadArgumentsQtLeft(QCoreApplication::arguments());
    if (commandLine.Command == TCommand::Start)
        return std::nullopt;
    const TAnswer answer = AnswerTo(commandLine);
    Print(answer);
    return answer.Status;
}
