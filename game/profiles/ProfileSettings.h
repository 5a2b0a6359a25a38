#pragma once
// The settings store the game reads and writes once profiles exist: it stands in front of the
// platform's store and sends each child's own keys (traced counts, write-from-memory levels and
// results, the symbol set, the play history) to the chosen child's keys in the same store;
// every other key (volumes, music, careful tracing) is shared by the family.
//
// The first child's keys are the keys as they always were ("TracedCount_A"), so the values a
// store held before profiles existed are the first child's, and with one child the store is
// read and written exactly as before. Every other child's keys carry a prefix naming its slot
// and generation ("P2.0_TracedCount_A"); a deleted child's generation moves on, so a new child
// in its slot starts empty even where the old values are still in the store.
#include <string>

#include "engine/services/Services.h"
#include "game/app/SettingKeys.h"

namespace profiles {

// The keys of a symbol's misses and findings, and of a slot's name (game/app/SettingKeys.h:
// "Misses_", "Found_<kind>_", "ProfileName_").
std::string missesKey(const std::string& suffix);
std::string foundKey(const std::string& kind, const std::string& suffix);
// What follows "Found_" in a finding's key: "<kind>_<suffix>".
std::string foundSuffix(const std::string& kind, const std::string& suffix);
constexpr std::size_t kMaxNameLength = stored::kProfileName.high;
std::string nameKey(int slot);

// True for the keys each child has its own copy of.
bool isChildKey(const std::string& key);
// Takes every key of the child keyed by `prefix` (childPrefix) out of `store`.
void removeChildKeys(eng::SettingsStore& store, const std::string& prefix);
// The prefix of the keys of the child in `slot` (1 ... 6) at `generation`: "" for slot 1 at
// generation 0, else "P<slot>.<generation>_".
std::string childPrefix(int slot, int generation);

class ProfileSettings : public eng::SettingsStore {
public:
    void setBase(eng::SettingsStore* base) { base_ = base; }
    eng::SettingsStore* base() const { return base_; }
    void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    const std::string& prefix() const { return prefix_; }

    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int fallback) override;
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key, const std::string& fallback) override;
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override { base_->flush(); }

private:
    std::string routed(const std::string& key) const;
    eng::SettingsStore* base_ = nullptr;
    std::string prefix_;
};

}  // namespace profiles
