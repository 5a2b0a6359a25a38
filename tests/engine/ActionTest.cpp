// Actions: timing of the first step, paths and exact end values, composition, stopping.
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

constexpr float kStep = 0.1f;  // frame time used below: durations are whole numbers of frames

class ActionTest : public EngineTest {};

// One action with the values expected along its way. The functions put off all engine work until
// the test body, because the parameter list is built before any fixture's SetUp has run.
struct PathCase {
    const char* what;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    std::function<std::vector<float>(Node*)> read;
    // atStart is compared exactly too; halfway gets a tolerance of 1e-3, since interpolated floats
    // carry rounding. Exact end values demand that the action lands on its target itself, not on a
    // sum such as 0.1f + 0.6f that may miss 0.7f by a bit.
    std::vector<float> atStart, halfway, atEnd;  // atEnd compared exactly
};

class ActionPath : public EngineTest, public ::testing::WithParamInterface<PathCase> {};

// Runs one case through 11 updates of 0.1 s, checking the node after updates 1, 6 and 11, and then
// for two updates more.
TEST_P(ActionPath, StartsAtTheNextUpdateFollowsItsPathAndEndsExactlyOnTarget) {
    const PathCase& c = GetParam();
    // The widths 2, 4 and 6 differ so that the Animate case can tell from contentSize which
    // picture is showing.
    writePng("f0.png", 2, 2);
    writePng("f1.png", 4, 4);
    writePng("f2.png", 6, 6);
    Scene* s = stage();
    Sprite* n = Sprite::create("f0.png");
    s->addChild(n);
    c.setup(n);
    n->run(c.make());
    // Read before any update: run() by itself must leave the node as setup left it.
    const std::vector<float> before = c.read(n);
    // Whatever happens to the node before the first step is the start value it reads.
    frames(1, kStep);  // first step, elapsed 0
    EXPECT_EQ(c.read(n), c.atStart);
    EXPECT_EQ(before, c.atStart);
    frames(5, kStep);  // elapsed 0.5 of 1
    std::vector<float> mid = c.read(n);
    ASSERT_EQ(mid.size(), c.halfway.size());
    for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.halfway[i], 1e-3) << i;
    frames(4, kStep);  // elapsed 0.9: not yet done
    // Guards against an action that reaches its end one update early, which the value checks alone
    // would not show.
    EXPECT_EQ(n->runningActionCount(), 1u);
    frames(1, kStep);  // elapsed 1.0: ends on its target
    EXPECT_EQ(c.read(n), c.atEnd);
    EXPECT_EQ(n->runningActionCount(), 0u);
    // Two further updates must not move the node: a finished action has let go of it.
    frames(2, kStep);
    EXPECT_EQ(c.read(n), c.atEnd);
}

std::vector<float> scale(Node* n) {
    return {n->scaleX(), n->scaleY()};
}
std::vector<float> pos(Node* n) {
    return {n->position().x, n->position().y};
}

