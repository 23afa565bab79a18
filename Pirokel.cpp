// Pirokel: the program entry. Creates the application and the one window, and runs the
// event loop until the window is closed.
#include "ui/PirokelUnit.h"

#include "ui/PirokelIcon.xpm"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a long message when it finds no display; say it plainly instead.
bool DisplayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "Pirokel needs a display; without one, run it under a virtual one: xvfb-run %s\n", argv[0]);
        return 1;
    }
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap(PirokelIcon_xpm)));
    // Ties the window to its desktop entry, for the menu's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("dk.pirokel.pirokel"));
    TPirokelForm form;
    PirokelForm = &form;
    form.show();
    return application.exec();
}
