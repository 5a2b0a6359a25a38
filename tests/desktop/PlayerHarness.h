#pragma once
// Runs the abc-trail player on a private Xvfb display and watches it from outside: its log
// file, its window (xdotool, xwininfo), its screenshots, its settings file and, with SDL's
// disk audio driver, the sound it mixes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Process.h"
#include "VirtualDisplay.h"
#include "engine/core/Math.h"

namespace desktop_test {

using json = nlohmann::json;

// A decoded picture, RGBA, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
    const uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};
Picture loadPicture(const std::string& path);

// The game's own node tree, from the headless runner at the same window size.
class HeadlessGame {
public:
    HeadlessGame(int width, int height, const std::filesystem::path& tempDir);
    ~HeadlessGame();
    void wait(double seconds);
    void tap(eng::Vec2 view);
    void drag(const std::vector<eng::Vec2>& path);  // down, a move a frame, up
    json dump() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Depth-first search of a dump's node tree by name; null when absent.
const json* findNode(const json& tree, const std::string& name);
// View-pixel centre (origin top left) of a dumped node.
eng::Vec2 viewCentre(const json& node, int windowHeight);
// The checkpoints of the traced letter that are on the board, in chain order, as view pixels.
std::vector<eng::Vec2> checkpointPath(const json& scene, int windowWidth, int windowHeight);
// Points every `step` pixels along the path (its corners included).
std::vector<eng::Vec2> densify(const std::vector<eng::Vec2>& path, float step);

// Compares a screenshot with a dumped node's own picture: at points of a grid over the node
// where its picture is opaque and even, and that no node drawn later covers. The result says
// how many points were usable and how many matched.
struct ProbeResult {
    int usable = 0, matched = 0;
    std::string firstMismatch;
};
ProbeResult probeNode(const Picture& shot, const json& scene, const json& node,
                      const std::string& assetDir);

// The JSON lines of a player's log file so far (a line still being written is left out).
std::vector<json> readLog(const std::string& path);

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the player with `args` (the log always goes to logPath()). The environment has the
    // test's display and config folder and SDL's dummy audio driver unless `env` says otherwise.
    void launch(std::vector<std::string> args, std::map<std::string, std::string> env = {});
    // Waits for the player to end; its exit code, or -1 after `seconds`.
    int waitExit(double seconds);
    // SIGTERM (the player quits cleanly) and the exit code.
    int quit();

    std::vector<json> log() const;
    // What launch() gives the player: the test's display and config folder, software GL and
    // SDL's dummy audio driver.
    std::map<std::string, std::string> playerEnvironment() const;
    // The first log entry from index `from` on matching `pred`, waiting up to `seconds`.
    std::optional<json> waitForLog(const std::function<bool(const json&)>& pred, double seconds,
                                   std::size_t from = 0);
    static std::function<bool(const json&)> effect(const std::string& file);
    static std::function<bool(const json&)> scene(const std::string& name);

    // The window titled exactly `title`, waiting up to `seconds`; empty when there is none.
    std::string findWindow(const std::string& title, double seconds);
    // Runs xdotool with these arguments; false when it fails.
    bool xdotool(const std::vector<std::string>& args, double seconds = 30);
    // Presses the left button at `view` inside the window, moves along `path` and releases.
    bool dragAlong(const std::string& window, const std::vector<eng::Vec2>& path,
                   double secondsPerStep);
    bool click(const std::string& window, eng::Vec2 view);

    std::string settingsText() const;
    std::string playerOutput() const;

    std::filesystem::path temp;
    std::string logPath() const { return (temp / "log.jsonl").string(); }
    std::string settingsPath() const { return (temp / "config/abc-trail/settings").string(); }
    std::unique_ptr<VirtualDisplay> display;
    Process player;
    int launches = 0;
};

}  // namespace desktop_test
