// SPDX-License-Identifier: MIT
// Pirokel: the program entry. Answers the command line, creates the application and the one
// window, and runs the event loop until the window is closed.
#include "start/CommandLine.h"
#include "start/StartUpMessages.h"
#include "start/WindowIcon.h"
#include "ui/PirokelUnit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("pirokel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PIROKEL_VERSION));
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;

    // Ties the window to its desktop entry, for the menu's icon and name. Named before the
    // application is made: Qt 6.9 and later register the name with the desktop portal, which
    // refuses it once the program has asked the portal anything (Qt reads its settings as the
    // application starts), and Qt says so on the standard error.
    QGuiApplication::setDesktopFileName(QStringLiteral(PIROKEL_APP_ID));
    HoldStartUpMessages(argc, argv);
    QApplication application(argc, argv);
    PassOnStartUpMessages();
    if (const std::optional<int> refused = RefuseWhatQtLeft())
        return *refused;

    application.setWindowIcon(PirokelIcon());
    TDesktopServices desktop;
    TPirokelForm form(desktop.Services());
    form.show();
    return application.exec();
}
