// On a small phone the parents' padlock answers a grown-up's finger just beside its picture.
#include <gtest/gtest.h>

#include "parents/ParentsFixture.h"
#include "support/TouchAreaTest.h"

namespace parents_test {
namespace {

class PadlockAreaTest : public headless_test::TouchAreaTest<ParentsTest> {};

// 640x360 at pixel ratio 2 (1280x720 pixels, 320 an inch): a tap 3 pixels right of the
// padlock's picture opens the gate; without the screen's size it does not.
TEST_F(PadlockAreaTest, ATapJustBesideThePadlockOpensTheGate) {
    for (float dpi : {320.0f, 0.0f}) {
        SCOPED_TRACE(dpi);
        launchAtDpi(dpi);
        wait(3);
        const std::size_t since = mark();
        tapBeside("parentsButton", Side::Right, 3);
        EXPECT_EQ(logOf("gateOpen", since).size(), dpi > 0 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace parents_test
