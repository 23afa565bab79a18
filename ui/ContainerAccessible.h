// What a screen reader and the desktop read of the window and of the radio buttons' group:
// the window is a frame, active while it is the active window, and the group a plain
// container named by its title.
#pragma once

// Makes the window a frame (QAccessible::Window) and the group box a filler
// (QAccessible::Client) named by its title, in place of Qt's filler and panel. Once is
// enough; later calls do nothing.
void InstallContainerAccessibles();
