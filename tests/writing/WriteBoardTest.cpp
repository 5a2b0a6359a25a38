// The write board through the tracing scene: the pencil on the card, the judging moment, the
// log line, the stored levels and the support they give, the "WriteStep" setting, and
// feedback that never sounds like failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/app/StoredSettings.h"
#include "game/writing/WriteBoard.h"
#include "game/writing/WriteFeedback.h"
#include "game/writing/WriteProgress.h"
#include "tracing/TracingFixture.h"

namespace writing_test {
namespace {

using tracing_test::json;

class WriteBoardTest : public tracing_test::TracingTest {
protected:
    void SetUp() override { launch(); }

    eng::SettingsStore& settings() { return eng::director().settings(); }

    // Traces letter n on a fresh scene and waits until the card's buttons answer.
    void openCard(int n) {
        openLetter(n);
        ASSERT_GE(traceLetter(n), 0);
        ASSERT_GE(waitForNode("alertCard", 2.5), 0);
        wait(2.3);  // the card has said its words
    }
    // Runs frames until `done` holds, for at most `seconds`; whether it came.
    bool waitUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += tracing_test::kFrame) {
            if (done()) return true;
            waitFrames(1);
        }
        return done();
    }
    bool demoShowing() const {
        const eng::Sprite* finger = sprite("writeDemoFinger");
        return finger && finger->visible();
    }
    void openBoard(int n) {
        openCard(n);
        tapName("writeButton");
        waitFrames(2);
        ASSERT_NE(board(), nullptr);
    }
    writing::WriteBoard* board() const {
        return dynamic_cast<writing::WriteBoard*>(find("writeBoard"));
    }

    // Writes the polylines on the write board (board units), one touch each.
    void write(const std::vector<writing::Polyline>& strokes) {
        for (const writing::Polyline& line : strokes) {
            fingerDown(line.front());
            for (std::size_t i = 1; i < line.size(); ++i) fingerDragTo(line[i], 8);
            fingerUp();
        }
    }
    void writeModel(int n) { write(writing::capitalModel(n).strokes); }
    // Back and forth over the board.
    void writeScribble() {
        write(
            {{{250, 380}, {450, 360}, {240, 300}, {460, 280}, {250, 200}, {470, 150}, {230, 120}}});
    }

    std::vector<json> writeLines(std::size_t since = 0) const { return logOf("write", since); }
};

TEST_F(WriteBoardTest, WritingALetterWellAfterTracingItLogsThreeStarsAndOpensTheCard) {
    openBoard(1);
    EXPECT_FALSE(find("writeSurface") == nullptr);
    EXPECT_EQ(sprite("writeSurface")->file(), "Trace_BG.png");
    const std::size_t since = mark();
    writeModel(1);
    wait(1.3);
    const std::vector<json> lines = writeLines(since);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["symbol"], "A");
    EXPECT_EQ(lines[0]["stars"], 3);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["findings"], json::array());
    EXPECT_GE(effectTime(writing::WriteBoard::kCheer, since), 0);

    wait(3.0);
    EXPECT_EQ(board(), nullptr);
    ASSERT_NE(find("alertCard"), nullptr);
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
    // The card answers again: replay opens a new tracing scene.
    const std::size_t before = mark();
    tapName("alertReplayButton");
    waitFrames(2);
    EXPECT_FALSE(logOf("scene", before).empty());
    EXPECT_EQ(scene()->typeName(), std::string("Learn_Part2_Trace"));
    EXPECT_EQ(find("writeBoard"), nullptr);
}

TEST_F(WriteBoardTest, TheJudgeWaitsForAQuietBoardOrForThreeExtraStrokes) {
    openBoard(12);  // L: two strokes
    const writing::SymbolModel l = writing::capitalModel(12);
    std::size_t since = mark();
    write({l.strokes[0]});
    wait(0.9);
    // A new stroke before the quiet time is up: the writing goes on.
    write({l.strokes[1]});
    wait(0.9);
    EXPECT_TRUE(writeLines(since).empty());
    wait(0.4);
    ASSERT_EQ(writeLines(since).size(), 1u);
    EXPECT_EQ(writeLines(since)[0]["stars"], 3);

    // Three strokes more than the model: judged at the lift of the last.
    wait(4.0);
    tapName("writeButton");
    waitFrames(2);
    ASSERT_NE(board(), nullptr);
    since = mark();
    for (int k = 0; k < 5; ++k) write({{{300.0f + 20 * k, 380}, {300.0f + 20 * k, 120}}});
    waitFrames(1);
    ASSERT_EQ(writeLines(since).size(), 1u);
    const json line = writeLines(since)[0];
    EXPECT_LT(line["stars"].get<int>(), 3);
    EXPECT_NE(std::find(line["findings"].begin(), line["findings"].end(), "strokeCount"),
              line["findings"].end());
}

