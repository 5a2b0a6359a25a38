// The parents' corner: it shows what is stored, each control stores and applies its value at
// once, the reset asks to be tapped twice, and back returns to the menu.
#include "ParentsFixture.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "platform/headless/HeadlessServices.h"

namespace parents_test {
namespace {

using CornerTest = ParentsTest;

// Looks the service up afresh on each call, so a relaunch in the middle of a test does not leave
// the checks reading an earlier one. The cast is to a reference: an inner service of another type
// throws std::bad_cast instead of giving null.
const headless::LoggingAudio& audio() {
    // The director's audio is the ducking wrapper; the runner's own service sits inside it.
    return dynamic_cast<const headless::LoggingAudio&>(*eng::director().ducking().inner());
}

TEST_F(CornerTest, ShowsTheStoredValuesAndTheVersion) {
    // The two volumes differ, as do the two counts, so a row or tile that read its neighbour's key
    // would fail here.
    relaunchWithSettings(
        "SoundOn=false\nKeepMusicOff=true\nMusicVolume=30\nEffectsVolume=70\n"
        "CarefulTracing=2\nTracedCount_C=4\nTracedCount_Z=12\n");
    ASSERT_NO_FATAL_FAILURE(openCorner());
    EXPECT_EQ(textIn("musicValue"), "30%");
    EXPECT_EQ(textIn("effectsValue"), "70%");
    // Bar k is lit when k * 10 does not exceed the volume: 30 lights bars 1 to 3, and 70 lights
    // bars 1 to 7.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(colorOf("musicBars[" + std::to_string(k) + "]"), k <= 3 ? kOn : kOff);
        EXPECT_EQ(colorOf("effectsBars[" + std::to_string(k) + "]"), k <= 7 ? kOn : kOff);
    }
    EXPECT_EQ(colorOf("keepMusicOffChoices[1]"), kOff);
    EXPECT_EQ(colorOf("keepMusicOffChoices[2]"), kOn);
    EXPECT_EQ(textIn("keepMusicOffChoices[2]"), "Yes");
    // The store counts modes from 0 and the nodes count from 1, so the stored 2 lights
    // tracingChoices[3] and leaves the other three off.
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(colorOf("tracingChoices[" + std::to_string(m) + "]"), m == 3 ? kOn : kOff) << m;
    // Count nodes follow the alphabet from 1: C is 3 and Z is 26. A has no stored count here and
    // must read as 0, with its tile unlit.
    EXPECT_EQ(textIn("progressCounts[3]"), "4");
    EXPECT_EQ(textIn("progressCounts[26]"), "12");
    EXPECT_EQ(textIn("progressCounts[1]"), "0");
    EXPECT_EQ(colorOf("progressTiles[3]"), kOn);
    EXPECT_EQ(colorOf("progressTiles[1]"), kOff);
    EXPECT_EQ(textIn("progressTiles[3]"), "C");
    EXPECT_EQ(textIn("versionLabel"), std::string("Version ") + ABC_EXPECTED_VERSION);
}

TEST_F(CornerTest, StoredValuesOutOfRangeShowAsTheNearestSensibleOne) {
    struct Case {
        const char* stored;
        const char* node;
        std::string shown;
    };
    // Volumes are held to 0..100, so 250 shows as 100% and -5 as 0%. A number too big for a 32-bit
    // int and a word that is no number both show as 100%, and a negative count shows as 0.
    const Case cases[] = {
        {"MusicVolume=250\n", "musicValue", "100%"},
        {"MusicVolume=-5\n", "musicValue", "0%"},
        {"EffectsVolume=99999999999\n", "effectsValue", "100%"},
        {"EffectsVolume=true\n", "effectsValue", "100%"},
        {"TracedCount_A=-3\n", "progressCounts[1]", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs its own launch, since the text under test is what a launch finds already
        // stored.
        relaunchWithSettings(c.stored);
        ASSERT_NO_FATAL_FAILURE(openCorner());
        EXPECT_EQ(textIn(c.node), c.shown);
    }
    // A mode is not pulled to the nearest valid one as a volume is: 9 lights the first choice
    // (mode 0), not the last (mode 3).
    relaunchWithSettings("CarefulTracing=9\n");
    ASSERT_NO_FATAL_FAILURE(openCorner());
    EXPECT_EQ(colorOf("tracingChoices[1]"), kOn) << "an unknown mode reads as off";
}

TEST_F(CornerTest, VolumeControlsStoreApplyAndClampTheirValue) {
    struct Case {
        int stored;
        const char* control;  // after the row's prefix
        int expected;
    };
    // Minus and Plus go to the next multiple of ten rather than adding or taking ten: 35 becomes
    // 30 or 40, not 25 or 45. Bars[k] sets k * 10 whatever was stored before. At 0 and 100 the
    // step past the end leaves the value as it is.
    const Case cases[] = {
        {100, "Minus", 90}, {0, "Minus", 0},    {100, "Plus", 100},    {35, "Minus", 30},
        {35, "Plus", 40},   {0, "Bars[1]", 10}, {20, "Bars[10]", 100}, {90, "Bars[5]", 50},
    };
    // The row name is also the prefix of its nodes, so "music" and "Bars[1]" make "musicBars[1]".
    // It must match the channel name in the volume log too.
    for (const char* row : {"music", "effects"}) {
        const std::string key = std::string(row) == "music" ? "MusicVolume" : "EffectsVolume";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row) + c.control + " from " + std::to_string(c.stored));
            relaunchWithSettings(key + "=" + std::to_string(c.stored) + "\n");
            ASSERT_NO_FATAL_FAILURE(openCorner());
            // Marked after the corner is open, so the settings, volumes and clicks logged on the
            // way there stay out of the checks below.
            const std::size_t from = mark();
            tapNode(std::string(row) + c.control);
            wait(0.4);
            // The value is stored and flushed once even when the tap changes nothing: Plus at 100
            // still writes 100.
            EXPECT_EQ(intSettings(from),
                      std::vector<std::string>{key + "=" + std::to_string(c.expected)});
            EXPECT_EQ(logOf("flush", from).size(), 1u);
            const std::vector<json> volumes = logOf("volume", from);
            // The audio service logs a volume only when it changes, so 0 with Minus must leave no
            // line while 35 with Minus leaves exactly one.
            if (c.expected == c.stored) {
                EXPECT_EQ(volumes.size(), 0u);
            } else {
                ASSERT_EQ(volumes.size(), 1u);
                EXPECT_EQ(volumes[0]["channel"], row);
                EXPECT_EQ(volumes[0]["value"], c.expected);
            }
            // Asks the service inside the wrapper, so this proves that the value got through the
            // ducking layer and not just that the corner shows it.
            EXPECT_EQ(std::string(row) == "music" ? audio().musicVolume() : audio().effectsVolume(),
                      c.expected);
            EXPECT_EQ(textIn(std::string(row) + "Value"), std::to_string(c.expected) + "%");
            // The click is heard after the change, at the new effects volume.
            EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Button_Effect.mp3"});
        }
    }
}

