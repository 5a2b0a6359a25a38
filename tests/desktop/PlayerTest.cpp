// The abc-trail player, run as a program on a virtual display and driven with a real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "CloseRequest.h"
#include "PlayerHarness.h"

namespace {

using desktop_test::json;
using desktop_test::PlayerTest;

// The player's default window size and the size given to the headless game. They must be equal, or
// positions learned from the dump would miss their targets in the real window.
constexpr int kW = 1136, kH = 640;
constexpr const char* kTitle = "ABC Trail";

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// For tests that play the game with the pointer. learnLayout() finds the positions in a headless
// run; the test then launches the player and stores its window id in `window`, which
// enterTracing() and switchMusic() click in. The music button belongs to the tracing scene, so
// enterTracing() comes before switchMusic().
class PlayerGame : public PlayerTest {
protected:
    // The game's menu and tracing scene at the player's size, from the headless runner.
    void learnLayout() {
        desktop_test::HeadlessGame g(kW, kH, temp);
        g.wait(2.0);
        const json menu = g.dump();
        const json* button = desktop_test::findNode(menu["scene"], "tracingButton");
        ASSERT_NE(button, nullptr);
        tracingButton = desktop_test::viewCentre(*button, kH);
        // Taps the very position the real pointer will click later, so the headless game goes
        // through the same step as the player.
        g.tap(tracingButton);
        g.wait(1.5);
        const json trace = g.dump();
        const json* music = desktop_test::findNode(trace["scene"], "musicButton");
        ASSERT_NE(music, nullptr);
        musicButton = desktop_test::viewCentre(*music, kH);
        letterPath = desktop_test::checkpointPath(trace["scene"], kW, kH);
        ASSERT_GE(letterPath.size(), 7u) << "the A's checkpoints";
        // The same trace in the headless game gives the card's layout.
        g.drag(desktop_test::densify(letterPath, 8));
        g.wait(5.0);
        // The whole dump is kept, because probeNode() needs the scene around a node to tell what
        // covers it.
        card = g.dump();
        ASSERT_NE(desktop_test::findNode(card["scene"], "alertCard"), nullptr)
            << "the headless trace did not open the card";
    }

    // Clicks the menu's tracing button until the tracing scene takes over.
    void enterTracing() {
        // A click that comes too early may go unanswered, so it is repeated: 20 attempts of 1.5 s
        // make about 30 s. The log is searched from its start, so a scene entry that arrives late
        // still ends the loop on the next attempt.
        for (int attempt = 0; attempt < 20; ++attempt) {
            ASSERT_TRUE(click(window, tracingButton));
            if (waitForLog(scene("Learn_Part2_Trace"), 1.5)) return;
        }
        FAIL() << "the tracing button never opened the tracing scene";
    }

    // Switches the music with the tracing scene's button; the setting it stores.
    bool switchMusic(std::size_t from) {
        // Clicks again only after 3 s without an answer, since a second click would switch the
        // music back. `from` must be noted before the call, as a setting logged earlier would pass
        // for the answer. Without any answer the result is true, which also stops callers that
        // expect the music to go off.
        for (int attempt = 0; attempt < 5; ++attempt) {
            EXPECT_TRUE(click(window, musicButton));
            auto set = waitForLog([](const json& e) { return e["kind"] == "setting"; }, 3, from);
            if (set) return (*set)["value"].get<bool>();
        }
        ADD_FAILURE() << "the music button never answered";
        return true;
    }

    eng::Vec2 tracingButton, musicButton;
    std::vector<eng::Vec2> letterPath;
    json card;
    std::string window;
};

// Samples of SDL's disk audio output (16-bit stereo at 44.1 kHz).
struct DiskAudio {
    std::string path;
    // 44100 frames of 2 channels with 2 bytes each make 176400 bytes. The file's growth thus
    // serves as a clock: two sizes read a second apart enclose about a second of sound.
    static constexpr std::size_t kBytesPerSecond = 44100 * 2 * 2;
    // A file the player has not created yet counts as empty.
    std::size_t size() const {
        std::error_code ec;
        const auto s = std::filesystem::file_size(path, ec);
        return ec ? 0 : std::size_t(s);
    }
    // The largest sample magnitude in bytes [from, to).
    int peak(std::size_t from, std::size_t to) const {
        std::ifstream in(path, std::ios::binary);
        // Rounds down to a whole frame of 4 bytes, so that samples are not put together from
        // halves of two neighbours: 1003 becomes 1000.
        from &= ~std::size_t(3);
        in.seekg(std::streamoff(from));
        std::vector<char> bytes(to > from ? to - from : 0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        int peak = 0;
        // Goes by what was really read, as the file may end before `to`, and leaves out an odd
        // last byte. When nothing was read the peak is 0.
        for (std::size_t i = 0; i + 1 < std::size_t(in.gcount()); i += 2) {
            // Builds the sample from its low and high byte. The casts to uint8_t keep a byte above
            // 127 from spreading its sign: 0x18 and 0xFC give 0xFC18, which is -1000.
            const auto s =
                int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8);
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(int(s)));
        }
        return peak;
    }
};

