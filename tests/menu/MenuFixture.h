#pragma once
// The game launched in the headless runner with the real asset pack, at a chosen window size.
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace menu_test {

using headless_test::json;

class MenuTest : public headless_test::HeadlessTest {
protected:
    void SetUp() override { launchAt(1136, 640); }

    // A fresh launch in a window of w x h pixels (settings file kept, see start()).
    void launchAt(int w, int h, std::string settingsFile = {}) {
        headless::Options o;
        o.width = w;
        o.height = h;
        o.assets = ABC_ASSET_DIR;
        o.quiet = true;
        o.settingsPath = std::move(settingsFile);
        start(o);
    }

    float height() const { return static_cast<float>(runner->options().height); }
    // A window point (GL space, origin bottom left) as the view point a tap takes.
    eng::Vec2 view(float glX, float glY) const { return {glX, height() - glY}; }

    // The values of one key of the log lines of one kind, from `since` on.
    std::vector<std::string> values(std::string_view kind, const char* key,
                                    std::size_t since = 0) const {
        std::vector<std::string> out;
        for (const json& e : logOf(kind, since)) out.push_back(e[key].get<std::string>());
        return out;
    }
    std::vector<std::string> hostCalls(std::size_t since = 0) const {
        return values("host", "call", since);
    }
    std::vector<std::string> scenes(std::size_t since = 0) const {
        return values("scene", "name", since);
    }

    // The layer class of the running scene, from the dump.
    std::string runningLayer() const {
        const json d = dump();
        return d["scene"]["children"].at(0)["type"].get<std::string>();
    }
};

}  // namespace menu_test