TEST_F(CornerTest, KeepingTheMusicOffLastsAcrossLaunchesUntilItIsGivenUp) {
    ASSERT_NO_FATAL_FAILURE(openCorner());
    std::size_t from = mark();
    tapNode("keepMusicOffChoices[2]");
    wait(0.4);
    // One tap writes two settings in this order, the flag and then "SoundOn", and pauses the music
    // that the launch had started.
    EXPECT_EQ(intSettings(from), (std::vector<std::string>{"KeepMusicOff=true", "SoundOn=false"}));
    EXPECT_EQ(values("music", "op", from), std::vector<std::string>{"pause"});
    EXPECT_EQ(colorOf("keepMusicOffChoices[2]"), kOn);

    // The next launch leaves the music off and says nothing of "SoundOn".
    start(runner->options());
    // No mark is given here, so the whole log of the new launch is searched.
    EXPECT_EQ(logOf("setting").size(), 0u);
    EXPECT_EQ(logOf("music").size(), 0u);
    // The fallback is true, so a false answer can come only from the stored value. A missing key
    // would fail the check.
    EXPECT_FALSE(eng::director().settings().getBool("SoundOn", true));

    // Given up: the music is on again now, and every launch forces it on as before.
    ASSERT_NO_FATAL_FAILURE(openCorner());
    from = mark();
    tapNode("keepMusicOffChoices[1]");
    wait(0.4);
    // Giving the choice up undoes both settings and starts the music at once, without waiting for
    // the next launch.
    EXPECT_EQ(intSettings(from), (std::vector<std::string>{"KeepMusicOff=false", "SoundOn=true"}));
    EXPECT_EQ(values("music", "op", from), std::vector<std::string>{"play"});
    start(runner->options());
    // "SoundOn" was already stored as true, yet the launch writes it again: with the flag off it
    // does so whatever it finds.
    EXPECT_EQ(intSettings(), std::vector<std::string>{"SoundOn=true"});
    EXPECT_EQ(values("music", "op"), std::vector<std::string>{"play"});

    // Choosing what is already chosen changes nothing but the store's flag.
    ASSERT_NO_FATAL_FAILURE(openCorner());
    from = mark();
    tapNode("keepMusicOffChoices[1]");
    wait(0.4);
    EXPECT_EQ(intSettings(from), std::vector<std::string>{"KeepMusicOff=false"});
    EXPECT_EQ(logOf("music", from).size(), 0u);
}

