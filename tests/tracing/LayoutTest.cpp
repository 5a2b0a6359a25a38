// The scene's layout: the letter placement rule at the six example windows, the nodes of the
// scene setup, and a letter number outside the alphabet.
#include <gtest/gtest.h>

#include <string>

#include "game/app/GameState.h"
#include "game/tracing/TraceLayout.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// Checks where things land in windows of several sizes, first by calling the placement function on
// its own and then by launching the scene and reading its nodes. One table pairs each window with
// the spot where the board must land and feeds both checks, so a changed rule and a scene that
// stops following the rule show up as different failures. The remaining tests open a letter and
// compare node properties with written-out values, some of them again after time has passed or the
// letter has been traced. Where a test picks its own window, the launch comes before the letter is
// opened.
struct Window {
    int width, height;
    eng::Vec2 board;  // where design point (435, 315) lands
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Window; without it a failing parameter would be printed as raw bytes.
void PrintTo(const Window& w, std::ostream* os) {
    *os << w.width << "x" << w.height;
}

// Wide windows scale plainly: 1920x1080 gives 435 * 1.6875 = 734.06 and 315 * 1.6875 = 531.56. The
// 4:3 ones are moved as well: at 1024x768 the scale 1024 / 1136 gives (392.11, 283.94), and the
// expected point is about 34 less in x and 100 more in y.
const Window kWindows[] = {
    {1136, 640, {435, 315}},
    {1920, 1080, {734.06f, 531.56f}},
    {1280, 960, {422.30f, 354.93f}},
    {1024, 768, {358.12f, 383.94f}},
    {2048, 1536, {876.24f, 667.89f}},
    // Not 4:3, so the tablet move of the width 2048 no longer applies: plain scaling by 1.8.
    {2048, 1152, {783.00f, 567.00f}},
};

class PlacementTest : public ::testing::TestWithParam<Window> {};

TEST_P(PlacementTest, MatchesTheWorkedExamples) {
    const Window& w = GetParam();
    const eng::Size size(static_cast<float>(w.width), static_cast<float>(w.height));
    const eng::Vec2 p =
        tracing::letterPlacement(size, scene_base::computeLayout(size), 435.0f, 315.0f);
    // The table is rounded to two decimals, so half of the last digit is the tolerance.
    EXPECT_NEAR(p.x, w.board.x, 0.005f);
    EXPECT_NEAR(p.y, w.board.y, 0.005f);
}

// The generated names must be unique; the height has to be part of them because two windows share
// the width 2048.
INSTANTIATE_TEST_SUITE_P(Windows, PlacementTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

class SceneLayoutTest : public TracingTest {};

TEST_F(SceneLayoutTest, TheBoardSitsByThePlacementRuleAtEveryWindow) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        launch(w.width, w.height);
        openLetter(1);
        eng::Sprite* board = sprite("traceBoard");
        // A fatal check, since the lines below dereference the board.
        ASSERT_NE(board, nullptr);
        EXPECT_NEAR(board->position().x, w.board.x, 0.005f);
        EXPECT_NEAR(board->position().y, w.board.y, 0.005f);
        const float m = scene_base::computeLayout(
                            eng::Size(static_cast<float>(w.width), static_cast<float>(w.height)))
                            .minScale;
        // Compared exactly, so the product is formed in double and narrowed once; multiplying by
        // 0.95f could differ in the last bit.
        EXPECT_EQ(board->scaleX(), static_cast<float>(0.95 * m));
        EXPECT_EQ(scene()->GetPositionMinLetter(435, 315), board->position());
    }
}

