// Tracing by hand: only the due checkpoint reacts, a trace must begin on checkpoint 1, an
// empty touch list changes nothing, and the stroke hint pulses the start of the next stroke.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

eng::Vec2 pointOf(int letter, int k) {
    const auto& p = letterCase(letter).checkpoints.at(static_cast<std::size_t>(k - 1));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// A path over a letter's checkpoints: each step drags to a checkpoint, or lifts and touches
// down on it.
struct Step {
    int checkpoint;
    bool touchDown = false;
};

struct BrokenTrace {
    const char* name;
    int letter;
    std::vector<Step> path;
    int neverReached;  // a checkpoint the path leaves unreached
};

void PrintTo(const BrokenTrace& c, std::ostream* os) {
    *os << c.name;
}

class BrokenTraceTest : public TracingTest, public ::testing::WithParamInterface<BrokenTrace> {};

TEST_P(BrokenTraceTest, NeverCompletes) {
    const BrokenTrace& c = GetParam();
    openLetter(c.letter);
    const std::size_t since = mark();
    bool down = false;
    for (const Step& s : c.path) {
        if (s.touchDown) {
            if (down) fingerUp();
            fingerDown(pointOf(c.letter, s.checkpoint));
            down = true;
        }
        fingerDragTo(pointOf(c.letter, s.checkpoint));
    }
    fingerUp();
    wait(2.5);
    EXPECT_NE(opacityOf(c.neverReached), kReached);
    EXPECT_EQ(effectTime("cheer_star.mp3", since), -1);
    EXPECT_EQ(find("alertCard"), nullptr);
    EXPECT_TRUE(sprite("letterDots")->visible());
    EXPECT_GT(stamps().size(), 0u) << "the brush still paints";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BrokenTraceTest,
    ::testing::Values(
        BrokenTrace{"L reversed after 1", 12, {{1, true}, {7}, {6}, {5}, {4}, {3}, {2}}, 7},
        BrokenTrace{"T skipping 4", 20, {{1, true}, {2}, {3}, {5, true}, {6}, {7}, {8}}, 4},
        BrokenTrace{"H skipping 10",
                    8,
                    {{1, true}, {2}, {3}, {4}, {5}, {6, true}, {7}, {8}, {9}, {11, true}, {12}},
                    10},
        // E's last checkpoint starts due, but the strokes out of order leave 8 to 10 behind.
        BrokenTrace{
            "E middle bar before top bar",
            5,
            {{1, true}, {2}, {3}, {4}, {5}, {8, true}, {9}, {6, true}, {7}, {10, true}, {11}},
            9}),
    [](const ::testing::TestParamInfo<BrokenTrace>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

class StrokeTest : public TracingTest {};

TEST_F(StrokeTest, NothingMovesUntilATouchBeginsOnCheckpointOne) {
    openLetter(1);
    const eng::Vec2 parked = sprite("brushSprite")->position();

    // Down on checkpoint 3 and along the letter: no stamp, no checkpoint, the brush parked.
    fingerDown(pointOf(1, 3));
    fingerDragTo(pointOf(1, 5));
    fingerUp();
    EXPECT_TRUE(stamps().empty());
    EXPECT_EQ(sprite("brushSprite")->position(), parked);
    EXPECT_EQ(opacityOf(1), kDue);

    // A tap on checkpoint 1 starts the trace but, without a move, reaches nothing.
    fingerDown(pointOf(1, 1));
    fingerUp();
    EXPECT_EQ(opacityOf(1), kDue);
    EXPECT_TRUE(stamps().empty());

    // From then on any drag paints, wherever it began; two fingers follow only the first.
    // (The finger goes down within one brush step of where it moves, so the move is one stamp.)
    fingerDown(pointOf(1, 4) + eng::Vec2{10, 0});
    runner->move({boardToView(pointOf(1, 4)), boardToView(pointOf(1, 1))});
    runner->frame();
    EXPECT_NEAR(sprite("brushSprite")->position().x, pointOf(1, 4).x, 1e-3);
    EXPECT_EQ(stamps().size(), 1u);
    EXPECT_EQ(opacityOf(1), kDue) << "the second finger lay on checkpoint 1";
    fingerUp();
    EXPECT_EQ(sprite("brushSprite")->position(), parked);
}

TEST_F(StrokeTest, OnlyTheDueCheckpointReactsAndStampsNeedThePaintArea) {
    openLetter(12);  // L
    fingerDown(pointOf(12, 1));
    // Round checkpoints 2 to 4 onto waiting checkpoint 5: nothing reached but 1.
    fingerDragTo({180, 393.8f});
    fingerDragTo({180, 82.73f});
    fingerDragTo(pointOf(12, 5));
    EXPECT_EQ(opacityOf(1), kReached);
    for (int k = 3; k <= 7; ++k) EXPECT_EQ(opacityOf(k), kWaiting) << k;
    EXPECT_EQ(opacityOf(2), kDue);

    // Back round to 2, from the side so that 3 stays out of reach.
    fingerDragTo({180, 82.73f});
    fingerDragTo({180, 316.03f});
    fingerDragTo(pointOf(12, 2));
    EXPECT_EQ(opacityOf(2), kReached);
    EXPECT_EQ(opacityOf(3), kDue);

    // Far off the paint area (it spans board x 151..551): the brush moves and paints nothing,
    // also along the way of one long move.
    fingerDragTo({600, 300});
    const std::size_t painted = stamps().size();
    fingerDragTo({640, 300}, 600);
    EXPECT_EQ(stamps().size(), painted);
    EXPECT_NEAR(sprite("brushSprite")->position().x, 640, 1e-3);
    fingerUp();

    // Stamps are tagged in order and keep their count.
    const std::vector<eng::Sprite*> all = stamps();
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->tag(), static_cast<int>(i));
}

TEST_F(StrokeTest, EmptyTouchListsAreIgnored) {
    openLetter(1);
    fingerDown(pointOf(1, 1));
    fingerDragTo(pointOf(1, 2));
    Learn_Part2_Trace* trace = scene();
    ASSERT_NE(trace, nullptr);
    const eng::Vec2 brushAt = sprite("brushSprite")->position();
    const std::size_t painted = stamps().size();

    const eng::TouchList none;
    trace->onTouchesBegan(none, nullptr);
    trace->onTouchesMoved(none, nullptr);
    trace->onTouchesEnded(none, nullptr);
    runner->frame();

    EXPECT_EQ(sprite("brushSprite")->position(), brushAt);
    EXPECT_EQ(stamps().size(), painted);
    EXPECT_EQ(opacityOf(3), kDue);
}

// The stroke hint: which checkpoints pulse (scale below 2.5 while not reached) once the
// child has traced checkpoints 1..tracedThrough and their shrinks have ended.
struct HintCase {
    int letter;
    int tracedThrough;
    std::set<int> pulsed;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << static_cast<char>('A' + c.letter - 1) << " through " << c.tracedThrough;
}

class StrokeHintTest : public TracingTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StrokeHintTest, PulsesTheNextStrokeStart) {
    const HintCase& c = GetParam();
    openLetter(c.letter);
    if (c.tracedThrough > 0) traceThrough(c.letter, c.tracedThrough);
    wait(0.5);

    const int placed = static_cast<int>(letterCase(c.letter).checkpoints.size());
    std::set<int> pulsed;
    for (int frame = 0; frame < 80; ++frame) {  // more than two checks
        runner->frame();
        for (int k = 2; k <= placed; ++k) {
            eng::Sprite* cp = checkpoint(k);
            if (cp->opacity() != kReached && cp->scaleX() < 2.49f) pulsed.insert(k);
        }
    }
    EXPECT_EQ(pulsed, c.pulsed);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StrokeHintTest,
    ::testing::Values(
        // Visibility rule: the first visible checkpoint picks the stroke start.
        HintCase{1, 0, {}}, HintCase{1, 5, {6}}, HintCase{2, 5, {6}}, HintCase{5, 7, {8}},
        HintCase{9, 3, {4}}, HintCase{13, 4, {5}}, HintCase{14, 6, {7}},
        // Opacity rule: the stroke start once everything before it is reached.
        HintCase{18, 3, {}}, HintCase{18, 5, {6}}, HintCase{20, 4, {5}}, HintCase{17, 11, {12}},
        HintCase{25, 3, {4}},
        // No hint at all.
        HintCase{3, 4, {}}, HintCase{7, 5, {}}, HintCase{15, 5, {}}, HintCase{19, 4, {}},
        HintCase{21, 5, {}}, HintCase{26, 4, {}}),
    [](const ::testing::TestParamInfo<HintCase>& info) {
        return std::string(1, static_cast<char>('A' + info.param.letter - 1)) + "_through_" +
               std::to_string(info.param.tracedThrough);
    });

}  // namespace
}  // namespace tracing_test
