// The letter stand: its page layouts and arrow opacities, the arrows' page flips with their
// 0.5 s gate, and a tile laying out its letter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "game/app/GameState.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

struct PageLayout {
    int page;
    std::vector<float> tileX;  // the shown tiles, from tile 1
    std::vector<std::string> labels;
    int prevOpacity, nextOpacity;
};

void PrintTo(const PageLayout& p, std::ostream* os) {
    *os << "page " << p.page;
}

class StandTest : public TracingTest {
protected:
    std::string labelOf(int k) const {
        auto* label = dynamic_cast<eng::Label*>(find("standLabels[" + std::to_string(k) + "]"));
        return label ? label->text() : "<none>";
    }
    float labelScale(int k) const {
        return find("standLabels[" + std::to_string(k) + "]")->scaleX();
    }
    int arrowOpacity(const char* name) const { return sprite(name)->opacity(); }

    void expectLayout(const PageLayout& p) {
        for (int k = 1; k <= 6; ++k) {
            eng::Sprite* t = sprite(tileName(k));
            ASSERT_NE(t, nullptr);
            const bool shown = k <= static_cast<int>(p.tileX.size());
            EXPECT_EQ(t->visible(), shown) << "tile " << k;
            if (!shown) continue;
            EXPECT_EQ(t->position(), eng::Vec2(p.tileX[k - 1], 15)) << "tile " << k;
            EXPECT_EQ(labelOf(k), p.labels[k - 1]) << "tile " << k;
        }
        EXPECT_EQ(arrowOpacity("standPrevArrow"), p.prevOpacity);
        EXPECT_EQ(arrowOpacity("standNextArrow"), p.nextOpacity);
    }
};

const std::vector<float> kRow = {95, 200, 305, 410, 515, 620};

class StandPageTest : public StandTest, public ::testing::WithParamInterface<PageLayout> {};

TEST_P(StandPageTest, FreshSceneShowsPageNext) {
    const PageLayout& p = GetParam();
    openLetter(6 * (p.page - 1) + 1, p.page);
    expectLayout(p);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StandPageTest,
    ::testing::Values(PageLayout{1, kRow, {"A", "B", "C", "D", "E", "F"}, 150, 255},
                      PageLayout{3, kRow, {"M", "N", "O", "P", "Q", "R"}, 255, 255},
                      PageLayout{5, {252, 462}, {"Y", "Z"}, 255, 150}),
    [](const ::testing::TestParamInfo<PageLayout>& info) {
        return "Page" + std::to_string(info.param.page);
    });

TEST_F(StandTest, ArrowsAtTheEndsDoNothing) {
    struct End {
        int page;
        const char* arrow;
        PageLayout layout;
    };
    const End ends[] = {
        {1, "standPrevArrow", {1, kRow, {"A", "B", "C", "D", "E", "F"}, 150, 255}},
        {5, "standNextArrow", {5, {252, 462}, {"Y", "Z"}, 255, 150}},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.arrow);
        openLetter(6 * (e.page - 1) + 1, e.page);
        const std::size_t since = mark();
        tapName(e.arrow);
        wait(0.6);
        EXPECT_EQ(NEXT, e.page);
        EXPECT_TRUE(logOf("effect", since).empty());
        EXPECT_TRUE(logOf("effects", since).empty()) << "no effects stopped either";
        expectLayout(e.layout);
        EXPECT_EQ(labelScale(1), 1.0f);
    }
}

TEST_F(StandTest, ArrowsFlipPagesWithTheirOpacities) {
    openLetter(1, 1);
    std::size_t since = mark();
    tapName("standNextArrow");
    EXPECT_EQ(NEXT, 2);
    EXPECT_NEAR(effectTime("PlayButton.mp3", since), frameTime() - kFrame, 1e-3);
    EXPECT_LT(labelScale(3), 0.1f) << "the letters grow back from nothing";
    wait(0.5);
    expectLayout({2, kRow, {"G", "H", "I", "J", "K", "L"}, 255, 255});
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(labelScale(k), 1.0f) << k;

    // Back on page 1 the back arrow is dimmer than on a fresh scene.
    tapName("standPrevArrow");
    wait(0.5);
    expectLayout({1, kRow, {"A", "B", "C", "D", "E", "F"}, 100, 255});

    // Page 4 to 5 and back: the row folds to two tiles and opens again.
    NEXT = 4;
    tapName("standNextArrow");
    wait(0.5);
    expectLayout({5, {252, 462}, {"Y", "Z"}, 255, 150});
    tapName("standPrevArrow");
    wait(0.5);
    expectLayout({4, kRow, {"S", "T", "U", "V", "W", "X"}, 255, 255});
}

