// The tracing pictures against the letters' checkpoint chains: every placed checkpoint lies
// in the letter's hole in Trace_<n>, on its dotted guide in Doted_<n> and clear of the
// overlay's outline in Shadow_<n>; the hole stays near the strokes.
//
// Trace_<n> and Shadow_<n> are centred at board (351, 246): board (x, y) is column x,
// row 492 - y. Doted_<n> is centred at board (351, 243): row 489 - y.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/assets/AssetFiles.h"
#include "tests/assets/LetterTable.h"

using namespace abc_assets_test;

namespace {

constexpr int kTraceRow0 = 492;
constexpr int kDotsRow0 = 489;
constexpr double kStrokeWidth = 58.0;  // the paint dab's size on the board
constexpr double kFarFromStroke = 1.3 * kStrokeWidth;

std::string pictureName(const char* prefix, int index) {
    return prefix + std::to_string(index) + ".png";
}

// Largest and smallest alpha within radius r of board point p, in a picture with row row0 - y.
int maxAlphaNear(const Picture& pic, BoardPoint p, int row0, double r) {
    int best = 0;
    const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(row0 - p.y));
    const int R = static_cast<int>(std::ceil(r));
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
            if (dx * dx + dy * dy <= r * r) best = std::max(best, pic.alpha(cx + dx, cy + dy));
    return best;
}

double distanceToSegment(BoardPoint q, BoardPoint a, BoardPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, ll = dx * dx + dy * dy;
    double t = ll > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / ll : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
}

// Distance from q to the letter's chain: segments between consecutive checkpoints of one
// stroke, and the checkpoints themselves.
double distanceToStrokes(const LetterCase& c, BoardPoint q) {
    double best = 1e9;
    const auto& cp = c.checkpoints;
    for (size_t i = 0; i < cp.size(); ++i) {
        best = std::min(best, std::hypot(q.x - cp[i].x, q.y - cp[i].y));
        const int next = static_cast<int>(i) + 2;  // 1-based number of the following checkpoint
        if (i + 1 < cp.size() &&
            std::find(c.strokeStarts.begin(), c.strokeStarts.end(), next) == c.strokeStarts.end())
            best = std::min(best, distanceToSegment(q, cp[i], cp[i + 1]));
    }
    return best;
}

class TracingLetter : public ::testing::TestWithParam<LetterCase> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        trace = loadPicture(pictureName("Trace_", c.index));
        dots = loadPicture(pictureName("Doted_", c.index));
        shadow = loadPicture(pictureName("Shadow_", c.index));
        ASSERT_TRUE(trace.ok() && dots.ok() && shadow.ok());
    }
    Picture trace, dots, shadow;
};

TEST_P(TracingLetter, EveryCheckpointLiesInTheHole) {
    const auto& c = GetParam();
    for (size_t k = 0; k < c.checkpoints.size(); ++k) {
        // Clear around the checkpoint, so stamps made there show.
        EXPECT_LE(maxAlphaNear(trace, c.checkpoints[k], kTraceRow0, 6.0), 8)
            << c.letter << " checkpoint " << k + 1 << " is covered by the board surface";
    }
}

TEST_P(TracingLetter, EveryCheckpointLiesOnTheDottedGuide) {
    const auto& c = GetParam();
    for (size_t k = 0; k < c.checkpoints.size(); ++k) {
        EXPECT_GE(maxAlphaNear(dots, c.checkpoints[k], kDotsRow0, 20.0), 200)
            << c.letter << " checkpoint " << k + 1 << " has no guide dot nearby";
    }
}

TEST_P(TracingLetter, OutlineLeavesTheCheckpointsClear) {
    const auto& c = GetParam();
    for (size_t k = 0; k < c.checkpoints.size(); ++k) {
        EXPECT_LE(maxAlphaNear(shadow, c.checkpoints[k], kTraceRow0, 2.0), 100)
            << c.letter << " checkpoint " << k + 1 << " is under the outline";
    }
}

TEST_P(TracingLetter, GuideDotsShowThroughTheHole) {
    for (int row = 0; row < dots.height; ++row) {
        for (int x = 0; x < dots.width; ++x) {
            if (dots.alpha(x, row) < 250) continue;
            const int traceRow = row + (kTraceRow0 - kDotsRow0);  // same board point
            ASSERT_LE(trace.alpha(x, traceRow), 40)
                << GetParam().letter << " dot at column " << x << " row " << row
                << " is hidden under the board surface";
        }
    }
}

TEST_P(TracingLetter, HoleStaysNearTheStrokes) {
    const auto& c = GetParam();
    // Within the paint area (400 x 400 around board (351, 243)), every point far from all
    // strokes is covered by the board surface.
    int holePixels = 0;
    for (int y = 43; y <= 443; y += 2) {
        for (int x = 151; x <= 551; x += 2) {
            const int a = trace.alpha(x, kTraceRow0 - y);
            if (a < 128) ++holePixels;
            const BoardPoint q{x + 0.5, y - 0.5};
            if (distanceToStrokes(c, q) > kFarFromStroke) {
                ASSERT_GE(a, 250) << c.letter << ": hole at board (" << x << ", " << y
                                  << "), far from every stroke";
            }
        }
    }
    EXPECT_GT(holePixels, 4000) << c.letter << ": the hole is too small to trace";
}

TEST(TracingBoard, BoardIsWhiteUnderEveryCheckpoint) {
    Picture board = loadPicture("Trace_BG.png");
    ASSERT_TRUE(board.ok());
    for (const auto& c : letterCases()) {
        for (const auto& p : c.checkpoints) {
            const unsigned char* px =
                board.at(static_cast<int>(p.x), board.height - static_cast<int>(std::ceil(p.y)));
            EXPECT_EQ(px[3], 255) << c.letter;
            EXPECT_GE(std::min({px[0], px[1], px[2]}), 250) << c.letter;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLetters, TracingLetter, ::testing::ValuesIn(letterCases()),
                         [](const ::testing::TestParamInfo<LetterCase>& info) {
                             return std::string(1, info.param.letter);
                         });

}  // namespace
