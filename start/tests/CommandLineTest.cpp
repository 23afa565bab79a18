// The command line as the program reads it before and after Qt has taken its own options:
// what starts the game, what is answered, and what is refused with which words.
#include "start/CommandLine.h"

#include <QCoreApplication>
#include <QTest>

Q_DECLARE_METATYPE(TCommand)

namespace {

// The options Qt 6.4 and its X11 platform take out of a program's arguments, as this test
// states them (the program keeps its own list): their names and whether each takes a value.
// clang-format off
const struct {
    const char* Name;
    bool TakesValue;
} QtTakes[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},     {"qwindowtitle", true},  {"geometry", true},
    {"title", true},        {"icon", true},               {"style", true},         {"stylesheet", true},
    {"session", true},      {"qmljsdebugger", true},      {"display", true},       {"name", true},
    {"visual", true},       {"reverse", false},           {"widgetcount", false},  {"testability", false},
    {"qdevel", false},      {"qdebug", false},            {"nograb", false},       {"dograb", false},
};
// clang-format on

QStringList Arguments(const QString& line)
{
    QStringList arguments{QStringLiteral("pirokel")};
    arguments += line.split(u' ', Qt::SkipEmptyParts);
    return arguments;
}

// The program's whole command line, before Qt has seen it: what is answered with the help
// or the version, whatever else is wrong with the line ...
const struct {
    const char* Line;
    TCommand Command;
} Answered[] = {
    {"--help", TCommand::Help},
    {"-h", TCommand::Help},
    {"-help", TCommand::Help},
    {"--version", TCommand::Version},
    {"-v", TCommand::Version},
    {"-platform offscreen -style Fusion -h", TCommand::Help},
    {"--frobnicate junk --help", TCommand::Help},
    {"-style --help", TCommand::Help}, // the help, not the style's value
    {"-v -style", TCommand::Version},
    {"--version --help", TCommand::Help},
};

// ... what is refused, in these words ...
const struct {
    const char* Line;
    const char* Error;
} Refused[] = {
    {"--frobnicate", "Unknown option 'frobnicate'."},
    {"-platform offscreen --junk", "Unknown option 'junk'."},
    {"junk", "Unexpected argument 'junk'."},
    {"-platform offscreen junk", "Unexpected argument 'junk'."},
    {"-reverse junk", "Unexpected argument 'junk'."}, // -reverse takes no value
    {"-style", "Missing value after '-style'."},
    {"-reverse --platform", "Missing value after '--platform'."},
    {"-display", "Missing value after '-display'."},
    // Qt takes "-platform NAME" only; the joined form is the program's to refuse.
    {"-platform=offscreen", "Unknown option 'platform'."},
    // Options of Qt's X11 programs of old, which Qt 6 no longer takes.
    {"-sync", "Unknown option 'sync'."},
    {"-fn fixed", "Unknown option 'fn'."},
    {"-bg red", "Unknown option 'bg'."},
};

// ... and what starts the game.
const char* const Started[] = {
    "",
    "-platform offscreen -style Fusion -reverse",
    "-style=Fusion --stylesheet=a.qss -qmljsdebugger=port:1",
    "-style=",
    "--platform offscreen --style Fusion --reverse",
    "-qwindowtitle -reverse", // the title's value, whatever it looks like
    "-display :1 -name n -visual 33 -nograb -dograb -geometry 9x9 -title t -icon i",
};

// What Qt left of a command line once QApplication was built, where anything at all is a
// fault: here, options that another platform would have taken.
const struct {
    const char* Line;
    TCommand Command;
    const char* Error;
} LeftByQt[] = {
    {"", TCommand::Start, ""},
    {"--help", TCommand::Help, ""},
    {"-v", TCommand::Version, ""},
    {"-display :1", TCommand::Error, "Unknown option 'display'."},
    {"junk", TCommand::Error, "Unexpected argument 'junk'."},
};

