// Start-up without a desktop: Qt's messages are held while QApplication is built, so that
// a display that cannot be opened ends in one plain line instead of Qt's abort.
#pragma once

#include <QString>
#include <QStringList>

// Installs the hold. It keeps the program's arguments as they are before Qt takes its
// options out of them, to name the platform and the display that were asked for.
void HoldStartUpMessages(int argc, char* argv[]);
// Ends the hold, and passes the held messages on to Qt's handler as Qt would have given them.
void PassOnStartUpMessages();

// What the hold decides with when Qt gives up.
// The platform plugins Qt tries, by the -platform option or else QT_QPA_PLATFORM.
QStringList PlatformsTried(const QStringList& arguments);
// Whether every platform tried is X11 or Wayland: then a failure is the missing desktop.
bool DesktopPlatformOnly(const QStringList& platforms);
// The one line the player gets, naming the displays that could not be opened.
QString NoDesktopMessage(const QStringList& arguments, const QStringList& platforms);
