// Which source of the desktop's text scale the window follows on the platform it runs on.
#pragma once

#include "ui/TextScale.h"

#include <memory>

// On X11 the desktop's Xft.dpi (which GNOME sets from the same factor), of which Qt applies
// what it found at the start as the device pixel ratio; elsewhere the desktop portal. Made
// once the application is, whose platform it asks for.
std::unique_ptr<TTextScale> DesktopTextScale();
