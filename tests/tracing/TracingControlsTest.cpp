// The palette and the buttons at the left edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// Adds nothing to the fixture. Each test opens its own letter and takes mark() before the action
// under test, so its log checks read only what was written from then on.
class TracingControlsTest : public TracingTest {};

TEST_F(TracingControlsTest, EachSwatchSpeaksItsNameAndTintsTheStampsMadeAfter) {
    openLetter(1);
    // The count of ten stamps below leaves no room for one from this touch.
    fingerDown({351.5f, 403.25f});  // checkpoint 1 starts the trace
    fingerUp();

    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        std::size_t since = mark();
        tapName(swatchName(i));
        std::vector<json> lines;
        for (json& line : logSince(since))
            if (line["kind"] != "duck") lines.push_back(std::move(line));  // the music's ducking
        // An assertion that stops the test, since both entries are indexed below.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["kind"], "effects");  // everything else stops first
        EXPECT_EQ(lines[1]["file"], kSwatches[i - 1].sound);

        // Columns run from x = 225 to x = 450. The drag is 10 long with a step of 20, so it sends
        // a single move, and each swatch is expected to leave a single stamp.
        const float x = 200.0f + 25.0f * static_cast<float>(i);
        fingerDown({x, 250});
        fingerDragTo({x, 260}, 20);
        fingerUp();
    }
    // One stamp per swatch, each still in the colour it was made with.
    const std::vector<eng::Sprite*> all = stamps();
    ASSERT_EQ(all.size(), 10u);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(all[i - 1]->color(), kSwatches[i - 1].colour) << i;

    // The swatch dips and comes back.
    tapName(swatchName(4));
    // Timed for the low point of the dip; the tolerance of 0.01 leaves little room for a change of
    // its length.
    wait(0.14);
    EXPECT_NEAR(sprite(swatchName(4))->scaleX(), 0.85f, 0.01f);
    wait(0.2);
    EXPECT_FLOAT_EQ(sprite(swatchName(4))->scaleX(), 1.0f);
}

TEST_F(TracingControlsTest, BackGoesToTheMenuWithAnInterstitial) {
    openLetter(5);
    const std::size_t since = mark();
    tapName("backButton");
    EXPECT_EQ(runningLayer(), "MainMenu");
    std::vector<std::string> kinds, hostCalls;
    for (const json& e : logSince(since)) {
        kinds.push_back(e["kind"]);
        if (e["kind"] == "host") hostCalls.push_back(e["call"]);
    }
    EXPECT_EQ(kinds.front(), "effects");
    EXPECT_GE(effectTime("Button_Effect.mp3", since), 0);
    // Comparing the whole list fixes the order and also fails on an extra host call.
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"BannerHide", "IntertialCall"}));
}

TEST_F(TracingControlsTest, MusicSwitchTurnsTheMusicOffAndOn) {
    openLetter(5);
    std::size_t since = mark();
    tapName("musicButton");
    EXPECT_EQ(sprite("musicButton")->file(), "BT_Off_Music.png");
    EXPECT_EQ(logOf("setting", since).at(0)["value"], false);
    EXPECT_EQ(logOf("music", since).at(0)["op"], "pause");
    EXPECT_GE(effectTime("Button_Effect.mp3", since), 0);

    wait(0.4);
    // A fresh mark, so that at(0) below reads the second tap's lines and not the first's.
    since = mark();
    tapName("musicButton");
    EXPECT_EQ(sprite("musicButton")->file(), "BT_On_Music.png");
    EXPECT_EQ(logOf("setting", since).at(0)["value"], true);
    const json play = logOf("music", since).at(0);
    EXPECT_EQ(play["op"], "play");
    EXPECT_EQ(play["file"], "MainSound.mp3");
    EXPECT_EQ(play["loop"], true);

    // The next scene shows the stored setting.
    tapName("musicButton");
    // Three taps leave the music off, so the new scene must show the off picture without a tap of
    // its own.
    openLetter(5);
    EXPECT_EQ(sprite("musicButton")->file(), "BT_Off_Music.png");
}

}  // namespace
}  // namespace tracing_test
