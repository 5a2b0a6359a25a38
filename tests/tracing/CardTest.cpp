// The completion card: its touch gate, its three buttons, the stand page it sets, and Z's
// two-button card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "game/app/GameState.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

class CardTest : public TracingTest {
protected:
    // Traces letter n from a fresh scene on `page` and returns when its card opened.
    double completeLetter(int n, int page = 0) {
        openLetter(n, page);
        EXPECT_GE(traceLetter(n), 0);
        const double opened = waitForNode("alertCard", 2.5);
        EXPECT_GE(opened, 0) << "no card";
        return opened;
    }
    std::vector<std::string> hostCallsSince(std::size_t since) const {
        std::vector<std::string> out;
        for (const json& e : logOf("host", since)) out.push_back(e["call"]);
        return out;
    }
    std::vector<std::string> standLabels() const {
        std::vector<std::string> out;
        for (int k = 1; k <= 6; ++k)
            out.push_back(
                dynamic_cast<eng::Label*>(find("standLabels[" + std::to_string(k) + "]"))->text());
        return out;
    }
};

TEST_F(CardTest, ButtonsAnswerOnlyFrom1Point7Seconds) {
    completeLetter(12);  // L
    wait(1.5);
    std::size_t since = mark();
    tapName("alertHomeButton");
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
    EXPECT_EQ(effectTime("Button_Effect.mp3", since), -1) << "a tap before 1.7 s reached the card";
    EXPECT_TRUE(hostCallsSince(since).empty());

    wait(0.2);
    since = mark();
    tapName("alertHomeButton");
    EXPECT_EQ(runningLayer(), "MainMenu");
    EXPECT_EQ(effectTime("Button_Effect.mp3", since), logOf("host", since).at(0)["t"]);
    // The menu hides the banner as it is built; the interstitial is asked for right after.
    EXPECT_EQ(hostCallsSince(since), (std::vector<std::string>{"BannerHide", "IntertialCall"}));
}

TEST_F(CardTest, ReplayStartsTheSameLetterAfreshInColourOne) {
    openLetter(12);
    tapName(swatchName(3));
    ASSERT_GE(traceLetter(12), 0);
    ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    wait(1.8);
    const std::size_t since = mark();
    tapName("alertReplayButton");
    EXPECT_EQ(find("alertReplayButton"), nullptr) << "a new scene without a card";
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
    EXPECT_EQ(Tool_Index, 12);
    EXPECT_EQ(NEXT, 2);
    EXPECT_EQ(hostCallsSince(since), std::vector<std::string>{"BannerShow_Header"});
    EXPECT_EQ(effectTime("Button_Effect.mp3", since) >= 0, true);

    // The new scene paints in colour 1 again, and the letter can be traced again.
    waitFrames(1);
    ASSERT_GE(traceLetter(12), 0);
    ASSERT_FALSE(stamps().empty());
    EXPECT_EQ(stamps().front()->color(), kSwatches[0].colour);
}

struct NextCase {
    int letter;
    int nextPage;  // NEXT once the next letter opens
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << static_cast<char>('A' + c.letter - 1);
}

class CardNextTest : public CardTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(CardNextTest, OpensTheFollowingLetterOnItsPage) {
    const NextCase& c = GetParam();
    completeLetter(c.letter);
    wait(1.8);
    tapName("alertNextButton");
    waitFrames(2);
    EXPECT_EQ(Tool_Index, c.letter + 1);
    EXPECT_EQ(NEXT, c.nextPage);
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_" + std::to_string(c.letter + 1) + ".png");
    const char first = static_cast<char>('A' + 6 * (c.nextPage - 1));
    EXPECT_EQ(standLabels().front(), std::string(1, first));
}

INSTANTIATE_TEST_SUITE_P(Letters, CardNextTest,
                         ::testing::Values(NextCase{1, 1}, NextCase{6, 2}, NextCase{12, 3},
                                           NextCase{18, 4}, NextCase{24, 5}),
                         [](const ::testing::TestParamInfo<NextCase>& info) {
                             return std::string(1, static_cast<char>('A' + info.param.letter - 1));
                         });

