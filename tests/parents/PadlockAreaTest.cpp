// On a small phone the parents' padlock answers a grown-up's finger just beside its picture.
#include <gtest/gtest.h>

#include "parents/ParentsFixture.h"

namespace parents_test {
namespace {

class PadlockAreaTest : public ParentsTest {};

// 640x360 at pixel ratio 2 (1280x720 pixels, 320 an inch): a tap 3 pixels right of the
// padlock's picture opens the gate; without the screen's size it does not.
TEST_F(PadlockAreaTest, ATapJustBesideThePadlockOpensTheGate) {
    for (float dpi : {320.0f, 0.0f}) {
        SCOPED_TRACE(dpi);
        headless::Options o;
        o.width = 1280;
        o.height = 720;
        o.dpi = dpi;
        o.assets = ABC_ASSET_DIR;
        o.quiet = true;
        start(o);
        wait(3);
        const std::size_t since = mark();
        const json padlock = node("parentsButton");
        const json& box = padlock["worldBox"];
        const float x = box[0].get<float>() + box[2].get<float>() + 3;
        const float y = box[1].get<float>() + box[3].get<float>() / 2;
        tap({x, 720 - y});
        waitFrames(2);
        EXPECT_EQ(logOf("gateOpen", since).size(), dpi > 0 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace parents_test
