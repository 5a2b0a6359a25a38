// Progress kept across launches: each finished letter counted in the settings store, stars on
// the stand's tiles, a tick per reached checkpoint, and the celebration after the whole
// alphabet; and a child's road from A to Z logs the same lines as before, plus these.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/app/GameState.h"
#include "game/app/SpokenFiles.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

using game::isSpokenFile;

std::string countKey(int n) {
    return std::string("TracedCount_") + static_cast<char>('A' + n - 1);
}

class ProgressTest : public TracingTest {
protected:
    // A second launch on a settings file holding exactly `text`.
    void relaunchWithSettings(const std::string& text) {
        std::ofstream(settingsPath()) << text;
        launch();
    }
    bool starShown(int tile) const {
        eng::Node* star = find("standStars[" + std::to_string(tile) + "]");
        return star && star->visible();
    }
    // Traces letter n on a fresh scene and waits for its card.
    void finishLetter(int n) {
        openLetter(n);
        ASSERT_GE(traceLetter(n), 0);
        ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    }
    std::vector<int> countsLogged(int n, std::size_t since) const {
        std::vector<int> out;
        for (const json& e : logOf("setting", since))
            if (e["key"] == countKey(n)) out.push_back(e["value"]);
        return out;
    }
};

TEST_F(ProgressTest, CountsSurviveASecondLaunchAndStarTheirTiles) {
    launch();
    openLetter(1);
    EXPECT_FALSE(starShown(1)) << "nothing traced yet";
    std::size_t since = mark();
    finishLetter(1);
    EXPECT_EQ(countsLogged(1, since), std::vector<int>{1});
    EXPECT_FALSE(logOf("flush", since).empty()) << "the count is written at once";
    EXPECT_TRUE(starShown(1)) << "the star shows under the card at once";
    finishLetter(1);
    finishLetter(3);

    launch();  // a second launch on the same settings file
    since = mark();
    openLetter(2);
    EXPECT_TRUE(starShown(1));
    EXPECT_FALSE(starShown(2));
    EXPECT_TRUE(starShown(3));
    finishLetter(1);
    EXPECT_EQ(countsLogged(1, since), std::vector<int>{3});
}

TEST_F(ProgressTest, ACorruptOrMissingCountReadsAsNone) {
    relaunchWithSettings("TracedCount_A=lots\nTracedCount_B=-4\nTracedCount_C=99999999999\n");
    openLetter(1);
    for (int tile = 1; tile <= 6; ++tile) EXPECT_FALSE(starShown(tile)) << tile;
    const std::size_t since = mark();
    finishLetter(2);
    EXPECT_EQ(countsLogged(2, since), std::vector<int>{1});

    relaunchWithSettings("not a settings file at all \x01\x02");
    openLetter(1);
    EXPECT_FALSE(starShown(1));
}

TEST_F(ProgressTest, ATickForEveryReachedCheckpoint) {
    launch();
    openLetter(1);
    const std::size_t since = mark();
    const double first = traceThrough(1, 12, 1);
    std::vector<double> ticks;
    for (const Effect& e : timedEffectsSince(since))
        if (e.file == "Tick.mp3") ticks.push_back(e.t);
    ASSERT_EQ(ticks.size(), 12u);
    EXPECT_NEAR(ticks.front(), first, 1e-6) << "in the frame the checkpoint is reached";
}

