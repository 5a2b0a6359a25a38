// Tracing as a child's real finger does it: a press that lands beside the first checkpoint, a
// quick and wobbly stroke whose samples lie far apart, and a long jump between two samples.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "tracing/HandStrokes.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

constexpr float kBrushStep = 12;

struct Hand {
    const char* name;
    float speed;   // view pixels a second
    float wobble;  // view pixels either side of the letter's path
};

struct FingerCase {
    int letter;
    Hand hand;
};

void PrintTo(const FingerCase& c, std::ostream* os) {
    *os << static_cast<char>('A' + c.letter - 1) << " " << c.hand.name;
}

class RealFingerTest : public TracingTest, public ::testing::WithParamInterface<FingerCase> {};

// Every stroke starts with the finger 20 px off its first checkpoint's centre (in a direction
// that turns from letter to letter) and runs fast and wobbly through the stroke's checkpoints.
TEST_P(RealFingerTest, EveryLetterCompletes) {
    const FingerCase& c = GetParam();
    openLetter(c.letter);
    const LetterCase& lc = letterCase(c.letter);
    const std::size_t since = mark();
    const std::size_t count = lc.checkpoints.size();
    for (std::size_t s = 0; s < lc.strokeStarts.size(); ++s) {
        const int first = lc.strokeStarts[s];
        const int last =
            s + 1 < lc.strokeStarts.size() ? lc.strokeStarts[s + 1] - 1 : static_cast<int>(count);
        std::vector<eng::Vec2> view;
        for (int k = first; k <= last; ++k) view.push_back(boardToView(pointOf(c.letter, k)));
        const float turn = static_cast<float>(c.letter * 77 + first * 31) * kPi / 180;
        const eng::Vec2 down{view.front().x + 20 * std::cos(turn),
                             view.front().y + 20 * std::sin(turn)};
        runner->down({down});
        runner->frame();
        eng::Vec2 at = down;
        for (const eng::Vec2& p : wobblyStroke(view, c.hand.speed, c.hand.wobble)) {
            runner->move({p});
            runner->frame();
            at = p;
        }
        runner->up({at});
        runner->frame();
    }
    wait(2.5);
    EXPECT_GE(effectTime("cheer_star.mp3", since), 0) << "the letter was not completed";
    EXPECT_NE(find("alertCard"), nullptr);
}

std::vector<FingerCase> fingerCases() {
    const Hand hands[] = {{"fast", 1500, 20}, {"wobbly", 600, 40}};
    std::vector<FingerCase> out;
    for (const Hand& hand : hands)
        for (int n = 1; n <= 26; ++n) out.push_back({n, hand});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Letters, RealFingerTest, ::testing::ValuesIn(fingerCases()),
                         [](const ::testing::TestParamInfo<FingerCase>& info) {
                             return std::string(1, static_cast<char>('A' + info.param.letter - 1)) +
                                    "_" + info.param.hand.name;
                         });

class BrushWalkTest : public TracingTest {};

// At 3000 px/s a move covers about 53 board units; the brush still paints every 12 at most.
TEST_F(BrushWalkTest, AFastStrokeLeavesStampsAtMostOneStepApart) {
    openLetter(12);  // L: a long down stroke and a foot, all over the paint area
    std::vector<eng::Vec2> view;
    for (int k = 1; k <= 7; ++k) view.push_back(boardToView(pointOf(12, k)));
    runner->down({view.front()});
    runner->frame();
    const std::vector<eng::Vec2> path = wobblyStroke(view, 3000, 0);
    ASSERT_GT(distance(path[0], path[1]), 45) << "samples far apart";
    for (const eng::Vec2& p : path) {
        runner->move({p});
        runner->frame();
    }
    const std::vector<eng::Sprite*> all = stamps();
    ASSERT_GT(all.size(), path.size() * 3);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(distance(all[i - 1]->position(), all[i]->position()), kBrushStep + 1e-3f) << i;
    // The first step starts from the press, and the last lies exactly on the last sample.
    EXPECT_LE(distance(all.front()->position(), pointOf(12, 1)), kBrushStep + 1e-3f);
    EXPECT_NEAR(all.back()->position().x, pointOf(12, 7).x, 0.05f);
    EXPECT_NEAR(all.back()->position().y, pointOf(12, 7).y, 0.05f);
    runner->up({path.back()});
    runner->frame();
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(opacityOf(k), kReached) << k;
}

// Moves at most one step apart are exactly one stamp each, on the finger's point.
TEST_F(BrushWalkTest, ASlowDragPaintsOneStampPerMoveOnItsPoint) {
    openLetter(12);
    fingerDown(pointOf(12, 1));
    std::vector<eng::Vec2> points;
    fingerDragTo(pointOf(12, 5), kBrushStep - 0.5f,
                 [&] { points.push_back(sprite("brushSprite")->position()); });
    const std::vector<eng::Sprite*> all = stamps();
    ASSERT_EQ(all.size(), points.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->position(), points[i]) << i;
}

