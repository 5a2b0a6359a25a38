// Saying a card again: a tap on its letters, word or picture once the card is done, and the
// music's ducking under a card's voices.
#include <string>
#include <vector>

#include "LearningFixture.h"
#include "engine/runtime/Director.h"
#include "engine/services/MusicDucking.h"

namespace learning_test {
namespace {

class CardReplayTest : public LearningTest {
protected:
    // The voices of letter n's card, in the order the card says them.
    static std::vector<std::string> voicesOf(int n) {
        const std::string s = std::to_string(n);
        return {"Alphabet_" + s + ".mp3", "Four.mp3", "Alphabet_name_" + s + ".mp3"};
    }
    static std::vector<std::string> filesOf(const std::vector<Effect>& effects) {
        std::vector<std::string> files;
        for (const Effect& e : effects) files.push_back(e.file);
        return files;
    }
    double seconds(const std::string& file) const {
        return eng::director().audio().soundSeconds(file);
    }
};

TEST_F(CardReplayTest, TappingTheLettersTheWordOrThePictureSaysTheCardAgain) {
    const char* parts[] = {"capitalSprite", "smallSprite", "wordLabel", "objectSprite"};
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        launch(1024, 768);
        enterLearning();
        runner->wait(kGateWait);
        const std::size_t from = mark();
        const double tapped = runner->time();
        tapNode(part);
        runner->wait(2.5);

        const std::vector<Effect> said = timedEffectsSince(from);
        ASSERT_EQ(filesOf(said), voicesOf(1));
        // The card's own spacing: "for" 0.5 s after the letter, the name 0.6 s after "for".
        EXPECT_NEAR(said[0].t - tapped, 0.0, 2 * kFrameSlack);
        EXPECT_NEAR(said[1].t - said[0].t, 0.5, kFrameSlack);
        EXPECT_NEAR(said[2].t - said[1].t, 0.6, kFrameSlack);
        const json g = globals();
        EXPECT_EQ(g["Level_Index"], 1) << "no arrow acted";
        EXPECT_EQ(g["DressUp_Index"], 1);
    }
}

// Taps while the card still speaks add nothing; once it has finished, a tap says it again.
TEST_F(CardReplayTest, NoSecondReplayWhileTheCardSpeaks) {
    launch();
    enterLearning();
    runner->wait(kGateWait);
    const double lastVoice = seconds("Alphabet_name_1.mp3");
    ASSERT_GT(lastVoice, 0.2);

    std::size_t from = mark();
    const double first = runner->time();
    tapNode("objectSprite");
    const struct {
        double at;  // after the first tap
        const char* part;
    } taps[] = {{0.1, "wordLabel"}, {0.6, "capitalSprite"}, {1.0 + lastVoice, "smallSprite"}};
    for (const auto& t : taps) {
        runner->wait(first + t.at - runner->time());
        tapNode(t.part);
    }
    runner->wait(2.5);
    EXPECT_EQ(effectsSince(from), voicesOf(1)) << "said once";

    from = mark();
    tapNode("smallSprite");
    runner->wait(2.5);
    EXPECT_EQ(effectsSince(from), voicesOf(1)) << "said again once it had finished";
}

// An arrow during a replay starts the next card at once; what was left of the replay is not
// said over it, and the new card keeps its timetable.
TEST_F(CardReplayTest, AnArrowCutsTheReplayShort) {
    launch();
    enterLearning();
    runner->wait(kGateWait);
    const std::size_t from = mark();
    tapNode("capitalSprite");
    runner->wait(0.2);  // the letter is said; "for" and the name are still to come
    const double card = tapAndTime("nextButton");
    runner->wait(kGateWait);

    std::vector<std::string> expected = {voicesOf(1)[0], "next.mp3"};
    for (const std::string& v : voicesOf(2)) expected.push_back(v);
    const std::vector<Effect> said = timedEffectsSince(from);
    ASSERT_EQ(filesOf(said), expected);
    EXPECT_NEAR(said[2].t - card, 0.35, kFrameSlack);
    EXPECT_NEAR(said[3].t - card, 0.85, kFrameSlack);
    EXPECT_NEAR(said[4].t - card, 1.45, kFrameSlack);
}

// The music steps down once for a card's three voices and comes back once, 0.8 s after the
// last has ended; a replay ducks it the same way.
TEST_F(CardReplayTest, ACardsThreeVoicesDuckTheMusicOnce) {
    constexpr double kHold = eng::MusicDucker::kHoldSeconds;
    struct Row {
        const char* how;
        double lastVoiceAt;  // after the card's start or the tap
    };
    const Row rows[] = {{"the card", 1.45}, {"a replay", 1.1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        launch();
        std::size_t from = mark();
        double start = enterLearning();
        if (std::string(row.how) == "a replay") {
            runner->wait(kGateWait + kHold);  // the music is back from the card
            from = mark();
            start = runner->time();
            tapNode("objectSprite");
        }
        runner->wait(kGateWait + kHold);
        const std::vector<json> ducks = logOf("duck", from);
        ASSERT_EQ(ducks.size(), 2u);
        EXPECT_EQ(ducks[0]["op"], "down");
        EXPECT_EQ(ducks[1]["op"], "up");
        const std::vector<Effect> said = timedEffectsSince(from);
        ASSERT_FALSE(said.empty());
        EXPECT_DOUBLE_EQ(ducks[0]["t"].get<double>(), said.front().t);
        EXPECT_NEAR(ducks[1]["t"].get<double>() - start,
                    row.lastVoiceAt + seconds("Alphabet_name_1.mp3") + kHold, 2 * kFrameSlack);
    }
}

}  // namespace
}  // namespace learning_test
