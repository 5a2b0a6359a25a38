#pragma once
// The headless game on the learning scene, with readers for its timed effects.
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace learning_test {

using headless_test::findNode;
using headless_test::json;

// Time to wait after a card starts before the scene takes touches again (2.6 s and a margin).
constexpr double kGateWait = 2.7;
// Tolerance for a timed cue: two frames.
constexpr double kFrameSlack = 2.0 / 60 + 1e-6;

struct Effect {
    double t;
    std::string file;
};

class LearningTest : public headless_test::HeadlessTest {
protected:
    // Launches the game afresh in a window of the given size (the main menu runs afterwards).
    void launch(int width = 1136, int height = 640);
    // Switches to the learning scene as the menu's learning button does and runs the frame in
    // which it enters. Returns the time it entered.
    double enterLearning();

    json globals() const { return dump()["globals"]; }
    // Type of the running scene's layer ("Learn_Part1", "MainMenu").
    std::string runningLayer() const;

    // Taps a design point (1136 x 640, origin bottom left) at the window's scale.
    void tapDesign(float x, float y);
    // Taps a named node and returns the time of the first effect the tap played, or a
    // negative value when it played nothing.
    double tapAndTime(const std::string& name);
    // Effects with their times, from log position `since` on.
    std::vector<Effect> timedEffectsSince(std::size_t since) const;
};

}  // namespace learning_test
