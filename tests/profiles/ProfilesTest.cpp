// Children's profiles: the settings of the version before profiles become the first child's
// with nothing lost, each child's progress stays its own across launches, deleting one keeps
// the others, a damaged profile starts empty with one warning, and the chooser is there only
// with two or more children.
#include "ProfilesFixture.h"
#include "game/profiles/PlayHistory.h"
#include "game/profiles/Profiles.h"

namespace profiles_test {
namespace {

// A settings file as the version before profiles wrote it.
constexpr const char* kOldSettings =
    "CarefulTracing=2\nEffectsVolume=70\nKeepMusicOff=true\nMusicVolume=30\nSoundOn=false\n"
    "TracedCount_C=4\nTracedCount_Z=12\n";

TEST_F(ProfilesTest, OlderSettingsBecomeTheFirstChildWithNothingLost) {
    relaunchWithSettings(kOldSettings);
    // One child: the launch is as before, nothing written, no chooser, no avatar on the menu.
    EXPECT_EQ(runningLayerName(), "MainMenu");
    EXPECT_FALSE(shown("menuAvatar"));
    EXPECT_TRUE(profileOps().empty());
    EXPECT_EQ(fileText(), kOldSettings);

    ASSERT_NO_FATAL_FAILURE(addChild());
    EXPECT_EQ(profileOps(), std::vector<std::string>{"create 2"});
    const std::set<std::string> lines = fileLines();
    std::istringstream old(kOldSettings);
    for (std::string line; std::getline(old, line);)
        EXPECT_EQ(lines.count(line), 1u) << line << " kept as it was";

    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(1));
    EXPECT_EQ(childValue("TracedCount_C"), 4);
    EXPECT_EQ(childValue("TracedCount_Z"), 12);
    EXPECT_EQ(childValue("MusicVolume"), 30);
    EXPECT_EQ(childValue("CarefulTracing"), 2);
    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(2));
    EXPECT_EQ(childValue("TracedCount_C"), 0) << "the new child starts empty";
    EXPECT_EQ(childValue("MusicVolume"), 30) << "volumes are the family's";
}

TEST_F(ProfilesTest, TwoChildrenKeepTheirOwnProgressAndDeletingOneKeepsTheOther) {
    ASSERT_NO_FATAL_FAILURE(addChild());
    relaunch();
    std::size_t since = mark();
    ASSERT_NO_FATAL_FAILURE(chooseCard(2));
    EXPECT_EQ(profileOps(since), std::vector<std::string>{"choose 2"});
    eng::director().settings().setInt("TracedCount_A", 3);
    eng::director().settings().flush();

    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(1));
    EXPECT_EQ(childValue("TracedCount_A"), 0);
    eng::director().settings().setInt("TracedCount_B", 7);
    eng::director().settings().flush();
    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(2));
    EXPECT_EQ(childValue("TracedCount_A"), 3);
    EXPECT_EQ(childValue("TracedCount_B"), 0);

    // The first child goes; the delete asks to be tapped twice.
    ASSERT_NO_FATAL_FAILURE(openChildrenPage());
    since = mark();
    tapNode("deleteButtons[1]");
    EXPECT_EQ(textIn("deleteButtons[1]"), "Sure?");
    EXPECT_TRUE(profileOps(since).empty());
    tapNode("deleteButtons[1]");
    EXPECT_EQ(profileOps(since), std::vector<std::string>{"delete 1"});
    EXPECT_FALSE(shown("childCards[2]"));
    EXPECT_FALSE(node("deleteButtons[1]")["visible"].get<bool>()) << "the last child stays";

    relaunch();
    EXPECT_EQ(runningLayerName(), "MainMenu") << "one child again: no chooser";
    EXPECT_EQ(childValue("TracedCount_A"), 3);
    EXPECT_EQ(childValue("TracedCount_B"), 0);
    // The deleted child's lines are gone from the file, the other child's are as they were.
    EXPECT_EQ(fileLines().count("TracedCount_B=7"), 0u);
    EXPECT_EQ(fileLines().count("P2.0_TracedCount_A=3"), 1u);

    // A child made in the freed slot starts empty.
    ASSERT_NO_FATAL_FAILURE(addChild());
    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(1));
    EXPECT_EQ(childValue("TracedCount_B"), 0);
}