// The tick is the chain's report of a reach, played once in the frame: a move that reaches
// three checkpoints ticks once. A letter picked on the stand whose last checkpoints (beyond its
// reset limit) are still reached from the letter before ticks as it is laid out, and reaching
// the checkpoint before such a one, which takes it back to be reached again, does not tick.
TEST_F(ProgressTest, OneTickAFrameAndTheCheckpointsALetterFindsReached) {
    launch();
    openLetter(1);
    const LetterCase& a = letterCase(1);
    auto point = [](const LetterCase& c, int k) {
        return eng::Vec2{static_cast<float>(c.checkpoints[k - 1].x),
                         static_cast<float>(c.checkpoints[k - 1].y)};
    };
    auto ticksSince = [&](std::size_t since) {
        std::vector<double> ticks;
        for (const Effect& e : timedEffectsSince(since))
            if (e.file == "Tick.mp3") ticks.push_back(e.t);
        return ticks;
    };
    fingerDown(point(a, 1));
    std::size_t since = mark();
    fingerDragTo(point(a, 3), 1000);  // one move, which the brush walks through 1, 2 and 3
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(opacityOf(k), kReached) << k;
    const std::vector<double> once = ticksSince(since);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once.front(), frameTime(), 1e-4) << "in the frame of the move";
    fingerUp();

    // A to its eleventh checkpoint, then D, whose eleventh keeps its state.
    traceThrough(1, 11);
    ASSERT_EQ(opacityOf(11), kReached);
    ASSERT_EQ(opacityOf(12), kDue);
    since = mark();
    runner->down({viewCentreOf(tileName(4))});
    runner->frame();
    const double laidOut = frameTime();
    runner->up({viewCentreOf(tileName(4))});
    runner->frame();
    ASSERT_EQ(Tool_Index, 4);
    EXPECT_EQ(opacityOf(11), kReached);
    const std::vector<double> onLayout = ticksSince(since);
    ASSERT_EQ(onLayout.size(), 1u);
    EXPECT_NEAR(onLayout.front(), laidOut, 1e-4) << "in the frame of the pick";

    waitFrames(2);
    since = mark();
    const LetterCase& d = letterCase(4);
    ASSERT_GE(traceLetter(4), 0);
    EXPECT_EQ(ticksSince(since).size(), d.checkpoints.size() - 1) << "reaching 10 took 11 back";
}

// The tick of a frame sounds after all of the frame's touches: a swatch pressed in the frame
// of a reach stops the effects and speaks its colour first, and a letter picked in that frame
// leaves nothing to tick for (its own checkpoints all start unreached).
TEST_F(ProgressTest, AFramesTickFollowsAllOfItsTouches) {
    launch();
    openLetter(1);
    const LetterCase& a = letterCase(1);
    auto at = [&](int k) {
        return boardToView({static_cast<float>(a.checkpoints[k - 1].x),
                            static_cast<float>(a.checkpoints[k - 1].y)});
    };
    auto brief = [](const json& e) {
        return e["kind"] == "effect" ? e["file"].get<std::string>() : e["kind"].get<std::string>();
    };
    runner->down({at(1)});
    runner->frame();
    std::size_t since = mark();
    runner->move({at(2)});  // reaches 1 and 2
    runner->up({at(2)});
    runner->down({viewCentreOf(swatchName(3))});
    runner->frame();
    std::vector<std::string> lines;
    for (const json& e : logSince(since))
        if (e["kind"] != "duck") lines.push_back(brief(e));
    EXPECT_EQ(lines, (std::vector<std::string>{"effects", "redColor.mp3", "Tick.mp3"}));
    ASSERT_EQ(opacityOf(2), kReached);
    runner->up({viewCentreOf(swatchName(3))});
    runner->frame();

    runner->down({at(2)});
    runner->frame();
    since = mark();
    runner->move({at(3)});  // reaches 3
    runner->up({at(3)});
    runner->down({viewCentreOf(tileName(2))});
    runner->frame();
    ASSERT_EQ(Tool_Index, 2);
    runner->up({viewCentreOf(tileName(2))});
    runner->frame();
    EXPECT_EQ(effectTime("Tick.mp3", since), -1) << "B, just laid out, has nothing reached";
}

// Settings with every letter but `missing` traced once (0: none missing, all but Z).
std::string tracedAllBut(int missing) {
    std::string text;
    for (int n = 1; n <= 25; ++n)
        if (n != missing) text += countKey(n) + "=1\n";
    return text;
}

int particlesOnLayer(const Learn_Part2_Trace* layer) {
    int count = 0;
    for (eng::Node* child : layer->children())
        if (dynamic_cast<eng::ParticleSystem*>(child)) ++count;
    return count;
}

TEST_F(ProgressTest, ZAfterTheWholeAlphabetIsCelebrated) {
    relaunchWithSettings(tracedAllBut(0));
    const std::size_t since = mark();
    finishLetter(26);
    const double cheer = effectTime("cheer_star.mp3", since);
    ASSERT_GE(cheer, 0);
    wait(3.5);
    const double line = effectTime("WholeAlphabet.mp3", since);
    ASSERT_GE(line, 0);
    EXPECT_NEAR(line - cheer, 3.9, kSlack) << "after the card has named the zebra";
    EXPECT_GT(line, effectTime("Alphabet_name_26.mp3", since));
    EXPECT_GE(particlesOnLayer(scene()), 10) << "a longer burst";
}