constexpr int kSilence = 64;  // peak below this counts as silent

TEST_F(PlayerTest, OpensAWindowTitledABCTrailAtTheAskedSize) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
    } cases[] = {{{}, 1136, 640},
                 {{"--window", "800x450"}, 800, 450},
                 {{"--fullscreen"}, 1280, 800}};  // the virtual screen's size
    // Each player quits before the next one starts, so there is only one window with the title to
    // find at a time.
    for (const Case& c : cases) {
        launch(c.args);
        const std::string w = findWindow(kTitle, 60);
        ASSERT_FALSE(w.empty()) << "no window titled \"" << kTitle << "\"";
        int code = -1;
        const std::string info = desktop_test::runCapture(
            {"xwininfo", "-id", w}, {{"DISPLAY", display->display()}}, 20, &code);
        ASSERT_EQ(code, 0) << info;
        EXPECT_NE(info.find(std::string("\"") + kTitle + "\""), std::string::npos) << info;
        // The line end is part of the search text, so that a width of 800 does not match 8000.
        EXPECT_NE(info.find("Width: " + std::to_string(c.width) + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Height: " + std::to_string(c.height) + "\n"), std::string::npos)
            << info;
        ASSERT_TRUE(waitForLog(scene("MainMenu"), 30)) << "the menu never started";
        EXPECT_EQ(quit(), 0) << "the player does not quit cleanly when asked to";
    }
}

TEST_F(PlayerGame, AHiddenWindowStopsTheGameUntilItIsShownAgain) {
    ASSERT_NO_FATAL_FAILURE(learnLayout());
    launch({});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));
    // Measured from the menu on. The sleeps below alone make 4.5 s of wall time, 3 s of them with
    // the window hidden.
    const auto started = std::chrono::steady_clock::now();
    sleepFor(1.0);
    ASSERT_TRUE(xdotool({"windowunmap", window}));
    sleepFor(3.0);
    ASSERT_TRUE(xdotool({"windowmap", window}));
    sleepFor(0.5);
    ASSERT_NO_FATAL_FAILURE(enterTracing());
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // enterTracing() has already seen this entry, so the wait returns at once with a value. `t` is
    // the game's own time.
    const double game = (*waitForLog(scene("Learn_Part2_Trace"), 1))["t"].get<double>();
    // The game's clock stood still for the 3 s the window was away (a second of slack).
    EXPECT_LT(game, wall - 2.0) << "game time " << game << " s after " << wall << " s of wall time";
    // The lower limit shows that the clock did run while the window was visible.
    EXPECT_GT(game, 1.0);
    EXPECT_EQ(quit(), 0);
}

TEST_F(PlayerTest, WithoutADisplayItSaysSoInOneLineAndFails) {
    // The second case takes a display number from 400 to 899 by process id, far from the low
    // numbers that X servers usually get.
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
    } cases[] = {
        {"no DISPLAY", {{"DISPLAY", ""}}},
        {"a display nobody serves", {{"DISPLAY", ":" + std::to_string(400 + getpid() % 500)}}},
    };
    for (const Case& c : cases) {
        launch({}, c.env);
        const int code = waitExit(60);
        EXPECT_NE(code, 0) << c.what;
        // waitExit() gives -1 for a player that is still running, which the check against 0 alone
        // would accept as a failure exit.
        EXPECT_NE(code, -1) << c.what << ": still running";
        const std::string out = playerOutput();
        // With a start position of 0, rfind() can match only at the very beginning, so this asks
        // whether the output starts with the text.
        EXPECT_EQ(out.rfind("abc-trail: no display", 0), 0u) << c.what << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what << ": " << out;
        // playerOutput() joins the files of all launches. Without this the next case would see
        // this case's line as well and count two.
        std::filesystem::remove(temp / ("player-" + std::to_string(launches) + ".txt"));
    }
}

