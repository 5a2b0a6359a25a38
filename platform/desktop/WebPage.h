#pragma once
// Opens the program's web page in the desktop's browser through `xdg-open`, found on PATH and
// started directly (no shell) with the fixed address as its only argument. The game's thread
// never waits for it: a thread of its own collects it when it ends.
#include <string>

namespace desktop {

// False, with the reason in *error, when xdg-open could not be started.
bool openWebPage(std::string* error);

}  // namespace desktop
