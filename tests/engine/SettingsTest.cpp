// The file settings store: reading, corrupt and missing files, atomic rewrite, failed writes.
#include <fstream>
#include <sstream>

#include "engine/services/FileSettings.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

class Settings : public EngineTest {
protected:
    std::string path(const std::string& rel = "settings.txt") { return (assetDir / rel).string(); }
    void write(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names in the settings folder other than the settings file itself.
    std::vector<std::string> strays() {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(assetDir))
            if (e.path().filename() != "settings.txt") out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(Settings, ReadsKeyValueLinesAndFallsBackForUnknownKeys) {
    write("SoundOn=false\nOther=true\n");
    FileSettingsStore s(path());
    EXPECT_FALSE(s.getBool("SoundOn", true));
    EXPECT_TRUE(s.getBool("Other", false));
    EXPECT_TRUE(s.getBool("Absent", true));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Settings, FlushRewritesTheWholeFileAndLeavesNoTemporaryBehind) {
    write("A=true\n");
    FileSettingsStore s(path());
    s.setBool("SoundOn", false);
    s.flush();
    EXPECT_EQ(read(path()), "A=true\nSoundOn=false\n");
    EXPECT_TRUE(strays().empty());
    FileSettingsStore again(path());
    EXPECT_FALSE(again.getBool("SoundOn", true));
    EXPECT_TRUE(again.getBool("A", false));
}

TEST_F(Settings, WholeNumbersReadBackAndOtherValuesReadAsTheFallback) {
    write("Count=12\nNegative=-3\nFlag=true\nHuge=99999999999\n");
    FileSettingsStore s(path());
    EXPECT_EQ(s.getInt("Count", 0), 12);
    EXPECT_EQ(s.getInt("Negative", 0), -3);
    EXPECT_EQ(s.getInt("Flag", 7), 7);        // a bool is not a number
    EXPECT_EQ(s.getInt("Huge", 7), 7);        // out of int's range
    EXPECT_FALSE(s.getBool("Count", false));  // a number is not a bool
    EXPECT_TRUE(warnings.empty());
    s.setInt("Count", 13);
    s.flush();
    FileSettingsStore again(path());
    EXPECT_EQ(again.getInt("Count", 0), 13);
    EXPECT_TRUE(again.getBool("Flag", false));

    MemorySettingsStore memory;
    memory.setInt("Count", 5);
    memory.setBool("Flag", true);
    EXPECT_EQ(memory.getInt("Count", 0), 5);
    EXPECT_EQ(memory.getInt("Flag", 9), 9);
    EXPECT_TRUE(memory.getBool("Flag", false));
}

struct CorruptCase {
    const char* what;
    const char* text;
    int line;
};

class CorruptSettings : public Settings, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettings, ReadAsDefaultsWithOneWarningAndAreRewrittenWhole) {
    const CorruptCase& c = GetParam();
    write(c.text);
    FileSettingsStore s(path());
    EXPECT_TRUE(s.getBool("SoundOn", true));  // even where the file said false
    EXPECT_FALSE(s.getBool("Other", false));
    s.getBool("More", false);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"settings file corrupt, using defaults: " + path() +
                                        " (line " + std::to_string(c.line) + ")"}));
    s.setBool("SoundOn", true);
    s.flush();
    EXPECT_EQ(read(path()), "SoundOn=true\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptSettings,
                         ::testing::Values(CorruptCase{"BadValue", "SoundOn=false\nOther=yes\n", 2},
                                           CorruptCase{"NoEquals", "SoundOn\n", 1},
                                           CorruptCase{"EmptyKey", "=true\n", 1},
                                           CorruptCase{"Binary", "\x89PNG\r\n\x1a\n", 1},
                                           CorruptCase{"TruncatedValue", "SoundOn=fal", 1},
                                           CorruptCase{"NumberWithJunk", "Count=12x\n", 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Settings, CrlfAndBlankLinesAreAccepted) {
    for (const char* text :
         {"SoundOn=false\r\nOther=true\r\n", "\nSoundOn=false\n\n  \nOther=true\n\n"}) {
        write(text);
        FileSettingsStore s(path());
        EXPECT_FALSE(s.getBool("SoundOn", true)) << text;
        EXPECT_TRUE(s.getBool("Other", false)) << text;
        EXPECT_TRUE(warnings.empty()) << text;
    }
}

TEST_F(Settings, MissingFileWarnsOnceAndFlushCreatesItsFolder) {
    const std::string p = path("new/deeper/settings.txt");
    FileSettingsStore s(p);
    EXPECT_TRUE(s.getBool("SoundOn", true));
    s.getBool("SoundOn", true);
    EXPECT_EQ(warnings, (std::vector<std::string>{"settings file missing, using defaults: " + p}));
    s.setBool("SoundOn", true);
    s.flush();
    EXPECT_EQ(read(p), "SoundOn=true\n");
}

TEST_F(Settings, AFailedWriteIsReportedAndKeepsTheOldFile) {
    write("SoundOn=false\n");
    FileSettingsStore s(path("blocker/settings.txt"));
    writeFile("blocker", "a file where the folder should be");
    s.setBool("SoundOn", true);
    s.flush();
    ASSERT_EQ(warnings.size(), 2u);  // missing on read, then the failed write
    EXPECT_EQ(warnings[1].rfind("settings not saved: " + path("blocker/settings.txt"), 0), 0u)
        << warnings[1];
    EXPECT_TRUE(s.getBool("SoundOn", false));  // still known in memory
    EXPECT_EQ(read(path()), "SoundOn=false\n");
}

TEST_F(Settings, UnreadableFileIsCorrupt) {
    std::filesystem::create_directories(assetDir / "settings.txt");  // a folder, not a file
    FileSettingsStore s(path());
    EXPECT_TRUE(s.getBool("SoundOn", true));
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "settings file corrupt, using defaults: " + path() + " (unreadable)"}));
}

TEST_F(Settings, KeysThatCannotBeWrittenBackAreRefused) {
    FileSettingsStore s(path());
    s.getBool("SoundOn", true);  // reads (and reports) the missing file first
    warnings.clear();
    for (const char* bad : {"", "a=b", "two\nlines"}) s.setBool(bad, true);
    EXPECT_EQ(warnings.size(), 3u);
    s.setBool("fine", false);
    s.flush();
    EXPECT_EQ(read(path()), "fine=false\n");
}

}  // namespace
