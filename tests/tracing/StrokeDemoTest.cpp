// "Watch me": the finger that shows the stroke that is due. It glides through exactly that
// stroke's checkpoints, plays again after a rest of the child's finger, stops at a touch on
// the board, and changes nothing of the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/tracing/LetterData.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

constexpr float kOnPoint = 1.0f;  // board units: the finger is on a point
// The finger moves a few board units a frame and cuts corners between frames: a checkpoint
// counts as passed when it lies this close to the way from one frame to the next.
constexpr float kPassed = 3.0f;

float distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float segmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float ll = dx * dx + dy * dy;
    float f = ll > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / ll : 0;
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    return distance(p, {a.x + f * dx, a.y + f * dy});
}

eng::Vec2 pointOf(int letter, int k) {
    const auto& p = letterCase(letter).checkpoints.at(static_cast<std::size_t>(k - 1));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Last checkpoint of the stroke that starts at `first` (from the shared letter table).
int strokeEnd(int letter, int first) {
    const LetterCase& c = letterCase(letter);
    int end = static_cast<int>(c.checkpoints.size());
    for (int s : c.strokeStarts)
        if (s > first && s - 1 < end) end = s - 1;
    return end;
}

class StrokeDemoTest : public TracingTest {
protected:
    eng::Sprite* finger() const { return sprite("strokeDemoFinger"); }
    bool gliding() const { return finger() && finger()->visible(); }

    // Runs frames until the finger shows (at most `seconds`); the time, or -1.
    double waitForGlide(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            runner->frame();
            if (gliding()) return frameTime();
        }
        return -1;
    }

    // Follows one glide to its end: the checkpoints of `letter` from `from` on that the
    // fingertip passes through, in order, between the frames of the glide. The glide must
    // begin on `from` and end on `to`.
    std::vector<int> followGlide(int letter, int from, int to) {
        std::vector<int> passed;
        int next = from;
        eng::Vec2 last = finger()->position();
        EXPECT_LE(distance(last, pointOf(letter, from)), kOnPoint) << "begins elsewhere";
        for (int frame = 0; frame < 60 * 10 && gliding(); ++frame) {
            const eng::Vec2 tip = finger()->position();
            while (next <= to && segmentDistance(pointOf(letter, next), last, tip) <= kPassed)
                passed.push_back(next++);
            last = tip;
            runner->frame();
        }
        EXPECT_LE(distance(last, pointOf(letter, to)), kOnPoint) << "ends elsewhere";
        return passed;
    }

    std::vector<int> range(int from, int to) const {
        std::vector<int> out;
        for (int k = from; k <= to; ++k) out.push_back(k);
        return out;
    }
};

// The stroke starts of the letter rows are those of the shared letter table.
TEST(StrokeData, StrokeStartsMatchTheLetterTable) {
    for (int n = 1; n <= tracing::kLetterCount; ++n) {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + n - 1)));
        std::vector<int> starts;
        for (int s : tracing::letterSlot(n)->strokeStarts)
            if (s > 0) starts.push_back(s);
        EXPECT_EQ(starts, letterCase(n).strokeStarts);
    }
}

class EveryLetterDemo : public StrokeDemoTest, public ::testing::WithParamInterface<int> {};

// On a fresh letter the finger shows the first stroke; once that stroke is traced and the
// finger has rested 5 s, it shows the second, from its first checkpoint to its last.
TEST_P(EveryLetterDemo, GlidesThroughExactlyTheDueStroke) {
    const int n = GetParam();
    const LetterCase& c = letterCase(n);
    launch();
    openLetter(n);
    ASSERT_GE(waitForGlide(0.1), 0) << "the demonstration plays when the letter is laid out";
    EXPECT_EQ(followGlide(n, 1, strokeEnd(n, 1)), range(1, strokeEnd(n, 1)));
    EXPECT_FALSE(gliding()) << "the finger fades away at the end";

    if (c.strokeStarts.size() < 2) return;
    const int second = c.strokeStarts[1];
    traceThrough(n, second - 1);
    // The finger resting on the end of a stroke may already have reached the next
    // checkpoint (W's 5 lies next to 4): the glide starts at the one that is due.
    int due = second;
    while (opacityOf(due) == kReached) ++due;
    ASSERT_EQ(opacityOf(due), kDue);
    const double lifted = frameTime();
    const double shown = waitForGlide(6.0);
    ASSERT_GE(shown, 0) << "the demonstration plays again after a rest";
    EXPECT_NEAR(shown - lifted, 5.0, 0.05);
    EXPECT_EQ(followGlide(n, due, strokeEnd(n, second)), range(due, strokeEnd(n, second)));
}

INSTANTIATE_TEST_SUITE_P(AllLetters, EveryLetterDemo, ::testing::Range(1, 27),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(1, static_cast<char>('A' + info.param - 1));
                         });

// Part-way through a stroke, the demonstration starts at the checkpoint that is due.
TEST_F(StrokeDemoTest, StartsAtTheDueCheckpointInsideAStroke) {
    launch();
    openLetter(1);
    traceThrough(1, 3);
    ASSERT_EQ(opacityOf(4), kDue);
    ASSERT_GE(waitForGlide(6.0), 0);
    EXPECT_LE(distance(finger()->position(), pointOf(1, 4)), kOnPoint);
    EXPECT_EQ(followGlide(1, 4, 5), range(4, 5));
}