// Deleting a child takes every line of its own out of the file (its values, findings, name,
// picture and colour); the other child's lines and the family's settings stay as they were.
TEST_F(ProfilesTest, ADeletedChildsLinesLeaveTheFileAndTheOthersStay) {
    const std::string kept =
        "CarefulTracing=2\nTracedCount_C=4\nWriteLevel_C=2\nMisses_C=1\nFound_start_C=2\n"
        "ProfileAvatar_1=5\nProfileColour_1=1\nProfileName_1=\"TOM\"\n";
    const std::string second =
        "ProfileAvatar_2=4\nProfileColour_2=2\nProfileName_2=\"ANN\"\n"
        "P2.0_TracedCount_A=5\nP2.0_WriteResults_A=34\nP2.0_Misses_A=2\n"
        "P2.0_Found_mirror_lower_b=3\nP2.0_StarsWeek_2922=6\n";
    relaunchWithSettings("ProfileSlots=3\n" + kept + second);
    ASSERT_NO_FATAL_FAILURE(chooseCard(1));
    ASSERT_NO_FATAL_FAILURE(openChildrenPage());
    const std::size_t since = mark();
    tapNode("deleteButtons[2]");
    tapNode("deleteButtons[2]");
    EXPECT_EQ(profileOps(since), std::vector<std::string>{"delete 2"});
    bool prefixLogged = false;
    for (const json& e : logOf("setting", since))
        prefixLogged = prefixLogged || (e.value("prefix", "") == "P2.0_" && e["removed"] == true);
    EXPECT_TRUE(prefixLogged);

    relaunch();
    EXPECT_EQ(runningLayerName(), "MainMenu") << "one child again: no chooser";
    std::set<std::string> expected;
    std::istringstream in(kept);
    for (std::string line; std::getline(in, line);) expected.insert(line);
    // The roster as mended, and the music switch the launch turns on.
    expected.insert(
        {"ProfileSlots=1", "ProfileGeneration_1=0", "ProfileGeneration_2=1", "SoundOn=true"});
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(childValue("TracedCount_C"), 4);
    EXPECT_EQ(childValue("Misses_C"), 1);
    EXPECT_EQ(profiles::children().at(0).name, "TOM");

    // A new child in the freed slot starts empty and nameless.
    ASSERT_NO_FATAL_FAILURE(addChild());
    relaunch();
    ASSERT_NO_FATAL_FAILURE(chooseCard(2));
    EXPECT_EQ(childValue("TracedCount_A"), 0);
    EXPECT_EQ(profiles::chosen().name, "");
}

