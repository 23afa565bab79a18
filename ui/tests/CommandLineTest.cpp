// The command line as the program reads it before and after Qt has taken its own options:
// what starts the game, what is answered, and what is refused with which words.
#include "ui/CommandLine.h"

#include <QCoreApplication>
#include <QTest>

// Checks the program's command line reading by running lines of words through ReadCommandLine,
// ReadArgumentsQtLeft, WithoutQtOptions and AnswerTo. Each data row pairs a line with the command
// and the exact error text expected, and Arguments turns the line into the list the readers take.
// TCommand is declared a metatype so that it can be a column of those rows. The application name
// and version are set once before the tests run, since the answer to a version request is compared
// with them.
Q_DECLARE_METATYPE(TCommand)

namespace {

// The options Qt 6.4 and its X11 platform take out of a program's arguments, as this test
// states them (the program keeps its own list): their names and whether each takes a value.
const struct {
    const char* Name;
    // Where true, the next word belongs to the option even if it looks like an option itself.
    bool TakesValue;
} QtTakes[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},     {"qwindowtitle", true},  {"geometry", true},
    {"title", true},        {"icon", true},               {"style", true},         {"stylesheet", true},
    {"session", true},      {"qmljsdebugger", true},      {"display", true},       {"name", true},
    {"visual", true},       {"reverse", false},           {"widgetcount", false},  {"testability", false},
    {"qdevel", false},      {"qdebug", false},            {"nograb", false},       {"dograb", false},
};

// Splits at spaces, so "-platform offscreen" gives three arguments with the name in front, and an
// empty line gives the name alone. A value with a space in it can't be written this way.
QStringList Arguments(const QString& line)
{
    // The first argument is the program's name, which is not read as an option or a stray word;
    // without it the first word of the line would stand in that place.
    QStringList arguments{QStringLiteral("pirokel")};
    arguments += line.split(u' ', Qt::SkipEmptyParts);
    return arguments;
}

} // namespace

// Qt Test runs the private slots in this order, and a slot whose name ends in _data fills the rows
// for the slot it is named after.
class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void BeforeQt_data();
    void BeforeQt();
    void EveryOptionOfQtsPasses_data();
    void EveryOptionOfQtsPasses();
    void WhatQtLeft_data();
    void WhatQtLeft();
    void WithoutQtOptionsKeepsTheRestInOrder();
    void Answers();
};

