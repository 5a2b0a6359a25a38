// The lower-case letters and the digits as the pipeline makes them from their stroke data:
// every checkpoint lies in the hole of its Trace_<key> picture and on its dotted guide, the
// strokes stay inside the paint area, the school lines show, and no symbol comes out
// mirrored or turned (each stem on its side, each stroke starting where the writing order
// says).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/letters/Symbols.h"
#include "game/tracing/SymbolData.h"
#include "tests/assets/AssetFiles.h"

using namespace abc_assets_test;
using letters::SymbolSet;

namespace {

// The picture row that stands for board height 0. Rows count down from the top while board heights
// count up, so the row is row0 minus y: height 243 is row 249 in the Trace_ and Shadow_ pictures,
// but row 246 in the Doted_ ones, which sit 3 rows higher.
constexpr int kTraceRow0 = 492;
constexpr int kDotsRow0 = 489;
// The paint area: Candy_Main_Dummy.png (500 px) at scale 0.8 around board (351, 243).
constexpr float kPaintLeft = 151, kPaintRight = 551, kPaintBottom = 43, kPaintTop = 443;
// Strokes are stored as centre lines, so half the hole's width has to be added around a point to
// know how far the paint reaches.
constexpr float kHalfHole = 26;  // the new sets' holes are 52 units wide

// n counts from 1 within its own set; symbolId turns the pair into the id that the data and
// picture lookups take.
struct Symbol {
    SymbolSet set;
    int n;
};

std::string nameOf(const Symbol& s) {
    return letters::symbolKey(letters::symbolId(s.set, s.n));
}

// Sizes come from symbolCount, so a symbol added to either set is tested without a change here.
std::vector<Symbol> everySymbol() {
    std::vector<Symbol> out;
    for (SymbolSet set : {SymbolSet::LowerCase, SymbolSet::Digits})
        for (int n = 1; n <= letters::symbolCount(set); ++n) out.push_back({set, n});
    return out;
}

// Finds the largest or smallest alpha in a disc of radius r around a board point. With r = 6 the
// offset (6, 0) is inside, since 36 is not above 36, and (5, 4) is outside, at 41. Starting from
// the opposite extreme lets the first pixel replace it. Pixels beyond the picture count as
// transparent.
int alphaNear(const Picture& pic, eng::Vec2 p, int row0, int r, bool largest) {
    int best = largest ? 0 : 255;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r) continue;
            const int a = pic.alpha(static_cast<int>(p.x) + dx, row0 - static_cast<int>(p.y) + dy);
            best = largest ? std::max(best, a) : std::min(best, a);
        }
    return best;
}

// A blue line at board height y, somewhere on the board's face left of the symbols (the
// midline is dashed).
bool lineAcross(const Picture& trace, float y) {
    // Forty columns are tried and one hit is enough, so a gap in the dashed midline does not hide
    // it. They end before the paint area begins at 151. A hit must be nearly opaque and clearly
    // bluer than it is red, which rules out white and grey. The row is read without a bounds
    // check, so y must lie on the board.
    for (int x = 100; x < 140; ++x) {
        const unsigned char* px = trace.at(x, kTraceRow0 - static_cast<int>(std::lround(y)));
        if (px[3] > 200 && px[2] > px[0] + 40) return true;
    }
    return false;
}

class SymbolPicture : public ::testing::TestWithParam<Symbol> {};

TEST_P(SymbolPicture, CheckpointsLieInTheHoleOnTheGuideAndTheStrokesInThePaintArea) {
    const Symbol s = GetParam();
    const int id = letters::symbolId(s.set, s.n);
    const tracing::LetterSlot* slot = tracing::symbolSlot(id);
    const tracing::LetterPaths* paths = tracing::symbolPaths(id);
    ASSERT_TRUE(slot && paths);
    // The two tables must agree on the number of checkpoints before the loop below walks through
    // the slot's points.
    ASSERT_EQ(slot->placedCount, paths->checkpointCount);
    const Picture trace = loadPicture(letters::symbolPicture("Trace_", id));
    const Picture dots = loadPicture(letters::symbolPicture("Doted_", id));
    const Picture shadow = loadPicture(letters::symbolPicture("Shadow_", id));
    ASSERT_TRUE(trace.ok() && dots.ok() && shadow.ok());

    for (int k = 1; k <= slot->placedCount; ++k) {
        const eng::Vec2 p = slot->points[k - 1];
        // The same point is looked up in three layers. The Trace_ picture must be almost clear
        // within 6 px, well inside the hole's half width of 26. The Doted_ picture needs one
        // strong pixel within 9 px, a wider search because the point may fall between two dots.
        // The Shadow_ picture may be faint within 4 px but not solid.
        EXPECT_LE(alphaNear(trace, p, kTraceRow0, 6, true), 8) << "checkpoint " << k << " covered";
        EXPECT_GE(alphaNear(dots, p, kDotsRow0, 9, true), 200)
            << "checkpoint " << k << " off the guide";
        EXPECT_LE(alphaNear(shadow, p, kTraceRow0, 4, true), 80)
            << "checkpoint " << k << " under the outline";
    }
    for (int j = 0; j < paths->strokeCount; ++j)
        for (int i = 0; i < paths->strokes[j].count; ++i) {
            const eng::Vec2 p = paths->strokes[j].points[i];
            // With the 26 units of the hole's half width taken off each side, a stroke point must
            // have x from 177 to 525 and y from 69 to 417.
            EXPECT_TRUE(p.x - kHalfHole >= kPaintLeft && p.x + kHalfHole <= kPaintRight &&
                        p.y - kHalfHole >= kPaintBottom && p.y + kHalfHole <= kPaintTop)
                << "stroke " << j + 1 << " leaves the paint area at " << p.x << ", " << p.y;
        }

    // The three lines show left of every symbol, on the board's face.
    for (float y :
         {tracing::kSchoolLines.top, tracing::kSchoolLines.mid, tracing::kSchoolLines.base})
        EXPECT_TRUE(lineAcross(trace, y)) << "no school line at y " << y;
}

