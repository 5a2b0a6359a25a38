// abc-trail in the browser: started by the page once the wasm and the asset files are loaded.
// Arguments come from the page's address: ?log=1 gives --log.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/app/GameApplication.h"
#include "platform/web/WebPlayer.h"

// Implemented in js/page.js: the page shows the reason when the game cannot start.
extern "C" void abc_start_failed(const char* why);

int main(int argc, char** argv) {
    web::WebOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--log") == 0) options.log = true;
    }
    // The application object outlives main: the browser runs the frames afterwards.
    static GameApplication app;
    const std::string error = web::runPlayer(options, app);
    if (!error.empty()) {
        std::fprintf(stderr, "abc-trail: %s\n", error.c_str());
        abc_start_failed(error.c_str());
        return 1;
    }
    return 0;
}