void TCommandLineTest::initTestCase()
{
    // Answers expects this name and version, as "pirokel 9.8.7", in the version output.
    QCoreApplication::setApplicationName(QStringLiteral("pirokel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
}

// The rows fix an order of precedence: help comes before version, version before a fault, and a
// fault before starting the game.
void TCommandLineTest::BeforeQt_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QString>("error");

    const TCommand start = TCommand::Start, help = TCommand::Help, version = TCommand::Version,
                   error = TCommand::Error;
    QTest::newRow("nothing") << "" << start << "";
    QTest::newRow("--help") << "--help" << help << "";
    QTest::newRow("-h") << "-h" << help << "";
    QTest::newRow("-help") << "-help" << help << "";
    QTest::newRow("--version") << "--version" << version << "";
    QTest::newRow("-v") << "-v" << version << "";
    QTest::newRow("help after Qt's options") << "-platform offscreen -style Fusion -h" << help << "";
    // --help and --version answer whatever else is wrong.
    QTest::newRow("help after a fault") << "--frobnicate junk --help" << help << "";
    // By position "--help" would be the value of -style, yet it still counts as a request for
    // help.
    QTest::newRow("help as a Qt option's value") << "-style --help" << help << "";
    QTest::newRow("version after a missing value") << "-v -style" << version << "";
    QTest::newRow("help before version") << "--version --help" << help << "";

    // The message gives an unknown option's name without its dashes, however many were typed.
    QTest::newRow("an unknown option") << "--frobnicate" << error << "Unknown option 'frobnicate'.";
    QTest::newRow("an unknown option after Qt's")
        << "-platform offscreen --junk" << error << "Unknown option 'junk'.";
    QTest::newRow("a stray word") << "junk" << error << "Unexpected argument 'junk'.";
    QTest::newRow("a stray word after a Qt option and its value")
        << "-platform offscreen junk" << error << "Unexpected argument 'junk'.";
    QTest::newRow("a word after a Qt option that takes none") << "-reverse junk" << error
                                                                << "Unexpected argument 'junk'.";
    // Here the option is quoted as typed, with its one or two dashes, unlike in the message on an
    // unknown option.
    QTest::newRow("-style without its value") << "-style" << error << "Missing value after '-style'.";
    QTest::newRow("--platform without its value")
        << "-reverse --platform" << error << "Missing value after '--platform'.";
    QTest::newRow("-display without its value") << "-display" << error << "Missing value after '-display'.";
    // Qt takes "-platform NAME" only; the joined form is the program's to refuse.
    QTest::newRow("-platform=NAME") << "-platform=offscreen" << error << "Unknown option 'platform'.";
    // Options of Qt's X11 programs of old, which Qt 6 no longer takes.
    QTest::newRow("-sync") << "-sync" << error << "Unknown option 'sync'.";
    // Only the first fault is told: "-fn" is named, and the stray "fixed" after it is not.
    QTest::newRow("-fn") << "-fn fixed" << error << "Unknown option 'fn'.";
    QTest::newRow("-bg") << "-bg red" << error << "Unknown option 'bg'.";

    QTest::newRow("Qt's options") << "-platform offscreen -style Fusion -reverse" << start << "";
    QTest::newRow("joined values") << "-style=Fusion --stylesheet=a.qss -qmljsdebugger=port:1" << start << "";
    // An equals sign with nothing after it counts as a value given, so no value is missing.
    QTest::newRow("an empty joined value") << "-style=" << start << "";
    QTest::newRow("two dashes") << "--platform offscreen --style Fusion --reverse" << start << "";
    // "-reverse" is taken as the title here, so -qwindowtitle does not lack its value.
    QTest::newRow("a value that looks like an option") << "-qwindowtitle -reverse" << start << "";
    QTest::newRow("the X11 options") << "-display :1 -name n -visual 33 -nograb -dograb -geometry 9x9 -title t -icon i"
                                     << start << "";
}

void TCommandLineTest::BeforeQt()
{
    QFETCH(QString, line);
    QFETCH(TCommand, command);
    QFETCH(QString, error);

    const TCommandLine read = ReadCommandLine(Arguments(line));
    QCOMPARE(read.Command, command);
    // Compared for the rows without a fault too, where the error must be empty.
    QCOMPARE(read.Error, error);
}

// Each of Qt's options with its value starts the game; one that takes a value fails
// without it, and one that takes none leaves the next word a stray one.
void TCommandLineTest::EveryOptionOfQtsPasses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesValue");
    // One row per entry of QtTakes, so an option added to that table is tested without further
    // changes.
    for (const auto& option : QtTakes)
        QTest::newRow(option.Name) << QString::fromLatin1(option.Name) << option.TakesValue;
}

void TCommandLineTest::EveryOptionOfQtsPasses()
{
    QFETCH(QString, name);
    QFETCH(bool, takesValue);

    const QString option = u'-' + name;
    // With "-style x" the x is the value and the game starts; with "-reverse x" the x is left over
    // as a stray word.
    QCOMPARE(ReadCommandLine(Arguments(option + QStringLiteral(" x"))).Command,
             takesValue ? TCommand::Start : TCommand::Error);
    // The option now stands last with nothing after it, which is a fault only if it takes a value.
    const TCommandLine last = ReadCommandLine(Arguments(QStringLiteral("-reverse ") + option));
    QCOMPARE(last.Command, takesValue ? TCommand::Error : TCommand::Start);
    if (takesValue)
        QCOMPARE(last.Error, QStringLiteral("Missing value after '%1'.").arg(option));
    // The same with two dashes, as in "--style x -reverse": the value ends at x, and the option
    // after it is read on its own.
    QCOMPARE(ReadCommandLine(Arguments(u'-' + option + QStringLiteral(" x -reverse"))).Command,
             takesValue ? TCommand::Start : TCommand::Error);
}