// One long move reaches every checkpoint on its way, one per step and in chain order (here
// the whole down stroke of L, 1 to 5), and a jump of any length is walked in at most 72 steps.
TEST_F(BrushWalkTest, ALongJumpIsWalkedInABoundedNumberOfSteps) {
    openLetter(12);
    fingerDown(pointOf(12, 1));
    fingerDragTo({264.5f, 0}, 1000);  // down the whole stroke in one move
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(opacityOf(k), kReached) << k;
    EXPECT_EQ(opacityOf(6), kDue);
    const std::size_t onTheWay = stamps().size();
    EXPECT_GE(onTheWay, 25u);
    // Far beyond the board on both sides: 10,000 units in at most 72 steps of about 139, of
    // which three or four land on the 430 units where the brush meets the paint area (at one
    // step per 12 units there would be 36).
    fingerDragTo({-5000, 243}, 1e5f);
    const std::size_t before = stamps().size();
    fingerDragTo({5000, 243}, 1e5f);
    EXPECT_GE(stamps().size() - before, 3u);
    EXPECT_LE(stamps().size() - before, 4u);
    fingerUp();
}

class StartTargetTest : public TracingTest {};

struct Press {
    eng::Vec2 offset;  // board units from checkpoint 1's centre
    bool starts;
};

// A press that lands up to 24 units (half the 48-unit square) off checkpoint 1 starts the
// trace, whatever the pulse's scale at that moment; one further off does not, and makes
// checkpoint 1 wiggle.
TEST_F(StartTargetTest, APressWithinTheSquareStartsTheTrace) {
    const Press presses[] = {
        {{20, 0}, true},  {{-23, 23}, true}, {{0, -23.5f}, true}, {{23.5f, -23.5f}, true},
        {{30, 0}, false}, {{0, -26}, false}, {{-25, 25}, false},
    };
    for (const Press& p : presses) {
        for (int wait = 0; wait < 36; wait += 9) {  // at every phase of the 0.6 s pulse
            SCOPED_TRACE(std::to_string(p.offset.x) + "," + std::to_string(p.offset.y) + " after " +
                         std::to_string(wait) + " frames");
            launch();
            openLetter(3);  // C
            waitFrames(wait);
            const eng::Vec2 c1 = pointOf(3, 1);
            fingerDown(c1 + p.offset);
            fingerDragTo(c1, 6);
            fingerDragTo(pointOf(3, 2), 6);
            fingerUp();
            EXPECT_EQ(opacityOf(1) == kReached, p.starts);
            EXPECT_EQ(stamps().empty(), !p.starts);
        }
    }
}

TEST_F(StartTargetTest, AMissedPressWigglesTheFirstCheckpoint) {
    openLetter(8);  // H
    eng::Sprite* start = checkpoint(1);
    const std::size_t since = mark();
    runner->tap(boardToView(pointOf(8, 1) + eng::Vec2{60, 0}));
    waitFrames(4);
    EXPECT_NE(start->rotation(), 0.0f) << "no wiggle";
    wait(0.6);
    EXPECT_EQ(start->rotation(), 0.0f) << "the wiggle ends where it began";
    EXPECT_TRUE(logOf("effect", since).empty()) << "the wiggle is silent";

    // Pressed again in the middle of a wiggle, it starts afresh and still ends straight.
    runner->tap(boardToView({100, 300}));
    waitFrames(5);
    runner->tap(boardToView({600, 100}));
    waitFrames(3);
    EXPECT_NE(start->rotation(), 0.0f);
    wait(0.6);
    EXPECT_EQ(start->rotation(), 0.0f);

    // A letter picked in the middle of a wiggle starts straight.
    runner->tap(boardToView({100, 300}));
    waitFrames(3);
    ASSERT_NE(start->rotation(), 0.0f);
    tapName(tileName(2));
    waitFrames(2);
    EXPECT_EQ(start->rotation(), 0.0f);
    openLetter(8);  // a fresh H for the rest
    start = checkpoint(1);

    // A press that starts the trace, or acts on a control, or lands off the board: no wiggle.
    struct Quiet {
        const char* what;
        std::function<void()> press;
    };
    const Quiet quiet[] = {
        {"start", [&] { runner->tap(boardToView(pointOf(8, 1))); }},
        {"swatch", [&] { tapName(swatchName(4)); }},
        {"off the board",
         [&] {
             runner->tap({5, 5});
         }},
    };
    for (const Quiet& q : quiet) {
        SCOPED_TRACE(q.what);
        q.press();
        waitFrames(4);
        EXPECT_EQ(start->rotation(), 0.0f);
    }

    // Once the first checkpoint is reached, a press elsewhere is the start of another stroke.
    fingerDown(pointOf(8, 1));
    fingerDragTo(pointOf(8, 2));
    fingerUp();
    runner->tap(boardToView({600, 100}));
    waitFrames(4);
    EXPECT_EQ(start->rotation(), 0.0f);
}

}  // namespace
}  // namespace tracing_test
