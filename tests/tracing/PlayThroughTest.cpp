// A child's whole visit: the menu's tracing button, then A to Z one after another through
// the card's next button, and home from Z's card.
#include <gtest/gtest.h>

#include <string>

#include "game/app/GameState.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

class PlayThroughTest : public TracingTest {};

TEST_F(PlayThroughTest, FromTheMenuThroughEveryLetterAndHome) {
    wait(2.0);  // the menu's buttons have flown out of the book
    std::size_t since = mark();
    tapName("tracingButton");
    wait(0.5);
    ASSERT_EQ(runningLayer(), "Learn_Part2_Trace");
    EXPECT_EQ(Tool_Index, 1);
    EXPECT_EQ(NEXT, 1);
    ASSERT_FALSE(logOf("host", since).empty());
    EXPECT_EQ(logOf("host", since).back()["call"], "BannerShow_Header");

    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + n - 1)));
        ASSERT_EQ(Tool_Index, n);
        EXPECT_EQ(NEXT, pageOf(n));
        EXPECT_EQ(sprite("letterDots")->file(), "Doted_" + std::to_string(n) + ".png");
        ASSERT_GE(traceLetter(n), 0);
        ASSERT_GE(waitForNode("alertCard", 2.5), 0);
        wait(1.8);
        since = mark();
        tapName(n < 26 ? "alertNextButton" : "alertHomeButton");
        waitFrames(2);
    }
    EXPECT_EQ(runningLayer(), "MainMenu");
    EXPECT_EQ(logOf("host", since).back()["call"], "IntertialCall");
}

}  // namespace
}  // namespace tracing_test
