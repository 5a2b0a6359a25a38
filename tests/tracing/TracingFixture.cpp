/*
 * Drives the headless game for the tracing tests. A letter is opened through the game's own
 * globals and scene manager, its nodes are then looked up by name in the running scene, and
 * touches go to the runner in view pixels, converted from board space. The finger's last board
 * point and whether it is down are kept between calls, so a touch comes before drags and a lift
 * after them. Timing results come either from the frame in which a node changed or from the log,
 * with -1 for something that never happened.
 */
#include "tracing/TracingFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/scene_base/SceneManager.h"

namespace tracing_test {
namespace {

// Depth first, a node before its children, so the first match in that order wins when names
// repeat. Null in gives null out, which lets find() work with no running scene.
eng::Node* findIn(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    for (eng::Node* child : node->children())
        if (eng::Node* found = findIn(child, name)) return found;
    return nullptr;
}

}  // namespace

const LetterCase& letterCase(int n) {
    return abc_assets_test::letterCases().at(n - 1);
}

void TracingTest::launch(int width, int height) {
    launch(width, height, 0);
}

void TracingTest::launch(int width, int height, float dpi) {
    headless::Options o;
    o.width = width;
    o.height = height;
    o.dpi = dpi;
    o.quiet = true;
    start(o);
}

void TracingTest::openLetter(int n, int page) {
    Tool_Index = n;
    // Six letters share a page: letter 12 gives (12 - 1) / 6 + 1 = 2, letter 13 gives 3.
    NEXT = page > 0 ? page : pageOf(n);
    SceneManager::OnLearn_Part2_Trace();
    // The scene enters in the first frame; the stand reopens the touch gate in the second.
    waitFrames(2);
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_EQ(runningLayer(), "Learn_Part2_Trace");
}

Learn_Part2_Trace* TracingTest::scene() const {
    eng::Scene* running = eng::director().runningScene();
    if (!running || running->children().empty()) return nullptr;
    // The layer is taken to be the scene's first child. Another kind of layer gives null, as an
    // empty scene does.
    return dynamic_cast<Learn_Part2_Trace*>(running->children().front());
}

std::string TracingTest::runningLayer() const {
    eng::Scene* running = eng::director().runningScene();
    if (!running || running->children().empty()) return "";
    return running->children().front()->typeName();
}

eng::Node* TracingTest::find(const std::string& name) const {
    return findIn(eng::director().runningScene(), name);
}

eng::Sprite* TracingTest::sprite(const std::string& name) const {
    // Null means either that no node has the name or that the node is not a sprite.
    return dynamic_cast<eng::Sprite*>(find(name));
}

eng::Sprite* TracingTest::checkpoint(int k) const {
    eng::Sprite* c = sprite("checkpointSprites[" + std::to_string(k) + "]");
    // Records the failure without stopping, so the caller still receives the null.
    EXPECT_NE(c, nullptr) << "no checkpoint " << k;
    return c;
}

std::vector<eng::Sprite*> TracingTest::stamps() const {
    std::vector<eng::Sprite*> out;
    eng::Node* board = find("traceBoard");
    if (!board) return out;
    for (eng::Node* child : board->children())
        if (child->name() == "stamp") out.push_back(static_cast<eng::Sprite*>(child));
    // Children come in draw order; all stamps share one z, so this is the order they came.
    return out;
}

eng::Vec2 TracingTest::boardToView(eng::Vec2 board) const {
    eng::Node* traceBoard = find("traceBoard");
    EXPECT_NE(traceBoard, nullptr);
    if (!traceBoard) return {};
    const eng::Vec2 world = traceBoard->toWorldSpace(board);
    // World y grows upwards and view y downwards: at height 640, world y 600 becomes view y 40.
    return {world.x, static_cast<float>(runner->options().height) - world.y};
}

eng::Vec2 TracingTest::viewCentreOf(const std::string& name) const {
    eng::Node* n = find(name);
    EXPECT_NE(n, nullptr) << "no node named " << name;
    if (!n) return {};
    const eng::Size s = n->contentSize();
    // The centre is taken in the node's own space, so its transform accounts for scale and
    // position.
    const eng::Vec2 world = n->toWorldSpace({s.width / 2, s.height / 2});
    return {world.x, static_cast<float>(runner->options().height) - world.y};
}

void TracingTest::tapName(const std::string& name) {
    runner->tap(viewCentreOf(name));
}

void TracingTest::fingerDown(eng::Vec2 board) {
    runner->down({boardToView(board)});
    runner->frame();
    // Kept in board space, so each later event is converted with the board's transform at that
    // moment.
    finger_ = board;
    fingerIsDown_ = true;
}

void TracingTest::fingerDragTo(eng::Vec2 board, float step,
                               const std::function<void()>& afterEach) {
    const eng::Vec2 from = finger_;
    const float length = std::hypot(board.x - from.x, board.y - from.y);
    // Rounding up keeps each move within `step`: a length of 20 at step 6 gives 4 moves of 5. A
    // length of zero still gives one move. `step` must be above zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        // The last move uses the target itself, so rounding cannot leave the finger beside it.
        const eng::Vec2 p = i == steps ? board : from + (board - from) * f;
        runner->move({boardToView(p)});
        runner->frame();
        if (afterEach) afterEach();
    }
    finger_ = board;
}

void TracingTest::fingerUp() {
    runner->up({boardToView(finger_)});
    runner->frame();
    fingerIsDown_ = false;
}

double TracingTest::traceThrough(int n, int last, int watch) {
    const LetterCase& c = letterCase(n);
    double reached = -1;
    auto note = [&] {
        // Keeps the first time only; once `reached` is set, later calls change nothing. With
        // `watch` at 0 no checkpoint is looked up.
        if (watch > 0 && reached < 0 && opacityOf(watch) == kReached) reached = frameTime();
    };
    for (int k = 1; k <= last; ++k) {
        const eng::Vec2 p{static_cast<float>(c.checkpoints[k - 1].x),
                          static_cast<float>(c.checkpoints[k - 1].y)};
        const bool strokeStart =
            std::find(c.strokeStarts.begin(), c.strokeStarts.end(), k) != c.strokeStarts.end();
        if (strokeStart) {
            // The previous stroke is lifted first, so each stroke is a touch of its own.
            if (fingerIsDown_) fingerUp();
            fingerDown(p);
        }
        // Step by step, watching for the checkpoint after every event.
        fingerDragTo(p, 6, note);
    }
    if (fingerIsDown_) fingerUp();
    // Catches a checkpoint that shows as reached only after the lift.
    note();
    return reached;
}

double TracingTest::traceLetter(int n) {
    const int last = static_cast<int>(letterCase(n).checkpoints.size());
    return traceThrough(n, last, last);
}

double TracingTest::waitForNode(const std::string& name, double seconds) {
    // Rounded, not cut off, so a product just under a whole number loses no frame; 0.5 seconds is
    // 30 frames.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        // The frame runs before the look, so even a node that already exists costs one frame.
        runner->frame();
        if (find(name)) return frameTime();
    }
    return -1;
}

std::vector<TracingTest::Effect> TracingTest::timedEffectsSince(std::size_t since) const {
    std::vector<Effect> out;
    for (const json& e : logOf("effect", since))
        out.push_back({e["t"].get<double>(), e["file"].get<std::string>()});
    return out;
}

double TracingTest::effectTime(const std::string& file, std::size_t since) const {
    for (const Effect& e : timedEffectsSince(since))
        if (e.file == file) return e.t;
    return -1;
}

}  // namespace tracing_test