TEST_F(CornerTest, TheTracingModeIsStoredAndShownAsChosen) {
    // The modes run from 3 down to 0, and tracingChoices takes mode + 1: mode 3 taps node 4, which
    // reads "Strict".
    for (int mode = 3; mode >= 0; --mode) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(openCorner());
        const std::size_t from = mark();
        tapNode("tracingChoices[" + std::to_string(mode + 1) + "]");
        wait(0.4);
        EXPECT_EQ(intSettings(from),
                  std::vector<std::string>{"CarefulTracing=" + std::to_string(mode)});
        start(runner->options());  // kept across launches
        // The corner is opened anew after the relaunch, so the colours checked next come from the
        // store and not from the tap's own repaint.
        ASSERT_NO_FATAL_FAILURE(openCorner());
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(colorOf("tracingChoices[" + std::to_string(m + 1) + "]"),
                      m == mode ? kOn : kOff);
        EXPECT_EQ(textIn("tracingChoices[" + std::to_string(mode + 1) + "]"),
                  (std::vector<std::string>{"Off", "Gentle", "Careful", "Strict"}[mode]));
        // Launches once more to leave the corner, because the next pass calls openCorner again and
        // that starts from the menu.
        start(runner->options());
    }
}

TEST_F(CornerTest, TheWriteStepAndStrictOrderAreStoredAndShownAsChosen) {
    ASSERT_NO_FATAL_FAILURE(openCorner());
    // Defaults: the pencil on the card, relaxed order.
    EXPECT_EQ(colorOf("writeStepChoices[2]"), kOn);
    // Nothing has been stored yet, so these show the defaults: write step 1 lights node 2, and
    // strict order off lights node 1.
    EXPECT_EQ(colorOf("strictOrderChoices[1]"), kOn);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const std::size_t from = mark();
        tapNode("writeStepChoices[" + std::to_string(step + 1) + "]");
        wait(0.4);
        // Exactly one setting per tap: choosing a write step must not touch the strict order or
        // any other key.
        EXPECT_EQ(intSettings(from), std::vector<std::string>{"WriteStep=" + std::to_string(step)});
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(colorOf("writeStepChoices[" + std::to_string(k + 1) + "]"),
                      k == step ? kOn : kOff);
    }
    tapNode("strictOrderChoices[2]");
    wait(0.4);
    start(runner->options());  // kept across launches
    ASSERT_NO_FATAL_FAILURE(openCorner());
    // The loop's last tap chose step 2, so node 3 must still be lit after the relaunch.
    EXPECT_EQ(colorOf("writeStepChoices[3]"), kOn);
    EXPECT_EQ(colorOf("strictOrderChoices[2]"), kOn);
    EXPECT_EQ(colorOf("strictOrderChoices[1]"), kOff);
    EXPECT_EQ(textIn("writeStepChoices[1]"), "Never");
}

TEST_F(CornerTest, TheResetAsksToBeTappedTwiceWithinThreeSeconds) {
    relaunchWithSettings("TracedCount_A=2\nTracedCount_M=5\n");
    ASSERT_NO_FATAL_FAILURE(openCorner());
    std::size_t from = mark();
    tapNode("resetButton");
    wait(0.4);
    EXPECT_EQ(textIn("resetButton"), "Sure?");
    // The first tap only asks. Nothing may be written until the second.
    EXPECT_EQ(logOf("setting", from).size(), 0u);
    // With the 0.4 s already waited this makes 3.4 s since the tap, just past the three seconds.
    wait(3.0);  // too late: it stops asking
    EXPECT_EQ(textIn("resetButton"), "Reset");
    tapNode("resetButton");
    // Still inside the new ask's three seconds, so the next tap counts as the second one and
    // resets.
    wait(2.5);
    // The mark is still the one from before the first tap, so this covers the expired ask as well
    // as the new one.
    EXPECT_EQ(logOf("setting", from).size(), 0u);
    tapNode("resetButton");
    wait(0.4);
    std::vector<std::string> zeros;
    // The reset writes a zero for all 26 letters in order, not just for A and M which had counts,
    // and flushes once at the end.
    for (char c = 'A'; c <= 'Z'; ++c) zeros.push_back(std::string("TracedCount_") + c + "=0");
    EXPECT_EQ(intSettings(from), zeros);
    EXPECT_EQ(logOf("flush", from).size(), 1u);
    EXPECT_EQ(textIn("progressCounts[1]"), "0");
    EXPECT_EQ(textIn("progressCounts[13]"), "0");
    EXPECT_EQ(colorOf("progressTiles[13]"), kOff);
    EXPECT_EQ(textIn("resetButton"), "Reset");
    // The first ask's time-out, still pending, does not cut a new ask short.
    from = mark();
    // The ask renewed at about 3.4 s would end near 6.4 s, and this tap comes near 6.3 s. The old
    // time-out therefore falls inside the next second's wait, where it must not turn "Sure?" back
    // into "Reset".
    tapNode("resetButton");
    wait(1.0);
    EXPECT_EQ(textIn("resetButton"), "Sure?");
}

