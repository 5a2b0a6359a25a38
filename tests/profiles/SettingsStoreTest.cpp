// What profiles need of the settings stores: texts (a child's name) that round-trip whatever
// their bytes and are refused past the cap with a warning that never tells the text; old
// files read as before; removed keys and key starts leave the file at the next flush (with
// the comment and unusable lines around them kept), a key set after its removal stays, and a
// removal of nothing writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"
#include "engine/services/FileSettings.h"
#include "engine/services/SettingsText.h"

namespace {

// Checks the settings stores against real files: the fixture gives each test its own temporary
// folder and collects the warnings sent to the director's diagnostics. A test writes raw lines or
// uses a store, calls flush, then compares the bytes on disk or opens another store on the same
// path. Until that flush, changes show through the store's getters but not in the file. The memory
// store is put through the same texts and removals, and the last test calls the quoting functions
// directly, without the fixture.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink below captures this fixture, so it must not be called once the fixture is gone;
        // TearDown resets the director again while the fixture still exists.
        eng::Director::reset();
        eng::director().diagnostics().setQuiet(true);
        eng::director().diagnostics().setSink(
            [this](const std::string& text) { warnings.push_back(text); });
        // The seed and the test's name keep the tests of one run apart, but the same name can
        // recur in a later run, so leftovers are removed before the folder is made.
        folder = std::filesystem::temp_directory_path() /
                 ("abc-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        eng::Director::reset();
        std::filesystem::remove_all(folder);
    }
    std::string path() const { return (folder / "settings.txt").string(); }
    // Binary mode keeps line breaks as given, and the unnamed stream closes at the end of the
    // statement, so the text is on disk before a store opens the file.
    void write(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path folder;
    std::vector<std::string> warnings;
};

// Every byte value, line breaks, '=', quotes, a backslash and NUL among them.
std::vector<std::string> oddTexts() {
    std::string everyByte;
    // Counting down puts the high bytes first, so a cap under 256 cuts off the low ones. The
    // counter is an int because an unsigned char would never fall below 0.
    for (int b = 255; b >= 0; --b) everyByte += static_cast<char>(b);
    // The text with a NUL gives its length, 10, since a string built from the bare literal would
    // stop after "nul".
    return {"",
            "Ann",
            "  two blanks  ",
            "a=b=c",
            "line\nbreak\r\n",
            "\"quoted\" \\back\\",
            std::string("nul\0inside", 10),
            "#not a comment",
            "Zo\xc3\xab",
            "\xff\xfe broken UTF-8 \xc3",
            everyByte.substr(0, eng::kMaxSettingText)};
}

TEST_F(SettingsStoreTest, TextsRoundTripWhateverTheirBytes) {
    const std::vector<std::string> texts = oddTexts();
    {
        // This store ends with the block, so the one opened afterwards can get its values only
        // from disk.
        eng::FileSettingsStore store(path());
        for (std::size_t k = 0; k < texts.size(); ++k)
            store.setText("Text_" + std::to_string(k), texts[k]);
        store.setInt("Count", 3);
        store.flush();
        for (std::size_t k = 0; k < texts.size(); ++k)
            EXPECT_EQ(store.getText("Text_" + std::to_string(k), "?"), texts[k]) << k;
    }
    // One line per key, only printable ASCII in the file.
    const std::string file = read();
    // Eleven texts and Count make 12 lines; a line break written raw from one of the texts would
    // raise the number.
    EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')),
              texts.size() + 1);
    for (const char c : file)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << static_cast<int>(c);
    EXPECT_NE(file.find("Text_1=\"Ann\"\n"), std::string::npos) << "a plain name stays legible";

