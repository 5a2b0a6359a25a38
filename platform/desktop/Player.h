#pragma once
// The desktop session: window, launch, the frame loop, input, and shutdown.
#include <string>

#include "platform/desktop/Options.h"

namespace eng {
class Application;
}

namespace desktop {

// Runs `app` in a window until it is closed (or the screenshot is saved). Returns the
// process exit code: 0, or 1 with a one-line message on stderr (no display, no OpenGL, a
// failed launch, a file that cannot be written).
int runPlayer(const Options& options, eng::Application& app);

}  // namespace desktop
