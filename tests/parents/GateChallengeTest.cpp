// The gate's question on its own: what it asks, how the keys are laid out, and which taps
// pass or fail it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "game/parents/GateChallenge.h"

namespace {

using parents::GateChallenge;
using Step = GateChallenge::Step;

TEST(GateChallenge, AsksThreeDifferentDigitsInWordsOnTenShuffledKeys) {
    std::mt19937 random(7);
    std::set<std::string> questions, layouts;
    for (int run = 0; run < 200; ++run) {
        const GateChallenge c(random);
        const auto& asked = c.asked();
        EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 3u);
        for (int d : asked) EXPECT_TRUE(d >= 0 && d <= 9) << d;
        auto keys = c.keyDigits();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(c.askedWords(), std::string(parents::digitWord(asked[0])) + ", " +
                                      parents::digitWord(asked[1]) + ", " +
                                      parents::digitWord(asked[2]));
        questions.insert(c.askedWords());
        std::string layout;
        for (int d : c.keyDigits()) layout += char('0' + d);
        layouts.insert(layout);
    }
    // Neither the question nor the key order is the same from one opening to the next.
    EXPECT_GT(questions.size(), 150u);
    EXPECT_GT(layouts.size(), 190u);
    EXPECT_STREQ(parents::digitWord(7), "seven");
    EXPECT_STREQ(parents::digitWord(10), "");
    EXPECT_STREQ(parents::digitWord(-1), "");
}

TEST(GateChallenge, PassesOnlyOnTheAskedDigitsInOrderAndIsSpentAfterwards) {
    struct Case {
        const char* what;
        std::vector<int> taps;  // indices into asked(), or -1 for a digit not asked next
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"right order", {0, 1, 2}, {Step::Right, Step::Right, Step::Passed}},
        {"wrong first", {-1, 0, 1, 2}, {Step::Failed, Step::Failed, Step::Failed, Step::Failed}},
        {"wrong last", {0, 1, -1, 2}, {Step::Right, Step::Right, Step::Failed, Step::Failed}},
        {"out of order", {1, 0, 2}, {Step::Failed, Step::Failed, Step::Failed}},
        {"repeated", {0, 0, 1, 2}, {Step::Right, Step::Failed, Step::Failed, Step::Failed}},
        {"after passing", {0, 1, 2, 0}, {Step::Right, Step::Right, Step::Passed, Step::Failed}},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateChallenge g(random);
        std::vector<Step> steps;
        for (int t : c.taps) {
            int digit = t >= 0 ? g.asked()[t] : -1;
            if (digit < 0)  // a digit that is not the one due
                for (int d = 0; d < 10 && digit < 0; ++d)
                    if (d != g.asked()[std::min(g.progress(), 2)]) digit = d;
            steps.push_back(g.tap(digit));
        }
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
