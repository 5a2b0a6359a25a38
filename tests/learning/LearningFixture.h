#pragma once
// A headless game on the learning scene, and readers for its dump and log.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/headless/Runner.h"

namespace learning_test {

using nlohmann::json;

// Time to wait after a card starts before the scene takes touches again (2.6 s and a margin).
constexpr double kGateWait = 2.7;
// Tolerance for a timed cue: two frames.
constexpr double kFrameSlack = 2.0 / 60 + 1e-6;

struct Effect {
    double t;
    std::string file;
};

class LearningTest : public ::testing::Test {
protected:
    // Launches the game in a window of the given size (the main menu is running afterwards).
    void launch(int width = 1136, int height = 640);
    // Switches to the learning scene as the menu's learning button does and runs the frame
    // in which it enters. Returns the time it entered.
    double enterLearning();

    json dump() const;
    // The node with this name in the running scene (null json, and a test failure, if none).
    json node(const std::string& name) const;
    static const json* findNode(const json& tree, const std::string& name);
    json globals() const { return dump()["globals"]; }

    // Taps the centre of a named node's window box.
    void tapNode(const std::string& name);
    // Taps a design point (1136 x 640, origin bottom left) at the window's scale.
    void tapDesign(float x, float y);
    eng::Vec2 viewCentreOf(const std::string& name) const;

    // Log lines from index `from` on, parsed; optionally only those of one kind.
    std::vector<json> logFrom(std::size_t from, const std::string& kind = "") const;
    std::vector<Effect> effectsFrom(std::size_t from) const;
    std::vector<std::string> effectFilesFrom(std::size_t from) const;
    std::size_t mark() const { return runner->log().size(); }

    // Taps a named button and returns the time its tap was handled (the time of the first
    // effect it played), or a negative value when it played nothing.
    double tapAndTime(const std::string& name);

    int width = 1136, height = 640;
    std::unique_ptr<headless::Runner> runner;
};

}  // namespace learning_test