// Each case starts from a value that setup fixes, so the middle can be worked out by hand:
// RotateBy gives 30 - 90 / 2 = -15. FadeTo passes through 127.5, and the expected 128 demands
// rounding, not truncation. The last argument names each test after its what, so these must be
// unique and usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionPath,
    ::testing::Values(
        PathCase{"ScaleToUniform",
                 [](Node* n) { n->setScale(0.1f); },
                 [] { return ScaleTo::create(1, 0.7f); },
                 scale,
                 {0.1f, 0.1f},
                 {0.4f, 0.4f},
                 {0.7f, 0.7f}},
        PathCase{"ScaleToPerAxis",
                 [](Node* n) { n->setScaleX(2); },
                 [] { return ScaleTo::create(1, 0.3f, 3.3f); },
                 scale,
                 {2, 1},
                 {1.15f, 2.15f},
                 {0.3f, 3.3f}},
        PathCase{"MoveTo",
                 [](Node* n) { n->setPosition(0.1f, 10); },
                 [] {
                     // Halfway is 0.1 + 0.6 / 2 = 0.4 and 10 - 40 / 2 = -10.
                     return MoveTo::create(1, {0.7f, -30});
                 },
                 pos,
                 {0.1f, 10},
                 {0.4f, -10},
                 {0.7f, -30}},
        PathCase{"JumpToTwoJumps",
                 [](Node* n) { n->setPosition(0, 0); },
                 [] {
                     // With two jumps in one second, 0.5 s is the landing between them: the arc
                     // adds nothing and y is just the straight line's 10 / 2 = 5.
                     return JumpTo::create(1, {100, 10}, 40, 2);
                 },
                 pos,
                 {0, 0},
                 {50, 5},
                 {100, 10}},
        PathCase{"RotateBy",
                 [](Node* n) { n->setRotation(30); },
                 [] { return RotateBy::create(1, -90); },
                 [](Node* n) { return std::vector<float>{n->rotation()}; },
                 {30},
                 {-15},
                 {-60}},
        PathCase{"FadeTo",
                 [](Node* n) { n->setOpacity(255); },
                 [] { return FadeTo::create(1, 0); },
                 [](Node* n) { return std::vector<float>{float(n->opacity())}; },
                 {255},
                 {128},
                 {0}},
        PathCase{"DelayChangesNothing",
                 [](Node* n) { n->setPosition(3, 4); },
                 [] { return DelayTime::create(1); },
                 pos,
                 {3, 4},
                 {3, 4},
                 {3, 4}},
        PathCase{
            "AnimateKeepsTheLastFrame",
            [](Node*) {},
            [] {
                // Five pictures of 0.2 s fill the one second. At 0.5 s the third is showing (0.4
                // to 0.6 s), f2.png with width 6; the last is f2.png again, and its width must
                // stay after the action ends.
                return Animate::create({"f0.png", "f1.png", "f2.png", "f1.png", "f2.png"}, 0.2f);
            },
            [](Node* n) { return std::vector<float>{n->contentSize().width}; },
            {2},
            {6},
            {6}},
        PathCase{"SpawnLastsAsLongAsItsLongest",
                 [](Node* n) { n->setPosition(0, 0); },
                 [] {
                     // The members last 0.5 s, 1 s and no time at all. At 0.5 s the move is
                     // complete (x = 10) while the scale is at 1 + 2 / 2 = 2, and the spawn must
                     // keep running until the scale is done.
                     return Spawn::create({MoveTo::create(0.5f, {10, 0}), ScaleTo::create(1, 3),
                                           CallFunc::create([] {})});
                 },
                 [](Node* n) {
                     return std::vector<float>{n->position().x, n->scaleX()};
                 },
                 {0, 1},
                 {10, 2},
                 {10, 3}}),
    [](const auto& info) { return std::string(info.param.what); });

// Samples the arc within single jumps, which the path cases above can't show because their halfway
// point is a landing.
TEST_F(ActionTest, JumpArcsRiseToTheirHeightHalfwayThroughEachJump) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    n->run(JumpTo::create(1.2f, {120, 0}, 50, 3));  // three jumps of 0.4 s
    frames(1, kStep);
    struct Sample {
        int frames;
        float x, y;
    };
    // 0.2 s: apex of jump 1; 0.3 s: f = 0.75 -> 4 * 0.75 * 0.25 = 0.75 of the height;
    // 0.4 s: landing; 1.0 s: apex of jump 3.
    for (Sample sm :
         {Sample{2, 20, 50}, Sample{1, 30, 37.5f}, Sample{1, 40, 0}, Sample{6, 100, 50}}) {
        // The frame counts add up: 2, 1, 1 and 6 updates reach 0.2, 0.3, 0.4 and 1.0 s. The ground
        // covered is 120 / 1.2 = 100 per second, hence x = 20, 30, 40 and 100.
        frames(sm.frames, kStep);
        EXPECT_NEAR(n->position().x, sm.x, 1e-3);
        EXPECT_NEAR(n->position().y, sm.y, 1e-3);
    }
}

