// The log: the exact line of each kind, time stamps, string escaping, and what the headless
// services do besides logging (music state, the settings file, missing sounds).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "headless/TestApp.h"
#include "platform/headless/Runner.h"
#include "platform/shared/JsonText.h"

namespace {

using nlohmann::json;

// Gives each test a runner with its own log and settings file in a scratch folder. SetUp launches
// no app, so the services can be called directly and their lines are stamped 0.0 until a test runs
// frames.
class Log : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("abc-log-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        headless::Options o;
        o.quiet = true;
        o.settingsPath = (dir / "settings.txt").string();
        o.logPath = (dir / "log.jsonl").string();
        // Creates an empty settings file before the runner is built. The temporary stream closes
        // at the end of this statement, so nothing here still holds the file.
        std::ofstream(o.settingsPath).flush();
        runner = std::make_unique<headless::Runner>(o);
    }
    void TearDown() override {
        // The runner goes before the folder that holds its log file.
        runner.reset();
        std::filesystem::remove_all(dir);
    }
    // Needs at least one logged line, since back() on an empty log is undefined.
    const std::string& last() const { return runner->log().back(); }

    std::filesystem::path dir;
    std::unique_ptr<headless::Runner> runner;
};

TEST_F(Log, EachKindHasItsExactLine) {
    eng::Director& d = eng::director();
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // The cases run in order on one runner, and state carries over from one to the next. The
    // volume cases depend on it: effects start at 100, so -3 clamps to 0 and is a change, and 250
    // then clamps to 100 and is a change again. Swapped, 250 would leave the volume at 100 and log
    // nothing.
    const Case cases[] = {
        {[&] { d.audio().playMusic("MainSound.mp3", true); },
         R"({"t":0.0,"kind":"music","op":"play","file":"MainSound.mp3","loop":true})"},
        {[&] { d.audio().pauseMusic(); }, R"({"t":0.0,"kind":"music","op":"pause"})"},
        {[&] { d.audio().resumeMusic(); }, R"({"t":0.0,"kind":"music","op":"resume"})"},
        {[&] { d.audio().playMusic("Button_Effect.mp3", false); },
         R"({"t":0.0,"kind":"music","op":"play","file":"Button_Effect.mp3","loop":false})"},
        {[&] { d.audio().playEffect("PlayButton.mp3", false, 1, 0, 1); },
         R"({"t":0.0,"kind":"effect","file":"PlayButton.mp3"})"},
        {[&] { d.audio().stopAllEffects(); }, R"({"t":0.0,"kind":"effects","op":"stopAll"})"},
        {[&] { d.host().request("BannerHide"); }, R"({"t":0.0,"kind":"host","call":"BannerHide"})"},
        {[&] { d.settings().setBool("SoundOn", true); },
         R"({"t":0.0,"kind":"setting","key":"SoundOn","value":true})"},
        {[&] { d.settings().setBool("SoundOn", false); },
         R"({"t":0.0,"kind":"setting","key":"SoundOn","value":false})"},
        {[&] { d.settings().setInt("Count", -4); },
         R"({"t":0.0,"kind":"setting","key":"Count","value":-4})"},
        {[&] { d.settings().flush(); }, R"({"t":0.0,"kind":"flush"})"},
        {[&] { d.diagnostics().warn("missing asset: Foo.png"); },
         R"({"t":0.0,"kind":"warning","text":"missing asset: Foo.png"})"},
        // Volumes are clamped to 0..100 and logged when they change.
        {[&] { d.audio().setMusicVolume(40); },
         R"({"t":0.0,"kind":"volume","channel":"music","value":40})"},
        {[&] { d.audio().setEffectsVolume(-3); },
         R"({"t":0.0,"kind":"volume","channel":"effects","value":0})"},
        {[&] { d.audio().setEffectsVolume(250); },
         R"({"t":0.0,"kind":"volume","channel":"effects","value":100})"},
        {[&] {
             d.recorder().record("gateOpen", {{"for", "RateGame"}});
         },
         R"({"t":0.0,"kind":"gateOpen","for":"RateGame"})"},
        {[&] {
             // The kind and the field names are escaped just as the values are.
             d.recorder().record("say \"hi\"", {{"a\nb", "\\"}});
         },
         R"({"t":0.0,"kind":"say \"hi\"","a\nb":"\\"})"},
        {[&] {
             // recordValues keeps the type of each value: numbers are written bare and a list of
             // strings becomes an array, with each element escaped.
             d.recorder().recordValues("write",
                                       {{"symbol", "b"},
                                        {"stars", 2},
                                        {"level", -1},
                                        {"findings", std::vector<std::string>{"start", "a\"b"}}});
         },
         R"({"t":0.0,"kind":"write","symbol":"b","stars":2,"level":-1,"findings":["start","a\"b"]})"},
        {[&] {
             // An empty list is written as [] and its field is not left out.
             d.recorder().recordValues("write", {{"findings", std::vector<std::string>{}}});
         },
         R"({"t":0.0,"kind":"write","findings":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::size_t before = runner->log().size();
        c.call();
        // Each call must add exactly one line. Stopping here also keeps last() from comparing a
        // line left by an earlier case.
        ASSERT_EQ(runner->log().size(), before + 1);
        EXPECT_EQ(last(), c.line);
    }
    // The log file holds the same lines, one a line.
    std::ifstream in(dir / "log.jsonl");
    std::vector<std::string> fileLines;
    for (std::string l; std::getline(in, l);) fileLines.push_back(l);
    // The runner is still alive at this point, so the lines have reached the file without waiting
    // for it to be closed.
    EXPECT_EQ(fileLines, runner->log());
}

