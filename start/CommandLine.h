// The program's command line: --help and --version, which answer without a display, Qt's
// own options, which reach Qt, and anything else, which is refused with the usage.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// clang-format off
enum class TCommand { Start, Help, Version, Error };
// clang-format on

struct TCommandLine {
    TCommand Command = TCommand::Start;
    QString Error;
};

// What the program prints for a command line, and the status it then exits with.
struct TAnswer {
    QString Output;
    QString Error;
    int Status = 0;
};

// The arguments as Qt leaves them once it has taken its own options out of them, or the
// option of Qt's that lacks the value it takes.
struct TWithoutQtOptions {
    QStringList Arguments;
    QString MissingValueOf;
};

// The program's arguments, before Qt has seen them: --help or --version wherever they
// stand, or a fault that no option of Qt's can account for.
TCommandLine ReadCommandLine(const QStringList& arguments);
// The arguments Qt left once QApplication was built: anything at all is a fault.
TCommandLine ReadArgumentsQtLeft(const QStringList& arguments);
TWithoutQtOptions WithoutQtOptions(const QStringList& arguments);
// In the application's name and version.
TAnswer AnswerTo(const TCommandLine& commandLine);

// Before QApplication, so with no display needed: answers --help, --version or a faulty
// command line and returns the exit status, or returns nothing when the game is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
// Once QApplication has taken the options of Qt and of its platform: refuses what is left
// and returns the exit status, or returns nothing.
std::optional<int> RefuseWhatQtLeft();
