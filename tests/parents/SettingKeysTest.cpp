// The table of stored keys (game/app/SettingKeys.h): the names, defaults and owners the
// settings files already hold, each key defined once, every default inside its range, the
// ranges agreeing with the code that judges the values, and typed writes that read back as
// written.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "game/app/SettingKeys.h"
#include "game/app/StoredSettings.h"
#include "game/profiles/Family.h"
#include "game/profiles/ProfileSettings.h"
#include "game/writing/WriteProgress.h"

namespace settings_test {
namespace {

using stored::Definition;
using stored::Outside;
using stored::Owner;
using stored::Type;

class MemorySettings : public eng::SettingsStore {
public:
    bool getBool(const std::string& key, bool fallback) override {
        auto it = bools.find(key);
        return it == bools.end() ? fallback : it->second;
    }
    void setBool(const std::string& key, bool value) override { bools[key] = value; }
    int getInt(const std::string& key, int fallback) override {
        auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    void setInt(const std::string& key, int value) override { ints[key] = value; }
    void flush() override {}
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
};

std::string describe(const Definition& d) {
    return std::string(d.name) + (d.family() ? "<...>" : "");
}

// What the settings files written so far hold: a changed name, type, default or owner would
// lose or misread what a child has stored.
TEST(SettingKeysTest, KeepTheNamesTypesDefaultsAndOwnersTheFilesHold) {
    struct Row {
        const char* name;
        bool family;
        Type type;
        int fallback;
        Owner owner;
    };
    const Row rows[] = {
        {"SoundOn", false, Type::Flag, 1, Owner::Shared},
        {"MusicVolume", false, Type::Number, 100, Owner::Shared},
        {"EffectsVolume", false, Type::Number, 100, Owner::Shared},
        {"KeepMusicOff", false, Type::Flag, 0, Owner::Shared},
        {"CarefulTracing", false, Type::Number, 0, Owner::Shared},
        {"LeftHanded", false, Type::Flag, 0, Owner::Shared},
        {"WriteStep", false, Type::Number, 1, Owner::Shared},
        {"StrictOrder", false, Type::Flag, 0, Owner::Shared},
        {"TracingSet", false, Type::Number, 0, Owner::Child},
        {"TracedCount_", true, Type::Number, 0, Owner::Child},
        {"WriteLevel_", true, Type::Number, 1, Owner::Child},
        {"WriteStreak_", true, Type::Number, 0, Owner::Child},
        {"WriteResults_", true, Type::Number, 0, Owner::Child},
        {"WriteMastered_", true, Type::Flag, 0, Owner::Child},
        {"Misses_", true, Type::Number, 0, Owner::Child},
        {"StarsWeek_", true, Type::Number, 0, Owner::Child},
        {"MinutesDay_", true, Type::Number, 0, Owner::Child},
        {"PlayHistory", false, Type::Flag, 0, Owner::Shared},
        {"ProfileSlots", false, Type::Number, -1, Owner::Shared},
        {"ProfileAvatar_", true, Type::Number, -1, Owner::Shared},
        {"ProfileColour_", true, Type::Number, -1, Owner::Shared},
        {"ProfileGeneration_", true, Type::Number, 0, Owner::Shared},
        {"Found_", true, Type::Number, 0, Owner::Child},
        {"ProfileName_", true, Type::Text, 0, Owner::Shared},
    };
    ASSERT_EQ(std::size(stored::kEveryKey), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Definition* found = nullptr;
        for (const Definition* d : stored::kEveryKey)
            if (std::string(d->name) == row.name) found = d;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->family(), row.family);
        EXPECT_EQ(found->type, row.type);
        EXPECT_EQ(found->fallback, row.fallback);
        EXPECT_EQ(found->owner, row.owner);
        // Only the traced counts add up across windows and tabs.
        EXPECT_EQ(found->counted, std::string(row.name) == "TracedCount_");
    }
}

// A key defined twice, or a key that starts with a family's name, would be read, routed to a
// child or counted as the other one.
TEST(SettingKeysTest, EachKeyIsDefinedOnceAndNoFamilyTakesAnotherKey) {
    for (const Definition* a : stored::kEveryKey) {
        for (const Definition* b : stored::kEveryKey) {
            if (a == b) continue;
            SCOPED_TRACE(describe(*a) + " and " + describe(*b));
            EXPECT_NE(std::string(a->name), std::string(b->name));
            EXPECT_FALSE(b->family() && std::string(a->name).starts_with(b->name));
        }
    }
}

TEST(SettingKeysTest, EveryDefaultReadsAsItself) {
    for (const Definition* d : stored::kEveryKey) {
        SCOPED_TRACE(describe(*d));
        EXPECT_LE(d->low, d->high);
        EXPECT_EQ(d->read(d->fallback), d->fallback);
        if (d->type == Type::Flag) {
            EXPECT_TRUE(d->fallback == 0 || d->fallback == 1);
            EXPECT_FALSE(d->counted);
        }
        // A judged key's default marks a missing key; any other lies inside the range.
        EXPECT_EQ(d->holds(d->fallback), d->outside != Outside::Judged);
    }
}

// The ranges of values that other code judges as well.
TEST(SettingKeysTest, RangesAgreeWithTheirReaders) {
    EXPECT_EQ(stored::kWriteStreak.high, writing::kResultsToMove);
    EXPECT_EQ(stored::kWriteStreak.low, -writing::kResultsToMove);
    int allThreeStars = 0;  // the largest code of kept results: one digit 4 each
    for (int k = 0; k < writing::kKeptResults; ++k) allThreeStars = allThreeStars * 10 + 4;
    EXPECT_EQ(stored::kWriteResults.high, allThreeStars);
    EXPECT_EQ(stored::kProfileSlots.high, (1 << profiles::kMaxChildren) - 1);
    EXPECT_EQ(stored::kProfileAvatar.high, profiles::kAvatarPictures);
    EXPECT_EQ(stored::kProfileColour.high, profiles::kAvatarColours);
    EXPECT_EQ(std::size(stored::kCarefulToleranceUnits), std::size_t{stored::kCarefulTracingModes});
}

// Through stored::get and stored::set, every number key and family: a stored value reads as
// the key defines, and what a write stores reads back as itself.
TEST(SettingKeysTest, AWriteStoresWhatReadsBackAsItself) {
    for (const Definition* d : stored::kEveryKey) {
        if (d->type != Type::Number) continue;
        SCOPED_TRACE(describe(*d));
        const std::vector<int> values = {INT_MIN, d->low - 1,
                                         d->low,  d->fallback,
                                         d->high, d->high == INT_MAX ? INT_MAX : d->high + 1,
                                         INT_MAX};
        for (int value : values) {
            SCOPED_TRACE(value);
            MemorySettings store;
            std::string key;
            int read = 0;
            if (!d->family()) {
                const auto& s = static_cast<const stored::Setting<int>&>(*d);
                store.setInt(s.name, value);
                read = stored::get(store, s);
                stored::set(store, s, value);
                key = s.name;
            } else if (d->keys == stored::Keys::ByNumber) {
                const auto& f = static_cast<const stored::NumberedFamily<int>&>(*d);
                key = f.key(3);
                store.setInt(key, value);
                read = stored::get(store, f, 3);
                stored::set(store, f, 3, value);
            } else {
                const auto& f = static_cast<const stored::SymbolFamily<int>&>(*d);
                key = f.key("lower_a");
                store.setInt(key, value);
                read = stored::get(store, f, "lower_a");
                stored::set(store, f, "lower_a", value);
            }
            EXPECT_EQ(read, d->read(value));
            EXPECT_TRUE(d->outside == Outside::Judged || d->holds(read));
            const int written = store.ints.at(key);
            EXPECT_EQ(written, read);
            EXPECT_EQ(d->read(written), written);
        }
    }
}

// Each child's own keys go to the chosen child's copy; the family's stay shared.
TEST(SettingKeysTest, OnlyAChildsKeysAreRoutedToTheChild) {
    for (const Definition* d : stored::kEveryKey) {
        const std::vector<std::string> keys =
            d->family() ? std::vector<std::string>{std::string(d->name) + "A",
                                                   std::string(d->name) + "lower_a",
                                                   std::string(d->name) + "2973"}
                        : std::vector<std::string>{d->name};
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            EXPECT_EQ(profiles::isChildKey(key), d->owner == Owner::Child);
        }
    }
    EXPECT_FALSE(profiles::isChildKey("TracingSetting"));
    EXPECT_FALSE(profiles::isChildKey("P2.0_Unknown"));
}

}  // namespace
}  // namespace settings_test
