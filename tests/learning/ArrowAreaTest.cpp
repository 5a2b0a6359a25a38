// On a dense screen the learning arrows answer a finger just beside their pictures.
#include <gtest/gtest.h>

#include "learning/LearningFixture.h"
#include "support/TouchAreaTest.h"

namespace learning_test {
namespace {

class ArrowAreaTest : public headless_test::TouchAreaTest<LearningTest> {};

// The arrows are 11 mm and more on today's phones; on 1280x720 pixels at 640 an inch the next
// arrow's picture comes to 5.5 mm, and a tap 4 pixels below it steps to the next card. Without
// the screen's size it does nothing.
TEST_F(ArrowAreaTest, ATapJustBelowTheNextArrowSteps) {
    for (float dpi : {640.0f, 0.0f}) {
        SCOPED_TRACE(dpi);
        launchAtDpi(dpi);
        enterLearning();
        wait(kGateWait);
        const int before = globals()["Level_Index"];
        tapBeside("nextButton", Side::Below, 4);
        EXPECT_EQ(globals()["Level_Index"].get<int>(), dpi > 0 ? before + 1 : before);
    }
}

}  // namespace
}  // namespace learning_test
