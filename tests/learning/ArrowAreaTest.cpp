// On a dense screen the learning arrows answer a finger just beside their pictures.
#include <gtest/gtest.h>

#include "learning/LearningFixture.h"

namespace learning_test {
namespace {

class ArrowAreaTest : public LearningTest {};

// The arrows are 11 mm and more on today's phones; on 1280x720 pixels at 640 an inch the next
// arrow's picture comes to 5.5 mm, and a tap 4 pixels below it steps to the next card. Without
// the screen's size it does nothing.
TEST_F(ArrowAreaTest, ATapJustBelowTheNextArrowSteps) {
    for (float dpi : {640.0f, 0.0f}) {
        SCOPED_TRACE(dpi);
        headless::Options o;
        o.width = 1280;
        o.height = 720;
        o.dpi = dpi;
        o.quiet = true;
        start(o);
        enterLearning();
        wait(kGateWait);
        const int before = globals()["Level_Index"];
        const json arrow = node("nextButton");
        const json& box = arrow["worldBox"];
        const float x = box[0].get<float>() + box[2].get<float>() / 2;
        const float y = box[1].get<float>() - 4;  // GL, below the picture
        tap({x, 720 - y});
        waitFrames(2);
        EXPECT_EQ(globals()["Level_Index"].get<int>(), dpi > 0 ? before + 1 : before);
    }
}

}  // namespace
}  // namespace learning_test
