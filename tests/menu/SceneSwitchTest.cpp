// Scene switching: a switch takes effect at the next frame, the menu is built anew on every
// return, a destination that cannot be built leaves the running scene in place, and a switch
// gate (the browser's player while files arrive) holds a switch until it resumes it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/scene_base/SceneManager.h"
#include "game/scene_base/SceneSwitch.h"
#include "support/ParentGateSteps.h"

namespace menu_test {
namespace {

using SceneSwitchTest = MenuTest;

TEST_F(SceneSwitchTest, ReturningToTheMenuBuildsItAnew) {
    wait(2.0);
    const std::size_t from = mark();
    SceneManager::OnLearn_Part1();
    EXPECT_EQ(runningLayer(), "MainMenu") << "the switch waits for the next frame";
    runner->frame();
    EXPECT_EQ(runningLayer(), "Learn_Part1");

    NEXT = 4;
    const std::size_t back = mark();
    SceneManager::OnMainMenu();
    runner->frame();
    EXPECT_EQ(scenes(from), (std::vector<std::string>{"Learn_Part1", "MainMenu"}));
    EXPECT_EQ(NEXT, 1);
    EXPECT_EQ(hostCalls(back), std::vector<std::string>{"BannerHide"});
    // The entrance plays again from the start: the big buttons are back in the book, unscaled.
    const json tracing = node("tracingButton");
    EXPECT_EQ(tracing["scaleX"], 0);
    EXPECT_NEAR(tracing["x"].get<float>(), 436, 0.01);
    EXPECT_NEAR(tracing["y"].get<float>(), 357, 0.01);
}

// The cache is emptied before the new scene is built: the running menu's sprites keep their
// pictures, but a later load of the same file reads it afresh.
TEST_F(SceneSwitchTest, SwitchEmptiesTheTextureCache) {
    eng::TextureCache& cache = eng::director().textures();
    const eng::Texture* menuPicture = cache.get("Splash_BG.png");  // held by menuBackground
    SceneManager::OnLearn_Part1();
    EXPECT_EQ(runningLayer(), "MainMenu");  // still on stage, so its picture is alive
    EXPECT_NE(cache.get("Splash_BG.png"), menuPicture) << "the cache kept the menu's picture";
}

TEST_F(SceneSwitchTest, DestinationThatCannotBeBuiltKeepsTheRunningScene) {
    wait(1.2);
    const std::size_t from = mark();
    EXPECT_FALSE(scene_base::switchScene("Learn_Broken", [] { return (eng::Layer*)nullptr; }));
    wait(0.5);
    EXPECT_EQ(scenes(from), std::vector<std::string>{});
    EXPECT_EQ(runningLayer(), "MainMenu");
    const std::vector<std::string> warnings = values("warning", "text", from);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Learn_Broken"), std::string::npos) << warnings[0];

    // The menu still works; its pictures load again after the emptied cache.
    tapNode("likeButton");
    headless_test::answerGate(*runner);
    EXPECT_EQ(hostCalls(from), std::vector<std::string>{"RateGame"});
    EXPECT_EQ(values("warning", "text", from).size(), 1u);
}

// A gate that says no keeps the menu running (its pictures too) until it resumes the switch,
// which then goes through without asking again; with the gate gone, switches go straight on.
TEST_F(SceneSwitchTest, GateHoldsASwitchUntilItResumes) {
    wait(1.2);
    struct NoGateAfter {
        ~NoGateAfter() { scene_base::setSwitchGate(nullptr); }
    } noGateAfter;
    std::vector<std::string> asked;
    std::function<void()> resume;
    scene_base::setSwitchGate([&](const char* scene, std::function<void()> go) {
        asked.push_back(scene);
        resume = std::move(go);
        return false;
    });
    eng::TextureCache& cache = eng::director().textures();
    const eng::Texture* menuPicture = cache.get("Splash_BG.png");
    const std::size_t from = mark();
    SceneManager::OnLearn_Part2_Trace();
    wait(1.0);
    EXPECT_EQ(asked, std::vector<std::string>{"Learn_Part2_Trace"});
    EXPECT_EQ(runningLayer(), "MainMenu");
    EXPECT_EQ(cache.get("Splash_BG.png"), menuPicture) << "the held switch emptied the cache";
    EXPECT_EQ(scenes(from), std::vector<std::string>{});

    ASSERT_TRUE(resume);
    resume();
    runner->frame();
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
    EXPECT_EQ(asked.size(), 1u) << "the resumed switch was asked again";
    EXPECT_EQ(values("warning", "text", from), std::vector<std::string>{});

    scene_base::setSwitchGate(nullptr);
    SceneManager::OnMainMenu();
    runner->frame();
    EXPECT_EQ(runningLayer(), "MainMenu");
    EXPECT_EQ(scenes(from), (std::vector<std::string>{"Learn_Part2_Trace", "MainMenu"}));
}

// The menu's parent gate, built when it first opens, asks the same gate for its files and opens
// once they are there. A switch that goes through drops one still waiting: its late resume does
// nothing, so the child is not taken away from where they went.
TEST_F(SceneSwitchTest, TheParentGateWaitsForItsFilesAndALaterSwitchDropsAWaitingOne) {
    wait(1.2);
    struct NoGateAfter {
        ~NoGateAfter() { scene_base::setSwitchGate(nullptr); }
    } noGateAfter;
    bool ready = false;
    std::vector<std::string> asked;
    std::function<void()> resume;
    scene_base::setSwitchGate([&](const char* name, std::function<void()> go) {
        asked.push_back(name);
        if (!ready) resume = std::move(go);
        return ready;
    });
    const std::size_t from = mark();
    tapNode("parentsButton");
    wait(0.3);
    EXPECT_EQ(asked, std::vector<std::string>{"ParentGate"});
    EXPECT_FALSE(headless_test::gateShown(dump()));
    EXPECT_EQ(values("gateOpen", "for", from), std::vector<std::string>{});

    ready = true;
    ASSERT_TRUE(resume);
    std::exchange(resume, nullptr)();
    wait(0.3);
    EXPECT_TRUE(headless_test::gateShown(dump()));
    EXPECT_EQ(values("gateOpen", "for", from), std::vector<std::string>{"ParentsCorner"});
    tapNode("gateClose");
    wait(0.3);
    ASSERT_FALSE(headless_test::gateShown(dump()));

    ready = false;
    SceneManager::OnLearn_Part1();
    runner->frame();
    ASSERT_TRUE(resume);
    EXPECT_EQ(runningLayer(), "MainMenu");
    ready = true;
    SceneManager::OnLearn_Part2_Trace();
    runner->frame();
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace");
    std::exchange(resume, nullptr)();
    runner->frame();
    EXPECT_EQ(runningLayer(), "Learn_Part2_Trace") << "a dropped switch was made late";
    EXPECT_EQ(scenes(from), std::vector<std::string>{"Learn_Part2_Trace"});
}

}  // namespace
}  // namespace menu_test
