// The file settings store shared by several stores and processes: each save writes only its
// own changes over the file's current contents (counts add up), and lines it does not use
// stay as written.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/services/CountedKeys.h"
#include "engine/services/FileSettings.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

class SharedSettings : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        countKeysStartingWith("Count_");
    }
    std::string path(const std::string& rel = "settings") { return (assetDir / rel).string(); }
    void write(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string read() { return read(path()); }
};

// Two stores read the file before either saves, each changes what it changes, and they save
// one after the other (a first unless a case says otherwise). Each save writes the keys its
// store changed over the file as the other left it, and then knows the other's values too.
// Counts saved by both add what each counted; a count set back to 0 (or to anything not above
// what its store read) is a reset, and the later save's. Other keys are no counts: a value
// both changed is the later save's.
struct SavesCase {
    const char* what;
    const char* file;                                                // before either store reads it
    std::function<void(SettingsStore& a, SettingsStore& b)> change;  // before either saves
    const char* written;  // after both saves: every line, and what a new store and the later
                          // saver read from it
    bool bSavesFirst = false;
    int warnings = 0;  // at read: each store names each unusable line it reads
};

class TwoSaves : public SharedSettings, public ::testing::WithParamInterface<SavesCase> {
protected:
    // Each "key=value" line of `text` as `s` reads it back.
    static void expectReads(SettingsStore& s, const std::string& text, const char* who) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const std::string key = line.substr(0, line.find('='));
            const std::string value = line.substr(line.find('=') + 1);
            if (value == "true" || value == "false")
                EXPECT_EQ(s.getBool(key, value != "true"), value == "true") << who << " " << key;
            else
                EXPECT_EQ(s.getInt(key, -1), std::stoi(value)) << who << " " << key;
        }
    }
};

TEST_P(TwoSaves, KeepWhatEachChanged) {
    const SavesCase& c = GetParam();
    write(c.file);
    FileSettingsStore a(path());
    FileSettingsStore b(path());
    a.getInt("Count_A", 0);
    b.getInt("Count_A", 0);  // both read the file before either saves
    c.change(a, b);
    FileSettingsStore& first = c.bSavesFirst ? b : a;
    FileSettingsStore& later = c.bSavesFirst ? a : b;
    first.flush();
    later.flush();
    EXPECT_EQ(read(), c.written);
    FileSettingsStore fresh(path());
    expectReads(fresh, c.written, "a new store");
    expectReads(later, c.written, "the later saver");
    EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
}

void countUp(SettingsStore& s, int times) {
    for (int i = 0; i < times; ++i) s.setInt("Count_A", s.getInt("Count_A", 0) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoSaves,
    ::testing::Values(
        SavesCase{"EachKeepsTheKeysTheOtherChanged", "SoundOn=true\nMusicVolume=100\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      a.setInt("MusicVolume", 40);
                      b.setBool("SoundOn", false);
                  },
                  "SoundOn=false\nMusicVolume=40\n"},
        // a sets the value it read, which b has changed meanwhile: still a's change, and later.
        SavesCase{"AValueBothChangedIsTheLaterSaves", "SoundOn=true\nMusicVolume=40\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      a.setBool("SoundOn", true);
                      b.setBool("SoundOn", false);
                  },
                  "SoundOn=true\nMusicVolume=40\n", true},
        SavesCase{"OtherKeysAreNotCountsAndTheLaterSaveWins", "Volume=10\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      a.setInt("Volume", 20);
                      b.setInt("Volume", 30);
                  },
                  "Volume=30\n"},
        SavesCase{"BothCount", "Count_A=2\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      countUp(a, 1);
                      countUp(b, 2);
                  },
                  "Count_A=5\n"},
        SavesCase{"FirstCountOfANewKey", "",
                  [](SettingsStore& a, SettingsStore& b) {
                      countUp(a, 3);
                      countUp(b, 1);
                  },
                  "Count_A=4\n"},
        SavesCase{"ResetAfterTheOthersCount", "Count_A=5\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      countUp(a, 1);
                      b.setInt("Count_A", 0);
                  },
                  "Count_A=0\n"},
        SavesCase{"CountAfterTheOthersReset", "Count_A=5\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      a.setInt("Count_A", 0);
                      countUp(b, 1);
                  },
                  "Count_A=1\n"},
        SavesCase{"ResetThenCountedAgainStaysPlain", "Count_A=5\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      countUp(a, 2);
                      b.setInt("Count_A", 0);
                      countUp(b, 6);  // above what b read, but counted from the reset
                  },
                  "Count_A=6\n"},
        SavesCase{"StopsAtIntsLargest", "Count_A=2147483600\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      a.setInt("Count_A", 2147483647);
                      countUp(b, 1);
                  },
                  "Count_A=2147483647\n"},
        SavesCase{"OverAnUnusableValue", "Count_A=lots\n",
                  [](SettingsStore& a, SettingsStore& b) {
                      countUp(a, 1);
                      countUp(b, 1);
                  },
                  "Count_A=2\n", false, 2}),
    [](const auto& info) { return std::string(info.param.what); });