TEST_F(SceneLayoutTest, SetupBuildsTheNodesInTheirPlaces) {
    openLetter(1);
    // An empty parent stands for the scene itself, and the position, scale and opacity are the
    // node's own values, not combined with those of its parent.
    struct Expected {
        const char* name;
        const char* parent;
        int z;
        eng::Vec2 at;
        float scale;
        int opacity;
    };
    const Expected table[] = {
        {"playBackground", "", 0, {568, 320}, 1, 255},
        {"birdSprites[1]", "", 0, {-200, 600}, 1, 255},
        {"birdSprites[2]", "", 0, {890, 285}, 1, 255},
        {"birdSprites[3]", "", 0, {785, 285}, 1, 255},
        {"traceBoard", "", 0, {435, 315}, 0.95f, 255},
        {"paintArea", "traceBoard", -1, {351, 243}, 0.8f, 120},
        {"letterDots", "traceBoard", 2, {351, 243}, 1, 255},
        {"letterTrace", "traceBoard", 2, {351, 246}, 1, 255},
        {"letterShadow", "traceBoard", 20, {351, 246}, 1, 255},
        {"playAreaBoardLower", "traceBoard", 2, {351, -130}, 1, 255},
        {"playAreaBoard", "traceBoard", 2, {351, 230}, 1, 255},
        {"standNextArrow", "traceBoard", 2002, {700, -40}, 1, 255},
        {"standPrevArrow", "traceBoard", 2002, {0, -40}, 1, 150},
        {"standTiles[1]", "traceBoard", 2002, {95, 15}, 1, 255},
        {"standTiles[6]", "traceBoard", 2002, {620, 15}, 1, 255},
        {"checkpointSprites[17]", "traceBoard", 10000, {5000, 489}, 2, 255},
        {"checkpointSprites[18]", "", 10000, {5000, 298}, 1, 255},
        {"paletteSprites[1]", "", 0, {925, 505}, 1, 255},
        {"paletteSprites[5]", "", 0, {925, 65}, 1, 255},
        {"paletteSprites[10]", "", 0, {1035, 65}, 1, 255},
        {"brushSprite", "traceBoard", 1000, {10000, 10000}, 0.6f, 0},
        {"backButton", "", 0, {43, 372}, 1, 255},
        {"musicButton", "", 0, {43, 267}, 1, 255},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        eng::Node* n = find(e.name);
        ASSERT_NE(n, nullptr);
        // Children of the scene are mapped to the empty string so that one comparison serves both
        // levels of the tree.
        const std::string parent = n->parent() == scene() ? "" : n->parent()->name();
        EXPECT_EQ(parent, e.parent);
        EXPECT_EQ(n->localZ(), e.z);
        EXPECT_NEAR(n->position().x, e.at.x, 1e-3);
        EXPECT_NEAR(n->position().y, e.at.y, 1e-3);
        EXPECT_FLOAT_EQ(n->scaleX(), e.scale);
        EXPECT_EQ(n->opacity(), e.opacity);
    }
    EXPECT_EQ(sprite("traceBoard")->color(), (eng::Color3B{53, 51, 54}));
    EXPECT_EQ(sprite("paintArea")->color(), (eng::Color3B{255, 0, 0}));
    EXPECT_TRUE(sprite("standNextArrow")->flippedX());
    EXPECT_EQ(sprite("standTiles[3]")->anchor(), eng::Vec2(0.5f, 0.95f));
    EXPECT_EQ(scene()->typeName(), std::string("Learn_Part2_Trace"));

    // Bird 3 rests on its first frame, flaps, then rests on the cycle's last frame.
    EXPECT_EQ(sprite("birdSprites[3]")->file(), "Bird4_1.png");
    wait(3.5 + 0.4);
    EXPECT_EQ(sprite("birdSprites[3]")->file(), "Bird4.png");
}

TEST_F(SceneLayoutTest, OnATabletTheLetterTracesAndTheCardFollowsThePlacementRule) {
    launch(1024, 768);
    openLetter(12);
    // A negative result means the letter was not finished, and then there would be no card to
    // measure.
    ASSERT_GE(traceLetter(12), 0);
    ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    wait(0.35);
    eng::Sprite* card = sprite("alertCard");
    // The card follows the same move as the board: design point (568, 320) scales by 1024 / 1136
    // to (512, 288.45), then shifts by about -34 and +100 to (478, 388.45).
    EXPECT_NEAR(card->position().x, 478.0f, 0.05f);
    EXPECT_NEAR(card->position().y, 388.5f, 0.05f);
    EXPECT_NEAR(card->scaleX(), 0.901f, 0.001f);
    // The swatches keep their design proportions per axis.
    EXPECT_NEAR(sprite(swatchName(10))->position().x, 1035.0f * 1024 / 1136, 1e-3);
    // Here the axes scale separately, 65 * 1.2 = 78 in height against 1035 * 0.9014 = 932.96 in
    // width, with no tablet move added.
    EXPECT_NEAR(sprite(swatchName(10))->position().y, 65.0f * 768 / 640, 1e-3);
}

TEST_F(SceneLayoutTest, ALetterOutsideTheAlphabetLaysOutNothing) {
    openLetter(0, 1);
    // The dotted picture is still A's although the letter number is 0.
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_1.png");
    // All 17 keep x 5000, the same parking place the setup table gives for checkpoint 17.
    for (int k = 1; k <= 17; ++k) EXPECT_EQ(checkpoint(k)->position().x, 5000) << k;
    EXPECT_EQ(checkpoint(1)->position().y, 489);
    // No check completes it.
    const std::size_t since = mark();
    wait(1.5);
    // The value -1 says that the sound was not logged after the mark.
    EXPECT_EQ(effectTime("cheer_star.mp3", since), -1);
    EXPECT_EQ(find("alertCard"), nullptr);
}

}  // namespace
}  // namespace tracing_test
