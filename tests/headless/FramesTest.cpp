// The virtual clock and scripted input: whole frames at 60 a second, each event delivered at
// the start of the next processed frame, the frame arithmetic of tap and drag, and stopped
// animation standing still.
#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "headless/TestApp.h"
#include "platform/headless/Runner.h"

namespace {

using eng::TouchPhase;
using headless_test::Received;

// A fresh app and runner for each test, so frame numbers start at 0. The app is declared before
// the runner and is therefore destroyed after it, which matters because the runner was launched on
// that object.
class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Options o;
        o.quiet = true;
        runner = std::make_unique<headless::Runner>(o);
        ASSERT_TRUE(runner->launch(app));
    }
    const std::vector<Received>& received() const { return app.layer->received; }
    uint64_t frames() const { return eng::director().frames(); }

    headless_test::TestApp app;
    std::unique_ptr<headless::Runner> runner;
};

TEST_F(Frames, WaitRoundsToWholeFrames) {
    struct Case {
        double seconds;
        uint64_t frames;
    };
    // The count is seconds times 60, rounded to the nearest whole frame: 0.005 s is 0.3 of a frame
    // and runs none, 0.01 s is 0.6 and runs one, 1.2167 s is 73.002 and runs 73.
    const Case cases[] = {{0, 0},    {0.005, 0},   {0.01, 1}, {1.0 / 60, 1},
                          {0.3, 18}, {1.2167, 73}, {2, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        uint64_t before = frames();
        double t0 = runner->time();
        runner->wait(c.seconds);
        EXPECT_EQ(frames() - before, c.frames);
        // Time moves by the frames run, not by the seconds asked for: waiting 0.01 s advances the
        // clock by 1/60 s.
        EXPECT_NEAR(runner->time() - t0, c.frames / 60.0, 1e-6);
    }
}

TEST_F(Frames, EventsArriveAtTheStartOfTheNextFrame) {
    runner->wait(0.1);
    runner->down({{10, 20}, {30, 40}});
    runner->move({{11, 21}});
    EXPECT_TRUE(received().empty()) << "nothing is delivered before a frame runs";
    runner->frame();
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].phase, TouchPhase::Began);
    // 0.1 s ran frames 0 to 5, so the next one is number 6. Both queued events arrive in it, in
    // the order they were sent.
    EXPECT_EQ(received()[0].frame, 6u);
    ASSERT_EQ(received()[0].touches.size(), 2u);
    // A touch's id is its position in the list of points.
    EXPECT_EQ(received()[0].touches[0].id, 0);
    EXPECT_EQ(received()[0].touches[0].location, eng::Vec2(10, 20));
    EXPECT_EQ(received()[0].touches[1].id, 1);
    EXPECT_EQ(received()[0].touches[1].location, eng::Vec2(30, 40));
    EXPECT_EQ(received()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(received()[1].frame, 6u);
    // Queued before the wait, so it arrives in the wait's first frame, number 7, although the wait
    // runs 30.
    runner->up({{11, 21}});
    runner->wait(0.5);
    ASSERT_EQ(received().size(), 3u);
    EXPECT_EQ(received()[2].phase, TouchPhase::Ended);
    EXPECT_EQ(received()[2].frame, 7u);
}

TEST_F(Frames, TapIsDownThenUpOneFrameLater) {
    runner->wait(0.05);
    uint64_t start = frames();
    runner->tap({100, 200});
    // tap runs its own two frames, one for each event; the caller needs no wait afterwards.
    EXPECT_EQ(frames(), start + 2);
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].phase, TouchPhase::Began);
    EXPECT_EQ(received()[0].frame, start);
    EXPECT_EQ(received()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(received()[1].frame, start + 1);
    for (const Received& r : received()) {
        ASSERT_EQ(r.touches.size(), 1u);
        EXPECT_EQ(r.touches[0].id, 0);
        EXPECT_EQ(r.touches[0].location, eng::Vec2(100, 200));
    }
}