TEST_F(CornerTest, BackReturnsToANewMenuAfterThePress) {
    ASSERT_NO_FATAL_FAILURE(openCorner());
    // Any value other than 1 would do: it makes the check below show that leaving the corner sets
    // NEXT back to 1.
    NEXT = 4;
    const std::size_t from = mark();
    tapNode("backButton");
    tapNode("backButton");  // the corner stops listening at the first tap: one switch only
    // The switch comes a moment after the tap: not yet at 0.15 s, done by 0.35 s.
    wait(0.15);
    EXPECT_EQ(scenes(from), std::vector<std::string>{});
    wait(0.2);
    EXPECT_EQ(scenes(from), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Button_Effect.mp3"});
    EXPECT_EQ(NEXT, 1);
    EXPECT_EQ(hostCalls(from), std::vector<std::string>{"BannerHide"});
}

TEST_F(CornerTest, EveryControlLiesInsideTheWindowAtEverySize) {
    for (const auto& [w, h] :
         {std::pair{1136, 640}, {1024, 768}, {800, 480}, {2400, 1080}, {640, 960}, {2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        launchAt(w, h);
        ASSERT_NO_FATAL_FAILURE(openCorner());
        // Kept in a named variable because the loop walks references into it. Looping over dump()
        // directly would leave them pointing into a destroyed temporary.
        const json d = dump();
        for (const json& n : d["scene"]["children"].at(0)["children"]) {
            // The background is exempt, so it may reach past the window's edges.
            if (n["name"] == "cornerBackground") continue;
            const json& b = n["worldBox"];
            // A worldBox is x, y, width, height. The 0.01 allows for float rounding in nodes that
            // sit exactly on an edge.
            EXPECT_GE(b[0].get<float>(), -0.01f) << n["name"];
            EXPECT_GE(b[1].get<float>(), -0.01f) << n["name"];
            EXPECT_LE(b[0].get<float>() + b[2].get<float>(), w + 0.01f) << n["name"];
            EXPECT_LE(b[1].get<float>() + b[3].get<float>(), h + 0.01f) << n["name"];
        }
    }
}

// What several features add to the corner's top strip (the children button, the privacy line,
// the version) stands clear of every other node, at the window shapes a parent meets.
TEST_F(CornerTest, TheTopStripsAdditionsStandClearOfEverything) {
    struct Size {
        int w, h;
    };
    for (const Size s :
         {Size{1136, 640}, Size{1280, 800}, Size{800, 480}, Size{2400, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        launchAt(s.w, s.h);
        ASSERT_NO_FATAL_FAILURE(openCorner());
        const json d = dump();
        std::vector<json> shown;
        for (const json& n : d["scene"]["children"].at(0)["children"]) {
            const std::string name = n["name"];
            if (name.empty() || !n["visible"].get<bool>()) continue;
            // These two lie beneath the controls, so overlapping them is no collision.
            if (name == "cornerBackground" || name == "cornerPanel") continue;
            shown.push_back(n);
        }
        // Guards the pair loop below, which would pass without checking anything if the filters
        // left no nodes.
        ASSERT_GT(shown.size(), 5u);
        // True when the boxes share some area. The comparisons are strict, so boxes that merely
        // meet at an edge count as clear: one ending at x = 10 and one starting there do not
        // collide.
        auto inside = [](const json& a, const json& b) {
            const json &p = a["worldBox"], &q = b["worldBox"];
            return p[0].get<float>() < q[0].get<float>() + q[2].get<float>() &&
                   q[0].get<float>() < p[0].get<float>() + p[2].get<float>() &&
                   p[1].get<float>() < q[1].get<float>() + q[3].get<float>() &&
                   q[1].get<float>() < p[1].get<float>() + p[3].get<float>();
        };
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const auto added = [](const json& n) {
                    return n["name"] == "childrenButton" || n["name"] == "privacyLine" ||
                           n["name"] == "versionLabel";
                };
                // Pairs of two other nodes are skipped, since this test speaks only for the three
                // additions.
                if (!added(shown[i]) && !added(shown[j])) continue;
                EXPECT_FALSE(inside(shown[i], shown[j]))
                    << shown[i]["name"] << " " << shown[i]["worldBox"].dump() << " and "
                    << shown[j]["name"] << " " << shown[j]["worldBox"].dump();
            }
    }
}

}  // namespace
}  // namespace parents_test