// Durations of 0.25 s don't divide into 0.1 s frames, so the first move ends inside a frame and
// the remainder has to go to the next member.
TEST_F(ActionTest, SequencePassesLeftoverTimeAndFiresInstantsInTheFrameAnIntervalEnds) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    // The callback reads frame by reference, so the loop below must count in this very variable
    // for firedAt to name the update it fired in.
    int firedAt = -1, frame = 0;
    n->run(Sequence::create({MoveTo::create(0.25f, {10, 0}),
                             CallFunc::create([&] { firedAt = frame; }),
                             MoveTo::create(0.5f, {10, 10})}));
    for (frame = 1; frame <= 4; ++frame) frames(1, kStep);
    // Frame 4: elapsed 0.3, so the first move ended 0.05 s ago and the second has run 0.05 s.
    EXPECT_EQ(firedAt, 4);
    // Exact, because the first move must have been set to its target before the second one read
    // its start value. The second then has y = 10 * 0.05 / 0.5 = 1.
    EXPECT_EQ(n->position().x, 10);
    EXPECT_NEAR(n->position().y, 1, 1e-4);
    frames(5, kStep);  // elapsed 0.8 > 0.75
    EXPECT_EQ(n->position(), Vec2(10, 10));
    EXPECT_EQ(n->runningActionCount(), 0u);
}

// The round of 0.25 s doesn't fit the 0.1 s frames. If leftovers were dropped, a round would take
// at least three frames, and 40 steps could complete thirteen at most instead of sixteen.
TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    n->run(RepeatForever::create(RotateBy::create(0.25f, 90)));
    frames(4, kStep);  // 0.3 s: one round (90) and 0.05 s of the next (18)
    EXPECT_NEAR(n->rotation(), 108, 1e-3);
    // 41 updates are 4.0 s, and 4.0 / 0.25 = 16 rounds of 90 degrees make 1440. The tolerance is
    // wider here because rounding adds up over the rounds.
    frames(37, kStep);  // 4.0 s: sixteen whole rounds
    EXPECT_NEAR(n->rotation(), 1440, 1e-2);
    EXPECT_EQ(n->runningActionCount(), 1u);
}

// A round that takes no time uses up none of the frame, so repeating for as long as time is left
// would never return. One round per update is the rule that ends it.
TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerUpdate) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    int calls = 0;
    n->run(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    frames(3);
    EXPECT_EQ(calls, 3);
}

// The callback starts another sequence on the same node while actions are being updated, so the
// set of actions grows in the middle of a pass.
TEST_F(ActionTest, OneStepCallFunctionSequenceFiresAtTheNextActionUpdate) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    std::vector<int> log;
    int frame = 0;
    n->run(Sequence::create({CallFunc::create([&] {
        log.push_back(frame);
        // Run during an action update: waits for the next update, not this one.
        n->run(Sequence::create({CallFunc::create([&] { log.push_back(frame); })}));
    })}));
    // run() must not fire an instant by itself, even on a node already on stage.
    EXPECT_TRUE(log.empty());
    // The outer call logs 1 and the inner one 2; the third update shows that neither fires again.
    for (frame = 1; frame <= 3; ++frame) frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(ActionTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    Scene* s = stage();
    Node* n = Node::create();
    // A node without a parent has no other owner, and the pool is drained at the end of each
    // frame, so without this hold it would be freed during the frames below.
    n->retain();
    n->run(MoveTo::create(1, {100, 0}));
    frames(3, kStep);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    n->setPosition(50, 0);  // the start value is read at the first step, on stage
    s->addChild(n);
    // The scene now keeps the node alive, so the test's own hold can go.
    n->release();
    frames(1, kStep);
    EXPECT_EQ(n->position(), Vec2(50, 0));
    frames(5, kStep);
    // Elapsed 0.5 from the start value 50: 50 + 50 / 2 = 75.
    EXPECT_NEAR(n->position().x, 75, 1e-3);
    // Taken off without cleanup the action pauses, and resumes when the node is back.
    n->retain();
    // The false means no cleanup, which would stop the action. The retain before it replaces the
    // hold the scene gives up.
    n->removeFromParent(false);
    frames(3, kStep);
    EXPECT_NEAR(n->position().x, 75, 1e-3);
    s->addChild(n);
    n->release();
    // Five updates take it from 0.5 to 1.0 s: the three frames off stage didn't count, and coming
    // back neither restarts the move nor costs another zero-length first step.
    frames(5, kStep);
    EXPECT_EQ(n->position(), Vec2(100, 0));
}