TEST_F(CardTest, FirstLettersOfAPageSetTheStandPageWhenTheirCardOpens) {
    struct Case {
        int letter, page;
    };
    // Opened with the stand on page 1, as if the child had flipped back.
    for (const Case& c : {Case{7, 2}, Case{13, 3}, Case{19, 4}, Case{25, 5}, Case{8, 1}}) {
        SCOPED_TRACE(c.letter);
        completeLetter(c.letter, 1);
        EXPECT_EQ(NEXT, c.page);
        // Replaying shows the letter's own page.
        wait(1.8);
        tapName("alertReplayButton");
        waitFrames(2);
        EXPECT_EQ(standLabels().front(), std::string(1, static_cast<char>('A' + 6 * (c.page - 1))));
    }
}

TEST_F(CardTest, ButtonsSitInARowAndZHasNoNext) {
    struct Case {
        int letter;
        eng::Vec2 home, replay;
        bool next;
    };
    for (const Case& c :
         {Case{2, {110, 70}, {230, 70}, true}, Case{26, {150, 80}, {310, 80}, false}}) {
        SCOPED_TRACE(c.letter);
        completeLetter(c.letter);
        EXPECT_EQ(sprite("alertHomeButton")->position(), c.home);
        EXPECT_EQ(sprite("alertReplayButton")->position(), c.replay);
        EXPECT_EQ(sprite("alertNextButton")->visible(), c.next);
        EXPECT_EQ(sprite("alertNextButton")->position(), eng::Vec2(350, 70));
        for (const char* b : {"alertHomeButton", "alertReplayButton", "alertNextButton"})
            EXPECT_EQ(sprite(b)->scaleX(), 0.7f) << b;
    }
    // Where Z's next button would be, a tap does nothing.
    wait(1.8);
    const std::size_t since = mark();
    tapName("alertNextButton");
    waitFrames(2);
    EXPECT_EQ(Tool_Index, 26);
    EXPECT_TRUE(logSince(since).empty());
}

TEST_F(CardTest, WhileTheCardIsOpenTheBoardIgnoresTheFinger) {
    completeLetter(12);
    wait(1.8);
    const std::size_t painted = stamps().size();
    const eng::Vec2 parked = sprite("brushSprite")->position();
    fingerDown({300, 250});
    fingerDragTo({400, 250});
    fingerUp();
    EXPECT_EQ(stamps().size(), painted);
    EXPECT_EQ(sprite("brushSprite")->position(), parked);
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
}

// Counts the particle effects of `file` on the scene layer.
int effectsOnLayer(const Learn_Part2_Trace* layer, const std::string& file) {
    int count = 0;
    for (const eng::Node* child : layer->children())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(child); p && p->file() == file)
            ++count;
    return count;
}

TEST_F(CardTest, FillCheersWithBurstsAndTheCardPopsInWithStars) {
    openLetter(12);
    const std::size_t since = mark();
    ASSERT_GE(traceLetter(12), 0);
    const double opened = waitForNode("alertCard", 2.5);
    ASSERT_GE(opened, 0);

    // Between the fill and the card: five bursts, the sparkle 0.1 s after the cheer.
    const double cheer = effectTime("cheer_star.mp3", since);
    EXPECT_NEAR(effectTime("shine_sound_1.mp3", since) - cheer, 0.1, kSlack);
    EXPECT_EQ(effectsOnLayer(scene(), "explosion_01.plist"), 5);

    // The card grows from nothing to full size in 0.3 s; its stars and pop come with it.
    eng::Sprite* card = sprite("alertCard");
    EXPECT_LT(card->scaleX(), 0.1f);
    waitFrames(1);
    EXPECT_EQ(effectsOnLayer(scene(), "comp_star.plist"), 2);
    EXPECT_NEAR(effectTime("ZoomInOut.mp3", since), opened + kFrame, kSlack);
    wait(0.15);
    EXPECT_FLOAT_EQ(card->scaleX(), 0.85f);
    wait(0.15);
    EXPECT_FLOAT_EQ(card->scaleX(), 1.0f);
    EXPECT_EQ(card->position(), eng::Vec2(568, 320));
    EXPECT_EQ(sprite("alertBackdrop")->position(), eng::Vec2(568, 320));
    EXPECT_EQ(scene()->scaleX(), 1.0f) << "the layer itself never scales";

    // Each burst removes itself after 3 s.
    wait(3.0);
    EXPECT_EQ(effectsOnLayer(scene(), "explosion_01.plist"), 0);
    EXPECT_EQ(effectsOnLayer(scene(), "comp_star.plist"), 0);
}

}  // namespace
}  // namespace tracing_test
