// The letters' stroke table (LetterPaths), which careful tracing and the demonstration follow:
// against the checkpoints and the letter pictures it was drawn with.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/LetterPaths.h"
#include "game/tracing/StrokeGeometry.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// The table against the letters' checkpoints: one entry per placed checkpoint, each lying on
// its stroke, the strokes and the distances along them in the chain's order.
TEST(LetterPathTable, EveryCheckpointLiesOnItsStrokeInOrder) {
    for (int n = 1; n <= tracing::kLetterCount; ++n) {
        const tracing::LetterSlot* slot = tracing::letterSlot(n);
        const tracing::LetterPaths* paths = tracing::letterPaths(n);
        ASSERT_TRUE(slot && paths);
        const char letter = slot->letter;
        EXPECT_EQ(paths->letter, letter);
        ASSERT_EQ(paths->checkpointCount, slot->placedCount) << letter;
        ASSERT_GE(paths->strokeCount, 1) << letter;
        ASSERT_LE(paths->strokeCount, tracing::kMaxPathStrokes) << letter;
        for (int k = 1; k <= paths->checkpointCount; ++k) {
            const tracing::CheckpointOnStroke& c = paths->checkpoints[k - 1];
            ASSERT_GE(c.stroke, 0);
            ASSERT_LT(c.stroke, paths->strokeCount) << letter << " " << k;
            const tracing::MeasuredStroke stroke(paths->strokes[c.stroke]);
            ASSERT_GE(stroke.pointCount(), 2u) << letter;
            EXPECT_LE(stroke.nearest(slot->points[k - 1], c.along, c.along).distance, 30)
                << letter << " checkpoint " << k << " is off its stroke";
            if (k > 1) {
                const tracing::CheckpointOnStroke& before = paths->checkpoints[k - 2];
                EXPECT_GE(c.stroke, before.stroke) << letter << " " << k;
                if (c.stroke == before.stroke) {
                    EXPECT_GE(c.along, before.along) << letter << " " << k;
                }
            }
        }
    }
    EXPECT_EQ(tracing::letterPaths(0), nullptr);
    EXPECT_EQ(tracing::letterPaths(27), nullptr);
}

// Every stroke runs inside the letter's hole in Trace_<n>.png (board (x, y) is column x, row
// 492 - y), so the rule follows the letter the child sees.
class LetterPathPictures : public TracingTest {};

TEST_F(LetterPathPictures, EveryStrokeRunsInsideTheHole) {
    for (int n = 1; n <= tracing::kLetterCount; ++n) {
        const std::string file = tracing::letterPicture("Trace_", n);
        eng::Texture* picture = eng::director().textures().get(file);
        ASSERT_TRUE(picture && !picture->isPlaceholder()) << file;
        const tracing::LetterPaths* paths = tracing::letterPaths(n);
        for (int s = 0; s < paths->strokeCount; ++s) {
            const tracing::MeasuredStroke stroke(paths->strokes[s]);
            for (float along = 0; along <= stroke.length(); along += 2) {
                const eng::Vec2 p = stroke.pointAt(along);
                const int x = static_cast<int>(p.x), row = static_cast<int>(492 - p.y);
                ASSERT_TRUE(x >= 0 && x < picture->width() && row >= 0 && row < picture->height());
                const uint8_t alpha =
                    picture
                        ->pixels()[(static_cast<std::size_t>(row) * picture->width() + x) * 4 + 3];
                ASSERT_LE(alpha, 8) << file << " covers stroke " << s << " at " << along;
            }
        }
    }
}

}  // namespace
}  // namespace tracing_test