struct TraceState {
    std::vector<int> opacity;
    std::vector<bool> visible;
    std::vector<eng::Vec2> stamps;
    bool operator==(const TraceState&) const = default;
};

// A glide over the due checkpoints in the middle of a trace reaches none of them, paints
// nothing and logs nothing; the trace then goes on to the end as usual.
TEST_F(StrokeDemoTest, AGlideDuringATraceChangesNothing) {
    launch();
    openLetter(1);
    traceThrough(1, 5);
    auto state = [&] {
        TraceState s;
        for (int k = 1; k <= 12; ++k) {
            s.opacity.push_back(opacityOf(k));
            s.visible.push_back(checkpoint(k)->visible());
        }
        for (eng::Sprite* stamp : stamps()) s.stamps.push_back(stamp->position());
        return s;
    };
    wait(1.0);  // the shrink of checkpoint 5 has ended
    const TraceState before = state();
    const std::size_t since = mark();
    ASSERT_GE(waitForGlide(5.0), 0);
    bool overDueCheckpoint = false;
    while (gliding()) {
        overDueCheckpoint |= distance(finger()->position(), pointOf(1, 6)) <= kOnPoint;
        runner->frame();
    }
    EXPECT_TRUE(overDueCheckpoint);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(logSince(since).empty()) << json(logSince(since)).dump();

    for (int k = 6; k <= 12; ++k) {
        const bool start = k == 6 || k == 11;
        if (start) {
            fingerUp();
            fingerDown(pointOf(1, k));
        }
        fingerDragTo(pointOf(1, k));
    }
    fingerUp();
    EXPECT_GE(waitForNode("alertCard", 2.5), 0);
}

// A touch on the board hides the finger in the frame it arrives; a touch off the board (a
// paint pot) does not.
TEST_F(StrokeDemoTest, ATouchOnTheBoardStopsTheGlide) {
    launch();
    openLetter(2);
    ASSERT_GE(waitForGlide(0.1), 0);
    wait(0.3);
    tapName("paletteSprites[3]");
    EXPECT_TRUE(gliding()) << "a paint pot is not the board";
    // A press on the start (a missed start shows the way at once instead: see below).
    fingerDown({252.82f, 384.33f});
    EXPECT_FALSE(gliding());
    fingerUp();
    EXPECT_LT(waitForGlide(4.5), 0) << "no glide before 5 s of rest";
    EXPECT_GE(waitForGlide(1.0), 0);
}

// A finger held still on the board is a touch: the rest is counted from its lift.
TEST_F(StrokeDemoTest, AFingerHeldOnTheBoardKeepsTheFingerAway) {
    launch();
    openLetter(1);
    fingerDown({351.5f, 403.25f});  // on A's start, so no missed start
    EXPECT_LT(waitForGlide(8.0), 0);
    fingerUp();
    const double lifted = frameTime();
    const double shown = waitForGlide(5.5);
    ASSERT_GE(shown, 0);
    EXPECT_NEAR(shown - lifted, 5.0, 0.05);
}

// A press that misses the start shows the way at once, and the glide plays on while that
// finger moves and after it lifts; the next touch stops it.
TEST_F(StrokeDemoTest, AMissedStartShowsTheWayAtOnce) {
    launch();
    openLetter(1);
    fingerDown({351.5f, 403.25f});  // the start: the glide of the layout stops
    fingerUp();
    ASSERT_FALSE(gliding());
    fingerDown({600, 100});
    EXPECT_GE(waitForGlide(0.05), 0) << "not after 5 s of rest";
    fingerDragTo({560, 120});
    EXPECT_TRUE(gliding());
    fingerUp();
    EXPECT_TRUE(gliding());
    EXPECT_EQ(finger()->position().x, 351.5f) << "the due stroke, from its first checkpoint";
    fingerDown({100, 300});
    fingerUp();
    waitFrames(1);
    EXPECT_TRUE(gliding()) << "missed again: shown again";
    fingerDown({351.5f, 403.25f});
    EXPECT_FALSE(gliding());
}

// "LeftHanded" mirrors the demonstration's hand and puts it on the other side of the stroke;
// the fingertip stays on the stroke.
TEST_F(StrokeDemoTest, ALeftHandIsMirroredOntoTheOtherSide) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left hand" : "right hand");
        launch();
        eng::director().settings().setBool("LeftHanded", left);
        openLetter(12);  // L: down the stem
        ASSERT_GE(waitForGlide(0.1), 0);
        wait(0.6);
        EXPECT_EQ(finger()->flippedX(), left);
        const eng::Rect box = finger()->boundingBox();
        const float centreX = box.minX() + box.size.width / 2;
        EXPECT_NEAR(finger()->position().x, 264.5f, 0.5f) << "the tip on the stem";
        if (left) {
            EXPECT_LT(centreX, finger()->position().x) << "the hand left of the stroke";
        } else {
            EXPECT_GT(centreX, finger()->position().x) << "the hand right of the stroke";
        }
    }
}

// Nothing glides once the letter is complete.
TEST_F(StrokeDemoTest, NoGlideOnACompleteLetter) {
    launch();
    openLetter(3);
    traceLetter(3);
    EXPECT_LT(waitForGlide(8.0), 0);
}

}  // namespace
}  // namespace tracing_test
