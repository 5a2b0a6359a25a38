#pragma once
// The web player: runs the game on the page's canvas in the browser's frame loop.
//
// Each animation frame delivers the input gathered since the last one (merged per frame as on
// the desktop), runs one engine frame with the time that passed (at most a quarter second) and
// draws it with WebGL 1. While the page is hidden the app is in the background: no frames run
// and the game's clock stands still.
#include <string>

namespace eng {
class Application;
}

namespace web {

struct WebOptions {
    bool log = false;  // ?log=1: echo the event log to the console
};

// Starts the game and hands control to the browser. Returns only on a failure to start,
// with a message for the page.
std::string runPlayer(const WebOptions& options, eng::Application& app);

}  // namespace web