TEST_F(ProgressTest, NoWholeAlphabetCelebrationWithALetterMissingOrOnAnotherLetter) {
    relaunchWithSettings(tracedAllBut(13));
    std::size_t since = mark();
    finishLetter(26);
    wait(4.5);
    EXPECT_EQ(effectTime("WholeAlphabet.mp3", since), -1);

    relaunchWithSettings(tracedAllBut(0) + countKey(26) + "=1\n");
    since = mark();
    finishLetter(25);
    wait(4.5);
    EXPECT_EQ(effectTime("WholeAlphabet.mp3", since), -1) << "only Z closes the alphabet";
}

// The lines one letter of the road adds that are new: ticks, its count and the flush that
// writes it, and the whole alphabet's line (the music's ducking is checked on its own).
bool isNewLine(const json& e) {
    if (e["kind"] == "effect") return e["file"] == "Tick.mp3" || e["file"] == "WholeAlphabet.mp3";
    if (e["kind"] == "setting") return e["key"].get<std::string>().starts_with("TracedCount_");
    return e["kind"] == "flush";
}

std::string brief(const json& e) {
    const std::string kind = e["kind"];
    if (kind == "effect") return "effect " + e["file"].get<std::string>();
    if (kind == "host") return "host " + e["call"].get<std::string>();
    if (kind == "scene") return "scene " + e["name"].get<std::string>();
    if (kind == "setting")
        return "setting " + e["key"].get<std::string>() + "=" + e["value"].dump();
    return kind;
}

// From the menu through A to Z by the card's next button, and home from Z's card: every
// letter logs the lines it logged before these additions, in the same order, plus a tick per
// checkpoint, its count (with the flush that writes it) and, after Z, the whole alphabet's line.
TEST_F(ProgressTest, TheRoadFromAToZLogsThePreviousLinesPlusTheNewOnes) {
    wait(2.0);
    const std::size_t start = mark();
    tapName("tracingButton");
    wait(0.5);
    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + n - 1)));
        const std::string num = std::to_string(n);
        const std::size_t since = mark();
        ASSERT_GE(traceLetter(n), 0);
        ASSERT_GE(waitForNode("alertCard", 2.5), 0);
        wait(n < 26 ? 1.8 : 4.0);
        tapName(n < 26 ? "alertNextButton" : "alertHomeButton");
        waitFrames(2);

        std::vector<std::string> previous, added;
        for (const json& e : logSince(since)) {
            if (e["kind"] == "duck") continue;
            (isNewLine(e) ? added : previous).push_back(brief(e));
        }
        std::vector<std::string> expected = {"effect cheer_star.mp3", "effect shine_sound_1.mp3",
                                             "effect ZoomInOut.mp3",
                                             "effect Alphabet_" + num + ".mp3", "effect Four.mp3"};
        if (n < 26) {
            expected.insert(expected.end(), {"effect Button_Effect.mp3", "host BannerShow_Header",
                                             "scene Learn_Part2_Trace"});
        } else {
            expected.insert(expected.end(),
                            {"effect Alphabet_name_26.mp3", "effect Button_Effect.mp3",
                             "host BannerHide", "host IntertialCall", "scene MainMenu"});
        }
        EXPECT_EQ(previous, expected);

        std::vector<std::string> expectedAdded(letterCase(n).checkpoints.size(), "effect Tick.mp3");
        expectedAdded.insert(expectedAdded.end(), {"setting " + countKey(n) + "=1", "flush"});
        if (n == 26) expectedAdded.push_back("effect WholeAlphabet.mp3");
        EXPECT_EQ(added, expectedAdded);
    }

    // The music steps down right after a voice begins while it is up, and comes back once
    // between two steps down.
    const std::vector<json> road = logSince(start);
    std::string expectedOp = "down";
    int downs = 0;
    for (std::size_t i = 0; i < road.size(); ++i) {
        if (road[i]["kind"] != "duck") continue;
        ASSERT_EQ(road[i]["op"], expectedOp) << road[i].dump();
        if (expectedOp == "down") {
            ++downs;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(road[i - 1]["kind"], "effect");
            EXPECT_TRUE(isSpokenFile(road[i - 1]["file"])) << road[i - 1].dump();
        }
        expectedOp = expectedOp == "down" ? "up" : "down";
    }
    EXPECT_GE(downs, 26);
}

}  // namespace
}  // namespace tracing_test