TEST_F(ProfilesTest, ADamagedProfileStartsEmptyWithOneWarningAndTheOthersAreKept) {
    const std::string roster =
        "ProfileSlots=3\nProfileAvatar_1=5\nProfileColour_1=1\n"
        "TracedCount_B=2\nP2.0_TracedCount_A=5\n";
    struct Case {
        const char* why;
        std::string lines;
    };
    const Case cases[] = {
        {"avatar out of range", "ProfileAvatar_2=99\nProfileColour_2=2\n"},
        {"colour missing", "ProfileAvatar_2=4\n"},
        {"avatar line unreadable", "ProfileAvatar_2=zebra\nProfileColour_2=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        relaunchWithSettings(roster + c.lines);
        EXPECT_EQ(warnings("profile 2 is damaged").size(), 1u);
        EXPECT_TRUE(warnings("profile 1").empty());
        ASSERT_NO_FATAL_FAILURE(chooseCard(2));
        EXPECT_EQ(childValue("TracedCount_A"), 0);
        EXPECT_EQ(fileLines().count("P2.0_TracedCount_A=5"), 1u) << "nothing erased";
        relaunch();
        EXPECT_TRUE(warnings("damaged").empty()) << "warned once, then mended";
        ASSERT_NO_FATAL_FAILURE(chooseCard(1));
        EXPECT_EQ(childValue("TracedCount_B"), 2);
        EXPECT_EQ(node("menuAvatar.picture")["file"], "Object_5.png");
    }
}

TEST_F(ProfilesTest, TheChooserIsThereOnlyWithTwoOrMoreChildrenAndATapChooses) {
    struct Case {
        int children;
        const char* firstScene;
    };
    for (const Case& c :
         {Case{1, "MainMenu"}, Case{2, "ProfileChooser"}, Case{6, "ProfileChooser"}}) {
        SCOPED_TRACE(c.children);
        std::string lines = "ProfileSlots=" + std::to_string((1 << c.children) - 1) + "\n";
        for (int k = 1; k <= c.children; ++k)
            lines += "ProfileAvatar_" + std::to_string(k) + "=" + std::to_string(k + 10) +
                     "\nProfileColour_" + std::to_string(k) + "=" + std::to_string(k) + "\n";
        relaunchWithSettings(lines);
        EXPECT_EQ(runningLayerName(), c.firstScene);
        if (c.children == 1) {
            wait(1.2);
            EXPECT_FALSE(shown("menuAvatar"));
            continue;
        }
        EXPECT_TRUE(shown("chooserCards[" + std::to_string(c.children) + "]"));
        EXPECT_FALSE(shown("chooserCards[" + std::to_string(c.children + 1) + "]"));
        // A tap beside the cards does nothing.
        tap({5, 5});
        wait(0.5);
        EXPECT_EQ(runningLayerName(), "ProfileChooser");
        const std::size_t since = mark();
        ASSERT_NO_FATAL_FAILURE(chooseCard(c.children));
        EXPECT_EQ(profileOps(since),
                  std::vector<std::string>{"choose " + std::to_string(c.children)});
        wait(1.2);
        EXPECT_EQ(node("menuAvatar.picture")["file"],
                  "Object_" + std::to_string(c.children + 10) + ".png");
        tapNode("menuAvatar");
        wait(0.5);
        EXPECT_EQ(runningLayerName(), "ProfileChooser");
    }
}

TEST_F(ProfilesTest, SixChildrenAtMostAndNothingAboutThemGoesToTheHost) {
    for (int k = 2; k <= 6; ++k) {
        ASSERT_NO_FATAL_FAILURE(openChildrenPage());
        tapNode("addButton");
        tapNode("backButton");
        wait(0.1);
        tapNode("backButton");
        wait(0.5);
    }
    ASSERT_NO_FATAL_FAILURE(openChildrenPage());
    EXPECT_TRUE(shown("childCards[6]"));
    EXPECT_FALSE(node("addButton")["visible"].get<bool>());
    EXPECT_EQ(profileOps(), (std::vector<std::string>{"create 2", "create 3", "create 4",
                                                      "create 5", "create 6"}));
    for (const std::string& call : hostCalls())
        EXPECT_EQ(call.find("Profile"), std::string::npos) << call;
    EXPECT_EQ(textIn("privacyLine"), "Nothing leaves this device: no data is ever sent.");
}

// Minutes of play are counted for the chosen child once the history is kept; a single child
// whose report was never opened writes nothing new.
TEST_F(ProfilesTest, MinutesOfPlayAreKeptOnlyOnceTheHistoryIsWanted) {
    history::setClock([] { return 20454; });
    struct Case {
        const char* why;
        std::string lines;
        int card;  // 0: no chooser
        int minutes;
    };
    const std::string two =
        "ProfileSlots=3\nProfileAvatar_1=1\nProfileColour_1=1\n"
        "ProfileAvatar_2=2\nProfileColour_2=2\n";
    const Case cases[] = {
        {"one child, no report yet", "", 0, 0},
        {"one child, a report seen", "PlayHistory=true\n", 0, 2},
        {"two children", two, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        relaunchWithSettings(c.lines);
        if (c.card) {
            ASSERT_NO_FATAL_FAILURE(chooseCard(c.card));
        }
        const std::size_t since = mark();
        wait(125);
        EXPECT_EQ(childValue("MinutesDay_20454"), c.minutes);
        if (c.minutes == 0) {
            EXPECT_TRUE(intSettings(since).empty());
        }
    }
    history::setClock(nullptr);
}

}  // namespace
}  // namespace profiles_test
