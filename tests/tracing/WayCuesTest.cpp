// Careful tracing says kindly when a stroke is dropped: pale paint while the finger is off the
// letter, the checkpoint to go on from pulses, and after the lift the demonstration shows the
// way on from the last reached checkpoint.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Director.h"
#include "game/app/StoredSettings.h"
#include "game/tracing/WayCues.h"
#include "tracing/HandStrokes.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

TEST(WayCues, PaleColoursStayTheirHue) {
    const struct {
        eng::Color3B colour, pale;
    } cases[] = {
        {{0, 24, 255}, {166, 174, 255}},
        {{255, 234, 1}, {255, 248, 166}},
        {{0, 0, 0}, {166, 166, 166}},
        {{255, 255, 255}, {255, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(tracing::paleOf(c.colour), c.pale);
}

// L is one stroke, 1 to 7; T two, 1 to 4 and 5 to 8.
TEST(WayCues, TheWayOnStartsAtTheLastReachedCheckpointOfTheStroke) {
    const struct {
        int letter, due, first, last;
    } cases[] = {{12, 3, 2, 7}, {12, 2, 1, 7}, {12, 1, 1, 7}, {12, 7, 6, 7},
                 {20, 5, 5, 8}, {20, 6, 5, 8}, {20, 4, 3, 4}};
    for (const auto& c : cases) {
        const tracing::LetterSlot& slot = *tracing::letterSlot(c.letter);
        const tracing::DemoRoute r = tracing::wayOnFrom(slot, c.due);
        SCOPED_TRACE(std::string(1, slot.letter) + " due " + std::to_string(c.due));
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
        ASSERT_FALSE(r.points.empty());
        EXPECT_EQ(r.points.front(), slot.points[c.first - 1]);
    }
    EXPECT_TRUE(tracing::wayOnFrom(*tracing::letterSlot(12), 8).empty());
}

class WayCuesSceneTest : public TracingTest {
protected:
    eng::Sprite* demoFinger() const { return sprite("strokeDemoFinger"); }
    // Down L's stem past checkpoint 2, then away to the right, off the letter.
    void traceThenLeave() {
        fingerDown(pointOf(12, 1));
        fingerDragTo(pointOf(12, 2), 4);
        ASSERT_EQ(opacityOf(2), kReached);
        ASSERT_EQ(opacityOf(3), kDue);
        fingerDragTo(pointOf(12, 2) + eng::Vec2{60, 0}, 4);
    }
};

TEST_F(WayCuesSceneTest, ADroppedCarefulStrokeSaysSoKindly) {
    eng::director().settings().setInt(stored::kCarefulTracing.name, 3);
    openLetter(12);
    traceThenLeave();
    const eng::Color3B blue{0, 24, 255};
    const std::vector<eng::Sprite*> all = stamps();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front()->color(), blue) << "on the letter: the colour itself";
    EXPECT_EQ(all.back()->color(), tracing::paleOf(blue)) << "off the letter: pale";
    EXPECT_EQ(opacityOf(3), kDue);
    waitFrames(6);
    EXPECT_LT(checkpoint(3)->scaleX(), 2.5f) << "the checkpoint to go on from pulses";
    fingerDragTo(pointOf(12, 2) + eng::Vec2{200, 0}, 4);
    EXPECT_EQ(stamps().back()->color(), tracing::paleOf(blue));
    // Back on the letter the paint is the colour again.
    fingerDragTo(pointOf(12, 2) + eng::Vec2{0, -4}, 4);
    fingerUp();
    waitFrames(2);
    ASSERT_NE(demoFinger(), nullptr);
    EXPECT_TRUE(demoFinger()->visible()) << "the way on, at once after the lift";
    EXPECT_EQ(demoFinger()->position(), pointOf(12, 2)) << "from the last reached checkpoint";
    const std::size_t since = mark();
    EXPECT_TRUE(logOf("effect", since).empty()) << "no buzzer";
}

TEST_F(WayCuesSceneTest, TracingThatIsNotCarefulGivesNoCue) {
    openLetter(12);
    traceThenLeave();
    for (const eng::Sprite* stamp : stamps()) EXPECT_EQ(stamp->color(), (eng::Color3B{0, 24, 255}));
    fingerUp();
    waitFrames(2);
    EXPECT_FALSE(demoFinger() && demoFinger()->visible());
}

}  // namespace
}  // namespace tracing_test
