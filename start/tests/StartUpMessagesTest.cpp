// The hold on Qt's start-up messages: what it holds and passes on, and how it tells a missing
// desktop from another platform's failure and which display it names. (How it ends, with the
// one line and exit status 1, the runs of the program in the top CMakeLists.txt check.)
#include "start/StartUpMessages.h"

#include <QCoreApplication>
#include <QTest>

#include <thread>
#include <vector>

namespace {

// A message as the handler received it. The texts are copies of its own, because the context
// passed to a handler holds bare pointers that need not outlive the call.
struct TRecorded {
    QtMsgType Type;
    QString Text;
    QString File;
    int Line;
    QString Function;
    QString Category;
};

// Global because a Qt message handler is a plain function with no place for state. No lock guards
// it, so the test that speaks from several threads does so only while the hold is on.
std::vector<TRecorded> Recorded;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A build without the message context leaves file and function null, and fromUtf8 turns null
    // into an empty string, so plain qWarning calls can be recorded too.
    Recorded.push_back({type, text, QString::fromUtf8(context.file), context.line, QString::fromUtf8(context.function),
                        QString::fromUtf8(context.category)});
}

// Builds the list as main would get it, the program's name first: "-platform xcb" gives pirokel,
// -platform, xcb. An empty line gives the name alone. There is no quoting, so a value cannot
// contain a space.
QStringList Arguments(const QString& line)
{
    QStringList arguments{QStringLiteral("pirokel")};
    arguments += line.split(u' ', Qt::SkipEmptyParts);
    return arguments;
}

// Sets an environment variable for the test, or removes it when the value is empty.
void SetEnvironment(const char* name, const QString& value)
{
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

// For a test's while the recorder stands in for Qt's own handler, as the hold sees it.
class TRecorderAsQtsHandler {
public:
    // Construct this before starting the hold, so that the hold finds Record as the handler to
    // pass on to. Clearing the list keeps an earlier test's messages out of the counts.
    TRecorderAsQtsHandler() : TestHandler(qInstallMessageHandler(Record)) { Recorded.clear(); }
    // Being a destructor, this also runs when a failed QCOMPARE returns early from the test.
    ~TRecorderAsQtsHandler() { qInstallMessageHandler(TestHandler); }
    TRecorderAsQtsHandler(const TRecorderAsQtsHandler&) = delete;
    TRecorderAsQtsHandler& operator=(const TRecorderAsQtsHandler&) = delete;

private:
    QtMessageHandler TestHandler;
};

// The argument array lives only until this function returns, while the hold goes on, so the hold
// may not rely on argv afterwards.
void HoldForAProgramWithoutArguments()
{
    char name[] = "pirokel";
    char* argv[] = {name, nullptr};
    HoldStartUpMessages(1, argv);
}

} // namespace

// Qt Test runs initTestCase first, then the tests in the order declared, each one with a _data
// partner once per row. Three tests bear the name of the function they check, which is why the
// calls inside them need the leading "::".
class TStartUpMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void HeldMessagesArePassedOnInOrder();
    void MessagesFromOtherThreadsAreHeldToo();
    void PlatformsTried_data();
    void PlatformsTried();
    void DesktopPlatformOnly_data();
    void DesktopPlatformOnly();
    void NoDesktopMessage_data();
    void NoDesktopMessage();
};

void TStartUpMessagesTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("pirokel"));
}

// Nothing reaches Qt's handler while the hold is on; then everything does, in order and as
// it was given, and the handler is Qt's again.
void TStartUpMessagesTest::HeldMessagesArePassedOnInOrder()
{
    const TRecorderAsQtsHandler recorder;
    HoldForAProgramWithoutArguments();
    qWarning("first");
    // Where a message comes from, as a build with the message context gives it.
    QMessageLogger("Somewhere.cpp", 42, "Function()", "pirokel.startup.test").debug("second");
    qInfo("third");
    // Counted now but compared only after the hold has ended: a failed QCOMPARE returns at once
    // and would leave the hold on for the next test.
    const std::size_t whileHeld = Recorded.size();
    PassOnStartUpMessages();
    qCritical("after");

    QCOMPARE(whileHeld, 0u);
    // Three held messages and the one sent after the hold, which reaches Record directly.
    QCOMPARE(Recorded.size(), 4u);
    QCOMPARE(Recorded[0].Type, QtWarningMsg);
    QCOMPARE(Recorded[0].Text, QStringLiteral("first"));
    QCOMPARE(Recorded[1].Type, QtDebugMsg);
    QCOMPARE(Recorded[1].Text, QStringLiteral("second"));
    QCOMPARE(Recorded[1].Category, QStringLiteral("pirokel.startup.test"));
    QCOMPARE(Recorded[1].File, QStringLiteral("Somewhere.cpp"));
    QCOMPARE(Recorded[1].Line, 42);
    QCOMPARE(Recorded[1].Function, QStringLiteral("Function()"));
    QCOMPARE(Recorded[2].Type, QtInfoMsg);
    QCOMPARE(Recorded[3].Type, QtCriticalMsg);
    QCOMPARE(Recorded[3].Text, QStringLiteral("after"));
}

void TStartUpMessagesTest::MessagesFromOtherThreadsAreHeldToo()
{
    const TRecorderAsQtsHandler recorder;
    HoldForAProgramWithoutArguments();
    std::vector<std::thread> speakers;
    for (int t = 0; t < 4; ++t)
        speakers.emplace_back([] {
            for (int i = 0; i < 250; ++i)
                qWarning("from a thread");
        });
    // All threads must have finished before the count and the passing on. A late message would
    // otherwise miss the hold and reach the unguarded list.
    for (std::thread& speaker : speakers)
        speaker.join();
    const std::size_t whileHeld = Recorded.size();
    PassOnStartUpMessages();

    QCOMPARE(whileHeld, 0u);
    // Four threads with 250 messages each; a message lost between threads shows as a smaller
    // count. Their order is not checked.
    QCOMPARE(Recorded.size(), 1000u);
}

