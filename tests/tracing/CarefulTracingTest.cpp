// Careful tracing in the scene: a child who follows the letter with a shaky finger completes
// every letter at every tolerance, scrubbing zig-zag over the board completes none, a stroke
// drawn backwards reaches nothing, and the brush paints wherever the finger goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/tracing/LetterPaths.h"
#include "game/tracing/StrokeGeometry.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

constexpr const char* kCarefulKey = "CarefulTracing";
constexpr float kPi = 3.14159265f;

std::string letterName(int n) {
    return std::string(1, static_cast<char>('A' + n - 1));
}

class CarefulTracingTest : public TracingTest {
protected:
    // Opens letter n with the tracing mode set as the parent would (0 = off).
    void openCareful(int n, int setting) {
        eng::director().settings().setInt(kCarefulKey, setting);
        openLetter(n);
    }

    int reachedCount(int n) const {
        int count = 0;
        for (int k = 1; k <= tracing::letterSlot(n)->placedCount; ++k)
            count += opacityOf(k) == kReached;
        return count;
    }
    // "k k ..." of the checkpoints not reached, for failure messages.
    std::string unreached(int n) const {
        std::string out;
        for (int k = 1; k <= tracing::letterSlot(n)->placedCount; ++k)
            if (opacityOf(k) != kReached) out += std::to_string(k) + " ";
        return out;
    }
    bool completes() { return waitForNode("alertCard", 2.5) >= 0; }

    // Follows every stroke of the letter as the picture draws it, `wobble` board units to
    // either side (a sine of 48 units' wavelength), in steps of 3 units along the stroke. A
    // stroke that begins where the last one ended is drawn on in the same touch; any other
    // begins with a new touch on its first checkpoint.
    void traceWobbly(int n, float wobble) {
        const tracing::LetterPaths* paths = tracing::letterPaths(n);
        eng::Vec2 end{-1000, -1000};
        bool down = false;
        int firstCheckpoint = 1;
        for (int s = 0; s < paths->strokeCount; ++s) {
            const tracing::MeasuredStroke stroke(paths->strokes[s]);
            while (firstCheckpoint <= paths->checkpointCount &&
                   paths->checkpoints[firstCheckpoint - 1].stroke < s)
                ++firstCheckpoint;
            const eng::Vec2 start = stroke.pointAt(0);
            const bool joined = down && std::hypot(start.x - end.x, start.y - end.y) < 5;
            const float from = joined ? 0 : paths->checkpoints[firstCheckpoint - 1].along;
            auto at = [&](float along) {
                const eng::Vec2 p = stroke.pointAt(along);
                const eng::Vec2 q = stroke.pointAt(along + 1);
                const float len = std::max(1e-3f, std::hypot(q.x - p.x, q.y - p.y));
                const float offset = wobble * std::sin(2 * kPi * (along - from) / 48);
                return eng::Vec2{p.x - (q.y - p.y) / len * offset,
                                 p.y + (q.x - p.x) / len * offset};
            };
            if (!joined) {
                if (down) fingerUp();
                fingerDown(at(from));
                down = true;
            }
            for (float along = from + 3; along < stroke.length() + 3; along += 3)
                fingerDragTo(at(std::min(along, stroke.length())), 6);
            end = stroke.pointAt(stroke.length());
        }
        if (down) fingerUp();
    }

    // Scrubs over the letter's part of the board without following it, 24 units a move: each
    // pass touches down on checkpoint 1 (where every trace must begin) and zig-zags in teeth
    // 24 units apart, tall teeth left to right, wide teeth top to bottom, then both the other
    // way. Stops early once the card is open.
    void scrub(int n, int rounds) {
        const eng::Vec2 start = tracing::letterSlot(n)->points[0];
        for (int round = 0; round < rounds; ++round) {
            for (int pass = 0; pass < 4; ++pass) {
                if (find("alertCard")) return;
                const bool tall = pass % 2 == 0, reverse = pass >= 2;
                fingerDown(start);
                for (int tooth = 0; tooth <= 15; ++tooth) {
                    const int i = reverse ? 15 - tooth : tooth;
                    const float across = 170 + 24.0f * static_cast<float>(i);
                    const float downward = 430 - 24.0f * static_cast<float>(i);
                    const bool far = tooth % 2 == 1;
                    const eng::Vec2 p = tall ? eng::Vec2{across, far ? 60.0f : 430.0f}
                                             : eng::Vec2{far ? 530.0f : 170.0f, downward};
                    fingerDragTo(p, 24);
                }
                fingerUp();
            }
        }
    }

    // Draws stroke s from its end back to its start.
    void drawBackwards(int n, int s) {
        const tracing::MeasuredStroke stroke(tracing::letterPaths(n)->strokes[s]);
        fingerDown(stroke.pointAt(stroke.length()));
        for (float along = stroke.length() - 3; along > -3; along -= 3)
            fingerDragTo(stroke.pointAt(std::max(along, 0.0f)), 6);
        fingerUp();
    }
};

struct LetterAtLevel {
    int letter;
    int setting;
};

class WobblyTrace : public CarefulTracingTest,
                    public ::testing::WithParamInterface<LetterAtLevel> {};

TEST_P(WobblyTrace, CompletesTheLetter) {
    const auto [n, setting] = GetParam();
    openCareful(n, setting);
    traceWobbly(n, 15);
    EXPECT_EQ(reachedCount(n), tracing::letterSlot(n)->placedCount)
        << "not reached: " << unreached(n);
    EXPECT_TRUE(completes());
}

std::vector<LetterAtLevel> everyLetterAtEveryLevel() {
    std::vector<LetterAtLevel> out;
    for (int setting = 1; setting <= 3; ++setting)
        for (int n = 1; n <= 26; ++n) out.push_back({n, setting});
    return out;
}

