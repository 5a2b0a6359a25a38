// The file settings store: reading, corrupt and missing files, atomic rewrite, failed writes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/services/FileSettings.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// Writes settings files byte for byte, opens a FileSettingsStore on them, and checks the values
// read, the warnings raised and what flush() leaves on disk. The store reads its file at the first
// access and not when it is built, so the warnings about the file appear only after a get or set.
// A second store on the same path shows what really reached the file, as the first also answers
// from memory. Two parameterized classes share these helpers, one for damaged lines and one for
// paths that hold something other than a small regular file.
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
    // Names in the settings folder other than the settings file itself and the lock file
    // that saves take beside it.
    std::vector<std::string> strays() {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(assetDir))
            if (e.path().filename() != "settings.txt" && e.path().filename() != "settings.txt.lock")
                out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(Settings, ReadsKeyValueLinesAndFallsBackForUnknownKeys) {
    write("SoundOn=false\nOther=true\n");
    FileSettingsStore s(path());
    // The fallback is the opposite of the stored value, here and in most checks below, so a value
    // that was not read cannot pass for one that was.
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
    // Asking for the wrong type, or for a number beyond int, gives the fallback without a warning,
    // because the line itself is well formed.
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

// A damaged line costs only itself: the good lines are kept (and written back on flush).
TEST_P(CorruptSettings, KeepTheGoodLinesAndWarnForEachBadOneByNumber) {
    const CorruptCase& c = GetParam();
    // A text that already ends in a line break is followed by a blank line here, which raises no
    // warning of its own.
    write(std::string("Kept=false\n") + c.text + "\nAlsoKept=3\n");
    FileSettingsStore s(path());
    EXPECT_FALSE(s.getBool("Kept", true));
    EXPECT_EQ(s.getInt("AlsoKept", 0), 3);
    EXPECT_FALSE(s.getBool("Other", false));
    // One more read of an absent key must not report the damaged line again: the list below has a
    // single entry.
    s.getBool("More", false);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"settings file corrupt, line " +
                                        std::to_string(c.line + 1) + " ignored: " + path()}));
    s.setBool("SoundOn", true);
    s.flush();
    const std::string written = read(path());
    // Searches for single lines instead of comparing the whole text, so this test does not settle
    // what becomes of the damaged line.
    EXPECT_NE(written.find("Kept=false\n"), std::string::npos) << written;
    EXPECT_NE(written.find("AlsoKept=3\n"), std::string::npos) << written;
    EXPECT_NE(written.find("SoundOn=true\n"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptSettings,
                         ::testing::Values(CorruptCase{"BadValue", "Other=yes", 1},
                                           CorruptCase{"NoEquals", "SoundOn\n", 1},
                                           CorruptCase{"EmptyKey", "=true\n", 1},
                                           CorruptCase{"Binary", "\x89PNG\r\x1a\x01", 1},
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
    // Read twice on purpose: the missing file may be reported only once.
    s.getBool("SoundOn", true);
    EXPECT_EQ(warnings, (std::vector<std::string>{"settings file missing, using defaults: " + p}));
    // This equals the fallback returned above, yet it has to reach the file, because setting a key
    // counts as a change whatever its value.
    s.setBool("SoundOn", true);
    s.flush();
    EXPECT_EQ(read(p), "SoundOn=true\n");
}

TEST_F(Settings, AFailedWriteIsReportedAndKeepsTheOldFile) {
    write("SoundOn=false\n");
    FileSettingsStore s(path("blocker/settings.txt"));
    // With a plain file in the folder's place the save fails for root as well, which permission
    // bits alone would not ensure.
    writeFile("blocker", "a file where the folder should be");
    s.setBool("SoundOn", true);
    s.flush();
    ASSERT_EQ(warnings.size(), 2u);  // missing on read, then the failed write
    // rfind with position 0 tests for a prefix, which leaves the reason at the end of the message
    // open.
    EXPECT_EQ(warnings[1].rfind("settings not saved: " + path("blocker/settings.txt"), 0), 0u)
        << warnings[1];
    EXPECT_TRUE(s.getBool("SoundOn", false));  // still known in memory
    EXPECT_EQ(read(path()), "SoundOn=false\n");
}

TEST_F(Settings, SeveralBadLinesAreEachNamed) {
    write("A=true\njunk\nB=1\n=x\nC=false\n");
    FileSettingsStore s(path());
    EXPECT_TRUE(s.getBool("A", false));
    EXPECT_EQ(s.getInt("B", 0), 1);
    EXPECT_FALSE(s.getBool("C", true));
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"settings file corrupt, line 2 ignored: " + path(),
                                        "settings file corrupt, line 4 ignored: " + path()}));
}

