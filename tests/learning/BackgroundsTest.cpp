// The ring of four backgrounds: which picture each card shows, which one slides away, the wrap
// at both ends, and the cycle carrying on into a second visit while the letter restarts at A.
#include <string>
#include <vector>

#include "LearningFixture.h"
#include "game/app/GameState.h"

namespace learning_test {
namespace {

class BackgroundsTest : public LearningTest {
protected:
    void expectBackgrounds(int slot, const char* current, const char* outgoing) {
        const json doc = dump();
        EXPECT_EQ(doc["globals"]["DressUp_Index"], slot);
        const json* cur = findNode(doc["scene"], "currentBackground");
        const json* out = findNode(doc["scene"], "outgoingBackground");
        ASSERT_TRUE(cur && out);
        EXPECT_EQ((*cur)["file"], current);
        EXPECT_EQ((*out)["file"], outgoing);
    }
};

TEST_F(BackgroundsTest, PicturesFollowTheSlotAndTheDirection) {
    struct Row {
        const char* what;
        int slot, direction;              // left by an earlier visit (launch: 1 and 1)
        std::vector<const char*> arrows;  // tapped after entering, one card each
        int slotAfter, directionAfter;
        const char* current;
        const char* outgoing;
    };
    const Row rows[] = {
        {"first card after launch", 1, 1, {}, 1, 1, "BG1.png", "BG4.png"},
        {"next", 1, 1, {"nextButton"}, 2, 1, "BG2.png", "BG1.png"},
        {"next then previous", 1, 1, {"nextButton", "previousButton"}, 1, 0, "BG1.png", "BG2.png"},
        {"next from slot 4 wraps to 1", 4, 1, {"nextButton"}, 1, 1, "BG1.png", "BG4.png"},
        {"previous from slot 1 wraps to 4",
         4,
         1,
         {"nextButton", "previousButton"},
         4,
         0,
         "BG4.png",
         "BG1.png"},
        {"entering after a visit that ended on previous", 3, 0, {}, 3, 0, "BG3.png", "BG4.png"},
        {"two nexts then previous",
         2,
         1,
         {"nextButton", "nextButton", "previousButton"},
         3,
         0,
         "BG3.png",
         "BG4.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        launch();
        DressUp_Index = row.slot;
        Learn_Next_BG = row.direction;
        enterLearning();
        for (const char* arrow : row.arrows) {
            runner->wait(kGateWait);
            tapNode(arrow);
        }
        runner->wait(0.1);
        EXPECT_EQ(globals()["Learn_Next_BG"], row.directionAfter);
        expectBackgrounds(row.slotAfter, row.current, row.outgoing);
    }
}

// The outgoing picture starts over the new one, then drops 400 window pixels and fades out in
// 0.5 s; the new one stays put.
TEST_F(BackgroundsTest, OutgoingPictureDropsAndFades) {
    launch(1024, 768);
    enterLearning();
    struct Sample {
        double wait;
        float outY;
        int outOpacity;
    };
    const Sample samples[] = {{0.0, 384, 255}, {0.6, 384 - 400, 0}};
    for (const Sample& s : samples) {
        runner->wait(s.wait);
        const json out = node("outgoingBackground");
        const json cur = node("currentBackground");
        EXPECT_NEAR(out["x"].get<float>(), 512, 0.01f);
        EXPECT_NEAR(out["y"].get<float>(), s.outY, 0.01f);
        EXPECT_EQ(out["opacity"], s.outOpacity);
        EXPECT_NEAR(cur["y"].get<float>(), 384, 0.01f);
        EXPECT_EQ(cur["opacity"], 255);
        EXPECT_NEAR(out["scaleX"].get<float>(), 1024 / 1136.0f, 1e-5f);
        EXPECT_NEAR(out["scaleY"].get<float>(), 768 / 640.0f, 1e-5f);
    }
}

// Through the real buttons: a first visit stepping to C, back to the menu, and in again by
// the menu's learning button.
TEST_F(BackgroundsTest, SecondVisitContinuesTheCycleAndRestartsAtA) {
    launch();
    enterLearning();
    for (int i = 0; i < 2; ++i) {
        runner->wait(kGateWait);
        tapNode("nextButton");
    }
    runner->wait(kGateWait);
    ASSERT_EQ(globals()["Level_Index"], 3);
    tapNode("backButton");
    runner->wait(1.2);  // the menu's buttons have grown into place
    const std::size_t from = mark();
    tapDesign(799, 200);  // the learning button
    runner->wait(0.5);

    bool entered = false;
    for (const json& line : logOf("scene", from)) entered |= line["name"] == "Learn_Part1";
    ASSERT_TRUE(entered) << "the menu's learning button did not open the learning scene";
    const json g = globals();
    EXPECT_EQ(g["Level_Index"], 1);
    EXPECT_EQ(node("wordLabel")["text"], "Apple");
    EXPECT_EQ(node("previousButton")["visible"], false);
    EXPECT_EQ(node("nextLetterLabel")["text"], "B");
    expectBackgrounds(3, "BG3.png", "BG2.png");
}

}  // namespace
}  // namespace learning_test
