// The window's own light colours, the same under any desktop theme.
#pragma once

#include <QPalette>

// The aqua form with black text, buttons in the light grey and radio circles in the white
// of the designed platform.
QPalette DesignPalette();
