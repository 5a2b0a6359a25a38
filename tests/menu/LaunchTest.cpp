// The launch hook and the background / foreground hooks, seen through the runner's log.
#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"

namespace menu_test {
namespace {

// A log line reduced to what the launch is about.
std::string brief(const json& e) {
    const std::string kind = e["kind"];
    if (kind == "setting")
        return "setting " + e["key"].get<std::string>() + "=" + e["value"].dump();
    // Music lines without a file or loop field still get a fixed shape: an empty file name and
    // "loop=null".
    if (kind == "music")
        return "music " + e["op"].get<std::string>() + " " + e.value("file", "") +
               " loop=" + e.value("loop", json()).dump();
    if (kind == "host") return "host " + e["call"].get<std::string>();
    if (kind == "scene") return "scene " + e["name"].get<std::string>();
    if (kind == "warning") return "warning " + e["text"].get<std::string>();
    // Kinds with no detail of interest shrink to their bare name, which is how "flush" gets into
    // the expected lists.
    return kind;
}

std::vector<std::string> briefLog(const std::vector<json>& lines) {
    std::vector<std::string> out;
    for (const json& e : lines) out.push_back(brief(e));
    return out;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string,
    // so the caller's search fails there.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using LaunchTest = MenuTest;

TEST_F(LaunchTest, LogsSettingMusicBannerAndMenuInOrderAtTimeZero) {
    // The fixture has already launched the game, so reading from position 0 covers the whole
    // launch.
    const std::vector<json> lines = logSince(0);
    EXPECT_EQ(briefLog(lines), (std::vector<std::string>{
                                   "setting SoundOn=true",
                                   "flush",
                                   "music play MainSound.mp3 loop=true",
                                   "host BannerHide",
                                   "scene MainMenu",
                               }));
    for (const json& e : lines) EXPECT_EQ(e["t"].get<double>(), 0.0) << e.dump();
}

TEST_F(LaunchTest, SetsEngineAttributesAndGameWideState) {
    eng::Director& d = eng::director();
    ASSERT_NE(d.glView(), nullptr);
    EXPECT_EQ(d.glView()->name(), "My Game");
    EXPECT_FALSE(d.displayStats());
    // The interval is a float quotient widened to double. Comparing it with 1.0 / 60 would fail on
    // the rounding difference.
    EXPECT_EQ(d.frameInterval(), static_cast<double>(1.0f / 60.0f));
    const eng::GLContextAttrs& a = eng::GLView::contextAttrs();
    EXPECT_EQ(
        (std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling}),
        (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    // Comparing the whole object also catches a global that is added or dropped, not just a
    // changed value.
    EXPECT_EQ(dump()["globals"], (json{{"Level_Index", 1},
                                       {"DressUp_Index", 1},
                                       {"Learn_Next_BG", 1},
                                       {"Tool_Index", 1},
                                       {"NEXT", 1}}));
}

TEST_F(LaunchTest, KeepsAViewThePlatformAlreadyInstalled) {
    // The fixture's runner has to go first: the assignment below builds the new one before
    // releasing the old, so two would exist at once.
    runner.reset();
    headless::Options o;
    o.assets = ABC_ASSET_DIR;
    o.quiet = true;
    o.settingsPath = settingsPath();
    runner = std::make_unique<headless::Runner>(o);
    // The view goes in after the runner exists but before the launch, which must find it and keep
    // its name instead of installing "My Game".
    eng::director().setGLView(std::make_unique<eng::GLView>("Desktop window"));
    ASSERT_TRUE(runner->launch());
    EXPECT_EQ(eng::director().glView()->name(), "Desktop window");
    EXPECT_EQ(runningLayer(), "MainMenu");
}

TEST_F(LaunchTest, ForcesSoundOnWhateverTheStoredFileSaid) {
    struct Case {
        const char* what;
        const char* contents;  // null: no file
    };
    const Case cases[] = {
        {"music switched off", "SoundOn=false\n"},
        {"music on", "SoundOn=true\n"},
        {"corrupt file", "SoundOn=maybe\n\x01\x02"},
        {"no file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a file named after itself, so none reads what an earlier launch stored,
        // and the last case starts with no file at all.
        const std::string path = (tempDir() / (std::string(c.what) + ".txt")).string();
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before the launch reads them.
        if (c.contents) std::ofstream(path, std::ios::binary) << c.contents;
        launchAt(1136, 640, path);

        std::vector<std::string> sets;
        for (const json& e : logSince(0))
            if (e["kind"] == "setting" || e["kind"] == "flush") sets.push_back(brief(e));
        // The exact list demands one write followed by one flush; a second write or a reversed
        // order fails.
        EXPECT_EQ(sets, (std::vector<std::string>{"setting SoundOn=true", "flush"}));
        // The fallback is false, so a missing key cannot pass as true. The next check reads the
        // file itself to show that the flush reached the disk.
        EXPECT_TRUE(eng::director().settings().getBool("SoundOn", false));
        EXPECT_NE(readFile(path).find("SoundOn=true"), std::string::npos) << readFile(path);
        EXPECT_EQ(values("music", "file"), std::vector<std::string>{"MainSound.mp3"});
    }
}

TEST_F(LaunchTest, BackgroundStopsFramesAndForegroundResumesWithStateUnchanged) {
    wait(1.0);
    // Every value differs from the 1 that a launch sets, so a reset of any of these globals on the
    // way through the background would show.
    Level_Index = 5;
    DressUp_Index = 3;
    Learn_Next_BG = 0;
    Tool_Index = 12;
    NEXT = 2;
    const json globals = dump()["globals"];
    const json starBefore = node("starSprites[17]");

    const std::size_t from = mark();
    const uint64_t frames = eng::director().frames();
    const double t = runner->time();
    runner->background();
    wait(2.0);
    // The two seconds waited in the background must add no frame and leave the clock exactly where
    // it was.
    EXPECT_EQ(eng::director().frames(), frames);
    EXPECT_EQ(runner->time(), t);
    EXPECT_EQ(node("starSprites[17]"), starBefore) << "the scene moved while in the background";

    runner->foreground();
    wait(0.5);
    // Half a second at 60 frames per second is 30 frames; a higher count would mean the background
    // time was being caught up.
    EXPECT_EQ(eng::director().frames(), frames + 30);
    // The star's changed rotation shows that the scene itself moves again, which the frame counter
    // alone would not prove.
    EXPECT_NE(node("starSprites[17]")["rotation"], starBefore["rotation"]);
    EXPECT_EQ(dump()["globals"], globals);
    // Nothing else happens: no music pause or resume, no new scene.
    EXPECT_EQ(logSince(from), std::vector<json>{});
}

}  // namespace
}  // namespace menu_test