// Whatever stands in the file's place that is not a regular file we may read and that is
// small enough is read as defaults, at once (no hang, no growing read), and left as it is.
struct SpecialPath {
    const char* what;
    // A plain function pointer, so the lambdas given for it cannot capture anything and get the
    // path as their argument.
    void (*make)(const std::string& path);
    const char* why;  // in the warning
};

class SpecialSettingsPath : public Settings, public ::testing::WithParamInterface<SpecialPath> {};

TEST_P(SpecialSettingsPath, ReadsAsDefaultsAndIsNeverReplaced) {
    const SpecialPath& c = GetParam();
    c.make(path());
    struct stat before {};
    // lstat looks at a link itself and not at its target, so the comparison at the end also
    // notices a link that was replaced.
    ASSERT_EQ(::lstat(path().c_str(), &before), 0);
    {
        // The inner scope ends the store before the checks, so they also cover anything done on
        // its destruction.
        FileSettingsStore s(path());
        EXPECT_TRUE(s.getBool("SoundOn", true));
        s.setBool("SoundOn", false);
        s.flush();
        EXPECT_FALSE(s.getBool("SoundOn", true)) << "still known for this session";
    }
    // Checked apart from the exact count below, so that the first warning can be indexed and its
    // text is compared even when there are too many.
    ASSERT_GE(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], std::string("settings file ") + c.why +
                               ", using defaults and leaving it as it is: " + path());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1].rfind("settings not saved: " + path(), 0), 0u) << warnings[1];
    struct stat after {};
    ASSERT_EQ(::lstat(path().c_str(), &after), 0);
    // A rewrite that renames a new file over the old one would change the inode number.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_TRUE(strays().empty());
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
// the store has to find out what kind of file it has before it reads.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialSettingsPath,
    ::testing::Values(
        SpecialPath{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                    "not a regular file"},
        SpecialPath{"LinkToDevZero",
                    [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                    "not a regular file"},
        SpecialPath{"Folder", [](const std::string& p) { std::filesystem::create_directories(p); },
                    "not a regular file"},
        SpecialPath{"Oversized",
                    [](const std::string& p) {
                        // Lines of 13 bytes are added until the size passes 65536: 5042 of them
                        // make 65546 bytes. Every line is valid, so size is the only ground for
                        // refusing the file.
                        std::string big;
                        while (big.size() <= 64 * 1024) big += "SoundOn=true\n";
                        std::ofstream(p, std::ios::binary) << big;
                    },
                    "larger than 65536 bytes"}),
    [](const auto& info) { return std::string(info.param.what); });

