// The stored progress of writing from memory: the level rule, the kept results, and what a
// hand-edited or old settings file may hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/writing/WriteProgress.h"

namespace writing_test {
namespace {

using writing::WriteProgress;

// A settings store in memory.
class MemorySettings : public eng::SettingsStore {
public:
    bool getBool(const std::string& key, bool fallback) override {
        // Looking up with find leaves the map as it was. Reading through operator[] would add the
        // key, and the count of stored keys further down would then prove nothing.
        auto it = bools.find(key);
        return it == bools.end() ? fallback : it->second;
    }
    void setBool(const std::string& key, bool value) override { bools[key] = value; }
    int getInt(const std::string& key, int fallback) override {
        auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    void setInt(const std::string& key, int value) override { ints[key] = value; }
    void flush() override { ++flushes; }
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    int flushes = 0;
};

// 2 or 3 stars count as good, 0 or 1 as poor, and two of a kind in a row move the level by one
// within 1 to 3. A move uses up the streak: 3, 3, 3 from level 1 ends at 2, because the third
// result only begins a new pair.
TEST(WriteProgressTest, TwoResultsInARowMoveTheLevel) {
    struct Case {
        const char* name;
        int startLevel;
        std::vector<int> stars;
        int level;
    };
    const Case cases[] = {
        {"one good result stays", 1, {3}, 1},
        {"two good results move up", 1, {2, 3}, 2},
        {"good, poor, good stays", 1, {3, 1, 3}, 1},
        {"four good results reach the top", 1, {3, 2, 3, 3}, 3},
        {"never above the top", 3, {3, 3, 3, 3}, 3},
        {"two poor results move down", 3, {1, 0}, 2},
        {"poor, good, poor stays", 2, {0, 3, 1}, 2},
        {"never below level 1", 1, {0, 0, 0, 0}, 1},
        {"up, then two poor back down", 1, {3, 3, 0, 1}, 1},
        {"a streak starts again at the new level", 1, {3, 3, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProgress p;
        p.level = c.startLevel;
        // The returned progress goes back in as the next input, which carries the streak from one
        // result to the next.
        for (int s : c.stars) p = writing::afterResult(p, s);
        EXPECT_EQ(p.level, c.level);
    }
}

TEST(WriteProgressTest, StoresTheLastResultsAndTheMarkOfWritingFromMemory) {
    MemorySettings settings;
    // From level 1, the pair 0, 1 cannot go lower, 2, 3 moves up to 2 and 3, 2 up to 3. Six
    // results go in and five are kept, so the first one, 0, drops out.
    for (int s : {0, 1, 2, 3, 3, 2}) writing::recordWriteResult(settings, "lower_a", s);
    WriteProgress p = writing::readWriteProgress(settings, "lower_a");
    EXPECT_EQ(p.lastResults, (std::vector<int>{1, 2, 3, 3, 2}));
    EXPECT_EQ(p.level, 3);
    EXPECT_FALSE(p.mastered);  // every good result so far came with support
    // This is the first result written while already at level 3, and its 2 stars are enough to set
    // the mark.
    writing::recordWriteResult(settings, "lower_a", 2);
    p = writing::readWriteProgress(settings, "lower_a");
    EXPECT_TRUE(p.mastered);
    EXPECT_EQ(p.lastResults, (std::vector<int>{2, 3, 3, 2, 2}));
    // The key is spelled out because progress already stored is found again only under this exact
    // name.
    EXPECT_EQ(settings.ints.count("WriteLevel_lower_a"), 1u);
    // One flush for each of the seven recorded results; the two reads add none.
    EXPECT_EQ(settings.flushes, 7);

    // Level 3 with only 1 star is not yet writing from memory.
    MemorySettings fresh;
    fresh.setInt(writing::writeLevelKey("digit_3"), 3);
    writing::recordWriteResult(fresh, "digit_3", 1);
    EXPECT_FALSE(writing::readWriteProgress(fresh, "digit_3").mastered);
}

TEST(WriteProgressTest, BadStoredValuesReadAsAFreshStart) {
    struct Case {
        const char* name;
        int level, streak, results;
        int wantLevel, wantStreak;
        std::vector<int> wantResults;
    };
    // Results are packed as decimal digits, each one more than its stars: 434 reads as 3, 2, 3. A
    // 0 digit is therefore no result, and neither is 5, so 4504 drops the whole list, as do seven
    // digits. A level out of range also clears the streak but keeps good results, while a bad
    // streak leaves the level alone.
    const Case cases[] = {
        {"all good", 2, 1, 434, 2, 1, {3, 2, 3}},
        {"level 0", 0, 1, 4, 1, 0, {3}},
        {"level 9", 9, 0, 4, 1, 0, {3}},
        {"negative level", -3, 0, 0, 1, 0, {}},
        {"streak out of range", 2, 17, 0, 2, 0, {}},
        {"a digit that is no result", 1, 0, 4504, 1, 0, {}},
        {"too many results", 1, 0, 1111111, 1, 0, {}},
        {"negative results", 1, 0, -44, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row keeps one row's values from reaching the next.
        MemorySettings settings;
        settings.setInt("WriteLevel_A", c.level);
        settings.setInt("WriteStreak_A", c.streak);
        settings.setInt("WriteResults_A", c.results);
        const WriteProgress p = writing::readWriteProgress(settings, "A");
        EXPECT_EQ(p.level, c.wantLevel);
        EXPECT_EQ(p.streak, c.wantStreak);
        EXPECT_EQ(p.lastResults, c.wantResults);
    }
}

}  // namespace
}  // namespace writing_test
