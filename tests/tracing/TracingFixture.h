#pragma once
// The headless game on the tracing scene: opening a letter, finding the scene's nodes in the
// engine's tree, and a finger that touches and drags in board space.
#include <functional>
#include <string>
#include <vector>

#include "assets/LetterTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/tracing/TracingScene.h"
#include "support/HeadlessTest.h"

namespace tracing_test {

using abc_assets_test::LetterCase;
using headless_test::json;

constexpr double kFrame = 1.0 / 60;
// Tolerance for a timed cue: two frames.
constexpr double kSlack = 2 * kFrame + 1e-6;
// Opacity states of a checkpoint.
constexpr int kWaiting = 150;
constexpr int kDue = 255;
constexpr int kReached = 254;

// The palette as the child hears and sees it, index 1 first.
struct Swatch {
    eng::Color3B colour;
    const char* sound;
};
inline const Swatch kSwatches[10] = {
    {{0, 24, 255}, "blueColor.mp3"},    {{197, 0, 255}, "purpleColor.mp3"},
    {{254, 0, 0}, "redColor.mp3"},      {{13, 254, 1}, "greenColor.mp3"},
    {{255, 180, 0}, "orangeColor.mp3"}, {{255, 0, 240}, "pinkColor.mp3"},
    {{255, 234, 1}, "yellowColor.mp3"}, {{105, 52, 10}, "brownColor.mp3"},
    {{85, 85, 85}, "grayColor.mp3"},    {{3, 233, 247}, "CyanColor.mp3"},
};
inline std::string swatchName(int i) {
    return "paletteSprites[" + std::to_string(i) + "]";
}
inline std::string tileName(int k) {
    return "standTiles[" + std::to_string(k) + "]";
}

// The letter's row of the shared letter table (1 = A).
const LetterCase& letterCase(int n);
// Stand page holding letter n.
inline int pageOf(int n) {
    return (n - 1) / 6 + 1;
}

class TracingTest : public headless_test::HeadlessTest {
protected:
    // Launches in a window of the given size (the menu runs afterwards).
    void launch(int width = 1136, int height = 640);
    // The same on a screen of `dpi` window pixels per inch.
    void launch(int width, int height, float dpi);
    // A fresh tracing scene on letter n with the stand on `page` (0: the letter's own page),
    // entered and open to touches.
    void openLetter(int n, int page = 0);

    // The running tracing layer, or null.
    Learn_Part2_Trace* scene() const;
    std::string runningLayer() const;
    // A node of the running scene by its member name; null when absent.
    eng::Node* find(const std::string& name) const;
    eng::Sprite* sprite(const std::string& name) const;
    eng::Sprite* checkpoint(int k) const;
    // Every stamp on the board, oldest first.
    std::vector<eng::Sprite*> stamps() const;
    int opacityOf(int k) const { return checkpoint(k)->opacity(); }

    // Board space to view pixels through the board's node-to-world transform.
    eng::Vec2 boardToView(eng::Vec2 board) const;
    eng::Vec2 viewCentreOf(const std::string& name) const;
    // Taps a named node at its centre.
    void tapName(const std::string& name);

    // The finger, in board space; each call delivers its events, one frame per event.
    void fingerDown(eng::Vec2 board);
    // Moves from the last point to `board` in steps of at most `step` board pixels (at least
    // one move event), calling `afterEach` after each event's frame.
    void fingerDragTo(eng::Vec2 board, float step = 6, const std::function<void()>& afterEach = {});
    void fingerUp();

    // Traces checkpoints 1..last of letter n in order: touches down on each stroke start,
    // drags to every other checkpoint, lifts at the end. Returns the time of the frame in
    // which checkpoint `watch` was reached (-1 if it was not).
    double traceThrough(int n, int last, int watch = 0);
    // Traces the whole letter; returns when the last placed checkpoint was reached.
    double traceLetter(int n);

    // Runs frames until `name` exists (at most `seconds`); the time of that frame, or -1.
    double waitForNode(const std::string& name, double seconds);
    // Time of the frame just run (the time its log lines carry).
    double frameTime() const { return runner->time() - kFrame; }

    struct Effect {
        double t;
        std::string file;
    };
    std::vector<Effect> timedEffectsSince(std::size_t since) const;
    // Time of the first effect `file` from `since` on, or -1.
    double effectTime(const std::string& file, std::size_t since = 0) const;

private:
    eng::Vec2 finger_;
    bool fingerIsDown_ = false;
};

}  // namespace tracing_test