    eng::FileSettingsStore again(path());
    for (std::size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(again.getText("Text_" + std::to_string(k), "?"), texts[k]) << k;
    EXPECT_EQ(again.getInt("Count", 0), 3);
    // Both stores report to the same sink: the first finds no file and gives the one warning, the
    // second must add none.
    EXPECT_TRUE(warnings.size() == 1 && warnings[0].starts_with("settings file missing"))
        << "no line is corrupt";

    eng::MemorySettingsStore memory;
    for (const std::string& text : texts) {
        memory.setText("T", text);
        EXPECT_EQ(memory.getText("T", "?"), text);
    }
}

TEST_F(SettingsStoreTest, TextsAndOtherValuesReadAsTheFallbackOfTheOtherKind) {
    // Bad lacks its closing quote, Escape uses an unknown escape and Short has one hex digit
    // instead of two. Hand shows that the reader takes raw UTF-8 although the writer escapes it.
    write(
        "Flag=true\nCount=12\nName=\"Ann\"\nBad=\"open\nEscape=\"\\q\"\nShort=\"\\x4\"\n"
        "Hand=\"Zo\xc3\xab\"\n");
    eng::FileSettingsStore store(path());
    EXPECT_EQ(store.getText("Flag", "-"), "-");
    EXPECT_EQ(store.getText("Count", "-"), "-");
    EXPECT_TRUE(store.getBool("Flag", false));
    EXPECT_EQ(store.getInt("Count", 0), 12);
    EXPECT_EQ(store.getText("Name", "-"), "Ann");
    EXPECT_EQ(store.getInt("Name", 7), 7);
    EXPECT_TRUE(store.getBool("Name", true));
    EXPECT_EQ(store.getText("Bad", "-"), "-");
    EXPECT_EQ(store.getText("Escape", "-"), "-");
    EXPECT_EQ(store.getText("Short", "-"), "-");
    EXPECT_EQ(store.getText("Hand", "-"), "Zo\xc3\xab") << "UTF-8 typed into the file by hand";
    // The three malformed texts are reported as any unusable line is.
    int corrupt = 0;
    // Only the malformed lines count here; asking for Name as a number or a flag gives the
    // fallback without such a warning.
    for (const std::string& w : warnings) corrupt += w.starts_with("settings file corrupt");
    EXPECT_EQ(corrupt, 3);
}

TEST_F(SettingsStoreTest, ATextPastTheCapIsRefusedWithoutTellingIt) {
    eng::FileSettingsStore store(path());
    store.setText("Name", "Ann");
    // Six characters past the cap, and they spell the word that the loop below looks for in each
    // warning.
    store.setText("Name", "Secret" + std::string(eng::kMaxSettingText, 'x'));
    // A line break in a key would split its entry over two lines of the file, so the key is
    // refused too.
    store.setText("Name\nTwo", "Ann");
    EXPECT_EQ(store.getText("Name", "-"), "Ann") << "the refused text changed nothing";
    EXPECT_EQ(store.getText("Name\nTwo", "-"), "-");
    store.flush();
    EXPECT_EQ(read(), "Name=\"Ann\"\n");
    // Without this the loop would pass on an empty list.
    ASSERT_GE(warnings.size(), 2u);
    for (const std::string& w : warnings) EXPECT_EQ(w.find("Secret"), std::string::npos) << w;
}

TEST_F(SettingsStoreTest, RemovedKeysAndKeyStartsLeaveTheFileAtTheFlush) {
    // P2.0_Bad has an unusable value but still goes with its key start, while the line without a
    // key stays. ProfileAvatar_22 survives because remove takes the exact key, not a start.
    write(
        "# kept comment\nSoundOn=true\nP2.0_TracedCount_A=5\nP2.0_Name=\"x\"\n"
        "P2.0_Bad=zebra\nP2.1_TracedCount_A=1\nProfileAvatar_2=4\nlook, no key\n"
        "ProfileAvatar_22=1\n");
    eng::FileSettingsStore store(path());
    store.removeStartingWith("P2.0_");
    store.remove("ProfileAvatar_2");
    // Every key starts with the empty text, so taken literally this would clear the store.
    store.removeStartingWith("");  // nothing
    EXPECT_EQ(store.getInt("P2.0_TracedCount_A", 0), 0) << "gone at once";
    EXPECT_EQ(store.getInt("ProfileAvatar_2", -1), -1);
    EXPECT_NE(read().find("P2.0_"), std::string::npos) << "the file changes at the flush";
    store.flush();
    EXPECT_EQ(read(),
              "# kept comment\nSoundOn=true\nP2.1_TracedCount_A=1\nlook, no key\n"
              "ProfileAvatar_22=1\n");

    // Set again after a removal: stored again (a count from nothing).
    eng::countKeysStartingWith("Count_");
    write("Count_A=5\nOther=1\n");
    eng::FileSettingsStore counts(path());
    counts.remove("Count_A");
    // The removal voids the stored 5, so the count starts from nothing and ends at 7; adding the
    // file's 5 would give 12.
    counts.setInt("Count_A", 7);
    counts.setInt("Other", 2);
    // The reverse order: the removal comes after the set, so the line for Other leaves the file.
    counts.remove("Other");
    counts.flush();
    EXPECT_EQ(read(), "Count_A=7\n");
}

TEST_F(SettingsStoreTest, ARemovalTakesWhatAnotherProcessSavedAndARemovalOfNothingWritesNothing) {
    write("A=1\n");
    eng::FileSettingsStore one(path());
    eng::FileSettingsStore two(path());
    EXPECT_EQ(one.getInt("A", 0), 1);
    EXPECT_EQ(two.getInt("A", 0), 1);
    two.setInt("P3.0_B", 2);
    two.flush();
    // This store read the file before P3.0_B was saved, yet its flush takes that line out: a
    // removed start applies to what the file holds at the flush, not just to the keys known
    // earlier.
    one.removeStartingWith("P3.0_");
    one.flush();
    EXPECT_EQ(read(), "A=1\n");

    // No file, nothing to remove: still no file.
    std::filesystem::remove(path());
    eng::FileSettingsStore none(path());
    none.remove("A");
    none.removeStartingWith("P");
    none.flush();
    EXPECT_FALSE(std::filesystem::exists(path()));

    eng::MemorySettingsStore memory;
    memory.setInt("P1_A", 1);
    memory.setInt("P2_A", 2);
    memory.setText("N", "x");
    memory.removeStartingWith("P1_");
    memory.remove("N");
    EXPECT_EQ(memory.getInt("P1_A", 0), 0);
    EXPECT_EQ(memory.getInt("P2_A", 0), 2);
    EXPECT_EQ(memory.getText("N", "-"), "-");
}

TEST(SettingText, QuotedFormIsPrintableAsciiAndStrict) {
    EXPECT_EQ(eng::quoteSettingText("Ann"), "\"Ann\"");
    // Escapes have exactly two hex digits, so in \x22b the b stays an ordinary letter after the
    // quote.
    EXPECT_EQ(eng::quoteSettingText("a\"b\\c\n"), "\"a\\x22b\\x5Cc\\x0A\"");
    std::string out = "unchanged";
    for (const char* bad : {"", "\"", "Ann", "\"a\"b\"", "\"\\x\"", "\"\\x4\"", "\"\\xZZ\"",
                            "\"\\n\"", "\"tab\there\""}) {
        EXPECT_FALSE(eng::unquoteSettingText(bad, out)) << bad;
        EXPECT_FALSE(eng::validSettingValue(bad)) << bad;
    }
    // A failed parse leaves the output as it was, here after nine bad inputs.
    EXPECT_EQ(out, "unchanged");
    // The reader also accepts escapes for letters that the writer leaves plain: 41 is A and 62 is
    // b.
    EXPECT_TRUE(eng::unquoteSettingText("\"\\x41\\x62\"", out));
    EXPECT_EQ(out, "Ab");
    EXPECT_TRUE(eng::validSettingValue("\"\""));
}

}  // namespace
