// The web settings store over a stand-in for localStorage: what reads as the fallback, when
// values are written, and a storage that refuses to write.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"
#include "platform/web/WebSettings.h"

namespace {

struct FakeStorage : web::Storage {
    std::map<std::string, std::string> items;
    bool refuse = false;
    int writes = 0;
    std::optional<std::string> get(const std::string& key) override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::string& value) override {
        if (refuse) return false;
        ++writes;
        items[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        if (refuse) return false;
        items.erase(key);
        return true;
    }
    bool removeStartingWith(const std::string& prefix) override {
        if (refuse) return false;
        std::erase_if(items, [&](const auto& item) { return item.first.starts_with(prefix); });
        return true;
    }
};

class WebSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::director().diagnostics().setQuiet(true);
        eng::director().diagnostics().setSink(
            [this](const std::string& text) { warnings.push_back(text); });
    }
    void TearDown() override { eng::Director::reset(); }

    FakeStorage storage;
    std::vector<std::string> warnings;
};

TEST_F(WebSettingsTest, StoredValuesReadBackAndOthersReadAsTheFallback) {
    struct Case {
        const char* stored;  // null: no item
        bool boolRead;       // getBool(key, true)
        int intRead;         // getInt(key, 7)
        bool corrupt;        // a warning for a value of neither kind
    } cases[] = {
        {nullptr, true, 7, false}, {"true", true, 7, true},  {"false", false, 7, true},
        {"42", true, 42, true},    {"-3", true, -3, true},   {"", true, 7, true},
        {"yes", true, 7, true},    {"12abc", true, 7, true}, {"99999999999", true, 7, true},
        {" 1", true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        storage.items.clear();
        warnings.clear();
        SetUp();  // a fresh director: each value warns afresh
        if (c.stored) storage.items["K"] = c.stored;
        web::WebSettings settings(storage);
        EXPECT_EQ(settings.getBool("K", true), c.boolRead);
        EXPECT_EQ(settings.getInt("K", 7), c.intRead);
        // "true" is no int and "42" no bool: whichever read does not fit warns, once.
        EXPECT_EQ(warnings.size(), c.corrupt ? 1u : 0u);
    }
}

TEST_F(WebSettingsTest, ValuesReachStorageOnlyAtFlush) {
    web::WebSettings settings(storage);
    settings.setBool("SoundOn", false);
    settings.setInt("MusicVolume", 40);
    EXPECT_FALSE(settings.getBool("SoundOn", true));  // the new value, before any flush
    EXPECT_TRUE(storage.items.empty());
    settings.flush();
    EXPECT_EQ(storage.items["SoundOn"], "false");
    EXPECT_EQ(storage.items["MusicVolume"], "40");
    settings.flush();  // nothing new: nothing written
    EXPECT_EQ(storage.writes, 2);

    web::WebSettings again(storage);  // the next visit
    EXPECT_FALSE(again.getBool("SoundOn", true));
    EXPECT_EQ(again.getInt("MusicVolume", 100), 40);
}

TEST_F(WebSettingsTest, RefusedWritesWarnOnceAndAreTriedAgain) {
    web::WebSettings settings(storage);
    storage.refuse = true;
    settings.setBool("SoundOn", false);
    settings.flush();
    settings.setBool("SoundOn", true);
    settings.flush();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("localStorage"), std::string::npos);
    EXPECT_TRUE(settings.getBool("SoundOn", false));  // the game goes on with its values
    storage.refuse = false;
    settings.flush();
    EXPECT_EQ(storage.items["SoundOn"], "true");
}

// Two tabs on one storage: each writes only what it set, counts add what each tab counted, and
// a key another tab changed is read again (unless this tab has an unsaved value for it).
TEST_F(WebSettingsTest, TwoTabsKeepEachOthersValuesAndAddTheirCounts) {
    eng::countKeysStartingWith("Count_");
    storage.items = {{"Count_A", "1"}, {"SoundOn", "true"}, {"MusicVolume", "100"}};
    web::WebSettings one(storage), two(storage);
    EXPECT_EQ(one.getInt("Count_A", 0), 1);
    EXPECT_EQ(two.getInt("Count_A", 0), 1);
    EXPECT_TRUE(two.getBool("SoundOn", false));

    one.setInt("Count_A", 2);
    one.setBool("SoundOn", false);
    one.flush();
    two.setInt("Count_A", 2);
    two.setInt("MusicVolume", 40);
    two.flush();
    EXPECT_EQ(storage.items["Count_A"], "3");
    EXPECT_EQ(storage.items["SoundOn"], "false") << "two never set it";
    EXPECT_EQ(storage.items["MusicVolume"], "40");
    EXPECT_EQ(two.getInt("Count_A", 0), 3) << "a flushed count reads as stored";

    // The storage event: two reads the music switch again, one its volume.
    EXPECT_TRUE(two.getBool("SoundOn", false)) << "still its own copy";
    two.changedElsewhere("SoundOn");
    EXPECT_FALSE(two.getBool("SoundOn", true));
    one.changedElsewhere("");
    EXPECT_EQ(one.getInt("MusicVolume", 0), 40);

    // An unsaved value outlives the event; a reset is the later save's.
    one.setInt("Count_A", 0);
    storage.items["Count_A"] = "9";
    one.changedElsewhere("Count_A");
    EXPECT_EQ(one.getInt("Count_A", -1), 0);
    one.flush();
    EXPECT_EQ(storage.items["Count_A"], "0");
}

// A text round-trips whatever its bytes, quoted in its item; a removed key reads as missing at
// once and its item goes at the flush, before values set after it; a removed key start takes
// items this tab never read.
TEST_F(WebSettingsTest, TextsRoundTripAndRemovedKeysGoAtTheFlush) {
    const std::string odd = std::string("A=b\n\"c\"\\") + '\x01' + '\xff' + '\0' + "z";
    web::WebSettings settings(storage);
    settings.setText("Name", odd);
    settings.setText("Long", std::string(eng::kMaxSettingText + 1, 'x'));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.at(0).find("xxx"), std::string::npos) << "the text is never told";
    settings.flush();
    EXPECT_EQ(storage.items.count("Long"), 0u);
    EXPECT_EQ(storage.items["Name"].find('\n'), std::string::npos);
    web::WebSettings again(storage);
    EXPECT_EQ(again.getText("Name", "?"), odd);
    EXPECT_EQ(again.getInt("Name", 7), 7) << "a text is no number";

    storage.items = {{"P2.0_A", "1"}, {"P2.0_B", "2"}, {"P3.0_A", "3"}, {"Keep", "4"}};
    web::WebSettings tab(storage);
    EXPECT_EQ(tab.getInt("P2.0_A", 0), 1);
    tab.removeStartingWith("P2.0_");
    tab.remove("Keep");
    tab.setInt("P2.0_C", 5);
    EXPECT_EQ(tab.getInt("P2.0_A", 0), 0);
    EXPECT_EQ(tab.getInt("P2.0_B", 0), 0) << "never read, removed all the same";
    EXPECT_EQ(storage.items.size(), 4u) << "nothing before the flush";
    tab.flush();
    const std::map<std::string, std::string> left = {{"P2.0_C", "5"}, {"P3.0_A", "3"}};
    EXPECT_EQ(storage.items, left);
}

}  // namespace
