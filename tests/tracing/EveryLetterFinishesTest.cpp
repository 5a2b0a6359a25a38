// Every letter can be finished, whatever the letter before it left on the checkpoints: each
// letter is picked on the stand over another and traced from its dot with a wobbly hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracing/HandStrokes.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

struct SweepCase {
    int letter;
    int before;  // the letter on the board when this one is picked
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << static_cast<char>('A' + c.letter - 1) << " after "
        << static_cast<char>('A' + c.before - 1);
}

// Wobbles in view pixels either side of the path at 1136x640 (about 3 and 6 mm on a phone),
// each started at four phases of its wave.
constexpr float kWobbles[] = {30, 60};
constexpr int kPhases = 4;

class EveryLetterFinishesTest : public TracingTest,
                                public ::testing::WithParamInterface<SweepCase> {
protected:
    // The letter `before` on the board with the stand on the page of `letter`, then `letter`
    // picked on its tile.
    void pickAfter(int letter, int before) {
        openLetter(before, pageOf(letter));
        tapName(tileName((letter - 1) % 6 + 1));
        waitFrames(2);
    }

    // Each stroke from its first checkpoint's centre through its checkpoints, at a child's
    // pace, the finger lifted between strokes.
    void traceWobbly(int letter, float wobble, float phase) {
        for (const auto& [first, last] : strokesOf(letter)) {
            std::vector<eng::Vec2> view;
            for (int k = first; k <= last; ++k) view.push_back(boardToView(pointOf(letter, k)));
            runner->down({view.front()});
            runner->frame();
            eng::Vec2 at = view.front();
            for (const eng::Vec2& p : wobblyStroke(view, 600, wobble, phase)) {
                runner->move({p});
                runner->frame();
                at = p;
            }
            runner->up({at});
            runner->frame();
        }
    }
};

// A letter before it whose reset limit is high (A) leaves the later checkpoints waiting; one
// whose limit is low (L) leaves them as a new scene makes them, due.
TEST_P(EveryLetterFinishesTest, TracedOverAnotherLetterItCompletes) {
    const SweepCase& c = GetParam();
    for (float wobble : kWobbles) {
        for (int quarter = 0; quarter < kPhases; ++quarter) {
            SCOPED_TRACE("wobble " + std::to_string(wobble) + " phase " + std::to_string(quarter));
            pickAfter(c.letter, c.before);
            const std::size_t since = mark();
            traceWobbly(c.letter, wobble, static_cast<float>(quarter) * kPi / 2);
            wait(2.5);
            EXPECT_GE(effectTime("cheer_star.mp3", since), 0) << "the letter was not completed";
            EXPECT_NE(find("alertCard"), nullptr);
        }
    }
}

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> out;
    for (int n = 1; n <= 26; ++n) {
        out.push_back({n, n == 1 ? 2 : 1});
        out.push_back({n, n == 12 ? 3 : 12});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Letters, EveryLetterFinishesTest, ::testing::ValuesIn(sweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             const SweepCase& c = info.param;
                             return std::string(1, static_cast<char>('A' + c.letter - 1)) +
                                    "_after_" +
                                    std::string(1, static_cast<char>('A' + c.before - 1));
                         });

}  // namespace
}  // namespace tracing_test