TEST_F(WriteBoardTest, TheWriteStepSettingDecidesWhenTheBoardComes) {
    struct Case {
        int step;
        bool pencil;
        bool opensBySelf;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE("WriteStep " + std::to_string(c.step));
        stored::setWriteStep(c.step);
        openCard(3);
        EXPECT_EQ(find("writeButton") != nullptr, c.pencil);
        wait(1.5);
        EXPECT_EQ(board() != nullptr, c.opensBySelf);
    }
    // Out of range reads as the default: the pencil, no board by itself.
    settings().setInt(stored::kWriteStep.name, 9);
    EXPECT_EQ(stored::writeStep(), 1);
}

TEST_F(WriteBoardTest, TheSupportFadesWithTheLevel) {
    // Level 1: a faint model that stays.
    openBoard(15);
    eng::Node* model = find("writeModel");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->visible());
    ASSERT_FALSE(model->children().empty());
    fingerDown({300, 300});
    wait(2.0);
    EXPECT_EQ(model->children().front()->opacity(), writing::WriteBoard::kModelOpacity);
    fingerUp();

    // Level 2: the model fades over 1.5 s as the first stroke starts.
    settings().setInt(writing::writeLevelKey("O"), 2);
    openBoard(15);
    model = find("writeModel");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->children().front()->opacity(), writing::WriteBoard::kModelOpacity);
    fingerDown({300, 300});
    wait(0.7);
    EXPECT_GT(model->children().front()->opacity(), 0);
    wait(0.9);
    EXPECT_EQ(model->children().front()->opacity(), 0);
    fingerUp();

    // Level 3: nothing.
    settings().setInt(writing::writeLevelKey("O"), 3);
    openBoard(15);
    EXPECT_FALSE(find("writeModel")->visible());
    EXPECT_EQ(board()->level(), 3);

    // A bad stored value reads as level 1.
    settings().setInt(writing::writeLevelKey("O"), 7);
    openBoard(15);
    EXPECT_EQ(board()->level(), 1);
    EXPECT_TRUE(find("writeModel")->visible());
}

TEST_F(WriteBoardTest, TwoGoodResultsMoveTheLevelUpAndItIsStoredAcrossALaunch) {
    openBoard(20);  // T
    writeModel(20);
    wait(1.3);
    EXPECT_EQ(writing::readWriteProgress(settings(), "T").level, 1);
    wait(3.0);
    tapName("writeButton");
    waitFrames(2);
    writeModel(20);
    wait(1.3);
    ASSERT_EQ(writeLines().size(), 2u);
    EXPECT_EQ(writeLines()[1]["level"], 1);
    EXPECT_EQ(writing::readWriteProgress(settings(), "T").level, 2);

    launch();  // a relaunch with the same settings file
    const writing::WriteProgress p = writing::readWriteProgress(settings(), "T");
    EXPECT_EQ(p.level, 2);
    EXPECT_EQ(p.lastResults, (std::vector<int>{3, 3}));
}

TEST_F(WriteBoardTest, TwoPoorResultsMoveTheLevelDownAndZeroStarsGoBackToTracing) {
    settings().setInt(writing::writeLevelKey("B"), 2);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        openBoard(2);
        const std::size_t since = mark();
        writeScribble();
        wait(1.3);
        ASSERT_EQ(writeLines(since).size(), 1u);
        EXPECT_EQ(writeLines(since)[0]["stars"], 0);
        EXPECT_EQ(writeLines(since)[0]["level"], 2);
        // The demonstration draws the model over the writing, then the tracing board again.
        EXPECT_TRUE(waitUntil([this] { return demoShowing(); }, 3.0));
        wait(8.0);
        EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
        EXPECT_EQ(find("writeBoard"), nullptr);
        EXPECT_EQ(find("alertCard"), nullptr);
        EXPECT_GE(effectTime(writing::kTraceAgainVoice, since), 0);
        if (attempt == 1) {
            EXPECT_EQ(writing::readWriteProgress(settings(), "B").level, 2);
        }
    }
    EXPECT_EQ(writing::readWriteProgress(settings(), "B").level, 1);
}

