#pragma once
// Helpers for game tests that drive the real game through headless::Runner.
//
// Use from a test folder's CMakeLists.txt (abc_add_test_target, cmake/TestTarget.cmake, gives
// the include folder tests/ and ABC_ASSET_DIR):
//   find_package(nlohmann_json REQUIRED)
//   abc_add_test_target(my_tests LIBS headless nlohmann_json::nlohmann_json)
// and in the test:
//   #include "support/HeadlessTest.h"
//   class MenuTest : public headless_test::HeadlessTest {};
//   TEST_F(MenuTest, Starts) { EXPECT_EQ(logOf("scene").at(0)["name"], "MainMenu"); }
//
// The fixture launches the game in SetUp (override SetUp and call start(options) for other
// window sizes or a settings file of your own). Log entries and dumps are nlohmann::json.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "platform/headless/Runner.h"

namespace headless_test {

using json = nlohmann::json;

// Depth-first (draw order) search of a dump's node tree by node name; null when absent.
inline const json* findNode(const json& tree, std::string_view name) {
    if (tree.is_object()) {
        if (tree.contains("name") && tree["name"].get<std::string>() == name) return &tree;
        if (tree.contains("children"))
            for (const json& child : tree["children"])
                if (const json* found = findNode(child, name)) return found;
    }
    return nullptr;
}

// Every node of the tree whose name starts with `prefix` ("starSprites[" finds the array).
inline std::vector<const json*> findNodes(const json& tree, std::string_view prefix) {
    std::vector<const json*> out;
    if (!tree.is_object()) return out;
    if (tree.contains("name") && tree["name"].get<std::string>().starts_with(prefix))
        out.push_back(&tree);
    if (tree.contains("children"))
        for (const json& child : tree["children"])
            for (const json* n : findNodes(child, prefix)) out.push_back(n);
    return out;
}

// Window (GL, origin bottom left) point to view pixels (origin top left) for a window height.
inline eng::Vec2 glToView(eng::Vec2 gl, float windowHeight) {
    return {gl.x, windowHeight - gl.y};
}

// A point of a dumped node given as fractions of its worldBox (0.5, 0.5 = centre), in view
// pixels. Exact for nodes without rotation up their chain.
inline eng::Vec2 viewPointIn(const json& node, float windowHeight, float fx = 0.5f,
                             float fy = 0.5f) {
    const json& b = node.at("worldBox");
    eng::Vec2 gl{b[0].get<float>() + fx * b[2].get<float>(),
                 b[1].get<float>() + fy * b[3].get<float>()};
    return glToView(gl, windowHeight);
}

// A point in a dumped node's own space (e.g. board space of the tracing board) to view pixels,
// through its worldBox: exact for nodes without rotation or mirroring scale up their chain.
inline eng::Vec2 localToView(const json& node, eng::Vec2 local, float windowHeight) {
    const json& s = node.at("size");
    float w = s[0].get<float>(), h = s[1].get<float>();
    float fx = w != 0 ? local.x / w : 0, fy = h != 0 ? local.y / h : 0;
    return viewPointIn(node, windowHeight, fx, fy);
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        runner.reset();
        std::error_code ec;
        if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ec);
    }

    // Makes a runner and launches the game. Unless `o` names a settings file, it uses
    // settingsPath(), created empty on first use (a first run, no "missing" warning) and kept
    // across calls. Calling start again replaces the runner: a second launch.
    void start(headless::Options o = {}) {
        runner.reset();
        if (o.settingsPath.empty()) {
            o.settingsPath = settingsPath();
            if (!std::filesystem::exists(o.settingsPath)) std::ofstream(o.settingsPath);
        }
        runner = std::make_unique<headless::Runner>(o);
        ASSERT_TRUE(runner->launch()) << "the game's launch hook failed";
    }

    // A temporary folder for this test, removed after it (settings files, dumps).
    const std::filesystem::path& tempDir() {
        if (tempDir_.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "abc-test-XXXXXX").string();
            if (char* made = mkdtemp(pattern.data())) tempDir_ = made;
        }
        return tempDir_;
    }

    // The fixture's settings file (in tempDir()).
    std::string settingsPath() { return (tempDir() / "settings.txt").string(); }

    // The current dump document.
    json dump() const { return json::parse(runner->dumpJson()); }
    // A node of the current scene by name (see findNode); fails the test when absent.
    json node(std::string_view name) const {
        json d = dump();
        const json* n = findNode(d["scene"], name);
        EXPECT_NE(n, nullptr) << "no node named " << name;
        return n ? *n : json();
    }
    // View-pixel centre of the named node (for tap()).
    eng::Vec2 centreOf(std::string_view name) const {
        return viewPointIn(node(name), runner->options().height);
    }

    // Runs n frames.
    void waitFrames(int n) {
        for (int i = 0; i < n; ++i) runner->frame();
    }
    void wait(double seconds) { runner->wait(seconds); }
    void tap(eng::Vec2 view) { runner->tap(view); }
    void tapNode(std::string_view name) { runner->tap(centreOf(name)); }

    // Log position now; pass it to logSince / logOf to see only what came later.
    std::size_t mark() const { return runner->log().size(); }
    // Every log entry from position `since` on.
    std::vector<json> logSince(std::size_t since = 0) const {
        std::vector<json> out;
        const auto& lines = runner->log();
        for (std::size_t i = since; i < lines.size(); ++i) out.push_back(json::parse(lines[i]));
        return out;
    }
    // The log entries of one kind ("scene", "music", "effect", ...) from position `since` on.
    std::vector<json> logOf(std::string_view kind, std::size_t since = 0) const {
        std::vector<json> out;
        for (json& e : logSince(since))
            if (e["kind"] == kind) out.push_back(std::move(e));
        return out;
    }
    // The file names of the effects played from position `since` on, in order.
    std::vector<std::string> effectsSince(std::size_t since = 0) const {
        std::vector<std::string> out;
        for (const json& e : logOf("effect", since)) out.push_back(e["file"]);
        return out;
    }

    std::unique_ptr<headless::Runner> runner;

private:
    std::filesystem::path tempDir_;
};

}  // namespace headless_test
