// What the write judge finds, kept for the report: the real judge on scripted writing stores
// a count per kind and symbol (and a miss for 0 or 1 star), nothing for writing without a
// finding, and the report says the most common kinds in words, naming the symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/runtime/Director.h"
#include "engine/services/FileSettings.h"
#include "game/letters/Symbols.h"
#include "game/parents/ReportFigures.h"
#include "game/profiles/ProfileSettings.h"
#include "game/profiles/Profiles.h"
#include "game/writing/SymbolModel.h"
#include "game/writing/WriteFindings.h"
#include "game/writing/WriteJudge.h"
#include "tracing/TracingFixture.h"

namespace profiles_test {
namespace {

using tracing_test::json;
using writing::ChildStroke;
using writing::Found;

// The model's own strokes as a finger would write them, each optionally reversed.
std::vector<ChildStroke> written(const writing::SymbolModel& model, bool reversed) {
    std::vector<ChildStroke> out;
    float t = 0;
    for (const writing::Polyline& stroke : model.strokes) {
        ChildStroke s;
        for (const eng::Vec2 p : stroke) s.push_back({p, t += 0.02f});
        if (reversed) std::reverse(s.begin(), s.end());
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> keysOf(const std::vector<Found>& kinds) {
    std::vector<std::string> out;
    for (Found k : kinds) out.push_back(writing::foundName(k));
    return out;
}

TEST(Findings, TheJudgesFindingsAreCountedPerSymbolAndKind) {
    eng::Director::reset();
    eng::director().diagnostics().setQuiet(true);
    const writing::SymbolModel l = writing::capitalModel(12);
    ASSERT_FALSE(l.strokes.empty());

    eng::MemorySettingsStore child;
    // Written as the model is: nothing found, nothing stored.
    const std::vector<ChildStroke> good = written(l, false);
    const writing::Judgement fine = writing::judge(l, good, false);
    EXPECT_GE(fine.stars, 2);
    writing::recordFindings(child, l, fine, good);
    for (int kind = 0; kind < writing::kFoundKinds; ++kind)
        EXPECT_EQ(writing::foundCount(child, static_cast<Found>(kind), "L"), 0);
    EXPECT_EQ(child.getInt("Misses_L", -1), -1) << "no key for writing without a finding";

    // L from its foot, backwards: the model starts at the top, the child at the bottom.
    const std::vector<ChildStroke> fromFoot = written(l, true);
    const writing::Judgement j = writing::judge(l, fromFoot, false);
    ASSERT_TRUE(j.has(writing::Finding::direction));
    const std::vector<Found> kinds = writing::foundIn(l, j, fromFoot);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), Found::bottom), kinds.end())
        << ::testing::PrintToString(keysOf(kinds));
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), Found::way), kinds.end()) << "said once";
    writing::recordFindings(child, l, j, fromFoot);
    writing::recordFindings(child, l, j, fromFoot);
    EXPECT_EQ(writing::foundCount(child, Found::bottom, "L"), 2);
    EXPECT_EQ(child.getInt("Found_bottom_L", 0), 2);
    EXPECT_EQ(child.getInt("Misses_L", 0), j.stars < 2 ? 2 : 0);

    // A size finding says which way.
    writing::Judgement small;
    small.stars = 3;
    small.findings = {writing::Finding::size};
    small.tooSmall = true;
    EXPECT_EQ(keysOf(writing::foundIn(l, small, good)), std::vector<std::string>{"small"});
    small.tooSmall = false;
    EXPECT_EQ(keysOf(writing::foundIn(l, small, good)), std::vector<std::string>{"large"});
    eng::Director::reset();
}

TEST(Findings, TheReportSaysTheMostCommonKindsInWords) {
    struct Case {
        const char* why;
        std::vector<std::pair<const char*, int>> stored;
        std::vector<std::string> words;  // the report's first findings
    };
    const Case cases[] = {
        {"mirrored b and d, more often than a start at the bottom",
         {{"Found_mirror_lower_b", 3}, {"Found_mirror_lower_d", 2}, {"Found_bottom_B", 2}},
         {"Often mirrors b and d (common at this age)",
          "Often starts B at the bottom (start at the top)"}},
        {"once is said as once", {{"Found_way_O", 1}}, {"Drew O the other way round once"}},
        {"at most three kinds, and three symbols named, the most often first",
         {{"Found_small_A", 1},
          {"Found_small_lower_e", 4},
          {"Found_small_digit_3", 2},
          {"Found_small_Z", 1},
          {"Found_order_E", 3},
          {"Found_lines_lower_g", 2},
          {"Found_shape_G", 1}},
         {"Often writes e, 3 and A very small", "Often draws the parts of E in another order",
          "Often leaves the lines with g"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        eng::MemorySettingsStore child;
        for (const auto& [key, n] : c.stored) child.setInt(key, n);
        const report::Figures f = report::figuresFor(child, 20454);
        ASSERT_GE(f.findings.size(), c.words.size());
        EXPECT_EQ(std::vector<std::string>(f.findings.begin(),
                                           f.findings.begin() + static_cast<long>(c.words.size())),
                  c.words);
        EXPECT_LE(f.found.size(), static_cast<std::size_t>(report::kFoundShown));
    }
    EXPECT_EQ(report::listed({}), "");
    EXPECT_EQ(report::listed({"B", "D", "P"}), "B, D and P");
}

// Scripted play: the second child traces L, then writes it from memory from its foot on the
// write board. The child's own keys count it, the report says it, the first child has nothing.
class FindingsPlayTest : public tracing_test::TracingTest {
protected:
    void SetUp() override {
        std::ofstream(settingsPath()) << "ProfileSlots=3\nProfileAvatar_1=1\nProfileColour_1=1\n"
                                         "ProfileAvatar_2=2\nProfileColour_2=2\n";
        launch();
    }
};

TEST_F(FindingsPlayTest, AWritingFromTheFootIsCountedForTheChildWhoWroteIt) {
    profiles::choose(2);
    openLetter(12);
    ASSERT_GE(traceLetter(12), 0);
    ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    wait(2.3);
    tapName("writeButton");
    waitFrames(2);
    ASSERT_NE(find("writeBoard"), nullptr);
    const std::size_t since = mark();
    for (writing::Polyline line : writing::capitalModel(12).strokes) {
        std::reverse(line.begin(), line.end());
        fingerDown(line.front());
        for (std::size_t i = 1; i < line.size(); ++i) fingerDragTo(line[i], 8);
        fingerUp();
    }
    wait(2);
    const std::vector<json> judged = logOf("write", since);
    ASSERT_EQ(judged.size(), 1u);
    const int stars = judged[0]["stars"];

    eng::SettingsStore& second = eng::director().settings();
    EXPECT_EQ(second.getInt("Found_bottom_L", 0), 1);
    EXPECT_EQ(second.getInt("Misses_L", 0), stars < 2 ? 1 : 0);
    const report::Figures f = report::figuresFor(second, 20454);
    ASSERT_FALSE(f.findings.empty());
    EXPECT_EQ(f.findings.front(), "Started L at the bottom once");

    profiles::ProfileSettings first;
    first.setBase(&profiles::sharedStore());
    first.setPrefix(profiles::childPrefix(1, 0));
    EXPECT_EQ(first.getInt("Found_bottom_L", 0), 0);
    EXPECT_EQ(profiles::sharedStore().getInt("P2.0_Found_bottom_L", 0), 1);
}

}  // namespace
}  // namespace profiles_test
