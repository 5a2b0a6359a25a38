// The real launch path: the runner creates the game's application object.
#include "game/app/GameApplication.h"
#include "platform/headless/Runner.h"

namespace headless {

bool Runner::launch() {
    if (application()) return false;
    auto app = std::make_unique<GameApplication>();
    GameApplication& ref = *app;
    setOwnedApplication(std::move(app));
    return launch(ref);
}

}  // namespace headless
