// The window's own icon, from the small pictures compiled into the program.
#pragma once

#include <QIcon>

// What an X11 window manager shows in the title bar, the task list and the switcher
// (_NET_WM_ICON). A desktop's menu and task switcher, and every place on Wayland, take the
// icon theme's pictures through the desktop entry instead (QGuiApplication::setDesktopFileName).
QIcon PirokelIcon();