// A file without write permission (0444, or 000, which root can still read) is read but kept:
// the user asked for it to stay as it is.
TEST_F(Settings, ReadOnlyFileIsReadButNeverReplaced) {
    for (mode_t mode : {0444, 0}) {
        SCOPED_TRACE(mode);
        warnings.clear();
        std::filesystem::remove(path());
        write("SoundOn=false\n");
        ASSERT_EQ(::chmod(path().c_str(), mode), 0);
        {
            FileSettingsStore s(path());
            const bool readable = ::access(path().c_str(), R_OK) == 0;
            // The file says false and the fallback is true, so a readable file gives false and an
            // unreadable one gives true.
            EXPECT_EQ(s.getBool("SoundOn", true), !readable);
            s.setBool("SoundOn", true);
            s.flush();
            // The second flush must stay silent, as the count below allows one warning for saving.
            s.flush();
        }
        // A readable file brings only the failed save; an unreadable one is also reported when it
        // is read.
        ASSERT_EQ(warnings.size(), ::access(path().c_str(), R_OK) == 0 ? 1u : 2u);
        EXPECT_EQ(warnings.back().rfind("settings not saved: " + path(), 0), 0u);
        struct stat st {};
        ASSERT_EQ(::stat(path().c_str(), &st), 0);
        // The mode has to be checked before the chmod below, which changes it so that read() can
        // open the file even without root.
        EXPECT_EQ(st.st_mode & 07777, mode);
        ::chmod(path().c_str(), 0600);
        EXPECT_EQ(read(path()), "SoundOn=false\n");
    }
}

TEST_F(Settings, FlushKeepsTheModeAndWritesThroughALink) {
    write("A=true\n");
    ASSERT_EQ(::chmod(path().c_str(), 0600), 0);
    const std::string link = path("link.txt");
    // A relative target is resolved from the folder of the link, not from the working directory.
    std::filesystem::create_symlink("settings.txt", link);  // relative, as users make them
    {
        FileSettingsStore s(link);
        EXPECT_TRUE(s.getBool("A", false));
        s.setBool("B", false);
        s.flush();
    }
    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave its target with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is kept";
    EXPECT_EQ(read(path()), "A=true\nB=false\n");
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(warnings.empty());

    // A link to a file not made yet: the first flush makes the file, the link stays.
    const std::string dangling = path("later.txt");
    std::filesystem::create_symlink("made-later.txt", dangling);
    FileSettingsStore fresh(dangling);
    fresh.setBool("C", true);
    fresh.flush();
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(read(path("made-later.txt")), "C=true\n");
}

TEST_F(Settings, FlushRemovesTemporariesOfRunsThatDiedMidWrite) {
    // The PID of a process that has surely ended: a child we waited for.
    pid_t dead = ::fork();
    // _exit ends the child at once, without running the rest of the tests or flushing output
    // buffers copied from the parent.
    if (dead == 0) ::_exit(0);
    // A failed fork gives -1, and waitpid would take that to mean any child.
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string stale = "settings.txt.tmp" + std::to_string(dead);
    // The parent of the test process stands for another run that is still going, so a temporary
    // with its PID must stay.
    const std::string live = "settings.txt.tmp" + std::to_string(::getppid());
    // Only the first name meets every condition for removal. The others each miss one: the process
    // is alive, the ending is not a number, or the temporary belongs to another settings file.
    for (const std::string& name : {stale, live, std::string("settings.txt.tmpnotapid"),
                                    std::string("other.txt.tmp") + std::to_string(dead)})
        writeFile(name, "half a fil");
    write("A=true\n");
    FileSettingsStore s(path());
    s.setBool("B", true);
    s.flush();
    std::vector<std::string> left = strays();
    // Directory iteration has no fixed order, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {live, std::string("other.txt.tmp") + std::to_string(dead),
                                         std::string("settings.txt.tmpnotapid")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << "only the dead run's temporary of this file is removed";
}

TEST_F(Settings, KeysThatCannotBeWrittenBackAreRefused) {
    FileSettingsStore s(path());
    s.getBool("SoundOn", true);  // reads (and reports) the missing file first
    warnings.clear();
    // An empty key would read back as a corrupt line, an equals sign would shift the point where
    // key and value part, and a line break would split the entry in two.
    for (const char* bad : {"", "a=b", "two\nlines"}) s.setBool(bad, true);
    EXPECT_EQ(warnings.size(), 3u);
    s.setBool("fine", false);
    s.flush();
    // The refused keys leave no trace in the file, and a good key set after them is still saved.
    EXPECT_EQ(read(path()), "fine=false\n");
}

}  // namespace
