// The careful tracing rule (CarefulTrace) without a scene: the tolerance per setting, which
// touches put the finger on the letter and which moves take it off, and a layout that starts
// the chain over. (Careful tracing in the scene: CarefulTracingTest.cpp; the stroke table the
// rule follows: LetterPathsTest.cpp.)
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/tracing/CarefulTrace.h"

namespace tracing_test {
namespace {

using tracing::CarefulTrace;

// Settings 1 to 3 narrow the tolerance from 60 to 25. Every other value tried, below or above that
// range as well as 0, gives 0, the tolerance that the next test shows to switch the rule off.
// Exact comparison is fine because these whole numbers have exact float values.
TEST(CarefulTraceTolerance, EachSettingHasItsTolerance) {
    const struct {
        int setting;
        float tolerance;
    } cases[] = {{0, 0}, {1, 60}, {2, 40}, {3, 25}, {4, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CarefulTrace::toleranceFor(c.setting), c.tolerance) << "setting " << c.setting;
}

// Two kinds of layout leave the rule inactive: a tolerance of zero or below, and a letter number
// just outside 1 to 26 even with a good tolerance. The touch and the move land far from the letter
// on purpose, since an active rule would refuse them.
TEST(CarefulTraceOff, EveryMoveMayReach) {
    for (const auto& [letter, tolerance] :
         {std::pair{12, 0.0f}, {12, -5.0f}, {0, 60.0f}, {27, 60.0f}}) {
        CarefulTrace t;
        t.layOut(letter, tolerance);
        EXPECT_FALSE(t.active());
        t.touchBegan({5000, 5000});
        t.touchMoved({-300, 20});
        for (int k = 1; k <= 18; ++k) EXPECT_TRUE(t.mayReach(k)) << letter << " " << k;
    }
}

// L at the strictest tolerance (25): the stem runs down x = 264.5 from y 393.8 (checkpoint 1)
// through 316.03 (2), 238.26 (3), 160.5 (4), 82.73 (5) to its foot at y 91.14; the base runs
// right along y = 91.14 through x 338.07 (6) to 415.83 (7).
struct Op {
    // The kind decides which field counts: p for Down and Move, k for Reached, neither for Up. The
    // defaults let the helpers below leave out what their kind does not use.
    enum Kind { Down, Move, Up, Reached } kind;
    eng::Vec2 p{};
    int k = 0;
};
Op down(float x, float y) {
    return {Op::Down, {x, y}};
}
Op move(float x, float y) {
    return {Op::Move, {x, y}};
}
Op up() {
    return {Op::Up};
}
// Replaying this tells the rule that checkpoint k was reached without asking mayReach first, so a
// case can set up progress along the chain without the moves that would earn it.
Op reached(int k) {
    return {Op::Reached, {}, k};
}

// The two expected answers are separate because they can differ: a finger that touched checkpoint
// 1 but has not moved is on the letter, yet may not reach 1.
struct RuleCase {
    const char* name;
    std::vector<Op> ops;
    int checkpoint;  // asked about after the ops
    bool mayReach;
    bool onLetter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in RuleCase's namespace;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class CarefulTraceRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CarefulTraceRule, OnL) {
    const RuleCase& c = GetParam();
    CarefulTrace t;
    t.layOut(12, 25);
    // The operations run in order on one fresh rule, and nothing is checked until the last is
    // done. To test a state midway, a case has to end there.
    for (const Op& op : c.ops) {
        switch (op.kind) {
            case Op::Down:
                t.touchBegan(op.p);
                break;
            case Op::Move:
                t.touchMoved(op.p);
                break;
            case Op::Up:
                t.touchEnded();
                break;
            case Op::Reached:
                t.reached(op.k);
                break;
        }
    }
    EXPECT_EQ(t.mayReach(c.checkpoint), c.mayReach);
    EXPECT_EQ(t.onLetter(), c.onLetter);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CarefulTraceRule,
    ::testing::Values(
        RuleCase{"down the stem from 1", {down(264.5, 393.8), move(264.5, 380)}, 1, true, true},
        RuleCase{"wobbling 20 off the stem",
                 {down(264.5, 393.8), move(284.5, 370), move(244.5, 350), move(264.5, 330)},
                 1,
                 true,
                 true},
        RuleCase{"a touch that has not moved", {down(264.5, 393.8)}, 1, false, true},
        RuleCase{"a sideways wiggle is no progress",
                 {down(264.5, 393.8), move(274.5, 393.8), move(254.5, 393.8)},
                 1,
                 false,
                 true},
        RuleCase{"beginning 30 beside 1", {down(294.5, 393.8), move(294.5, 380)}, 1, false, false},
        RuleCase{"beginning down the stem, past 1's entry",
                 {down(264.5, 360), move(264.5, 350)},
                 1,
                 false,
                 false},
        RuleCase{"leaving the stem ends the stroke",
                 {down(264.5, 393.8), move(264.5, 360), move(300, 340), move(264.5, 320)},
                 1,
                 false,
                 false},
        RuleCase{"one fast move across the board is followed all the way",
                 {down(264.5, 393.8), move(264.5, 390), move(264.5, 316)},
                 1,
                 true,
                 true},
        RuleCase{"a move that jumps off and back is caught between its ends",
                 {down(264.5, 393.8), move(264.5, 380), move(330, 350), move(264.5, 320)},
                 1,
                 false,
                 false},
        // Back by more than the slack (24) and the tolerance.
        RuleCase{
            "going back up the stem ends the stroke",
            {down(264.5, 393.8), reached(1), move(264.5, 300), move(264.5, 250), move(264.5, 310)},
            3,
            false,
            false},
        RuleCase{"a little back and on again is fine",
                 {down(264.5, 393.8), reached(1), move(264.5, 300), move(264.5, 285),
                  move(264.5, 300), move(264.5, 250)},
                 3,
                 true,
                 true},
        RuleCase{"a new touch goes on from the last reached checkpoint",
                 {down(264.5, 393.8), reached(1), move(264.5, 340), reached(2), up(),
                  down(264.5, 320), move(264.5, 300)},
                 3,
                 true,
                 true},
        RuleCase{"a new touch further on than the last reached checkpoint",
                 {down(264.5, 393.8), reached(1), move(264.5, 340), reached(2), up(),
                  down(264.5, 270), move(264.5, 250)},
                 3,
                 false,
                 false},
        RuleCase{"the base, drawn backwards from its end",
                 {down(264.5, 393.8), reached(1), reached(2), reached(3), reached(4), reached(5),
                  up(), down(415.83, 91.14), move(340, 91.14)},
                 6,
                 false,
                 false},
        RuleCase{"on from the stem into the base in one touch",
                 {down(264.5, 393.8), reached(1), reached(2), reached(3), reached(4),
                  move(264.5, 120), reached(5), move(264.5, 91.14), move(320, 91.14)},
                 6,
                 true,
                 true},
        RuleCase{"the base's own start, in a new touch",
                 {down(264.5, 393.8), reached(1), reached(2), reached(3), reached(4), reached(5),
                  up(), down(270, 95), move(300, 91.14)},
                 6,
                 true,
                 true},
        RuleCase{"the stem does not reach the base's checkpoints",
                 {down(264.5, 393.8), move(264.5, 100)},
                 6,
                 false,
                 true},
        RuleCase{"lifted, the finger is off the letter",
                 {down(264.5, 393.8), move(264.5, 380), up()},
                 1,
                 false,
                 false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
        // GoogleTest does not accept spaces or punctuation in test names, so "down the stem from
        // 1" becomes "downthestemfrom1". Case names must still differ once stripped, because
        // duplicates are rejected.
        std::string name;
        // The cast matters because isalnum is undefined for a negative char value.
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(CarefulTraceLayout, StartsTheChainOver) {
    CarefulTrace t;
    t.layOut(12, 25);
    t.touchBegan({264.5, 393.8});
    t.reached(1);
    t.touchMoved({264.5, 340});
    // This has to hold first; otherwise the false answer after the second layout would prove
    // nothing about the reset.
    ASSERT_TRUE(t.mayReach(2));
    // Letter and tolerance are the same as before, so the reset comes from the call itself and not
    // from a changed argument. The finger is still down here, with no touchEnded before it.
    t.layOut(12, 25);
    EXPECT_FALSE(t.onLetter());
    EXPECT_FALSE(t.mayReach(2));
    // Checkpoint 1 is next again: a touch on it puts the finger on the letter.
    t.touchBegan({264.5, 393.8});
    // The short move down is needed, since a touch alone does not allow checkpoint 1 to be
    // reached.
    t.touchMoved({264.5, 385});
    EXPECT_TRUE(t.mayReach(1));
}

}  // namespace
}  // namespace tracing_test