TEST_F(StandTest, APageFlipBlocksTouchesForHalfASecond) {
    openLetter(1, 1);
    tapName("standNextArrow");  // page 2, G to L
    wait(0.25);
    tapName(tileName(2));
    EXPECT_EQ(Tool_Index, 1) << "a tile tapped during the flip";
    wait(0.3);
    tapName(tileName(2));
    EXPECT_EQ(Tool_Index, 8);  // H
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_8.png");
}

TEST_F(StandTest, ATilePicksItsLetterAndWipesTheOldOne) {
    openLetter(1, 1);
    traceThrough(1, 4);
    ASSERT_FALSE(stamps().empty());
    ASSERT_EQ(opacityOf(4), kReached);

    tapName(tileName(3));  // C
    EXPECT_EQ(Tool_Index, 3);
    EXPECT_TRUE(stamps().empty());
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_3.png");
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_3.png");
    EXPECT_EQ(sprite("letterShadow")->file(), "Shadow_3.png");
    wait(0.5);  // longer than a shrink: none is left to hide a checkpoint
    const LetterCase& c = letterCase(3);
    for (int k = 1; k <= 8; ++k) {
        eng::Sprite* cp = checkpoint(k);
        EXPECT_TRUE(cp->visible()) << k;
        EXPECT_EQ(cp->file(), "Face5.png") << k;
        EXPECT_NEAR(cp->position().x, c.checkpoints[k - 1].x, 1e-3) << k;
        EXPECT_EQ(cp->opacity(), k == 1 ? kDue : kWaiting) << k;
        if (k > 1) {
            EXPECT_EQ(cp->scaleX(), 2.5f) << k;
        }
    }
    EXPECT_GE(checkpoint(1)->scaleX(), 0.75f);
    EXPECT_LE(checkpoint(1)->scaleX(), 0.9f);
    for (int k = 9; k <= 17; ++k) EXPECT_GT(checkpoint(k)->position().x, 702) << "parked " << k;

    // The new letter waits for a press on its own start, as a fresh one does: a drag that
    // begins elsewhere paints nothing, one that begins on checkpoint 1 paints.
    fingerDown({300, 250});
    fingerDragTo({320, 250});
    fingerUp();
    EXPECT_TRUE(stamps().empty());
    fingerDown({static_cast<float>(c.checkpoints[0].x), static_cast<float>(c.checkpoints[0].y)});
    fingerDragTo({static_cast<float>(c.checkpoints[1].x), static_cast<float>(c.checkpoints[1].y)});
    fingerUp();
    EXPECT_FALSE(stamps().empty());
}

// A letter laid out over another resets opacities only up to its reset limit: D, E and K
// keep, above it, what the previous letter left (150 where it had a waiting checkpoint).
struct KeptOpacity {
    int before, tile;
    std::vector<std::pair<int, int>> opacities;  // checkpoint, opacity after the pick
};

void PrintTo(const KeptOpacity& c, std::ostream* os) {
    *os << c.before << " then tile " << c.tile;
}

class KeptOpacityTest : public StandTest, public ::testing::WithParamInterface<KeptOpacity> {};

TEST_P(KeptOpacityTest, AboveTheResetLimitTheOldOpacityStays) {
    const KeptOpacity& c = GetParam();
    openLetter(c.before);
    tapName(tileName(c.tile));
    for (const auto& [k, opacity] : c.opacities) EXPECT_EQ(opacityOf(k), opacity) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, KeptOpacityTest,
    ::testing::Values(
        KeptOpacity{1, 4, {{10, kWaiting}, {11, kWaiting}, {12, kWaiting}, {13, kDue}}},
        KeptOpacity{1, 5, {{10, kWaiting}, {11, kWaiting}}},
        KeptOpacity{7, 5, {{9, kWaiting}, {10, kWaiting}}}));

TEST_F(StandTest, OnTheLastPageOnlyYAndZAnswer) {
    openLetter(25, 5);
    // Tile 3 is hidden at its place of page 1.
    runner->tap(boardToView({305, -30}));
    EXPECT_EQ(Tool_Index, 25);
    tapName(tileName(2));
    EXPECT_EQ(Tool_Index, 26);
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_26.png");
}

}  // namespace
}  // namespace tracing_test
