// The judge over every symbol the game knows: well-written, shaken and slanted writing passes;
// mirror images, backwards strokes, missing strokes, scribbles and lines are named and scored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "writing/WritingFixture.h"

namespace writing_test {
namespace {

using writing::Finding;
using writing::findingName;
using writing::judge;
using writing::Judgement;

// Streamed into the expectations below, so a failed check shows the stars, the three distances and
// each named finding for the symbol at hand.
std::string describe(const Judgement& j) {
    std::string out = std::to_string(j.stars) + " stars, strokes " +
                      std::to_string(j.strokeDistance) + ", shape " +
                      std::to_string(j.shapeDistance) + ", mirrored " +
                      std::to_string(j.mirroredDistance) + ", findings:";
    for (Finding f : j.findings) out += std::string(" ") + findingName(f);
    return out;
}

// GoogleTest builds a new fixture for each test, so the models are made afresh every time. They
// are const: a test that needs altered strokes copies them first.
class JudgeTest : public ::testing::Test {
protected:
    const std::vector<SymbolModel> symbols = writing::allSymbolModels();
};

// Index of the stroke with the greatest length, summed segment by segment. On equal lengths the
// earlier stroke wins, because the comparison is strict. A model without strokes gives 0, so a
// caller must know there is a stroke before indexing with the result.
int longestStroke(const SymbolModel& s) {
    int best = 0;
    // Below any real length, so even a first stroke of one point, with length 0, is taken.
    float bestLength = -1;
    for (std::size_t i = 0; i < s.strokes.size(); ++i) {
        float len = 0;
        for (std::size_t k = 1; k < s.strokes[i].size(); ++k)
            len += std::hypot(s.strokes[i][k].x - s.strokes[i][k - 1].x,
                              s.strokes[i][k].y - s.strokes[i][k - 1].y);
        if (len > bestLength) {
            bestLength = len;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TEST_F(JudgeTest, EverySymbolHasStrokesInsideItsBox) {
    ASSERT_FALSE(symbols.empty());
    for (const SymbolModel& s : symbols) {
        SCOPED_TRACE(s.text);
        EXPECT_FALSE(s.strokes.empty());
        // Only the larger side has to be positive: a symbol may be flat in one direction, but a
        // box without any extent would give the writing no size to be measured against.
        EXPECT_GT(std::max(s.box.size.width, s.box.size.height), 0);
        EXPECT_FALSE(s.keySuffix.empty());
    }
}

// Scale, lean, offset and jitter are varied together, and both modes must accept the result.
// Passing in strict mode also shows that shaking alone is not taken for a wrong order or
// direction.
TEST_F(JudgeTest, TheModelWithNoiseEarnsTwoOrThreeStars) {
    struct Case {
        const char* name;
        Distortion d;
    };
    const Case cases[] = {
        {"as drawn", {}},
        {"shaken", shaken(0.06f, 3)},
        {"larger, leaning right, moved", {1.15f, 10, {24, -18}, 0.06f, 7}},
        {"smaller, leaning left, moved", {0.85f, -10, {-30, 12}, 0.06f, 11}},
        {"larger, leaning left", {1.15f, -10, {0, 0}, 0.06f, 19}},
        {"smaller, leaning right", {0.85f, 10, {10, 10}, 0.06f, 23}},
    };
    for (const SymbolModel& s : symbols)
        for (const Case& c : cases) {
            SCOPED_TRACE(s.text + ", " + c.name);
            for (unsigned seed = 0; seed < 4; ++seed)
                for (bool strict : {false, true}) {
                    Distortion d = c.d;
                    // Each round shakes the points differently yet repeatably: a case with seed 3
                    // runs with 3, 104, 205 and 306. The copy keeps the case's own seed unchanged
                    // for the next symbol.
                    d.seed += seed * 101;
                    const Judgement j = judge(s, writtenLike(s, d), strict);
                    EXPECT_GE(j.stars, 2) << describe(j);
                    EXPECT_FALSE(j.has(Finding::mirrored)) << describe(j);
                    EXPECT_FALSE(j.has(Finding::strokeCount)) << describe(j);
                }
        }
}

// The points are reflected but keep their sequence, so strokes still come in the model's order.
// Symbols that look the same in a mirror are the exception: they must pass and must not be called
// mirrored.
TEST_F(JudgeTest, TheMirroredModelOfAnAsymmetricSymbolIsNamedAndEarnsAtMostOneStar) {
    for (const SymbolModel& s : symbols) {
        SCOPED_TRACE(s.text);
        std::vector<Polyline> mirror = s.strokes;
        // Reflecting about the middle of the box keeps the writing inside it. With a box from 100
        // to 300 the centre is 200, and x = 120 becomes 2 * 200 - 120 = 280.
        const float centre = s.box.origin.x + s.box.size.width / 2;
        for (Polyline& line : mirror)
            for (eng::Vec2& p : line) p.x = 2 * centre - p.x;
        for (float jitter : {0.0f, 0.04f}) {
            const Judgement j = judge(s, writtenLike(mirror, s.box, shaken(jitter, 5)), false);
            if (mirrorSymmetric(s.text)) {
                EXPECT_FALSE(j.has(Finding::mirrored)) << describe(j);
                EXPECT_GE(j.stars, 2) << describe(j);
            } else {
                EXPECT_TRUE(j.has(Finding::mirrored)) << describe(j);
                EXPECT_LE(j.stars, 1) << describe(j);
                // Being mirrored has to come first in the list, ahead of whatever else the judge
                // finds in the same writing.
                EXPECT_EQ(j.findings.front(), Finding::mirrored) << describe(j);
            }
        }
    }
}

TEST_F(JudgeTest, AStrokeDrawnBackwardsIsNamedAndCostsStarsOnlyInStrictOrder) {
    for (const SymbolModel& s : symbols) {
        SCOPED_TRACE(s.text);
        std::vector<Polyline> strokes = s.strokes;
        // A reference into the copy, so reversing it leaves the model intact. The index found on
        // the model fits because the copy has the same strokes in the same order.
        Polyline& turned = strokes[static_cast<std::size_t>(longestStroke(s))];
        std::reverse(turned.begin(), turned.end());
        const auto writing = writtenLike(strokes, s.box, shaken(0.02f, 2));
        const Judgement relaxed = judge(s, writing, false);
        const Judgement strict = judge(s, writing, true);
        EXPECT_TRUE(relaxed.has(Finding::direction)) << describe(relaxed);
        // A reversed stroke also begins at the wrong end, but that must be reported as a direction
        // only, not as a second finding about the start.
        EXPECT_FALSE(relaxed.has(Finding::start)) << describe(relaxed);
        EXPECT_GE(relaxed.stars, 2) << describe(relaxed);
        EXPECT_TRUE(strict.has(Finding::direction)) << describe(strict);
        // Exactly one star apart on the same writing: 3 relaxed means 2 strict, and 2 relaxed
        // means 1 strict.
        EXPECT_EQ(strict.stars, relaxed.stars - 1) << describe(strict);
    }
}

TEST_F(JudgeTest, StrokesInAnotherOrderAreNamedAndCostStarsOnlyInStrictOrder) {
    for (const SymbolModel& s : symbols) {
        // Reversing the order of a single stroke changes nothing, so there would be no finding to
        // expect.
        if (s.strokes.size() < 2) continue;
        SCOPED_TRACE(s.text);
        // Only the sequence of strokes is reversed; the points within each keep their direction.
        // Strokes 1, 2, 3 are written as 3, 2, 1.
        std::vector<Polyline> strokes(s.strokes.rbegin(), s.strokes.rend());
        const auto writing = writtenLike(strokes, s.box, shaken(0.02f, 4));
        const Judgement relaxed = judge(s, writing, false);
        const Judgement strict = judge(s, writing, true);
        EXPECT_TRUE(relaxed.has(Finding::order)) << describe(relaxed);
        EXPECT_GE(relaxed.stars, 2) << describe(relaxed);
        EXPECT_LT(strict.stars, relaxed.stars) << describe(strict);
    }
}

TEST_F(JudgeTest, AMissingStrokeIsNamed) {
    for (const SymbolModel& s : symbols) {
        // Without its only stroke such a symbol would be empty writing, which
        // WritingThatCannotBeJudgedEarnsNoStars covers.
        if (s.strokes.size() < 2) continue;
        for (std::size_t left = 0; left < s.strokes.size(); ++left) {
            SCOPED_TRACE(s.text + " without stroke " + std::to_string(left + 1));
            std::vector<Polyline> strokes = s.strokes;
            // Every stroke is left out in turn, each time from a fresh copy, so exactly one is
            // missing.
            strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(left));
            const Judgement j = judge(s, writtenLike(strokes, s.box), false);
            EXPECT_TRUE(j.has(Finding::strokeCount)) << describe(j);
            EXPECT_LE(j.stars, 2) << describe(j);
        }
    }
}

TEST_F(JudgeTest, StrokesWrittenInOneGoAreCountedButNotMissing) {
    struct Case {
        int letter;
        std::vector<std::vector<int>> joined;  // model strokes written as one, in order
    };
    // A's legs up and down, then the bar; M and N in one go, up the left stem first.
    const Case cases[] = {{1, {{-1, 2}, {3}}}, {13, {{-1, 2, 3, 4}}}, {14, {{-1, 2, 3}}}};
    for (const Case& c : cases) {
        const SymbolModel s = writing::capitalModel(c.letter);
        SCOPED_TRACE(s.text);
        std::vector<Polyline> strokes;
        for (const std::vector<int>& group : c.joined) {
            Polyline line;
            for (int k : group) {
                // The numbers count strokes from 1 and a minus sign means written backwards: -1 is
                // stroke 0 of the model, reversed. Zero must not be used, as it has no stroke to
                // stand for.
                Polyline part = s.strokes[static_cast<std::size_t>(std::abs(k) - 1)];
                if (k < 0) std::reverse(part.begin(), part.end());
                // From the second part on, the first point is skipped, since the pen is already
                // there from the part before. This expects consecutive parts of a group to meet
                // end to start.
                line.insert(line.end(), part.begin() + (line.empty() ? 0 : 1), part.end());
            }
            strokes.push_back(line);
        }
        const Judgement relaxed = judge(s, writtenLike(strokes, s.box, shaken(0.02f, 6)), false);
        EXPECT_TRUE(relaxed.has(Finding::strokeCount)) << describe(relaxed);
        EXPECT_GE(relaxed.stars, 2) << describe(relaxed);
        // The same writing and seed as in the relaxed run, so the lost star can come only from the
        // strict mode.
        const Judgement strict = judge(s, writtenLike(strokes, s.box, shaken(0.02f, 6)), true);
        EXPECT_LT(strict.stars, relaxed.stars) << describe(strict);
    }
}

TEST_F(JudgeTest, AScribbleAndAStraightLineEarnNoStars) {
    for (const SymbolModel& s : symbols) {
        SCOPED_TRACE(s.text);
        const eng::Rect b = s.box;
        const float side = std::max(b.size.width, b.size.height);
        const eng::Vec2 c{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
        // Back and forth across the box, drifting down it.
        Polyline scribble;
        // Fifteen points in one stroke, alternating 0.45 of a side left and right of the centre.
        // Every third height is cut to 0.4 of its value to break the regular zigzag: k = 0 lies at
        // 0.16 of a side above the centre, k = 1 at 0.35, k = 3 at 0.1, and k = 14 at 0.3 below.
        for (int k = 0; k <= 14; ++k)
            scribble.push_back({c.x + (k % 2 ? 0.5f : -0.5f) * side * 0.9f,
                                c.y + side * (0.4f - 0.05f * k) * (k % 3 ? 1.0f : 0.4f)});
        const Judgement messy = judge(s, writtenLike({scribble}, b), false);
        EXPECT_EQ(messy.stars, 0) << "scribble: " << describe(messy);
        EXPECT_TRUE(messy.has(Finding::shape)) << describe(messy);

        const Polyline line = {{c.x - side / 2, c.y}, {c.x + side / 2, c.y}};
        const Judgement flat = judge(s, writtenLike({line}, b), false);
        EXPECT_EQ(flat.stars, 0) << "line: " << describe(flat);
    }
}

// Both extremes share one finding, and tooSmall tells them apart: set at 0.3 times the model's
// size, clear at 2.2 times. Stars are checked only for the tiny one.
TEST_F(JudgeTest, ATinyButWellFormedSymbolIsNamedForItsSizeAndStillPasses) {
    for (const SymbolModel& s : symbols) {
        SCOPED_TRACE(s.text);
        const Judgement tiny = judge(s, writtenLike(s, scaled(0.3f)), false);
        EXPECT_TRUE(tiny.has(Finding::size)) << describe(tiny);
        EXPECT_TRUE(tiny.tooSmall);
        EXPECT_GE(tiny.stars, 2) << describe(tiny);
        const Judgement huge = judge(s, writtenLike(s, scaled(2.2f)), false);
        EXPECT_TRUE(huge.has(Finding::size)) << describe(huge);
        EXPECT_FALSE(huge.tooSmall);
    }
}

TEST_F(JudgeTest, WritingOffTheSchoolLinesIsNamedAndCostsNoStars) {
    // A symbol written on lines: the model's foot sits on the baseline.
    SymbolModel s = writing::capitalModel(12);
    // The capital is given lines by hand, spanning its own box, so undistorted writing fits them
    // exactly.
    s.schoolLines = true;
    s.baseline = s.box.minY();
    s.topLine = s.box.maxY();
    const float gap = s.topLine - s.baseline;
    struct Case {
        const char* name;
        float dy;
        bool off;
    };
    // Offsets are shares of the line gap. If the gap were 200, writing 40 too high would still
    // count as on the line, while 120 too high or 100 too low would be off.
    for (const Case& c : {Case{"on the line", 0, false}, Case{"a little high", 0.2f * gap, false},
                          Case{"floating", 0.6f * gap, true}, Case{"sunk", -0.5f * gap, true}}) {
        SCOPED_TRACE(c.name);
        Distortion d;
        d.offset = {0, c.dy};
        const Judgement j = judge(s, writtenLike(s, d), false);
        EXPECT_EQ(j.has(Finding::lines), c.off) << describe(j);
        EXPECT_EQ(j.stars, 3) << describe(j);
    }
    // Capitals have no lines to be off.
    Distortion high;
    high.offset = {0, 200};
    const SymbolModel capital = writing::capitalModel(12);
    EXPECT_FALSE(judge(capital, writtenLike(capital, high), false).has(Finding::lines));
}

TEST_F(JudgeTest, WritingThatCannotBeJudgedEarnsNoStars) {
    const SymbolModel a = writing::capitalModel(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<writing::ChildStroke> writing;
    };
    // Each point is a position and a time. One coordinate that is not a number is enough to make a
    // point unusable, and a stroke of a single point has no shape to compare.
    const Case cases[] = {
        {"nothing", {}},
        {"empty strokes", {{}, {}}},
        {"a dot", {{{{300, 200}, 0}}}},
        {"only unusable points", {{{{nan, 1}, 0}, {{1, nan}, 0.1f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Judgement j = judge(a, c.writing, false);
        EXPECT_EQ(j.stars, 0) << describe(j);
        // Even here the judge has to name something, so a result without stars never comes without
        // a finding.
        EXPECT_FALSE(j.findings.empty());
    }
    // Unusable points among good ones are left out.
    auto good = writtenLike(a);
    // Goes in before the fourth point, so the first stroke needs at least three points for the
    // iterator to be valid.
    good[0].insert(good[0].begin() + 3, {{nan, nan}, 0.05f});
    EXPECT_GE(judge(a, good, false).stars, 2);
    // A model without strokes judges nothing.
    EXPECT_EQ(judge(writing::capitalModel(0), writtenLike(a), false).stars, 0);
}

TEST_F(JudgeTest, AStrokeBegunAtTheWrongPlaceOfAClosedShapeIsNamed) {
    const SymbolModel o = writing::capitalModel(15);
    ASSERT_EQ(o.strokes.size(), 1u);
    // O from its lowest point, the same way round.
    Polyline from = o.strokes[0];
    // The repeated closing point must go before the rotation, or it would end up doubled in the
    // middle of the stroke. For example a b c d a becomes a b c d; with c lowest it is rotated to
    // c d a b, and closed again as c d a b c.
    if (from.front() == from.back()) from.pop_back();
    const auto lowest = std::min_element(from.begin(), from.end(),
                                         [](eng::Vec2 a, eng::Vec2 b) { return a.y < b.y; });
    std::rotate(from.begin(), lowest, from.end());
    from.push_back(from.front());
    const Judgement j = judge(o, writtenLike({from}, o.box), false);
    EXPECT_TRUE(j.has(Finding::start)) << describe(j);
    EXPECT_FALSE(j.has(Finding::direction)) << describe(j);
    EXPECT_FALSE(j.firstStartGood);
    // The counterpart: the model's own start is accepted, so the flag really depends on where the
    // stroke begins.
    EXPECT_TRUE(judge(o, writtenLike(o), false).firstStartGood);
}

}  // namespace
}  // namespace writing_test
