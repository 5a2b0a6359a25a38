// Laying out a letter again must leave nothing of the previous one running: neither the fill
// it had queued nor the pulses and shrinks on its checkpoints.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/GameState.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

class RelayoutTest : public TracingTest {};

TEST_F(RelayoutTest, APickBetweenTheCompletingCheckAndTheFillCancelsTheFill) {
    openLetter(12);  // L, on page 2
    const std::size_t since = mark();
    ASSERT_GE(traceLetter(12), 0);
    ASSERT_EQ(scene()->runningActionCount(), 0u);
    // The completing check queues the fill on the layer, 0.3 s ahead.
    int frames = 0;
    while (scene()->runningActionCount() == 0 && frames++ < 60) runner->frame();
    ASSERT_GT(scene()->runningActionCount(), 0u) << "no fill was queued";

    tapName(tileName(1));  // G, never traced
    ASSERT_EQ(Tool_Index, 7);
    wait(2.5);
    EXPECT_EQ(effectTime("cheer_star.mp3", since), -1);
    EXPECT_EQ(find("alertCard"), nullptr);
    EXPECT_TRUE(sprite("letterDots")->visible());
    EXPECT_EQ(sprite("traceBoard")->color(), (eng::Color3B{53, 51, 54}));
    EXPECT_TRUE(scene()->isScheduled("CallEnded")) << "the check runs for the new letter";

    // The new letter completes as usual.
    ASSERT_GE(traceLetter(7), 0);
    ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    wait(0.9);
    EXPECT_GE(effectTime("Alphabet_7.mp3", since), 0);
}

TEST_F(RelayoutTest, RepeatedPicksLeaveOnePulseOnCheckpointOne) {
    openLetter(1);
    ASSERT_EQ(checkpoint(1)->runningActionCount(), 1u);
    for (int pick = 1; pick <= 3; ++pick) {
        tapName(tileName(2));  // B
        waitFrames(2);
        EXPECT_EQ(checkpoint(1)->runningActionCount(), 1u) << "pick " << pick;
    }
    // One pulse keeps the checkpoint between its two sizes.
    float low = 10, high = 0;
    for (int frame = 0; frame < 72; ++frame) {
        runner->frame();
        low = std::min(low, checkpoint(1)->scaleX());
        high = std::max(high, checkpoint(1)->scaleX());
    }
    EXPECT_NEAR(low, 0.75f, 0.01f);
    EXPECT_NEAR(high, 0.9f, 0.01f);
}

TEST_F(RelayoutTest, AShrinkUnderwayDoesNotHideTheNewLettersCheckpoints) {
    openLetter(1);
    traceThrough(1, 2, 2);
    ASSERT_EQ(opacityOf(2), kReached);
    ASSERT_GT(checkpoint(2)->runningActionCount(), 0u) << "checkpoint 2 is still shrinking";
    tapName(tileName(2));  // B
    wait(0.6);
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(checkpoint(k)->visible()) << k;
    EXPECT_EQ(checkpoint(2)->scaleX(), 2.5f);
    EXPECT_GE(checkpoint(1)->scaleX(), 0.75f);
    EXPECT_LE(checkpoint(1)->scaleX(), 0.9f);
    // B is traced from its first checkpoint as usual.
    ASSERT_GE(traceLetter(2), 0);
}

}  // namespace
}  // namespace tracing_test