TEST_F(PlayerTest, MenuScreenshotShowsTheBookButtonsAndTitleWhereTheDumpSaysTheyAre) {
    const std::string shot = (temp / "menu.png").string();
    launch({"--screenshot", shot, "--at", "3"});
    // The picture is loaded only after the player has exited, when the file is complete.
    ASSERT_EQ(waitExit(90), 0) << "the player did not save the screenshot and quit";
    const desktop_test::Picture picture = desktop_test::loadPicture(shot);
    // probeNode() takes world units as screenshot pixels one to one, so the sizes have to agree
    // before anything is compared.
    ASSERT_EQ(picture.width, kW);
    ASSERT_EQ(picture.height, kH);

    desktop_test::HeadlessGame g(kW, kH, temp);
    // The same moment as the player's "--at 3", so that both games have got equally far.
    g.wait(3.0);
    const json dump = g.dump();
    for (const char* name : {"bookSprite", "tracingButton", "learningButton", "titleSprite"}) {
        const json* node = desktop_test::findNode(dump["scene"], name);
        ASSERT_NE(node, nullptr) << name;
        const desktop_test::ProbeResult r =
            desktop_test::probeNode(picture, dump["scene"], *node, ABC_ASSET_DIR);
        EXPECT_GE(r.usable, 3) << name << ": too few places to compare";
        // Three quarters of the usable points must match, written without a division: with 40
        // usable points, 30 are enough.
        EXPECT_GE(r.matched * 4, r.usable * 3) << name << ": " << r.matched << " of " << r.usable
                                               << " match; first miss: " << r.firstMismatch;
    }
}

TEST_F(PlayerGame, TracingAWithThePointerOpensTheCardWhichSpeaks) {
    ASSERT_NO_FATAL_FAILURE(learnLayout());
    const std::string shot = (temp / "card.png").string();
    DiskAudio audio{(temp / "audio.raw").string()};
    // The screenshot at 30 s sets the timetable: the player exits after it, so the music check,
    // the trace and the card have to fit in before. The two variables replace the dummy audio
    // driver that playerEnvironment() sets.
    launch({"--screenshot", shot, "--at", "30"},
           {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.path}});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));

    // The music comes out from the launch on.
    sleepFor(1.5);
    const std::size_t launched = audio.size();
    ASSERT_GT(launched, DiskAudio::kBytesPerSecond) << "no audio written";
    // Skips the first quarter of a second, 44100 bytes, where the sound may not have begun.
    EXPECT_GT(audio.peak(DiskAudio::kBytesPerSecond / 4, launched), 1000) << "the music is silent";

    ASSERT_NO_FATAL_FAILURE(enterTracing());
    sleepFor(1.0);
    // Music off: the rest is silence until the card speaks.
    const std::size_t before = log().size();
    ASSERT_FALSE(switchMusic(before));
    // Searches from the same mark as the switch, not from a newer one, since the pause may be
    // logged before or after the setting.
    ASSERT_TRUE(waitForLog([](const json& e) { return e["kind"] == "music" && e["op"] == "pause"; },
                           5, before));
    sleepFor(1.5);  // the button's click fades
    // The two sizes enclose the second slept between them, so only sound mixed in that time is
    // judged.
    const std::size_t quietFrom = audio.size();
    sleepFor(1.0);
    const std::size_t quietTo = audio.size();
    EXPECT_LT(audio.peak(quietFrom, quietTo), kSilence) << "sound while the music is off";

    const std::size_t traced = log().size();
    // Steps of at most 8 pixels every 0.03 s move the pointer at up to about 270 pixels a second,
    // using the points that opened the card in learnLayout().
    ASSERT_TRUE(dragAlong(window, desktop_test::densify(letterPath, 8), 0.03));
    auto spoken = waitForLog(effect("Alphabet_1.mp3"), 30, traced);
    ASSERT_TRUE(spoken) << "the card never spoke the letter";
    // Marks where the voice begins in the audio file. The peak is taken from here to a second
    // after the last line was logged.
    const std::size_t voiceFrom = audio.size();
    ASSERT_TRUE(waitForLog(effect("Alphabet_name_1.mp3"), 10, traced));
    sleepFor(1.0);
    EXPECT_GT(audio.peak(voiceFrom, audio.size()), 1000) << "the card's voice is silent";

    // The card's three lines, in order.
    std::vector<std::string> effects;
    for (const json& e : log())
        if (e["kind"] == "effect") effects.push_back(e["file"]);
    // Finds the first time a sound was played. A missing one gives end(), which comes after all
    // others, so without "Four.mp3" the second comparison below fails.
    auto at = [&](const std::string& f) { return std::find(effects.begin(), effects.end(), f); };
    EXPECT_TRUE(at("Alphabet_1.mp3") < at("Four.mp3") &&
                at("Four.mp3") < at("Alphabet_name_1.mp3"));
    // Leaves the card 3 s to finish appearing before the screenshot is taken.
    ASSERT_LT((*spoken)["t"].get<double>(), 27.0)
        << "the card came too late for the screenshot at 30 s";

    ASSERT_EQ(waitExit(90), 0) << "no screenshot";
    const desktop_test::Picture picture = desktop_test::loadPicture(shot);
    ASSERT_EQ(picture.width, kW);
    for (const char* name : {"alertCard", "alertObject"}) {
        // The node must come from `card` itself, as probeNode() finds it in the scene by address.
        const json* node = desktop_test::findNode(card["scene"], name);
        ASSERT_NE(node, nullptr) << name;
        const desktop_test::ProbeResult r =
            desktop_test::probeNode(picture, card["scene"], *node, ABC_ASSET_DIR);
        EXPECT_GE(r.usable, 3) << name;
        EXPECT_GE(r.matched * 4, r.usable * 3) << name << ": " << r.matched << " of " << r.usable
                                               << " match; first miss: " << r.firstMismatch;
    }
}