TEST_F(Log, AVolumeIsLoggedOnlyWhenItChanges) {
    eng::AudioService& audio = eng::director().audio();
    const std::size_t before = runner->log().size();
    audio.setMusicVolume(100);  // both start at 100
    audio.setEffectsVolume(100);
    EXPECT_EQ(runner->log().size(), before);
    audio.setMusicVolume(30);
    audio.setMusicVolume(30);
    // -1 clamps to 0 and is logged; the 0 that follows is then no change. With the repeated 30
    // also silent, four calls leave two lines.
    audio.setMusicVolume(-1);
    audio.setMusicVolume(0);
    ASSERT_EQ(runner->log().size(), before + 2);
    EXPECT_EQ(json::parse(runner->log()[before])["value"], 30);
    EXPECT_EQ(json::parse(runner->log()[before + 1])["value"], 0);
}

TEST_F(Log, SceneLineNamesTheLayerClass) {
    headless_test::TestApp app;
    ASSERT_TRUE(runner->launch(app));
    EXPECT_EQ(runner->log().back(), R"({"t":0.0,"kind":"scene","name":"RecordingLayer"})");
    // 1.2167 s runs 73 frames, and 73/60 is 1.21667, which the stamp below shows as 1.2167.
    runner->wait(1.2167);
    eng::Scene* next = eng::Scene::create();
    // The name comes from the class of the scene's child, here a plain Sprite in place of a layer.
    next->addChild(eng::Sprite::create("BT.png"));
    eng::director().replaceScene(next);
    runner->frame();  // applied at step 3 of this frame, before its dt is counted
    EXPECT_EQ(runner->log().back(), R"({"t":1.2167,"kind":"scene","name":"Sprite"})");
    // With no child to name, the line falls back to the scene's own class. One more frame has
    // passed, so the stamp is 74/60, or 1.2333.
    eng::director().replaceScene(eng::Scene::create());
    runner->frame();
    EXPECT_EQ(runner->log().back(), R"({"t":1.2333,"kind":"scene","name":"Scene"})");
}

TEST_F(Log, TimeStampsUseUpToFourDecimals) {
    runner->wait(0.3);
    eng::director().host().request("x");
    EXPECT_EQ(json::parse(last())["t"], 0.3);
    // Checks the text itself: 0.3000 would parse to the same number and pass the line above.
    EXPECT_EQ(last().substr(0, 9), R"({"t":0.3,)");

    struct Case {
        double seconds;
        const char* text;
    };
    // Rounded to four decimals, then trailing zeros are dropped down to one: 59.99999 becomes 60.0
    // and 2 becomes 2.0. Negative zero loses its sign.
    const Case cases[] = {
        {0, "0.0"},         {0.3, "0.3"},   {0.30000001, "0.3"}, {1.2166667, "1.2167"}, {2, "2.0"},
        {59.99999, "60.0"}, {0.05, "0.05"}, {-0.0, "0.0"},       {123.4567, "123.4567"}};
    for (const Case& c : cases) EXPECT_EQ(shared::jsonTime(c.seconds), c.text) << c.seconds;
}

TEST(JsonNumber, ParsesBackAndNeverPrintsNaN) {
    struct Case {
        double value;
        const char* text;
    };
    // Nine significant digits are enough to restore any float, which is why 0.1f prints as
    // 0.100000001. JSON has no NaN or infinity, so those become null.
    const Case cases[] = {{1136, "1136"},     {0.1f, "0.100000001"},     {-2.5, "-2.5"},
                          {-0.0, "0"},        {1e-7f, "1.00000001e-07"}, {std::nan(""), "null"},
                          {INFINITY, "null"}, {-INFINITY, "null"}};
    for (const Case& c : cases) {
        std::string out;
        shared::appendJsonNumber(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
        if (std::isfinite(c.value)) {
            // Compared as floats because nine digits do not pin down every double.
            EXPECT_EQ(json::parse(out).get<float>(), static_cast<float>(c.value));
        }
    }
}

TEST_F(Log, StringsAreEscaped) {
    const std::string nasty = "quote\" back\\slash\nnew\ttab\x01\x1f é/";
    eng::director().diagnostics().warn(nasty);
    EXPECT_EQ(
        last(),
        R"({"t":0.0,"kind":"warning","text":"quote\" back\\slash\nnew\ttab\u0001\u001f é/"})");
    EXPECT_EQ(json::parse(last())["text"], nasty);
    eng::director().host().request("a\"b");
    EXPECT_EQ(json::parse(last())["call"], "a\"b");
}