// Each symbol becomes a test of its own, named by its key, so a failure names the symbol at once.
INSTANTIATE_TEST_SUITE_P(NewSets, SymbolPicture, ::testing::ValuesIn(everySymbol()),
                         [](const ::testing::TestParamInfo<Symbol>& info) {
                             return nameOf(info.param);
                         });

// The counterpart of the line check above: on a board without school lines lineAcross must find
// nothing, which also shows that it does not mistake the board itself for a line.
TEST(SchoolLines, TheCapitalsBoardsHaveNone) {
    const Picture a = loadPicture("Trace_1.png");
    ASSERT_TRUE(a.ok());
    for (float y :
         {tracing::kSchoolLines.top, tracing::kSchoolLines.mid, tracing::kSchoolLines.base})
        EXPECT_FALSE(lineAcross(a, y)) << "a line at y " << y;
}

// --- orientation --------------------------------------------------------------------------

struct Box {
    // Starts inside out, so the first point added sets all four sides. A box that received no
    // points stays that way, and its middle means nothing.
    float left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    float midX() const { return (left + right) / 2; }
    float midY() const { return (bottom + top) / 2; }
};

// Takes in one stroke, or every stroke when the index is -1. It covers the centre lines only,
// without the width of the hole.
Box boxOf(const tracing::LetterPaths& paths, int stroke = -1) {
    Box b;
    for (int j = 0; j < paths.strokeCount; ++j) {
        if (stroke >= 0 && j != stroke) continue;
        for (int i = 0; i < paths.strokes[j].count; ++i) {
            const eng::Vec2 p = paths.strokes[j].points[i];
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.bottom = std::min(b.bottom, p.y);
            b.top = std::max(b.top, p.y);
        }
    }
    return b;
}

// Anything within 4 units of the middle counts as on it, so small shifts in the data do not flip a
// result: with a middle of 300, 304 gives 0, 305 gives 1 and 295 gives -1.
int side(float value, float middle) {
    return value > middle + 4 ? 1 : (value < middle - 4 ? -1 : 0);
}

enum class Line { None, Top, Mid, Base };

// Where one stroke starts and ends, as sides of the whole symbol's box (-1 left/below,
// +1 right/above, 0 on the middle, 2: either); where its first point lies on a school line;
// and, for symbols with a stem, the stem's side of the body.
struct Orientation {
    const char* name;
    SymbolSet set;
    char character;
    // Stroke indexes count from 0 in writing order, here as well as in stem and body.
    int stroke;
    int startX, startY, endX, endY;
    Line startsOn = Line::None;
    // Stroke indexes whose boxes are compared; a stem of -1 skips that comparison, and a row that
    // sets stem must set body too.
    int stem = -1, body = -1,
        stemSide = 0;  // stemSide: the stem left (-1) or right (+1) of the body
};

// A value that side() cannot return. 0 would not do, since it demands a point on the middle.
constexpr int kAny = 2;