// All three actions get their first update in the same frame. Delay and move are then at elapsed
// 0, so even if they are stepped before the stopper they have changed nothing.
TEST_F(ActionTest, StopAllEndsEveryActionAndNoLaterStepFires) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    // The two callbacks add 1 and 100, so a wrong total tells which of them fired.
    int late = 0;
    n->run(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++late; })}));
    n->run(MoveTo::create(1, {10, 0}));
    // A call-function that stops its own node's actions: the steps after it never fire.
    n->run(Sequence::create(
        {CallFunc::create([n] { n->stopAllActions(); }), CallFunc::create([&] { late += 100; })}));
    frames(1, kStep);
    EXPECT_EQ(n->runningActionCount(), 0u);
    // Long enough for the 0.2 s delay to have run out, had its sequence survived.
    frames(5, kStep);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    EXPECT_EQ(director().actions().size(), 0u);
}

// A composite whose member stops its node's actions: no member after it fires, in that update
// or any later one.
struct StopCase {
    const char* what;
    // Gets both members ready made and wraps them in a composite, with stopper placed ahead of
    // late.
    std::function<Action*(Action* stopper, Action* late)> make;
};

class StoppedMidStep : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

// The stopper ends the composite that is itself being stepped, so the composite has to notice this
// before it goes on to its next member.
TEST_P(StoppedMidStep, NoLaterMemberFires) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    int late = 0;
    n->run(GetParam().make(CallFunc::create([n] { n->stopAllActions(); }),
                           CallFunc::create([&] { ++late; })));
    // Five updates also cover the case whose stopper waits behind a 0.1 s delay, and give a
    // repeated composite the chance to start a wrong second round.
    frames(5, kStep);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(director().actions().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedMidStep,
    ::testing::Values(StopCase{"Sequence",
                               [](Action* stop, Action* late) {
                                   return Sequence::create({stop, late});
                               }},
                      StopCase{"Spawn",
                               [](Action* stop, Action* late) {
                                   return Spawn::create({stop, late});
                               }},
                      StopCase{"SpawnInSequence",
                               [](Action* stop, Action* late) {
                                   // Here late sits in a sequence of its own inside the spawn, so
                                   // the stop must also hold for a nested composite that has not
                                   // begun.
                                   return Sequence::create(
                                       {DelayTime::create(0.1f),
                                        Spawn::create({stop, Sequence::create({late})})});
                               }},
                      StopCase{"RepeatedSpawn",
                               [](Action* stop, Action* late) {
                                   // The repeat must not begin another round after the stop,
                                   // neither in this update nor in a later one.
                                   return RepeatForever::create(Spawn::create({stop, late}));
                               }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ActionTest, ShowHideAndRemoveSelf) {
    Scene* s = stage();
    // Made by hand, since Node::create would not give the counting type; autorelease then leaves
    // the scene as its owner.
    auto* n = new Counted<Node>();
    n->autorelease();
    s->addChild(n);
    bool after = false;
    // Update 1 (elapsed 0) hides, update 2 (0.1 s) shows, update 3 (0.2 s) removes.
    n->run(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(),
                             DelayTime::create(0.1f), RemoveSelf::create(),
                             CallFunc::create([&] { after = true; })}));
    frames(1, kStep);
    EXPECT_FALSE(n->visible());
    frames(1, kStep);
    EXPECT_TRUE(n->visible());
    // The node is freed within this frame, so n dangles from here on and must not be used below.
    frames(1, kStep);
    EXPECT_EQ(Counted<Node>::alive, 0);  // removed with cleanup and freed
    EXPECT_FALSE(after);                 // cleanup stopped the rest of the sequence
    EXPECT_TRUE(s->children().empty());
}

TEST_F(ActionTest, StopActionRemovesOnlyThatAction) {
    Scene* s = stage();
    Node* n = Node::create();
    s->addChild(n);
    // The pointer run() returns is what stopAction takes to pick out this one action.
    Action* move = n->run(MoveTo::create(1, {10, 0}));
    n->run(RotateBy::create(1, 90));
    frames(1, kStep);
    n->stopAction(move);
    EXPECT_EQ(n->runningActionCount(), 1u);
    // Eleven updates in all bring the rotation to exactly 90. The move had just its zero-length
    // first step, so the position never changed.
    frames(10, kStep);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    EXPECT_EQ(n->rotation(), 90);
}

}  // namespace