// Lines the store does not use are written back as they stand; lines of keys it sets keep
// their blanks and line ends.
struct LinesCase {
    const char* what;
    const char* file;
    std::function<void(SettingsStore&)> change;
    const char* written;
    int warnings;  // at read
};

class KeptLines : public SharedSettings, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(KeptLines, AreWrittenBackAsTheyStand) {
    const LinesCase& c = GetParam();
    write(c.file);
    FileSettingsStore s(path());
    s.getBool("SoundOn", true);
    EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
    c.change(s);
    s.flush();
    EXPECT_EQ(read(), c.written);
    EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings) << "no more warnings at the save";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptLines,
    ::testing::Values(
        LinesCase{"CommentsAndBlankLines", "# set by a parent\n\nSoundOn=true\n  # indented\n",
                  [](SettingsStore& s) { s.setBool("SoundOn", false); },
                  "# set by a parent\n\nSoundOn=false\n  # indented\n", 0},
        LinesCase{"SpacesAroundTheEqualsSign", "Count_A = 3\nSoundOn\t=\ttrue  \n",
                  [](SettingsStore& s) {
                      EXPECT_EQ(s.getInt("Count_A", 0), 3);
                      EXPECT_TRUE(s.getBool("SoundOn", false));
                      s.setInt("Count_A", 4);
                  },
                  "Count_A = 4\nSoundOn\t=\ttrue  \n", 0},
        LinesCase{"UnusableLinesOfOtherKeys", "MusicVolume=50%\nnot a setting\nSoundOn=true\n",
                  [](SettingsStore& s) { s.setBool("SoundOn", false); },
                  "MusicVolume=50%\nnot a setting\nSoundOn=false\n", 2},
        LinesCase{"AnUnusableLineOfAKeySetTakesTheValue", "MusicVolume=50%\nB=1\n",
                  [](SettingsStore& s) { s.setInt("MusicVolume", 70); }, "MusicVolume=70\nB=1\n",
                  1},
        LinesCase{"CrlfLineEnds", "A=true\r\nB=1\r\n", [](SettingsStore& s) { s.setInt("B", 2); },
                  "A=true\r\nB=2\r\n", 0},
        LinesCase{"NoLineEndAtTheEnd", "A=true", [](SettingsStore& s) { s.setBool("B", false); },
                  "A=true\nB=false\n", 0},
        LinesCase{"ADuplicateKeyTakesTheValueOnEveryLine", "A=1\nB=2\nA=3\n",
                  [](SettingsStore& s) {
                      EXPECT_EQ(s.getInt("A", 0), 3);
                      s.setInt("A", 4);
                  },
                  "A=4\nB=2\nA=4\n", 0},
        LinesCase{"NewKeysGoAtTheEndInOrder", "Z=1\n",
                  [](SettingsStore& s) {
                      s.setInt("B", 2);
                      s.setInt("A", 1);
                  },
                  "Z=1\nA=1\nB=2\n", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SharedSettings, KeysThatWouldNotReadBackAsThemselvesAreRefused) {
    FileSettingsStore s(path());
    s.getBool("SoundOn", true);
    warnings.clear();
    for (const char* bad : {"#comment", " lead", "trail\t"}) s.setBool(bad, true);
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(SharedSettings, AFileWithSeveralLinksIsRewrittenInPlace) {
    write("A=1\n");
    const std::string other = path("other-name");
    ASSERT_EQ(::link(path().c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    FileSettingsStore s(other);
    s.setInt("B", 2);
    s.flush();
    struct stat after {};
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(read(), "A=1\nB=2\n");
    // A shorter text leaves nothing of the longer one behind.
    write("A=1\nB=2\nC=12345678\n");
    FileSettingsStore t(other);
    t.setInt("C", 1);
    t.flush();
    EXPECT_EQ(read(), "A=1\nB=2\nC=1\n");
}

// A save never writes a file the next launch would refuse to read (over 64 KiB): kept lines
// that are not settings go first, and a file of settings alone that would grow past it is
// left as it is.
TEST_F(SharedSettings, ASaveStaysWithinTheSizeTheReaderAccepts) {
    const std::string notes = "# " + std::string(65536 - 4 - 3, 'x') + "\n";
    write(notes + "A=1\n");  // exactly 65536 bytes
    {
        FileSettingsStore s(path());
        s.setInt("B", 2);
        s.flush();
    }
    EXPECT_EQ(read(), "A=1\nB=2\n");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("settings file: unusable and comment lines dropped", 0), 0u);

    warnings.clear();
    std::string full;
    for (int i = 0; full.size() < 65530; ++i) full += "K" + std::to_string(i) + "=1\n";
    full.resize(full.rfind('\n', 65530) + 1);
    write(full);
    FileSettingsStore s(path());
    s.setInt("OneMoreKey", 1);
    s.flush();
    EXPECT_TRUE(read() == full) << "the file was changed";
    EXPECT_EQ(warnings, (std::vector<std::string>{"settings not saved: " + path() +
                                                  " (it would be larger than 65536 bytes)"}));
}

TEST_F(SharedSettings, AFailedSaveKeepsItsChangesForTheNextFlush) {
    FileSettingsStore s(path("blocked/settings"));
    writeFile("blocked", "a file where the folder should be");
    s.setInt("Count_A", 1);
    s.flush();
    std::filesystem::remove(assetDir / "blocked");
    s.flush();
    EXPECT_EQ(read(path("blocked/settings")), "Count_A=1\n");
}

// Processes that save the same file at once, many times: no save is lost.
TEST_F(SharedSettings, ProcessesSavingAtOnceLoseNothing) {
    constexpr int kProcesses = 4;
    constexpr int kSaves = 25;
    write("Keep=true\n");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 0) ::_exit(3);  // everyone starts when the pipe closes
            director().diagnostics().setQuiet(true);
            FileSettingsStore s(path());
            for (int i = 0; i < kSaves; ++i) {
                countUp(s, 1);
                s.setInt("Last_" + std::to_string(p), i);
                s.flush();
            }
            ::_exit(s.getBool("Keep", false) ? 0 : 4);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    FileSettingsStore s(path());
    EXPECT_EQ(s.getInt("Count_A", 0), kProcesses * kSaves) << read();
    for (int p = 0; p < kProcesses; ++p)
        EXPECT_EQ(s.getInt("Last_" + std::to_string(p), 0), kSaves - 1);
    EXPECT_TRUE(s.getBool("Keep", false));
}

}  // namespace