// A row named by its command line, with the first two columns filled in.
QTestData& Row(bool afterQt, const char* line)
{
    const QString name = QStringLiteral("%1'%2'").arg(afterQt ? QStringLiteral("left by Qt: ") : QString(),
                                                      QString::fromUtf8(line));
    return QTest::newRow(qPrintable(name)) << afterQt << QString::fromUtf8(line);
}

} // namespace

class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void Read_data();
    void Read();
    void EveryOptionOfQtsPasses_data();
    void EveryOptionOfQtsPasses();
    void WithoutQtOptionsKeepsTheRestInOrder();
    void Answers();
};

void TCommandLineTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("pirokel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
}

void TCommandLineTest::Read_data()
{
    QTest::addColumn<bool>("afterQt");
    QTest::addColumn<QString>("line");
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QString>("error");
    for (const auto& answered : Answered)
        Row(false, answered.Line) << answered.Command << QString();
    for (const auto& refused : Refused)
        Row(false, refused.Line) << TCommand::Error << QString::fromUtf8(refused.Error);
    for (const char* started : Started)
        Row(false, started) << TCommand::Start << QString();
    for (const auto& left : LeftByQt)
        Row(true, left.Line) << left.Command << QString::fromUtf8(left.Error);
}

void TCommandLineTest::Read()
{
    QFETCH(bool, afterQt);
    QFETCH(QString, line);
    QFETCH(TCommand, command);
    QFETCH(QString, error);

    const TCommandLine read = afterQt ? ReadArgumentsQtLeft(Arguments(line)) : ReadCommandLine(Arguments(line));
    QCOMPARE(read.Command, command);
    QCOMPARE(read.Error, error);
}

// Each of Qt's options with its value starts the game; one that takes a value fails
// without it, and one that takes none leaves the next word a stray one.
void TCommandLineTest::EveryOptionOfQtsPasses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesValue");
    for (const auto& option : QtTakes)
        QTest::newRow(option.Name) << QString::fromLatin1(option.Name) << option.TakesValue;
}

void TCommandLineTest::EveryOptionOfQtsPasses()
{
    QFETCH(QString, name);
    QFETCH(bool, takesValue);

    const QString option = u'-' + name;
    QCOMPARE(ReadCommandLine(Arguments(option + QStringLiteral(" x"))).Command,
             takesValue ? TCommand::Start : TCommand::Error);
    const TCommandLine last = ReadCommandLine(Arguments(QStringLiteral("-reverse ") + option));
    QCOMPARE(last.Command, takesValue ? TCommand::Error : TCommand::Start);
    if (takesValue)
        QCOMPARE(last.Error, QStringLiteral("Missing value after '%1'.").arg(option));
    QCOMPARE(ReadCommandLine(Arguments(u'-' + option + QStringLiteral(" x -reverse"))).Command,
             takesValue ? TCommand::Start : TCommand::Error);
}

void TCommandLineTest::WithoutQtOptionsKeepsTheRestInOrder()
{
    // The program's own name is never an option, whatever it is called.
    const TWithoutQtOptions rest = WithoutQtOptions(
        {QStringLiteral("-style"), QStringLiteral("a"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
         QStringLiteral("b"), QStringLiteral("--reverse"), QStringLiteral("-x"), QStringLiteral("-style=c")});
    QCOMPARE(rest.Arguments, QStringList({QStringLiteral("-style"), QStringLiteral("a"), QStringLiteral("b"),
                                          QStringLiteral("-x")}));
    QCOMPARE(rest.MissingValueOf, QString());
}

void TCommandLineTest::Answers()
{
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
    QCOMPARE(error.Status, 2);
    QCOMPARE(error.Output, QString());
    QCOMPARE(error.Error, QStringLiteral("pirokel: Unknown option 'x'.\n") + help.Output);
}

QTEST_GUILESS_MAIN(TCommandLineTest)
#include "CommandLineTest.moc"