TEST_F(WriteBoardTest, FeedbackTeachesAndNeverSoundsLikeFailure) {
    std::set<std::string> kind(std::begin(writing::kFeedbackVoices),
                               std::end(writing::kFeedbackVoices));
    kind.insert(writing::WriteBoard::kCheer);
    kind.insert("Button_Effect.mp3");

    // A mirrored letter: one star, the mirror hint, the demonstration, a fresh board.
    openBoard(10);  // J
    const writing::SymbolModel j = writing::capitalModel(10);
    std::vector<writing::Polyline> mirror = j.strokes;
    const float centre = j.box.origin.x + j.box.size.width / 2;
    for (writing::Polyline& line : mirror)
        for (eng::Vec2& p : line) p.x = 2 * centre - p.x;
    std::size_t since = mark();
    write(mirror);
    wait(1.3);
    ASSERT_EQ(writeLines(since).size(), 1u);
    EXPECT_EQ(writeLines(since)[0]["findings"][0], "mirrored");
    EXPECT_LE(writeLines(since)[0]["stars"].get<int>(), 1);
    EXPECT_TRUE(waitUntil([this] { return demoShowing(); }, 3.0));
    EXPECT_GE(effectTime("Write_Hint_Mirrored.mp3", since), 0);
    wait(6.0);
    ASSERT_NE(board(), nullptr);
    EXPECT_FALSE(board()->judging());  // a fresh board for another go
    EXPECT_FALSE(sprite("writeDemoFinger")->visible());
    for (const auto& e : timedEffectsSince(since)) EXPECT_TRUE(kind.count(e.file)) << e.file;

    // A scribble: no stars, still only kind words.
    since = mark();
    writeScribble();
    wait(12.0);
    EXPECT_EQ(writeLines(since).size(), 1u);
    for (const auto& e : timedEffectsSince(since))
        EXPECT_TRUE(kind.count(e.file)) << e.file << " at " << e.t;
}

TEST_F(WriteBoardTest, AStandTileShowsASecondStarOnceWrittenFromMemoryWithoutSupport) {
    settings().setInt(writing::writeLevelKey("B"), 3);
    openLetter(1);
    ASSERT_NE(sprite("standWrittenStars[2]"), nullptr);
    EXPECT_FALSE(sprite("standWrittenStars[2]")->visible());
    openBoard(2);
    writeModel(2);
    wait(1.3);
    ASSERT_EQ(writeLines().size(), 1u);
    EXPECT_GE(writeLines()[0]["stars"].get<int>(), 2);
    EXPECT_EQ(writeLines()[0]["level"], 3);
    wait(3.0);
    EXPECT_TRUE(sprite("standWrittenStars[2]")->visible());
    EXPECT_FALSE(sprite("standWrittenStars[1]")->visible());
    openLetter(3);
    EXPECT_TRUE(sprite("standWrittenStars[2]")->visible());
}

TEST_F(WriteBoardTest, StrictOrderMakesTheOrderOfStrokesCount) {
    // T's bar after its stem: named either way, a star less only in strict order.
    const writing::SymbolModel t = writing::capitalModel(20);
    const std::vector<writing::Polyline> stemFirst(t.strokes.rbegin(), t.strokes.rend());
    std::vector<int> stars;
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "relaxed");
        stored::setStrictOrder(strict);
        openBoard(20);
        const std::size_t since = mark();
        write(stemFirst);
        wait(1.3);
        ASSERT_EQ(writeLines(since).size(), 1u);
        const json line = writeLines(since)[0];
        EXPECT_NE(std::find(line["findings"].begin(), line["findings"].end(), "order"),
                  line["findings"].end());
        stars.push_back(line["stars"].get<int>());
    }
    EXPECT_EQ(stars[1], stars[0] - 1);
}

TEST_F(WriteBoardTest, TheCloseButtonGoesBackToTheCard) {
    openBoard(4);
    tapName("writeCloseButton");
    waitFrames(2);
    EXPECT_EQ(find("writeBoard"), nullptr);
    EXPECT_TRUE(writeLines().empty());
    ASSERT_NE(find("alertCard"), nullptr);
    const std::size_t before = mark();
    tapName("alertReplayButton");
    waitFrames(2);
    EXPECT_FALSE(logOf("scene", before).empty());
}

}  // namespace
}  // namespace writing_test