// Reading the row for 'b': stroke 0 starts at the left and top, ends at the left and bottom, and
// begins on the top line; stroke 0 is the stem and lies left of the body, stroke 1. A mirrored b
// would start on the right and fail.
const Orientation kOrientations[] = {
    {"a_round_from_top_right_stem_right", SymbolSet::LowerCase, 'a', 0, 1, 1, 1, kAny, Line::None,
     1, 0, 1},
    {"b_stem_down_from_top_left_of_bowl", SymbolSet::LowerCase, 'b', 0, -1, 1, -1, -1, Line::Top, 0,
     1, -1},
    {"c_from_top_right_open_right", SymbolSet::LowerCase, 'c', 0, 1, 1, 1, -1},
    {"d_round_first_stem_right", SymbolSet::LowerCase, 'd', 0, kAny, kAny, kAny, kAny, Line::None,
     1, 0, 1},
    {"d_stem_from_the_top_line", SymbolSet::LowerCase, 'd', 1, 1, 1, 1, -1, Line::Top},
    {"e_across_then_round", SymbolSet::LowerCase, 'e', 0, -1, kAny, 1, -1},
    {"f_hook_to_the_right", SymbolSet::LowerCase, 'f', 0, 1, 1, kAny, -1},
    {"g_stem_right_below_the_baseline", SymbolSet::LowerCase, 'g', 1, 1, 1, -1, -1, Line::Mid, 1, 0,
     1},
    {"h_stem_left_of_the_arch", SymbolSet::LowerCase, 'h', 0, -1, 1, -1, -1, Line::Top, 0, 1, -1},
    {"j_hook_to_the_left", SymbolSet::LowerCase, 'j', 0, 1, kAny, -1, -1, Line::Mid},
    {"k_stem_left", SymbolSet::LowerCase, 'k', 0, -1, 1, -1, -1, Line::Top, 0, 1, -1},
    {"m_stem_left", SymbolSet::LowerCase, 'm', 0, -1, kAny, -1, -1, Line::Mid},
    {"n_stem_left_of_the_arch", SymbolSet::LowerCase, 'n', 0, -1, kAny, -1, -1, Line::Mid, 0, 1,
     -1},
    {"n_arch_ends_on_the_baseline", SymbolSet::LowerCase, 'n', 1, kAny, kAny, 1, -1},
    {"o_from_the_top", SymbolSet::LowerCase, 'o', 0, 0, 1, kAny, kAny},
    {"p_stem_left_below_the_baseline", SymbolSet::LowerCase, 'p', 0, -1, 1, -1, -1, Line::Mid, 0, 1,
     -1},
    {"q_stem_right_below_the_baseline", SymbolSet::LowerCase, 'q', 1, 1, kAny, 1, -1, Line::Mid, 1,
     0, 1},
    {"r_stem_left", SymbolSet::LowerCase, 'r', 0, -1, kAny, -1, kAny, Line::Mid, 0, 1, -1},
    {"s_from_top_right_to_bottom_left", SymbolSet::LowerCase, 's', 0, 1, 1, -1, -1},
    {"t_turn_to_the_right", SymbolSet::LowerCase, 't', 0, kAny, 1, 1, -1},
    {"u_stem_right_of_the_cup", SymbolSet::LowerCase, 'u', 0, -1, 1, 1, kAny, Line::Mid, 1, 0, 1},
    {"y_long_stroke_to_the_lower_left", SymbolSet::LowerCase, 'y', 1, 1, 1, -1, -1, Line::Mid},
    {"z_top_left_to_bottom_right", SymbolSet::LowerCase, 'z', 0, -1, 1, 1, -1, Line::Mid},
    {"0_from_the_top", SymbolSet::Digits, '0', 0, 0, 1, kAny, kAny, Line::Top},
    {"1_flag_then_down", SymbolSet::Digits, '1', 0, -1, 1, kAny, -1},
    {"2_top_left_to_bottom_right", SymbolSet::Digits, '2', 0, -1, 1, 1, -1},
    {"3_top_left_to_bottom_left", SymbolSet::Digits, '3', 0, -1, 1, -1, -1},
    {"4_down_and_across_then_down", SymbolSet::Digits, '4', 0, kAny, 1, 1, kAny, Line::Top, 1, 0,
     1},
    {"5_down_and_round_to_the_left", SymbolSet::Digits, '5', 0, -1, 1, -1, -1, Line::Top},
    {"5_top_bar_to_the_right", SymbolSet::Digits, '5', 1, -1, 1, 1, 1, Line::Top},
    {"6_from_top_right_loop_ends_left", SymbolSet::Digits, '6', 0, 1, 1, -1, kAny},
    {"7_across_then_down", SymbolSet::Digits, '7', 0, -1, 1, kAny, -1, Line::Top},
    {"8_from_top_right", SymbolSet::Digits, '8', 0, 1, 1, 1, 1},
    {"9_round_from_the_top_right", SymbolSet::Digits, '9', 0, 1, 1, 1, 1},
    {"9_stem_down_on_the_right", SymbolSet::Digits, '9', 1, 1, 1, 1, -1, Line::None, 1, 0, 1},
};

class SymbolOrientation : public ::testing::TestWithParam<Orientation> {};