INSTANTIATE_TEST_SUITE_P(AToZ, WobblyTrace, ::testing::ValuesIn(everyLetterAtEveryLevel()),
                         [](const ::testing::TestParamInfo<LetterAtLevel>& info) {
                             return letterName(info.param.letter) + "_level" +
                                    std::to_string(info.param.setting);
                         });

class Scrubbing : public CarefulTracingTest, public ::testing::WithParamInterface<int> {};

TEST_P(Scrubbing, CompletesNoLetterInCarefulModeAndEveryLetterByDefault) {
    const int n = GetParam();
    // The same scrub finishes the letter in the default mode, so it covers the whole letter.
    openCareful(n, 0);
    scrub(n, 2);
    EXPECT_TRUE(completes()) << "the scrub misses part of the letter";
    // The loosest and the strictest tolerance.
    for (int setting : {1, 3}) {
        openCareful(n, setting);
        scrub(n, 2);
        EXPECT_LT(reachedCount(n), tracing::letterSlot(n)->placedCount) << "level " << setting;
        EXPECT_FALSE(completes()) << "level " << setting;
    }
}

INSTANTIATE_TEST_SUITE_P(AToZ, Scrubbing, ::testing::Range(1, 27),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return letterName(info.param);
                         });

class Backwards : public CarefulTracingTest, public ::testing::WithParamInterface<int> {};

TEST_P(Backwards, AStrokeDrawnBackwardsReachesNothing) {
    const int n = GetParam();
    const tracing::LetterPaths* paths = tracing::letterPaths(n);
    for (int setting = 1; setting <= 3; ++setting) {
        // The first stroke, after a tap on checkpoint 1 that starts the trace.
        openCareful(n, setting);
        fingerDown(tracing::letterSlot(n)->points[0]);
        fingerUp();
        drawBackwards(n, 0);
        EXPECT_EQ(reachedCount(n), 0) << "level " << setting;

        // Every later stroke, once the first is traced the right way.
        if (paths->strokeCount == 1) continue;
        openCareful(n, setting);
        int firstStroke = 0;
        while (firstStroke < paths->checkpointCount && paths->checkpoints[firstStroke].stroke == 0)
            ++firstStroke;
        traceThrough(n, firstStroke);
        ASSERT_EQ(reachedCount(n), firstStroke) << "level " << setting;
        for (int s = paths->strokeCount - 1; s >= 1; --s) drawBackwards(n, s);
        EXPECT_EQ(reachedCount(n), firstStroke) << "level " << setting;
    }
}

INSTANTIATE_TEST_SUITE_P(AToZ, Backwards, ::testing::Range(1, 27),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return letterName(info.param);
                         });

// Leaving the letter ends the stroke, but the brush still paints every move, as many stamps
// as the same moves leave in the default mode.
TEST_F(CarefulTracingTest, PaintFollowsTheFingerOffTheLetter) {
    std::size_t stamps[2] = {};
    for (int setting : {0, 3}) {
        openCareful(12, setting);  // L
        fingerDown({264.5f, 393.8f});
        fingerDragTo({264.5f, 330}, 6);
        fingerDragTo({400, 330}, 6);  // off the stem, into the open board
        fingerDragTo({264.5f, 100}, 6);
        fingerUp();
        stamps[setting > 0] = this->stamps().size();
        EXPECT_EQ(reachedCount(12), setting == 0 ? 6 : 2) << "level " << setting;
    }
    EXPECT_GT(stamps[1], 0u);
    EXPECT_EQ(stamps[1], stamps[0]);
}

// After leaving the letter, the next touch goes on from the last reached checkpoint.
TEST_F(CarefulTracingTest, TheNextTouchGoesOnFromTheLastReachedCheckpoint) {
    openCareful(12, 3);
    fingerDown({264.5f, 393.8f});
    fingerDragTo({264.5f, 330}, 6);
    fingerDragTo({330, 330}, 6);
    fingerDragTo({264.5f, 150}, 6);
    fingerUp();
    ASSERT_EQ(reachedCount(12), 2);
    // A touch further down the stem than checkpoint 2 does not go on...
    fingerDown({264.5f, 200});
    fingerDragTo({264.5f, 91.14f}, 6);
    fingerUp();
    EXPECT_EQ(reachedCount(12), 2);
    // ...one at checkpoint 2 does, and the letter completes.
    fingerDown({264.5f, 316.03f});
    fingerDragTo({264.5f, 91.14f}, 6);
    fingerDragTo({415.83f, 91.14f}, 6);
    fingerUp();
    EXPECT_EQ(reachedCount(12), 7);
    EXPECT_TRUE(completes());
}

// The mode is read when a letter is laid out; a value the parents' corner never writes acts as
// the default mode.
TEST_F(CarefulTracingTest, TheSettingAppliesFromTheNextLayoutAndUnknownValuesAreOff) {
    openCareful(12, 0);
    eng::director().settings().setInt(kCarefulKey, 3);
    fingerDown({264.5f, 393.8f});
    fingerDragTo({340, 393.8f}, 6);  // sideways off the top of the stem
    fingerUp();
    EXPECT_EQ(reachedCount(12), 1) << "the default mode until the letter is laid out again";

    for (int setting : {3, 7, -2}) {
        openCareful(12, setting);
        fingerDown({264.5f, 393.8f});
        fingerDragTo({340, 393.8f}, 6);
        fingerUp();
        EXPECT_EQ(reachedCount(12), setting == 3 ? 0 : 1) << "setting " << setting;
    }
}

}  // namespace
}  // namespace tracing_test
