// The director: scene running and replacement, frame order, animation, default services,
// the view's flip into GL space.
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

using CountedScene = Counted<Scene>;

// The scene comes back autoreleased: unless the director or a retain takes hold of it, it is gone
// at the next drain of the pool. Counting instances lets the tests see when that happens.
CountedScene* newScene(const char* name) {
    auto* s = new CountedScene();
    s->setName(name);
    s->autorelease();
    return s;
}

using CountedNode = Counted<Node>;

class DirectorTest : public EngineTest {};

// No frame is run here, so everything checked must have happened inside runWithScene itself.
TEST_F(DirectorTest, RunWithSceneEntersAtOnceAndCallsTheHook) {
    std::vector<std::string> entered;
    director().setSceneEnteredHook([&](Scene* s) { entered.push_back(s->name()); });
    Scene* s = newScene("first");
    director().runWithScene(s);
    EXPECT_TRUE(s->isRunning());
    EXPECT_EQ(director().runningScene(), s);
    EXPECT_EQ(entered, (std::vector<std::string>{"first"}));
}

// Gives the old scene a child with a touch listener and a timer, so that the swap has something to
// clean up in each service.
TEST_F(DirectorTest, ReplacementWaitsForStepThreeAndTheOldSceneIsFreed) {
    std::vector<std::string> log;
    director().setSceneEnteredHook([&](Scene* s) { log.push_back("entered " + s->name()); });
    CountedScene* old = newScene("old");
    director().runWithScene(old);
    Layer* layer = Layer::create();
    old->addChild(layer);
    director().touches().addListener(TouchListener::create(), layer);
    layer->schedule("t", 0, [&](float) { log.push_back("old timer"); });
    // One ordinary frame first, then the log is cleared, so that what follows records the frame of
    // the swap alone.
    frames(1);
    log.clear();

    CountedScene* next = newScene("next");
    next->schedule("t", 0, [&](float) { log.push_back("next timer"); });
    director().replaceScene(newScene("loser"));  // a later call in the same frame wins
    director().replaceScene(next);
    // replaceScene just notes the request; until the next frame the old scene stays on stage and
    // the new one has not entered.
    EXPECT_EQ(director().runningScene(), old);
    EXPECT_EQ(director().pendingScene(), next);
    EXPECT_FALSE(next->isRunning());

    frames(1);
    // Steps 1-2 still ran the old scene's timer; step 3 swapped; the new one's timer waits.
    EXPECT_EQ(log, (std::vector<std::string>{"old timer", "entered next"}));
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_EQ(CountedScene::alive, 1);  // old and loser freed at once
    EXPECT_EQ(director().touches().listenerCount(), 0u);
    // The one entry left is next's timer; the old layer's went with its scene.
    EXPECT_EQ(director().scheduler().size(), 1u);
    frames(1);
    EXPECT_EQ(log.back(), "next timer");
}

// The swap must clean up the old scene even though the test's retain keeps it from being freed.
// Its one-second action can't have finished in a single frame, so a count of 0 means it was
// stopped.
TEST_F(DirectorTest, ReplacedSceneHeldElsewhereLeavesTheStageButSurvives) {
    CountedScene* old = newScene("old");
    old->retain();
    director().runWithScene(old);
    old->run(MoveTo::create(1, {5, 5}));
    director().replaceScene(newScene("next"));
    frames(1);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->runningActionCount(), 0u);
    // Old, held by the test, and next, held by the director.
    EXPECT_EQ(CountedScene::alive, 2);
    old->release();
    EXPECT_EQ(CountedScene::alive, 1);
}

// Stopped frames must count for nothing: mainLoop is still called, but neither timers, frame count
// nor time advance, and after the restart two frames give exactly two.
TEST_F(DirectorTest, StoppedAnimationProcessesNoFrames) {
    Scene* s = stage();
    int calls = 0;
    s->schedule("t", 0, [&](float) { ++calls; });
    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().frames(), 0u);
    director().startAnimation();
    frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(director().frames(), 2u);
    EXPECT_DOUBLE_EQ(director().time(), 2.0 * kFrame);
}

// Covers both scenes the director can hold, the running one and one still waiting to replace it.
TEST_F(DirectorTest, EndRemovesTheRunningSceneAndEverythingItHeld) {
    CountedScene* s = newScene("s");
    director().runWithScene(s);
    director().replaceScene(newScene("pending"));
    s->run(DelayTime::create(1));
    // No frame has run, so the pool still has its claim on both scenes. Draining it leaves the
    // director's holds as the last, and end() has to free them.
    ReleasePool::instance().drain();
    director().end();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().pendingScene(), nullptr);
    EXPECT_EQ(CountedScene::alive, 0);
    EXPECT_EQ(director().actions().size(), 0u);
}

// Without a platform behind it, the audio service still has to answer isMusicPlaying in step with
// play, pause and resume, since game code may branch on it.
TEST_F(DirectorTest, DefaultServicesAreSilentButTrackMusicAndKeepSettings) {
    AudioService& audio = director().audio();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();  // nothing to resume yet
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("MainSound.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playEffect("x.mp3", false, 1, 0, 1), 0);

    director().settings().setBool("SoundOn", false);
    // The fallback passed in is the opposite of the stored value, so false can come from the store
    // alone; the unknown key next to it returns its fallback.
    EXPECT_FALSE(director().settings().getBool("SoundOn", true));
    EXPECT_TRUE(director().settings().getBool("Other", true));
    director().host().request("BannerHide");
}

// Nothing but the pool owns this node, so the frame's drain must free it.
TEST_F(DirectorTest, DirectorDrainsThePoolAtTheEndOfEachFrame) {
    stage();
    (new CountedNode())->autorelease();
    frames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

// With a height of 600, y becomes 600 - y and x stays: the top edge 0 maps to 600, the bottom edge
// 600 to 0.
TEST_F(DirectorTest, ViewToGlFlipsY) {
    director().setWinSize({800, 600});
    EXPECT_EQ(director().viewToGL({10, 0}), Vec2(10, 600));
    EXPECT_EQ(director().viewToGL({10, 600}), Vec2(10, 0));
}

}  // namespace
