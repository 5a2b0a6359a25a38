// A child's name, typed by a parent on the game's own keyboard behind the gate: stored as text
// in the settings file, shown on the children's page and the report, kept across launches,
// capped in length, and never written to the log or sent to the host.
#include "ProfilesFixture.h"
#include "game/parents/NamePage.h"
#include "game/profiles/Profiles.h"

namespace profiles_test {
namespace {

class NamesTest : public ProfilesTest {
protected:
    void openKeyboard(int card) {
        tapNode("nameButtons[" + std::to_string(card) + "]");
        wait(0.1);
        ASSERT_EQ(runningLayerName(), "NamePage");
    }
    void typeLetters(const std::string& letters) {
        for (const char c : letters) {
            if (c == ' ') {
                tapNode("spaceKey");
            } else {
                tapNode("letterKeys[" + std::to_string(c - 'A' + 1) + "]");
            }
        }
    }
    // Every log line, as written.
    std::string wholeLog() const {
        std::string out;
        for (const std::string& line : runner->log()) out += line + "\n";
        return out;
    }
};

TEST_F(NamesTest, AParentTypesANameThatStaysAndNeverReachesTheLog) {
    ASSERT_NO_FATAL_FAILURE(openChildrenPage());
    EXPECT_EQ(textIn("nameButtons[1]"), "Name");
    ASSERT_NO_FATAL_FAILURE(openKeyboard(1));
    EXPECT_EQ(textIn("nameField"), "_");
    typeLetters("ANNX");
    tapNode("deleteKey");
    typeLetters("  MARIE");
    EXPECT_EQ(textIn("nameField"), "Ann Marie_") << "capitals start words, one space between";
    tapNode("doneKey");
    wait(0.1);
    ASSERT_EQ(runningLayerName(), "ChildrenPage");
    EXPECT_EQ(textIn("nameButtons[1]"), "Ann Marie");
    EXPECT_EQ(fileLines().count("ProfileName_1=\"Ann Marie\""), 1u);

    // Back without done keeps the name as it was.
    ASSERT_NO_FATAL_FAILURE(openKeyboard(1));
    EXPECT_EQ(textIn("nameField"), "Ann Marie_");
    tapNode("deleteKey");
    tapNode("backButton");
    wait(0.1);
    EXPECT_EQ(textIn("nameButtons[1]"), "Ann Marie");

    // A name at most twelve letters long.
    tapNode("addButton");
    ASSERT_NO_FATAL_FAILURE(openKeyboard(2));
    typeLetters("BARTHOLOMEWXYZ");
    EXPECT_EQ(textIn("nameField"), "Bartholomewx");
    tapNode("doneKey");
    wait(0.1);
    EXPECT_EQ(textIn("nameButtons[2]"), "Bartholomewx");

    const std::string log = wholeLog();
    EXPECT_EQ(log.find("Ann"), std::string::npos);
    EXPECT_EQ(log.find("Bartholomew"), std::string::npos);
    EXPECT_NE(log.find("\"key\":\"ProfileName_1\",\"text\":\"not logged\""), std::string::npos);
    for (const std::string& call : hostCalls()) EXPECT_EQ(call.find("Ann"), std::string::npos);

    // Across a launch: on the children's page and on the report.
    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(1));
    ASSERT_NO_FATAL_FAILURE(openChildrenPage());
    EXPECT_EQ(textIn("nameButtons[1]"), "Ann Marie");
    tapNode("reportButtons[2]");
    wait(0.1);
    ASSERT_EQ(runningLayerName(), "ChildReport");
    EXPECT_EQ(node("reportName")["text"], "Bartholomewx");
}

// Names as a hand-edited or damaged file may hold them: '=' and quotes round-trip, a name
// with a line break or past the cap reads as none, and an old file without names is read as
// before (no name, nothing written).
TEST_F(NamesTest, StoredNamesAreReadSafely) {
    struct Case {
        const char* line;
        const char* shown;
    };
    for (const Case& c : {Case{"ProfileName_1=\"Jo=Jo \\x22J\\x22\"\n", "Jo=Jo \"J\""},
                          Case{"ProfileName_1=\"Jo\\x0AJo\"\n", "Name"},
                          Case{"ProfileName_1=\"ABCDEFGHIJKLM\"\n", "Name"},
                          Case{"ProfileName_1=12\n", "Name"}, Case{"", "Name"}}) {
        SCOPED_TRACE(c.line);
        const std::string lines =
            std::string("KeepMusicOff=true\nSoundOn=false\nTracedCount_C=4\n") + c.line;
        relaunchWithSettings(lines);
        EXPECT_EQ(runningLayerName(), "MainMenu");
        EXPECT_EQ(fileText(), lines) << "nothing written";
        ASSERT_NO_FATAL_FAILURE(openChildrenPage());
        EXPECT_EQ(textIn("nameButtons[1]"), c.shown);
    }
    EXPECT_EQ(NamePage::typedAfter("", 'q'), "") << "only the keys' letters";
    EXPECT_EQ(NamePage::typedAfter("", ' '), "");
    EXPECT_EQ(NamePage::typedAfter("Al", 'B'), "Alb");
}

}  // namespace
}  // namespace profiles_test
