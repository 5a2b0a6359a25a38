// Repeating timers: first call, period, unscheduling, and nodes off stage.
#include "engine/actions/Actions.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// Checks repeating timers by stepping frames and noting on which of them a callback ran.
// callFrames() draws one frame at a time and compares the shared counter calls before and after,
// so results are frame numbers that start again at 1 with each use; callbacks raise calls and some
// also store their dt in elapsed. Frames drawn by a plain frames() beforehand still count for the
// timers, though not in those numbers.
class Timers : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = stage();
        node = Node::create();
        scene->addChild(node);
    }
    // The 1-based frames, out of `n`, on which `calls` grew.
    std::vector<int> callFrames(int n) {
        std::vector<int> out;
        for (int f = 1; f <= n; ++f) {
            int before = calls;
            frames(1);
            // A frame is listed once, however many calls it brought.
            if (calls != before) out.push_back(f);
        }
        return out;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    int calls = 0;
    std::vector<float> elapsed;
};

TEST_F(Timers, FirstCallOnceTheIntervalHasAccumulatedThenEveryInterval) {
    // 0.05 s is three frames of 1/60 s, counted from the first update after scheduling.
    node->schedule("tick", 0.05f, [&](float dt) {
        ++calls;
        elapsed.push_back(dt);
    });
    EXPECT_EQ(callFrames(10), (std::vector<int>{3, 6, 9}));
    for (float e : elapsed) EXPECT_NEAR(e, 0.05, 1e-5);
}

TEST_F(Timers, NonWholeIntervalKeepsItsPhaseOverManyPeriods) {
    // 0.58 s = 34.8 frames: calls fall on frames 35, 70, 105, 140, 174 (174 * 1/60 = 2.9).
    node->schedule("CallEnded", 0.58f, [&](float) { ++calls; });
    // The multiples of 34.8 are 34.8, 69.6, 104.4, 139.2 and 174, each rounded up to a whole
    // frame. A timer that began again from zero at every call would make its fifth at 175, so the
    // last number tells the two apart.
    EXPECT_EQ(callFrames(175), (std::vector<int>{35, 70, 105, 140, 174}));
}

TEST_F(Timers, IntervalZeroRunsEveryUpdateWithTheFramesDt) {
    node->schedule("each", 0, [&](float dt) {
        ++calls;
        elapsed.push_back(dt);
    });
    EXPECT_EQ(callFrames(3), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(elapsed[0], kFrame);
}

TEST_F(Timers, UnscheduleByKeyAlsoFromInsideItsOwnCallback) {
    int other = 0;
    node->schedule("once", 0, [&](float) {
        ++calls;
        node->unschedule("once");
    });
    node->schedule("other", 0, [&](float) { ++other; });
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 3);
    EXPECT_FALSE(node->isScheduled("once"));
    node->unschedule("other");
    frames(2);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(director().scheduler().size(), 0u);
}

TEST_F(Timers, SchedulingAnExistingKeyReplacesItAndRestartsItsCount) {
    node->schedule("k", 0.05f, [&](float) { calls += 1; });
    frames(2);
    node->schedule("k", 0.05f, [&](float) { calls += 10; });
    EXPECT_EQ(director().scheduler().size(), 1u);
    // The old timer had two of its three frames behind it, so a count carried over would give
    // frame 1 instead of 3.
    EXPECT_EQ(callFrames(3), (std::vector<int>{3}));
    EXPECT_EQ(calls, 10);
}

TEST_F(Timers, TimerAddedFromACallbackStartsCountingAtTheNextUpdate) {
    node->schedule("outer", 0, [&](float) {
        // The check keeps "outer", which runs every frame, from replacing "inner" each time.
        if (!node->isScheduled("inner")) node->schedule("inner", 0, [&](float) { ++calls; });
    });
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, TimersOfANodeOffStageDoNotAccumulate) {
    Node* off = Node::create();
    // The test's own reference keeps the node while it has no parent, and is given back once the
    // scene has it.
    off->retain();
    off->schedule("t", 0.05f, [&](float) { ++calls; });
    frames(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(off);
    off->release();
    EXPECT_EQ(callFrames(3), (std::vector<int>{3}));
}

TEST_F(Timers, TimersRunAfterActionsInTheSameFrame) {
    std::vector<std::string> order;
    // Scheduled before the action is started, so the expected order cannot come from the order of
    // these two calls.
    node->schedule("t", 0, [&](float) { order.push_back("timer"); });
    node->run(eng::Sequence::create({eng::CallFunc::create([&] { order.push_back("action"); })}));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "timer"}));
}

}  // namespace