TEST_P(SymbolOrientation, StrokesStartAndStandWhereTheyShould) {
    const Orientation& o = GetParam();
    // The table names its symbols by character, so the number is looked up through the symbol's
    // text. Numbers start at 1, which leaves 0 to mean "not found".
    int n = 0;
    for (int k = 1; k <= letters::symbolCount(o.set); ++k)
        if (letters::symbolText(letters::symbolId(o.set, k)) == std::string(1, o.character)) n = k;
    ASSERT_NE(n, 0);
    const tracing::LetterPaths* paths = tracing::symbolPaths(o.set, n);
    ASSERT_TRUE(paths && o.stroke < paths->strokeCount);
    // The start and end are judged against the box of the whole symbol, not of their own stroke.
    // For a straight vertical stem the stroke's own middle would always give 0 across and could
    // not tell left from right.
    const Box all = boxOf(*paths);
    const tracing::StrokeLine& line = paths->strokes[o.stroke];
    const eng::Vec2 start = line.points[0], end = line.points[line.count - 1];
    if (o.startX != kAny) {
        EXPECT_EQ(side(start.x, all.midX()), o.startX) << "start across";
    }
    if (o.startY != kAny) {
        EXPECT_EQ(side(start.y, all.midY()), o.startY) << "start up";
    }
    if (o.endX != kAny) {
        EXPECT_EQ(side(end.x, all.midX()), o.endX) << "end across";
    }
    if (o.endY != kAny) {
        EXPECT_EQ(side(end.y, all.midY()), o.endY) << "end up";
    }
    const tracing::SchoolLines& lines = tracing::kSchoolLines;
    if (o.startsOn != Line::None) {
        const float y = o.startsOn == Line::Top   ? lines.top
                        : o.startsOn == Line::Mid ? lines.mid
                                                  : lines.base;
        EXPECT_NEAR(start.y, y, 1.0f) << "the stroke starts off its line";
    }
    if (o.stem >= 0) {
        // Compares the middles of the two boxes, so the stem may touch or overlap the body as long
        // as its centre is more than 4 units to the proper side.
        const Box stem = boxOf(*paths, o.stem), body = boxOf(*paths, o.body);
        EXPECT_EQ(side(stem.midX(), body.midX()), o.stemSide) << "the stem is on the wrong side";
    }
    // The first checkpoint of the chain is the first point of the first stroke.
    const tracing::LetterSlot* slot = tracing::symbolSlot(letters::symbolId(o.set, n));
    // Checkpoints and strokes are stored in separate tables; this ties the start of one to the
    // start of the other, with room only for float rounding.
    EXPECT_NEAR(slot->points[0].x, paths->strokes[0].points[0].x, 0.01f);
    EXPECT_NEAR(slot->points[0].y, paths->strokes[0].points[0].y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(NewSets, SymbolOrientation, ::testing::ValuesIn(kOrientations),
                         [](const ::testing::TestParamInfo<Orientation>& info) {
                             std::string name = info.param.name;
                             // Puts a word before names that begin with a digit: "0_from_the_top"
                             // becomes "digit0_from_the_top".
                             if (name[0] >= '0' && name[0] <= '9') name = "digit" + name;
                             return name;
                         });

// Descenders below the baseline, everything else on it; ascenders and digits to the top.
TEST(SymbolLines, EverySymbolSitsOnTheBaselineAndReachesItsLine) {
    const tracing::SchoolLines& lines = tracing::kSchoolLines;
    const std::string descenders = "gjpqy", ascenders = "bdfhklt";
    for (const Symbol& s : everySymbol()) {
        const int id = letters::symbolId(s.set, s.n);
        const std::string text = letters::symbolText(id);
        SCOPED_TRACE(text);
        const Box b = boxOf(*tracing::symbolPaths(id));
        // The text is a single character, so find() works as a membership test on the list of
        // letters.
        const bool descends =
            s.set == SymbolSet::LowerCase && descenders.find(text) != std::string::npos;
        if (descends) {
            // A descender has to go clearly below the line, by more than 40 units; a letter that
            // merely dips under it fails.
            EXPECT_LT(b.bottom, lines.base - 40);
        } else {
            EXPECT_NEAR(b.bottom, lines.base, 3.0f);
        }
        // Tall symbols may stop up to 35 units short of the top line, and nothing here limits them
        // upwards. Other letters must meet the midline within 3 units, except i and j, whose dots
        // raise the top of the box above it; their lower ends are still checked above.
        if (s.set == SymbolSet::Digits || ascenders.find(text) != std::string::npos) {
            EXPECT_GT(b.top, lines.top - 35);
        } else if (text != "i" && text != "j") {
            EXPECT_NEAR(b.top, lines.mid, 3.0f);
        }
    }
}

}  // namespace