TEST_F(PlayerGame, MusicOffSurvivesQuittingAndTheNextLaunchTurnsItOn) {
    ASSERT_NO_FATAL_FAILURE(learnLayout());
    launch({});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));
    ASSERT_NO_FATAL_FAILURE(enterTracing());
    sleepFor(1.0);
    const std::size_t before = log().size();
    ASSERT_FALSE(switchMusic(before));
    // The setting's entry tells that the value changed; the flush entry is awaited before the file
    // is read.
    ASSERT_TRUE(waitForLog([](const json& e) { return e["kind"] == "flush"; }, 5, before));
    EXPECT_NE(settingsText().find("SoundOn=false"), std::string::npos) << settingsText();
    EXPECT_EQ(quit(), 0);
    // Checked again after the exit, because a save on quitting could have written another value.
    EXPECT_NE(settingsText().find("SoundOn=false"), std::string::npos)
        << "quitting lost the setting: " << settingsText();

    launch({});
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 60));
    // launch() removed the old log, so these entries all belong to the second run.
    const std::vector<json> started = log();
    // The kind is tested first on purpose: operator[] on a const json must not be given a key that
    // is absent, and other kinds of entries may have no "key".
    EXPECT_TRUE(std::any_of(started.begin(), started.end(), [](const json& e) {
        return e["kind"] == "setting" && e["key"] == "SoundOn" && e["value"] == true;
    }));
    EXPECT_TRUE(std::any_of(started.begin(), started.end(), [](const json& e) {
        return e["kind"] == "music" && e["op"] == "play" && e["file"] == "MainSound.mp3";
    }));
    EXPECT_NE(settingsText().find("SoundOn=true"), std::string::npos) << settingsText();
    EXPECT_EQ(quit(), 0);
}

