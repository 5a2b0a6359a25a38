// One card's timetable: when its three voices play, how its nodes grow and hop, and the touch
// gate that keeps every button of the scene off for 2.6 s.
#include <string>

#include "LearningFixture.h"

namespace learning_test {
namespace {

class CardTimetableTest : public LearningTest {
protected:
    // Waits until `seconds` after `start`.
    void waitUntil(double start, double seconds) {
        const double left = start + seconds - runner->time();
        if (left > 0) runner->wait(left);
    }
    friend struct CardStarts;
};

// Ways to start a card; each returns the time the card started.
struct CardStarts {
    static double entering(CardTimetableTest& t) { return t.enterLearning(); }
    static double nextArrow(CardTimetableTest& t) {
        t.enterLearning();
        t.runner->wait(kGateWait);
        return t.tapAndTime("nextButton");
    }
    static double previousArrow(CardTimetableTest& t) {
        nextArrow(t);
        t.runner->wait(kGateWait);
        return t.tapAndTime("previousButton");
    }
};

TEST_F(CardTimetableTest, VoicesAtTheirTimesWhicheverWayTheCardStarts) {
    struct Row {
        const char* how;
        int letter;
        double (*start)(CardTimetableTest&);
    };
    const Row rows[] = {
        {"entering the scene", 1, CardStarts::entering},
        {"next arrow", 2, CardStarts::nextArrow},
        {"previous arrow", 1, CardStarts::previousArrow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        launch();
        const std::size_t before = mark();
        const double start = row.start(*this);
        ASSERT_GE(start, 0) << "the card did not start";
        runner->wait(kGateWait);

        const std::string n = std::to_string(row.letter);
        struct Cue {
            std::string file;
            double at;
        };
        const Cue cues[] = {{"Alphabet_" + n + ".mp3", 0.35},
                            {"Four.mp3", 0.85},
                            {"Alphabet_name_" + n + ".mp3", 1.45}};
        std::vector<Effect> voices;
        for (const Effect& e : timedEffectsSince(before)) {
            if (e.t >= start - 1e-9 && e.file != "next.mp3") voices.push_back(e);
        }
        ASSERT_EQ(voices.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(voices[i].file, cues[i].file);
            EXPECT_NEAR(voices[i].t - start, cues[i].at, kFrameSlack) << cues[i].file;
        }
    }
}

TEST_F(CardTimetableTest, NodesGrowAndTheObjectHopsOnTime) {
    launch();
    enterLearning();
    runner->wait(kGateWait);
    const double start = tapAndTime("nextButton");
    const float place = 400;  // the object's design y at a 1136 x 640 window

    // Scale of a growing node, or the object's height above its place.
    enum class Is { Zero, Growing, Full, Hop };
    struct Check {
        double at;
        const char* node;
        Is is;
        float hop = 0;
    };
    // Sampled mid-way through each phase, well clear of its edges, in time order. The big hop
    // peaks at 0.85 s (130 px), the small one at 1.275 s (30 px).
    const Check checks[] = {
        {0.15, "capitalSprite", Is::Growing}, {0.15, "smallSprite", Is::Growing},
        {0.15, "forLabel", Is::Zero},         {0.15, "wordLabel", Is::Zero},
        {0.45, "capitalSprite", Is::Full},    {0.45, "objectSprite", Is::Growing},
        {0.45, "objectSprite", Is::Hop, 0},   {0.70, "forLabel", Is::Growing},
        {0.85, "objectSprite", Is::Hop, 130}, {0.95, "forLabel", Is::Full},
        {0.95, "wordLabel", Is::Zero},        {1.20, "wordLabel", Is::Growing},
        {1.275, "objectSprite", Is::Hop, 30}, {1.50, "wordLabel", Is::Full},
        {1.55, "objectSprite", Is::Hop, 0},
    };
    for (const Check& c : checks) {
        waitUntil(start, c.at);
        SCOPED_TRACE(std::string(c.node) + " at " + std::to_string(c.at));
        const json n = node(c.node);
        const float s = n["scaleX"].get<float>();
        switch (c.is) {
            case Is::Zero:
                EXPECT_EQ(s, 0.0f);
                break;
            case Is::Growing:
                EXPECT_GT(s, 0.0f);
                EXPECT_LT(s, 0.99f);
                break;
            case Is::Full:
                EXPECT_NEAR(s, 1.0f, 1e-4f);
                break;
            case Is::Hop:
                EXPECT_NEAR(n["y"].get<float>() - place, c.hop, c.hop * 0.05f + 0.01f);
                EXPECT_NEAR(n["x"].get<float>(), 825.0f, 0.01f);
                break;
        }
    }
}

// A tap inside the 2.6 s of a card does nothing and is not replayed when the gate opens.
TEST_F(CardTimetableTest, GateHoldsEveryButtonFor2_6Seconds) {
    struct Row {
        const char* button;
        double at;  // seconds after the card started by the next arrow
        bool accepted;
    };
    const Row rows[] = {
        {"nextButton", 1.0, false},     {"nextButton", 2.5, false}, {"nextButton", 2.7, true},
        {"previousButton", 2.0, false}, {"backButton", 1.0, false}, {"musicButton", 1.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " at " + std::to_string(row.at));
        launch();
        enterLearning();
        runner->wait(kGateWait);
        const double start = tapAndTime("nextButton");
        waitUntil(start, row.at);
        const std::size_t from = mark();
        tapNode(row.button);
        runner->wait(3.0);  // past the reopening of the gate

        std::vector<json> reactions;
        for (const json& line : logSince(from)) {
            const std::string kind = line.value("kind", "");
            const std::string file = line.value("file", "");
            const bool cardVoice = kind == "effect" && file.rfind("Alphabet", 0) == 0;
            const bool forVoice = kind == "effect" && file == "Four.mp3";
            const bool ducking = kind == "duck";  // the music stepping back for those voices
            if (!cardVoice && !forVoice && !ducking) reactions.push_back(line);
        }
        const json g = globals();
        if (row.accepted) {
            ASSERT_FALSE(reactions.empty());
            EXPECT_EQ(reactions.front()["file"], "next.mp3");
            EXPECT_EQ(g["Level_Index"], 3);
        } else {
            EXPECT_TRUE(reactions.empty()) << reactions.front().dump();
            EXPECT_EQ(g["Level_Index"], 2);
            EXPECT_EQ(g["DressUp_Index"], 2);
            EXPECT_EQ(node("musicButton")["file"], "BT_On_Music.png");
        }
    }
}

}  // namespace
}  // namespace learning_test
