// The scene's controls: the back button, the music switch, and which touches reach the hit
// test at all.
#include <string>
#include <vector>

#include "LearningFixture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace learning_test {
namespace {

class ControlsTest : public LearningTest {
protected:
    // Index of the first line for which `match` holds; -1 if none.
    template <class Match>
    int find(const std::vector<json>& lines, Match match) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (match(lines[i])) return static_cast<int>(i);
        }
        return -1;
    }

    // A node of the running learning layer, by its member name.
    static eng::Node* layerChild(const std::string& name) {
        const eng::Node* layer = eng::director().runningScene()->children().at(0);
        for (eng::Node* child : layer->children()) {
            if (child->name() == name) return child;
        }
        ADD_FAILURE() << "no node " << name;
        return nullptr;
    }
};

TEST_F(ControlsTest, BackLeavesForANewMenuOnlyOnceTheCardIsDone) {
    struct Row {
        double wait;  // after entering
        bool leaves;
    };
    const Row rows[] = {{0.5, false}, {2.5, false}, {kGateWait, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE("back at " + std::to_string(row.wait) + " s");
        launch();
        enterLearning();
        runner->wait(row.wait);
        const std::size_t from = mark();
        tapNode("backButton");
        runner->wait(3.0);  // past the reopening of the gate: nothing is replayed
        const std::vector<json> lines = logSince(from);

        const int stop = find(lines, [](const json& l) {
            return l.value("kind", "") == "effects" && l.value("op", "") == "stopAll";
        });
        const int click = find(lines, [](const json& l) {
            return l.value("kind", "") == "effect" && l.value("file", "") == "Button_Effect.mp3";
        });
        const int interstitial = find(lines, [](const json& l) {
            return l.value("kind", "") == "host" && l.value("call", "") == "IntertialCall";
        });
        const int menu = find(lines, [](const json& l) {
            return l.value("kind", "") == "scene" && l.value("name", "") == "MainMenu";
        });
        if (row.leaves) {
            ASSERT_GE(stop, 0);
            EXPECT_GT(click, stop);
            EXPECT_GT(interstitial, click);
            EXPECT_GT(menu, interstitial);
            EXPECT_EQ(runningLayer(), "MainMenu");
        } else {
            EXPECT_EQ(stop, -1);
            EXPECT_EQ(click, -1);
            EXPECT_EQ(interstitial, -1);
            EXPECT_EQ(menu, -1);
            EXPECT_EQ(runningLayer(), "Learn_Part1");
        }
    }
}

TEST_F(ControlsTest, EnteringShowsTheFooterBannerAndTheStoredMusicState) {
    launch();
    const std::size_t from = mark();
    enterLearning();
    int footers = 0;
    for (const json& l : logOf("host", from)) footers += l.value("call", "") == "BannerShow_Footer";
    EXPECT_EQ(footers, 1);
    EXPECT_EQ(node("musicButton")["file"], "BT_On_Music.png");
}

// Music off: the switch stores and flushes the setting and pauses the music, the card voices
// still play, and the next scene's music button shows the stored state. On again restarts
// the looping music.
TEST_F(ControlsTest, MusicSwitchLeavesVoicesAloneAndPersistsAcrossScenes) {
    launch();
    enterLearning();
    runner->wait(kGateWait);

    std::size_t from = mark();
    tapNode("musicButton");
    runner->wait(0.4);
    std::vector<json> lines = logSince(from);
    auto has = [&](const json& wanted) {
        for (const json& l : lines) {
            bool all = true;
            for (auto& [k, v] : wanted.items()) all = all && l.contains(k) && l[k] == v;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(has({{"kind", "setting"}, {"key", "SoundOn"}, {"value", false}}));
    EXPECT_TRUE(has({{"kind", "flush"}}));
    EXPECT_TRUE(has({{"kind", "music"}, {"op", "pause"}}));
    EXPECT_TRUE(has({{"kind", "effect"}, {"file", "Button_Effect.mp3"}}));
    EXPECT_EQ(node("musicButton")["file"], "BT_Off_Music.png");

    from = mark();
    tapNode("nextButton");
    runner->wait(kGateWait);
    const std::vector<std::string> played = effectsSince(from);
    const std::vector<std::string> card = {"next.mp3", "Alphabet_2.mp3", "Four.mp3",
                                           "Alphabet_name_2.mp3"};
    EXPECT_EQ(played, card);

    tapNode("backButton");
    runner->wait(0.5);
    enterLearning();
    EXPECT_EQ(node("musicButton")["file"], "BT_Off_Music.png");

    runner->wait(kGateWait);
    from = mark();
    tapNode("musicButton");
    runner->wait(0.4);
    lines = logSince(from);
    EXPECT_TRUE(has({{"kind", "setting"}, {"key", "SoundOn"}, {"value", true}}));
    EXPECT_TRUE(
        has({{"kind", "music"}, {"op", "play"}, {"file", "MainSound.mp3"}, {"loop", true}}));
    EXPECT_EQ(node("musicButton")["file"], "BT_On_Music.png");
}

// Where boxes overlap, the first node of the order back, music, object, next, previous takes
// the tap; the object stops it even while hidden (shown, it says the card again), the buttons
// only count while shown.
TEST_F(ControlsTest, HitTestOrderAndVisibility) {
    struct Row {
        const char* what;
        const char* moved;      // this node is moved onto `target` ("" = none)
        const char* target;     // the node whose centre is tapped
        const char* hidden;     // this node is hidden first ("" = none)
        bool leaves;            // back acted
        bool musicSwitched;     // "SoundOn" was written
        bool cardSaid = false;  // the card's letter was said again
    };
    const Row rows[] = {
        {"object over the next arrow", "objectSprite", "nextButton", "", false, false, true},
        {"hidden object over the next arrow", "objectSprite", "nextButton", "objectSprite", false,
         false},
        {"back over the music switch", "backButton", "musicButton", "", true, false},
        {"music switch over the object", "musicButton", "objectSprite", "", false, true},
        {"hidden back button", "", "backButton", "backButton", false, false},
        {"hidden music switch", "", "musicButton", "musicButton", false, false},
        {"hidden next arrow", "", "nextButton", "nextButton", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        launch();
        enterLearning();
        runner->wait(kGateWait);
        const eng::Vec2 at = centreOf(row.target);
        if (*row.moved) {
            layerChild(row.moved)->setPosition(layerChild(row.target)->position());
        }
        if (*row.hidden) layerChild(row.hidden)->setVisible(false);

        const std::size_t from = mark();
        tap(at);
        runner->wait(0.5);
        std::vector<json> lines;
        for (json& l : logSince(from)) {
            // The music coming back after the card's voices is no answer to the tap.
            if (l.value("kind", "") != "duck") lines.push_back(std::move(l));
        }
        const bool switched =
            find(lines, [](const json& l) { return l.value("kind", "") == "setting"; }) >= 0;
        EXPECT_EQ(switched, row.musicSwitched);
        EXPECT_EQ(runningLayer(), row.leaves ? "MainMenu" : "Learn_Part1");
        if (row.leaves) continue;
        EXPECT_EQ(globals()["Level_Index"], 1) << "an arrow acted";
        if (row.cardSaid) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().value("file", ""), "Alphabet_1.mp3");
        } else if (!row.musicSwitched) {
            EXPECT_EQ(lines, std::vector<json>{});
        }
    }
}

// Only the first touch of an event is hit-tested; an empty touch list and a hidden arrow do
// nothing, and the object picture only says the card again.
TEST_F(ControlsTest, OnlyTheFirstTouchOfAnEventActs) {
    struct Row {
        const char* what;
        std::vector<const char*> touched;  // node centres, in the event's order; "" = empty spot
        int level;                         // Level_Index afterwards
        bool leaves;
    };
    const Row rows[] = {
        {"empty touch list", {}, 1, false},
        {"next, then back in the same event", {"nextButton", "backButton"}, 2, false},
        {"empty spot, then next in the same event", {"", "nextButton"}, 1, false},
        {"back, then next in the same event", {"backButton", "nextButton"}, 1, true},
        {"hidden previous arrow on A", {"previousButton"}, 1, false},
        {"object picture", {"objectSprite"}, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        launch();
        enterLearning();
        runner->wait(kGateWait);
        std::vector<eng::Vec2> points;
        for (const char* name : row.touched) {
            // An empty spot near the top middle, clear of every node but the backgrounds.
            points.push_back(*name ? centreOf(name) : eng::Vec2{600, 100});
        }
        const std::size_t from = mark();
        if (points.empty()) {
            // Neither the runner nor the engine's dispatcher sends an empty event, so the
            // scene's handlers get one directly.
            auto* layer = static_cast<eng::Layer*>(eng::director().runningScene()->children()[0]);
            eng::TouchEvent event;
            layer->onTouchesBegan({}, &event);
            layer->onTouchesMoved({}, &event);
            layer->onTouchesEnded({}, &event);
        } else {
            runner->down(points);
            runner->frame();
            runner->move(points);
            runner->up(points);
        }
        runner->wait(0.5);

        const json g = globals();
        if (row.leaves) {
            EXPECT_EQ(runningLayer(), "MainMenu");
            continue;
        }
        EXPECT_EQ(runningLayer(), "Learn_Part1");
        EXPECT_EQ(g["Level_Index"], row.level);
        EXPECT_EQ(g["DressUp_Index"], row.level);
        const std::vector<std::string> played = effectsSince(from);
        EXPECT_EQ(!played.empty() && played.front() == "next.mp3", row.level == 2);
        if (row.level == 1 && std::string(row.what) == "object picture") {
            ASSERT_FALSE(played.empty());
            EXPECT_EQ(played.front(), "Alphabet_1.mp3");
        } else if (row.level == 1) {
            EXPECT_TRUE(played.empty()) << played.front();
        }
    }
}

}  // namespace
}  // namespace learning_test
