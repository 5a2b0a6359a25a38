// What the write board says after a judgement: the praise and the hint for the stars and the
// findings, and every line of it in the asset pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/writing/SymbolModel.h"
#include "game/writing/WriteFeedback.h"

namespace writing_test {
namespace {

// Feeds hand-made judgements to feedbackFor and compares both file names it returns, so no strokes
// are written or judged here. A praise is expected in every row, while the hint is an empty string
// at 3 stars and at 0.
TEST(WriteFeedbackTest, OnePraiseAlwaysAndAHintOnlyForOneOrTwoStars) {
    const writing::SymbolModel o = writing::capitalModel(15), l = writing::capitalModel(12);
    struct Case {
        const char* name;
        const writing::SymbolModel& model;
        int stars;
        std::vector<writing::Finding> findings;
        bool firstStartGood;
        std::string praise, hint;
    };
    using F = writing::Finding;
    // Where a hint is due, it belongs to the finding listed first: mirrored before start gives the
    // mirrored hint. The two rows that lead with shape share a hint but not a praise, Top with a
    // good first start and Way without.
    const Case cases[] = {
        {"a round letter well written", o, 3, {}, true, "Write_Praise_Round.mp3", ""},
        {"a straight letter well written", l, 3, {}, true, "Write_Praise_Straight.mp3", ""},
        {"mirrored comes first",
         l,
         1,
         {F::mirrored, F::start},
         false,
         "Write_Praise_Try.mp3",
         "Write_Hint_Mirrored.mp3"},
        {"a curve the other way round",
         o,
         2,
         {F::direction},
         true,
         "Write_Praise_Round.mp3",
         "Write_Hint_Round.mp3"},
        {"a line the other way",
         l,
         2,
         {F::shape, F::direction},
         true,
         "Write_Praise_Top.mp3",
         "Write_Hint_Shape.mp3"},
        {"started at the wrong place",
         l,
         1,
         {F::shape, F::start},
         false,
         "Write_Praise_Way.mp3",
         "Write_Hint_Shape.mp3"},
        {"no hint for no stars", o, 0, {F::shape}, false, "Write_Praise_Try.mp3", ""},
    };
    for (const Case& c : cases) {
        // The rows share the same two checks, so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        writing::Judgement j;
        j.stars = c.stars;
        j.findings = c.findings;
        j.firstStartGood = c.firstStartGood;
        const writing::SpokenFeedback said = writing::feedbackFor(c.model, j);
        EXPECT_EQ(said.praise, c.praise);
        EXPECT_EQ(said.hint, c.hint);
    }
}

TEST(WriteFeedbackTest, EveryLineIsInTheAssetPack) {
    // The list comes from the game's own header, so a file name added there is checked without a
    // change here.
    for (const char* file : writing::kFeedbackVoices) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ABC_ASSET_DIR) / file));
    }
}

}  // namespace
}  // namespace writing_test