TEST(JsonString, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    struct Case {
        std::string text, json;
    } cases[] = {
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\x8e",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\x8e\""},
        {"latin1 \xe9t\xe9", "\"latin1 \\ufffdt\\ufffd\""},
        {"cut \xe2\x82", "\"cut \\ufffd\\ufffd\""},
        {"stray \x80", "\"stray \\ufffd\""},
        {"overlong \xc0\xaf", "\"overlong \\ufffd\\ufffd\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \\ufffd\\ufffd\\ufffd\""},
    };
    for (const Case& c : cases) {
        std::string out = shared::jsonString(c.text);
        EXPECT_EQ(out, c.json) << c.text;
        // The JSON parser itself refuses strings that are not valid UTF-8, so this checks the
        // result independently of the table.
        EXPECT_TRUE(json::accept(out)) << c.text;
    }
}

TEST_F(Log, MusicStateFollowsPlayPauseResume) {
    eng::AudioService& audio = eng::director().audio();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "nothing to resume before a track was started";
    audio.playMusic("MainSound.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    // A second pause must not act as a toggle and start the music again.
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(Log, SettingsReachTheFileOnFlush) {
    eng::SettingsStore& s = eng::director().settings();
    s.setBool("SoundOn", false);
    // The fallback is the opposite of the stored value, so false shows that the new value can be
    // read before any flush.
    EXPECT_FALSE(s.getBool("SoundOn", true));
    s.flush();
    std::ifstream in(dir / "settings.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The whole file is compared: one key=value line ending in a newline, and nothing else.
    EXPECT_EQ(text.str(), "SoundOn=false\n");
}

TEST_F(Log, MissingAssetsWarnOncePerName) {
    headless_test::TestApp app;
    // The same missing picture is asked for twice, beside one that exists, so both a repeated
    // warning and a needless one would show up in the list below.
    app.build = [](eng::Layer& layer) {
        layer.addChild(eng::Sprite::create("NoSuchPicture.png"));
        layer.addChild(eng::Sprite::create("NoSuchPicture.png"));
        layer.addChild(eng::Sprite::create("BT.png"));
    };
    ASSERT_TRUE(runner->launch(app));
    eng::AudioService& audio = eng::director().audio();
    // 0 means that no effect was started; a sound that exists returns a positive id.
    EXPECT_EQ(audio.playEffect("NoSuchSound.mp3", false, 1, 0, 1), 0);
    EXPECT_EQ(audio.playEffect("NoSuchSound.mp3", false, 1, 0, 1), 0);
    EXPECT_GT(audio.playEffect("Button_Effect.mp3", false, 1, 0, 1), 0);
    runner->wait(0.1);

    std::vector<std::string> warnings;
    for (const std::string& line : runner->log()) {
        json e = json::parse(line);
        if (e["kind"] == "warning") warnings.push_back(e["text"]);
    }
    // The picture comes first because the layer is built during launch, before the sounds are
    // asked for.
    EXPECT_EQ(warnings, (std::vector<std::string>{"missing asset: NoSuchPicture.png",
                                                  "missing asset: NoSuchSound.mp3"}));
}

}  // namespace

namespace {

// A long run keeps no lines in memory: each goes to the file and the observer as it is written.
TEST(LogStreaming, WithoutKeepingLinesGoOutAsTheyAreWritten) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("abc-log-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Declared outside the inner block because the runner's callback holds a reference to it. The
    // block also ends the runner before the folder is removed.
    std::vector<std::string> seen;
    {
        headless::Options o;
        o.quiet = true;
        o.keepLog = false;
        o.logPath = (dir / "log.jsonl").string();
        o.onLogLine = [&seen](const std::string& line) { seen.push_back(line); };
        headless::Runner runner(o);
        ASSERT_TRUE(runner.launch());
        runner.wait(2);
        runner.tap({346, 440});  // into tracing: more lines
        runner.wait(1);
        // With keepLog off, log() stays empty, so checks through log() tell nothing here; the
        // observer and the file are the only records.
        EXPECT_TRUE(runner.log().empty());
        // Without this, two empty lists would compare equal below and prove nothing.
        ASSERT_GT(seen.size(), 3u);
        std::ifstream in(o.logPath);
        std::vector<std::string> written;
        for (std::string line; std::getline(in, line);) written.push_back(line);
        EXPECT_EQ(written, seen) << "every line is in the file by the time it is observed";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
