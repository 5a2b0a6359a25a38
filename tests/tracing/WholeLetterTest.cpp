// Every letter traced from a fresh scene: laid out on its points, completed in order, filled,
// and its card opened on time with the letter, the picture, the three spoken cues and the
// selected colour.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/Label.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// How each letter starts: the stroke starts hidden on an earlier checkpoint's spot, and the
// last checkpoint set waiting. Above that limit a checkpoint keeps its opacity, 255 on a fresh
// scene (D, E, K); J's limit leaves its unplaced ninth checkpoint at 255 as well.
struct StartingState {
    std::set<int> hidden;
    int resetLimit;
};
const StartingState kStarts[26] = {
    {{6}, 12}, {{}, 12}, {{}, 8},  {{}, 10},      {{}, 10}, {{}, 10},  {{}, 11}, {{}, 12}, {{}, 9},
    {{}, 8},   {{}, 9},  {{}, 7},  {{9, 13}, 16}, {{}, 16}, {{}, 11},  {{}, 11}, {{}, 13}, {{}, 12},
    {{}, 8},   {{}, 8},  {{}, 11}, {{10}, 10},    {{}, 16}, {{8}, 11}, {{}, 8},  {{}, 11},
};

class WholeLetterTest : public TracingTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeLetterTest, TracedInOrderOpensItsCardOnTime) {
    const int n = GetParam();
    const std::string number = std::to_string(n);
    const LetterCase& c = letterCase(n);
    openLetter(n);

    // The checkpoints stand on the letter's points, 1 due and the rest waiting or hidden.
    for (std::size_t k = 1; k <= c.checkpoints.size(); ++k) {
        const eng::Vec2 at = checkpoint(static_cast<int>(k))->position();
        EXPECT_NEAR(at.x, c.checkpoints[k - 1].x, 1e-3) << "checkpoint " << k;
        EXPECT_NEAR(at.y, c.checkpoints[k - 1].y, 1e-3) << "checkpoint " << k;
    }
    EXPECT_EQ(opacityOf(1), kDue);
    const StartingState& start = kStarts[n - 1];
    const int placed = static_cast<int>(c.checkpoints.size());
    for (int k = 2; k <= placed + 1; ++k) {
        EXPECT_EQ(checkpoint(k)->visible(), k > placed || !start.hidden.count(k))
            << "checkpoint " << k;
        EXPECT_EQ(opacityOf(k), k <= start.resetLimit ? kWaiting : kDue) << "checkpoint " << k;
    }
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_" + number + ".png");

    // A different colour for each letter; colour 1 is the one a fresh scene starts with.
    const int colour = (n - 1) % 10 + 1;
    if (colour != 1) {
        tapName(swatchName(colour));
    }
    const eng::Color3B rgb = kSwatches[colour - 1].colour;

    const std::size_t since = mark();
    const double reached = traceLetter(n);
    ASSERT_GE(reached, 0) << "the last checkpoint was never reached";
    if (n == 10) {
        EXPECT_EQ(opacityOf(9), kDue) << "J's unplaced ninth checkpoint becomes due";
    }

    // The check runs within 0.58 s, the fill 0.3 s later, the card 0.9 s after the fill.
    const double opened = waitForNode("alertCard", 2.5);
    ASSERT_GE(opened, 0) << "the card never opened";
    EXPECT_GE(opened - reached, 1.2 - kSlack);
    EXPECT_LE(opened - reached, 0.58 + 1.2 + kSlack);
    const double cheer = effectTime("cheer_star.mp3", since);
    ASSERT_GE(cheer, 0);
    EXPECT_NEAR(opened - cheer, 0.9, kSlack);
    EXPECT_FALSE(sprite("letterDots")->visible());
    EXPECT_EQ(sprite("traceBoard")->color(), rgb);

    wait(2.2);
    const double letterSound = effectTime("Alphabet_" + number + ".mp3", since);
    const double forSound = effectTime("Four.mp3", since);
    const double nameSound = effectTime("Alphabet_name_" + number + ".mp3", since);
    EXPECT_NEAR(letterSound - opened, 0.8, kSlack);
    EXPECT_NEAR(forSound - opened, 1.5, kSlack);
    EXPECT_NEAR(nameSound - opened, 2.0, kSlack);

    auto* letter = dynamic_cast<eng::Label*>(find("alertLetterLabel"));
    auto* forLabel = dynamic_cast<eng::Label*>(find("alertForLabel"));
    ASSERT_TRUE(letter && forLabel);
    EXPECT_EQ(letter->text(), std::string(1, static_cast<char>('A' + n - 1)));
    EXPECT_EQ(sprite("alertObject")->file(), "Object_" + number + ".png");
    EXPECT_EQ(letter->color(), rgb);
    EXPECT_EQ(forLabel->color(), rgb);
    EXPECT_FLOAT_EQ(letter->scaleX(), n == 23 ? 0.9f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(AToZ, WholeLetterTest, ::testing::Range(1, 27),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(1, static_cast<char>('A' + info.param - 1));
                         });

}  // namespace
}  // namespace tracing_test
