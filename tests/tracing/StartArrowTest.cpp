// The arrow beside the first checkpoint: which way the first stroke goes, from the stroke data,
// until the trace starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/tracing/StartArrow.h"
#include "tracing/HandStrokes.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// Rotation is clockwise in degrees; the picture points right.
TEST(StartArrowDirection, FollowsTheFirstStroke) {
    const struct {
        int letter;
        const char* way;
        float rotation;
    } cases[] = {
        {12, "L: down the stem", 90},
        {20, "T: along the top bar", 0},
        {9, "I: down the stem", 90},
        {1, "A: down to the left", 180 - 67.4f},
    };
    for (const auto& c : cases) {
        const eng::Vec2 d = tracing::firstStrokeDirection(c.letter);
        const float rotation = -std::atan2(d.y, d.x) * 180 / kPi;
        EXPECT_NEAR(rotation, c.rotation, 3) << c.way;
    }
    for (int n = 1; n <= 26; ++n) {
        const eng::Vec2 d = tracing::firstStrokeDirection(n);
        EXPECT_NEAR(std::hypot(d.x, d.y), 1, 1e-4f) << n;
    }
    EXPECT_EQ(tracing::firstStrokeDirection(0), (eng::Vec2{0, 0}));
    EXPECT_EQ(tracing::firstStrokeDirection(27), (eng::Vec2{0, 0}));
}

class StartArrowTest : public TracingTest {
protected:
    eng::Sprite* arrow() const { return sprite("startArrow"); }
};

TEST_F(StartArrowTest, ShowsTheWayUntilTheTraceStarts) {
    openLetter(12);  // L
    ASSERT_NE(arrow(), nullptr);
    EXPECT_TRUE(arrow()->visible());
    EXPECT_NEAR(arrow()->rotation(), 90, 1);
    // Beside the dot, not on the stroke: to the side of the stem.
    const eng::Vec2 dot = pointOf(12, 1);
    EXPECT_GT(std::fabs(arrow()->position().x - dot.x), 30);
    // A press that misses the start leaves it; the one that starts the trace fades it out.
    runner->tap(boardToView({600, 100}));
    waitFrames(2);
    EXPECT_TRUE(arrow()->visible());
    EXPECT_EQ(arrow()->opacity(), 255);
    fingerDown(dot);
    waitFrames(6);
    EXPECT_LT(arrow()->opacity(), 255) << "fading";
    wait(0.4);
    EXPECT_FALSE(arrow()->visible());
    fingerUp();
    // The next letter shows its own way.
    tapName(tileName(2));  // H, on page 2
    waitFrames(2);
    EXPECT_TRUE(arrow()->visible());
    EXPECT_EQ(arrow()->opacity(), 255);
    EXPECT_NEAR(arrow()->rotation(), 90, 1);
}

}  // namespace
}  // namespace tracing_test