// Once Qt has taken what its platform takes, anything left is a fault: here, options that
// another platform would have taken.
void TCommandLineTest::WhatQtLeft_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << "" << TCommand::Start << "";
    QTest::newRow("--help") << "--help" << TCommand::Help << "";
    QTest::newRow("-v") << "-v" << TCommand::Version << "";
    // ReadCommandLine accepts these same words, but this reader makes no allowance for Qt's
    // options, so "display" is unknown to it.
    QTest::newRow("an X11 option off X11") << "-display :1" << TCommand::Error << "Unknown option 'display'.";
    QTest::newRow("a stray word") << "junk" << TCommand::Error << "Unexpected argument 'junk'.";
}

void TCommandLineTest::WhatQtLeft()
{
    QFETCH(QString, line);
    QFETCH(TCommand, command);
    QFETCH(QString, error);

    const TCommandLine read = ReadArgumentsQtLeft(Arguments(line));
    QCOMPARE(read.Command, command);
    QCOMPARE(read.Error, error);
}

void TCommandLineTest::WithoutQtOptionsKeepsTheRestInOrder()
{
    // The program's own name is never an option, whatever it is called.
    const TWithoutQtOptions rest = WithoutQtOptions(
        {QStringLiteral("-style"), QStringLiteral("a"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
         QStringLiteral("b"), QStringLiteral("--reverse"), QStringLiteral("-x"), QStringLiteral("-style=c")});
    // The leading "-style" is kept as the program's name, so "a" is not taken as its value.
    // "-platform offscreen" goes as a pair, "--reverse" and "-style=c" as single words, and the
    // unknown "-x" stays for a later reader to refuse.
    QCOMPARE(rest.Arguments, QStringList({QStringLiteral("-style"), QStringLiteral("a"), QStringLiteral("b"),
                                          QStringLiteral("-x")}));
    // Empty because -platform, the one option here that needs a separate value, has it.
    QCOMPARE(rest.MissingValueOf, QString());
}

void TCommandLineTest::Answers()
{
    // A command line with nothing set has nothing to answer: status 0 and no text of either kind.
    const TAnswer start = AnswerTo({});
    QCOMPARE(start.Status, 0);
    QVERIFY(start.Output.isEmpty() && start.Error.isEmpty());

    const TAnswer help = AnswerTo({TCommand::Help, {}});
    QCOMPARE(help.Status, 0);
    QVERIFY2(help.Output.startsWith(QStringLiteral("Usage: ")), qPrintable(help.Output));
    QVERIFY(help.Output.contains(QStringLiteral("--help")) && help.Output.contains(QStringLiteral("--version")));
    QVERIFY(help.Output.contains(QStringLiteral("Qt's own options")));
    QCOMPARE(help.Error, QString());

    const TAnswer version = AnswerTo({TCommand::Version, {}});
    QCOMPARE(version.Status, 0);
    QCOMPARE(version.Output, QStringLiteral("pirokel 9.8.7\n"));
    QCOMPARE(version.Error, QString());

    const TAnswer error = AnswerTo({TCommand::Error, QStringLiteral("Unknown option 'x'.")});
    // A fault ends with status 2, where help and version end with 0.
    QCOMPARE(error.Status, 2);
    QCOMPARE(error.Output, QString());
    // The fault comes first on a line of its own, then the whole help text. Comparing with
    // help.Output keeps this check valid when the wording of the help changes.
    QCOMPARE(error.Error, QStringLiteral("pirokel: Unknown option 'x'.\n") + help.Output);
}

// Runs on a QCoreApplication, so the test needs no display; the options under test are plain
// strings and don't reach Qt itself.
QTEST_GUILESS_MAIN(TCommandLineTest)
#include "CommandLineTest.moc"
