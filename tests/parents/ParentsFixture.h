#pragma once
// The game in the headless runner at a chosen window size, with a settings file the test may
// fill first, and the steps to reach the parent gate and the parents' corner.
#include <fstream>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"
#include "support/ParentGateSteps.h"

namespace parents_test {

using headless_test::json;

class ParentsTest : public headless_test::HeadlessTest {
protected:
    void SetUp() override { launchAt(1136, 640); }

    // A fresh launch in a window of w x h pixels, on the fixture's settings file.
    void launchAt(int w, int h) {
        headless::Options o;
        o.width = w;
        o.height = h;
        o.assets = ABC_ASSET_DIR;
        o.quiet = true;
        start(o);
    }
    // Replaces the settings file with these lines (the store's "key=value" format) and
    // launches again.
    void relaunchWithSettings(const std::string& lines, int w = 1136, int h = 640) {
        runner.reset();
        std::ofstream(settingsPath()) << lines;
        launchAt(w, h);
    }

    float height() const { return static_cast<float>(runner->options().height); }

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
    std::vector<std::string> gateResults(std::size_t since = 0) const {
        return values("gateResult", "result", since);
    }
    // The int settings written from `since` on, as "key=value".
    std::vector<std::string> intSettings(std::size_t since = 0) const {
        std::vector<std::string> out;
        for (const json& e : logOf("setting", since))
            out.push_back(e["key"].get<std::string>() + "=" + e["value"].dump());
        return out;
    }
    bool gateShown() const { return headless_test::gateShown(dump()); }

    // From the menu (entrance over) into the corner through the gate.
    void openCorner() {
        wait(1.2);
        tapNode("parentsButton");
        headless_test::answerGate(*runner);
        wait(0.1);
        ASSERT_EQ(runningLayerName(), "ParentsCorner");
    }
    std::string runningLayerName() const {
        return dump()["scene"]["children"].at(0)["type"].get<std::string>();
    }
    // The text of the first label inside the named node (a key's or a pill's caption).
    std::string textIn(std::string_view name) const {
        const json n = node(name);
        if (n["text"].is_string()) return n["text"];
        for (const json& c : n["children"])
            if (c["text"].is_string()) return c["text"];
        return {};
    }
    std::vector<int> colorOf(std::string_view name) const {
        return node(name)["color"].get<std::vector<int>>();
    }
};

// The tints the corner shows chosen and not chosen.
inline const std::vector<int> kOn = {60, 188, 92};
inline const std::vector<int> kOff = {214, 214, 224};

}  // namespace parents_test
