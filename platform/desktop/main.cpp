// abc-trail: the game in a desktop window.
#include <cstdio>

#include "game/app/GameApplication.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/Player.h"
#include "platform/shared/AssetFolder.h"
#include "platform/shared/HeapTuning.h"

int main(int argc, char** argv) {
    // Comes before the options are parsed and the game object exists, so their allocations follow
    // it.
    shared::keepLargeBuffersOutOfTheHeap();
    const desktop::ParsedOptions parsed = desktop::parseOptions(argc, argv);
    // Mistakes the user can mend, here and with the asset folder below, go to stderr with exit
    // code 2. Help and version are answers, so they go to stdout with 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "abc-trail: %s\n%s", parsed.error.c_str(), desktop::usageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(desktop::versionText().c_str(), stdout);
        return 0;
    }
    // Without its pictures the game would open a window of placeholder squares: stop here.
    desktop::Options options = parsed.options;
    std::string error;
    options.assets = shared::resolveAssetFolder(options.assets, error);
    if (options.assets.empty()) {
        std::fprintf(stderr, "abc-trail: %s\n", error.c_str());
        return 2;
    }
    // Lives in main, so it outlasts runPlayer, which receives it by reference.
    GameApplication app;
    return desktop::runPlayer(options, app);
}