TEST_F(Frames, DragMovesEveryFrameAndEndsExactlyOnTarget) {
    struct Case {
        double seconds;
        int moves;
    };
    const eng::Vec2 from{10.1f, 700}, to{-3.3f, 0.7f};
    // Moves come one a frame, so 0.05 s gives 3 and 0.5 s gives 30. A drag of no duration still
    // makes one move, so the touch reaches the target before it ends.
    for (Case c : {Case{0.05, 3}, Case{0.5, 30}, Case{0, 1}}) {
        SCOPED_TRACE(c.seconds);
        // The three cases share one runner and layer, so the events of the previous drag must go
        // first.
        app.layer->received.clear();
        uint64_t start = frames();
        runner->drag(from, to, c.seconds);
        // One frame for the touch down and one for the release come on top of the moves: 0.05 s
        // takes 5 frames.
        EXPECT_EQ(frames(), start + c.moves + 2);
        const auto& r = received();
        ASSERT_EQ(r.size(), static_cast<size_t>(c.moves + 2));
        EXPECT_EQ(r.front().phase, TouchPhase::Began);
        EXPECT_EQ(r.front().touches[0].location, from);
        for (int i = 1; i <= c.moves; ++i) {
            EXPECT_EQ(r[i].phase, TouchPhase::Moved);
            EXPECT_EQ(r[i].frame, start + i);
            float f = static_cast<float>(i) / c.moves;
            EXPECT_NEAR(r[i].touches[0].location.x, from.x + (to.x - from.x) * f, 1e-3);
            EXPECT_NEAR(r[i].touches[0].location.y, from.y + (to.y - from.y) * f, 1e-3);
        }
        // Compared exactly, where the moves above allow 1e-3: from + (to - from) * 1 can miss the
        // target by a rounding error in float.
        EXPECT_EQ(r[c.moves].touches[0].location, to) << "the last move lands exactly";
        EXPECT_EQ(r.back().phase, TouchPhase::Ended);
        EXPECT_EQ(r.back().frame, start + c.moves + 1);
        EXPECT_EQ(r.back().touches[0].location, to);
    }
}

TEST_F(Frames, BackgroundStopsFramesAndTime) {
    runner->wait(0.1);
    runner->background();
    EXPECT_EQ(app.backgrounds, 1);
    uint64_t stoppedAt = frames();
    double t = runner->time();
    runner->wait(2);
    // The calls still return while stopped; the tap's two events are kept in the queue rather than
    // dropped.
    runner->tap({5, 5});
    EXPECT_EQ(frames(), stoppedAt) << "no frame is processed while stopped";
    EXPECT_EQ(runner->time(), t) << "virtual time stands still";
    EXPECT_TRUE(received().empty());

    runner->foreground();
    EXPECT_EQ(app.foregrounds, 1);
    runner->frame();
    EXPECT_EQ(frames(), stoppedAt + 1);
    ASSERT_EQ(received().size(), 2u) << "the events queued meanwhile arrive in the next frame";
    // Both events carry the same frame number, so a tap made while stopped loses its usual gap of
    // one frame between down and up.
    EXPECT_EQ(received()[0].frame, stoppedAt);
    EXPECT_EQ(received()[1].frame, stoppedAt);
}

TEST_F(Frames, RunPlaysAParsedScript) {
    headless::ParseResult script =
        headless::parseScript("wait 0.1\ntap 1 2\nbackground\nwait 1\nforeground\nwait 0.05\n");
    ASSERT_EQ(script.error, "");
    ASSERT_TRUE(runner->run(script.commands));
    // 0.1 s gives 6 frames, the tap 2 and 0.05 s gives 3. The one-second wait falls between
    // background and foreground and adds nothing.
    EXPECT_EQ(frames(), 6u + 2u + 3u);
    EXPECT_EQ(received().size(), 2u);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST(RunnerLaunch, SecondLaunchIsRefused) {
    // Both apps are declared before the runner so that they outlive it.
    headless_test::TestApp first, second;
    headless::Runner runner;
    EXPECT_TRUE(runner.launch(first));
    EXPECT_FALSE(runner.launch(second));
    EXPECT_EQ(runner.application(), &first);
}

}  // namespace
