#pragma once
// Asks a window to close the way a window manager's close button does (the ICCCM
// WM_DELETE_WINDOW message), on a display without a window manager.
#include <string>

namespace desktop_test {

// `window` as xdotool prints it (a decimal id). False when the display or window is unknown.
bool requestClose(const std::string& display, const std::string& window);

}  // namespace desktop_test