TEST_F(PlayerGame, TheCornersSettingsShapeTheLaunchAndTheLikeButtonWaitsForTheGate) {
    // What a parent left in the corner: music kept off, quieter music.
    std::filesystem::create_directories(std::filesystem::path(settingsPath()).parent_path());
    // Written before the launch, since the player reads its settings as it starts. The folder has
    // to be made by hand, as no player has run in this temp folder yet.
    std::ofstream(settingsPath()) << "SoundOn=false\nKeepMusicOff=true\nMusicVolume=30\n";
    launch({});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));
    const std::vector<json> started = log();
    EXPECT_FALSE(std::any_of(started.begin(), started.end(), [](const json& e) {
        return e["kind"] == "music" || e["kind"] == "setting";
    })) << "the launch forced the music on";
    EXPECT_TRUE(std::any_of(started.begin(), started.end(), [](const json& e) {
        return e["kind"] == "volume" && e["channel"] == "music" && e["value"] == 30;
    }));

    // Only used to find the button. This game has its own empty settings file and does not touch
    // the one written above.
    desktop_test::HeadlessGame g(kW, kH, temp);
    g.wait(2.0);
    const json menu = g.dump();
    const json* like = desktop_test::findNode(menu["scene"], "likeButton");
    ASSERT_NE(like, nullptr);
    const eng::Vec2 at = desktop_test::viewCentre(*like, kH);
    sleepFor(1.0);
    const std::size_t before = log().size();
    ASSERT_TRUE(click(window, at));
    auto opened = waitForLog([](const json& e) { return e["kind"] == "gateOpen"; }, 10, before);
    ASSERT_TRUE(opened) << "the like button did not open the gate";
    EXPECT_EQ((*opened)["for"], "RateGame");
    // Gives a host request time to show up in the log; checking straight after the gate opened
    // could miss it.
    sleepFor(1.0);
    const std::vector<json> after = log();
    // Looks only at entries from after the click's mark.
    EXPECT_FALSE(std::any_of(after.begin() + long(before), after.end(), [](const json& e) {
        return e["kind"] == "host";
    })) << "a host request went out before the gate was answered";
    EXPECT_EQ(quit(), 0);
}

// The window's keys: F11 toggles fullscreen, Escape only leaves it, and neither a stray key
// nor Escape in a window quits; Ctrl+Q quits, as the window's close button does, after the
// settings are saved. Fullscreen is the window manager's to grant: openbox runs on the display.
class PlayerKeys : public PlayerTest {
protected:
    void SetUp() override {
        // Comes first because it makes the temp folder and the display that the window manager
        // needs.
        PlayerTest::SetUp();
        ASSERT_TRUE(desktop_test::onPath("openbox"))
            << "openbox is not installed (Debian package openbox): fullscreen needs a window "
               "manager";
        // Folders of its own keep the window manager away from the user's openbox configuration
        // and from the player's settings.
        const std::map<std::string, std::string> env{
            {"DISPLAY", display->display()},
            {"XDG_CONFIG_HOME", (temp / "wm-config").string()},
            {"XDG_CACHE_HOME", (temp / "wm-cache").string()}};
        ASSERT_TRUE(wm.start({"openbox", "--sm-disable"}, env, (temp / "wm.txt").string()));
        // A running window manager announces itself with this property on the root window. Waiting
        // for it, for 10 s or a little more, keeps a test from asking for fullscreen before anyone
        // can grant it.
        for (int i = 0; i < 100; ++i) {
            int code = -1;
            const std::string root = desktop_test::runCapture(
                {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, env, 10, &code);
            if (code == 0 && root.find("window id") != std::string::npos) return;
            sleepFor(0.1);
        }
        FAIL() << "openbox did not start";
    }
    void TearDown() override {
        PlayerTest::TearDown();
        wm.stop(5);
    }
    desktop_test::Process wm;

    // The window's size as xwininfo reports it ("WxH"), once it has settled on `want` (or
    // whatever it is after 5 s).
    std::string sizeOnce(const std::string& want) {
        // Polls because the window manager resizes the window some time after the key press: 50
        // rounds with 0.1 s between them. The last size seen is returned, so a failed comparison
        // shows what the window really had.
        std::string size;
        for (int i = 0; i < 50; ++i) {
            int code = -1;
            const std::string info = desktop_test::runCapture(
                {"xwininfo", "-id", window}, {{"DISPLAY", display->display()}}, 20, &code);
            // Reads the number after "Width: " or "Height: "; atoi() stops at the line end. A
            // missing field becomes "?", so a vanished window gives "?x?", which equals no wanted
            // size.
            auto field = [&](const std::string& name) {
                const std::size_t at = info.find(name + ": ");
                return at == std::string::npos
                           ? std::string("?")
                           : std::to_string(std::atoi(&info[at + name.size() + 2]));
            };
            size = field("Width") + "x" + field("Height");
            if (size == want) break;
            sleepFor(0.1);
        }
        return size;
    }
    // xdotool sends keys to the window that has the focus, so the focus is set first, and --sync
    // waits until it has arrived. If that fails no key is sent.
    bool key(const std::string& keys) {
        return xdotool({"windowfocus", "--sync", window}) && xdotool({"key", keys});
    }
    // A settings flush logged from `from` on, waiting up to a few seconds.
    bool flushedSince(std::size_t from) {
        return waitForLog([](const json& e) { return e["kind"] == "flush"; }, 5, from).has_value();
    }
    std::string window;
};

TEST_F(PlayerKeys, F11TogglesFullscreenEscapeLeavesItAndCtrlQQuitsAfterASave) {
    launch({});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));
    const std::string windowed = std::to_string(kW) + "x" + std::to_string(kH);
    const std::string full = "1280x800";  // the virtual screen
    // The steps below build on this size, so the window must have settled on it first.
    ASSERT_EQ(sizeOnce(windowed), windowed);

    // Each row starts from the state the row before it left, so the order matters. Escape is tried
    // both windowed and fullscreen, and F11 in both directions. The last row ends in fullscreen,
    // so Ctrl+Q is tested from there.
    const struct {
        const char* keys;
        std::string size;  // the window's size after them
    } steps[] = {{"Escape", windowed}, {"q", windowed}, {"F11", full},     {"q", full},
                 {"Escape", windowed}, {"F11", full},   {"F11", windowed}, {"F11", full}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("after ") + step.keys);
        ASSERT_TRUE(key(step.keys));
        EXPECT_EQ(sizeOnce(step.size), step.size);
        EXPECT_TRUE(player.running()) << "the key quit the game";
    }

    // Noted before the key press, so that a flush from the launch does not pass for the save on
    // quitting.
    const std::size_t before = log().size();
    ASSERT_TRUE(key("ctrl+q"));
    EXPECT_EQ(waitExit(20), 0) << "Ctrl+Q did not quit";
    EXPECT_TRUE(flushedSince(before)) << "quit without saving the settings";
    EXPECT_NE(settingsText().find("SoundOn=true"), std::string::npos) << settingsText();
}

