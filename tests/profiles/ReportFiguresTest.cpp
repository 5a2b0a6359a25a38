// The report's figures from a child's stored values: statuses and stars, the weeks and days
// the charts cover, the six letters to practise, and the same figures from real tracing.
#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/services/FileSettings.h"
#include "game/parents/PracticeSheet.h"
#include "game/parents/ReportFigures.h"
#include "game/profiles/PlayHistory.h"
#include "game/profiles/ProfileSettings.h"
#include "game/profiles/Profiles.h"
#include "tracing/TracingFixture.h"

namespace profiles_test {
namespace {

using report::Status;

constexpr int kToday = 20454;  // 2026-01-01, a Thursday: day 20454 is in week 2922

std::vector<std::string> texts(const std::vector<report::SymbolFigure>& symbols) {
    std::vector<std::string> out;
    for (const auto& s : symbols) out.push_back(s.text);
    return out;
}

TEST(ReportFigures, StatusStarsAndTheLettersToPractise) {
    eng::MemorySettingsStore child;
    child.setInt("TracedCount_A", 2);
    child.setInt("TracedCount_B", 1);
    child.setInt("WriteLevel_B", 1);
    child.setInt("WriteResults_B", 2);  // one result of 1 star
    child.setInt("TracedCount_C", 5);
    child.setInt("Misses_C", 3);
    child.setInt("TracedCount_D", 1);
    child.setInt("WriteLevel_D", 2);
    child.setInt("WriteResults_D", 4);  // one result of 3 stars
    child.setInt("TracedCount_E", -4);  // a hand-edited file: reads 0
    const report::Figures f = report::figuresFor(child, kToday);
    ASSERT_EQ(f.symbols.size(), 26u + 26u + 10u);
    struct Case {
        int index;
        Status status;
        int stars;
    };
    for (const Case& c : {Case{0, Status::Traced, 2}, Case{1, Status::Written, 1},
                          Case{2, Status::Traced, 5}, Case{3, Status::Written, 1},
                          Case{4, Status::NotTried, 0}, Case{25, Status::NotTried, 0}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(f.symbols[c.index].status, c.status);
        EXPECT_EQ(f.symbols[c.index].stars, c.stars);
    }
    // Most slips first, then the poorly written, then the least practised in order; D,
    // written well, is not among them.
    EXPECT_EQ(texts(f.toPractise), (std::vector<std::string>{"C", "B", "E", "F", "G", "H"}));
    EXPECT_EQ(f.findings.front(), "Most slips on C (3)");
}

TEST(ReportFigures, TheChartsCoverTheLastEightWeeksAndFourteenDays) {
    eng::MemorySettingsStore child;
    const int week = history::weekOf(kToday);
    child.setInt(history::starsWeekKey(week), 4);
    child.setInt(history::starsWeekKey(week - 7), 2);
    child.setInt(history::starsWeekKey(week - 8), 9);  // too old
    child.setInt(history::starsWeekKey(week + 1), 9);  // not yet (a clock set back)
    child.setInt(history::minutesDayKey(kToday), 12);
    child.setInt(history::minutesDayKey(kToday - 13), 3);
    child.setInt(history::minutesDayKey(kToday - 14), 9);
    const report::Figures f = report::figuresFor(child, kToday);
    EXPECT_EQ(f.weeklyStars, (std::array<int, 8>{2, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(f.dailyMinutes.front(), 3);
    EXPECT_EQ(f.dailyMinutes.back(), 12);
    int total = 0;
    for (int m : f.dailyMinutes) total += m;
    EXPECT_EQ(total, 15);
}

TEST(ReportFigures, WeeksAndDatesOfDayNumbers) {
    struct Case {
        int day;
        int week;
        const char* date;
    };
    for (const Case& c : {Case{0, 0, "1970-01-01"}, Case{6, 0, "1970-01-07"},
                          Case{7, 1, "1970-01-08"}, Case{-1, -1, "1969-12-31"},
                          Case{kToday, 2922, "2026-01-01"}, Case{20513, 2930, "2026-03-01"}}) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(history::weekOf(c.day), c.week);
        EXPECT_EQ(sheet::dateText(c.day), c.date);
    }
}

// Real tracing by the second child: its figures show it, the first child's do not.
class ReportPlayTest : public tracing_test::TracingTest {
protected:
    void SetUp() override {
        history::setClock([] { return kToday; });
        std::ofstream(settingsPath()) << "ProfileSlots=3\nProfileAvatar_1=1\nProfileColour_1=1\n"
                                         "ProfileAvatar_2=2\nProfileColour_2=2\n";
        launch();
    }
    void TearDown() override {
        history::setClock(nullptr);
        TracingTest::TearDown();
    }
    void trace(int n) {
        openLetter(n);
        ASSERT_GE(traceLetter(n), 0);
        ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    }
};

TEST_F(ReportPlayTest, FiguresFollowTheChildsOwnTracing) {
    profiles::choose(2);
    ASSERT_NO_FATAL_FAILURE(trace(2));
    ASSERT_NO_FATAL_FAILURE(trace(2));
    ASSERT_NO_FATAL_FAILURE(trace(5));
    const report::Figures second = report::figuresFor(eng::director().settings(), kToday);
    EXPECT_EQ(second.symbols[1].status, Status::Traced);
    EXPECT_EQ(second.symbols[1].stars, 2);
    EXPECT_EQ(second.symbols[4].stars, 1);
    EXPECT_EQ(second.weeklyStars.back(), 3);
    EXPECT_EQ(texts(second.toPractise), (std::vector<std::string>{"A", "C", "D", "F", "G", "H"}));

    profiles::ProfileSettings first;
    first.setBase(&profiles::sharedStore());
    first.setPrefix(profiles::childPrefix(1, 0));
    const report::Figures f1 = report::figuresFor(first, kToday);
    EXPECT_EQ(f1.symbols[1].stars, 0);
    EXPECT_EQ(f1.weeklyStars.back(), 0);
}

}  // namespace
}  // namespace profiles_test