void TStartUpMessagesTest::PlatformsTried_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("environment"); // QT_QPA_PLATFORM
    QTest::addColumn<QStringList>("platforms");
    // clang-format off
    QTest::newRow("Qt's default") << "" << "" << QStringList();
    QTest::newRow("the environment") << "" << "wayland;xcb" << QStringList{"wayland", "xcb"};
    QTest::newRow("the option outranks the environment") << "-platform xcb" << "offscreen" << QStringList{"xcb"};
    // Semicolons separate the platforms, and what follows a colon is settings, not name:
    // "wayland-egl:scale=2" counts as wayland-egl.
    QTest::newRow("with two dashes and settings")
        << "--platform wayland-egl:scale=2;xcb" << "" << QStringList{"wayland-egl", "xcb"};
    QTest::newRow("the last option counts") << "-platform xcb -platform offscreen" << "" << QStringList{"offscreen"};
    QTest::newRow("-platform=NAME is not Qt's") << "-platform=offscreen" << "xcb" << QStringList{"xcb"};
    // An option at the end of the line names nothing, so the environment decides.
    QTest::newRow("-platform without a value") << "-platform" << "offscreen" << QStringList{"offscreen"};
    // clang-format on
}

void TStartUpMessagesTest::PlatformsTried()
{
    QFETCH(QString, line);
    QFETCH(QString, environment);
    QFETCH(QStringList, platforms);
    // Each row sets or removes the variable itself, so none depends on the row before.
    SetEnvironment("QT_QPA_PLATFORM", environment);
    QCOMPARE(::PlatformsTried(Arguments(line)), platforms);
    qunsetenv("QT_QPA_PLATFORM");
}

void TStartUpMessagesTest::DesktopPlatformOnly_data()
{
    QTest::addColumn<QStringList>("platforms");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("Qt's default on Linux") << QStringList() << true;
    QTest::newRow("X11") << QStringList{"xcb"} << true;
    QTest::newRow("Wayland") << QStringList{"wayland"} << true;
    QTest::newRow("Wayland with EGL") << QStringList{"wayland-egl"} << true;
    QTest::newRow("both") << QStringList{"wayland", "xcb"} << true;
    QTest::newRow("offscreen") << QStringList{"offscreen"} << false;
    // One platform that needs no desktop is enough for false, wherever it stands in the list.
    QTest::newRow("X11 then offscreen") << QStringList{"xcb", "offscreen"} << false;
    // Beginning with a known name is not enough: xcbb is not taken for xcb.
    QTest::newRow("a mistyped name") << QStringList{"xcbb"} << false;
}

void TStartUpMessagesTest::DesktopPlatformOnly()
{
    QFETCH(QStringList, platforms);
    QFETCH(bool, desktop);
    QCOMPARE(::DesktopPlatformOnly(platforms), desktop);
}

void TStartUpMessagesTest::NoDesktopMessage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("platforms");
    QTest::addColumn<QStringList>("displays"); // DISPLAY and WAYLAND_DISPLAY, empty for unset
    QTest::addColumn<QString>("ending");

    const QString unset = QStringLiteral(", and no display is set (DISPLAY and WAYLAND_DISPLAY are empty).");
    const auto couldNotOpen = [](const char* displays) {
        return QStringLiteral(", but could not open the display \"%1\".").arg(QString::fromUtf8(displays));
    };
    QTest::newRow("nothing set") << "" << QStringList() << QStringList{"", ""} << unset;
    QTest::newRow("DISPLAY") << "" << QStringList() << QStringList{":5", ""} << couldNotOpen(":5");
    // The inner quotes belong to the expected text, which ends in: the display ":5" or "w-1".
    QTest::newRow("both displays, by default")
        << "" << QStringList() << QStringList{":5", "w-1"} << couldNotOpen(":5\" or \"w-1");
    QTest::newRow("the -display option outranks DISPLAY")
        << "-display :7" << QStringList{"xcb"} << QStringList{":5", ""} << couldNotOpen(":7");
    QTest::newRow("X11 alone does not name Wayland's") << "" << QStringList{"xcb"} << QStringList{"", "w-1"} << unset;
    QTest::newRow("Wayland alone does not name X11's")
        << "" << QStringList{"wayland"} << QStringList{":5", "w-1"} << couldNotOpen("w-1");
    // With both variables empty, naming Wayland still yields a display, wayland-0, while the empty
    // platform list in the first row yields none.
    QTest::newRow("Wayland asked for tries its default")
        << "" << QStringList{"wayland"} << QStringList{"", ""} << couldNotOpen("wayland-0");
}

void TStartUpMessagesTest::NoDesktopMessage()
{
    QFETCH(QString, line);
    QFETCH(QStringList, platforms);
    QFETCH(QStringList, displays);
    QFETCH(QString, ending);
    SetEnvironment("DISPLAY", displays[0]);
    SetEnvironment("WAYLAND_DISPLAY", displays[1]);
    QCOMPARE(::NoDesktopMessage(Arguments(line), platforms),
             QStringLiteral("pirokel: Pirokel needs a graphical desktop (X11 or Wayland)") + ending);
}

// Runs without a GUI application, so the test needs no display itself and can change DISPLAY and
// WAYLAND_DISPLAY freely.
QTEST_GUILESS_MAIN(TStartUpMessagesTest)
#include "StartUpMessagesTest.moc"