TEST_F(PlayerKeys, TheWindowsCloseButtonQuitsAfterASave) {
    launch({});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));
    // As with Ctrl+Q, only a flush logged after this mark counts as the save on closing.
    const std::size_t before = log().size();
    ASSERT_TRUE(desktop_test::requestClose(display->display(), window));
    EXPECT_EQ(waitExit(20), 0) << "the close button did not quit";
    EXPECT_TRUE(flushedSince(before)) << "quit without saving the settings";
}

}  // namespace

namespace {

// Two players open on one settings file (a double-click too many): each one's changes survive
// the other's saves, and the letters both traced add up.
TEST_F(PlayerGame, TwoPlayersOnOneSettingsFileKeepEachOthersChanges) {
    ASSERT_NO_FATAL_FAILURE(learnLayout());
    std::filesystem::create_directories(std::filesystem::path(settingsPath()).parent_path());
    // Starts at 1 so that the totals show whether counts are added: 2 after the second player's
    // trace, 3 after the first one's.
    std::ofstream(settingsPath()) << "TracedCount_A=1\n";
    launch({});
    window = findWindow(kTitle, 60);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForLog(scene("MainMenu"), 30));

    // The second player, with a log of its own; both have read the file now.
    desktop_test::Process second;
    const std::string secondLog = (temp / "second.jsonl").string();
    // Started directly, because launch() would delete the first player's log and reuse its
    // Process. The same environment leads both players to the same settings file.
    ASSERT_TRUE(second.start({PLAYER_BINARY, "--log", secondLog}, playerEnvironment(),
                             (temp / "second.txt").string()));
    // Does for the second log what waitForLog() does for the first, which is tied to logPath() and
    // `player`.
    auto secondSees = [&](const std::function<bool(const json&)>& pred, double seconds,
                          std::size_t from) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            const std::vector<json> lines = desktop_test::readLog(secondLog);
            for (std::size_t i = from; i < lines.size(); ++i)
                if (pred(lines[i])) return true;
            sleepFor(0.05);
        } while (std::chrono::steady_clock::now() < end && second.running());
        return false;
    };
    ASSERT_TRUE(secondSees(scene("MainMenu"), 60, 0));
    std::string secondWindow;
    for (int i = 0; i < 100 && secondWindow.empty(); ++i) {
        std::istringstream ids(desktop_test::runCapture(
            {"xdotool", "search", "--name", std::string("^") + kTitle + "$"},
            {{"DISPLAY", display->display()}}, 10));
        // Both windows have the same title, so the second is the one whose id differs from
        // `window`.
        for (std::string id; std::getline(ids, id);)
            if (!id.empty() && id != window) secondWindow = id;
        if (secondWindow.empty()) sleepFor(0.2);
    }
    ASSERT_FALSE(secondWindow.empty()) << "no second window";

    // The first switches the music off.
    ASSERT_TRUE(xdotool({"windowraise", window}));
    ASSERT_NO_FATAL_FAILURE(enterTracing());
    sleepFor(1.0);
    const std::size_t before = log().size();
    ASSERT_FALSE(switchMusic(before));
    // The file must hold the first player's change before the second one saves, or the check below
    // would prove nothing about keeping it.
    ASSERT_TRUE(waitForLog([](const json& e) { return e["kind"] == "flush"; }, 5, before));

    // The second, which read "SoundOn" as true at its launch, traces A.
    ASSERT_TRUE(xdotool({"windowraise", secondWindow}));
    sleepFor(0.5);
    // The same retry as enterTracing(), but for the second window and the second log.
    for (int attempt = 0; attempt < 20; ++attempt) {
        ASSERT_TRUE(click(secondWindow, tracingButton));
        if (secondSees(scene("Learn_Part2_Trace"), 1.5, 0)) break;
    }
    sleepFor(1.5);
    const std::size_t secondBefore = desktop_test::readLog(secondLog).size();
    ASSERT_TRUE(dragAlong(secondWindow, desktop_test::densify(letterPath, 8), 0.03));
    ASSERT_TRUE(secondSees(
        [](const json& e) { return e["kind"] == "setting" && e["key"] == "TracedCount_A"; }, 30,
        secondBefore));
    // Uses the mark from before the trace, so that the file is read after a save made since then.
    ASSERT_TRUE(secondSees([](const json& e) { return e["kind"] == "flush"; }, 5, secondBefore));
    // The second player still held the value true from its launch, so writing out its whole copy
    // would have turned the music back on.
    EXPECT_NE(settingsText().find("SoundOn=false"), std::string::npos) << settingsText();
    EXPECT_NE(settingsText().find("TracedCount_A=2"), std::string::npos) << settingsText();

    // The first traces A as well, from its own copy: the counts add.
    ASSERT_TRUE(xdotool({"windowraise", window}));
    sleepFor(0.5);
    const std::size_t traced = log().size();
    ASSERT_TRUE(dragAlong(window, desktop_test::densify(letterPath, 8), 0.03));
    ASSERT_TRUE(waitForLog(effect("Alphabet_1.mp3"), 30, traced));
    // The first player read 1 at its launch. Storing its own count plus one would give 2; only
    // adding to what the file holds now gives 3.
    EXPECT_NE(settingsText().find("TracedCount_A=3"), std::string::npos) << settingsText();
    EXPECT_NE(settingsText().find("SoundOn=false"), std::string::npos) << settingsText();
    EXPECT_EQ(second.stop(20), 0);
    EXPECT_EQ(quit(), 0);
}

}  // namespace

namespace {

// A log that cannot be written (a full disk) is named on stderr at the end and the run fails;
// the game itself still ran (here: to its screenshot).
TEST_F(PlayerTest, ALogWriteErrorIsReportedAndExits1) {
    // Uses a Process of its own, because launch() puts the log at logPath(). /dev/full is a Linux
    // device that fails writes with "No space left on device".
    desktop_test::Process p;
    const std::string shot = (temp / "shot.png").string();
    const std::string output = (temp / "full.txt").string();
    ASSERT_TRUE(p.start({PLAYER_BINARY, "--log", "/dev/full", "--screenshot", shot, "--at", "0.5"},
                        playerEnvironment(), output));
    // Exactly 1, so that neither a crash nor a player still running after 60 s passes for the
    // reported error.
    EXPECT_EQ(p.wait(60), 1);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("abc-trail: cannot write the log file /dev/full (No space left on "
                              "device): the log is incomplete"),
              std::string::npos)
        << text.str();
    // The screenshot shows that the game got as far as 0.5 s in spite of the failing log.
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
