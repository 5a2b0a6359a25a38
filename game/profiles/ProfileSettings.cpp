#include "game/profiles/ProfileSettings.h"

namespace profiles {

namespace {

// Each child's own values, by the start of their key. A new per-child value is a row here.
constexpr const char* kChildKeyStarts[] = {
    "TracedCount_", "WriteLevel_", "WriteStreak_", "WriteResults_", "WriteMastered_",
    "Misses_",      "TracingSet",  "StarsWeek_",   "MinutesDay_",
};

}  // namespace

bool isChildKey(const std::string& key) {
    for (const char* start : kChildKeyStarts)
        if (key.starts_with(start)) return true;
    return false;
}

std::string childPrefix(int slot, int generation) {
    if (slot == 1 && generation == 0) return {};
    return "P" + std::to_string(slot) + "." + std::to_string(generation) + "_";
}

std::string ProfileSettings::routed(const std::string& key) const {
    return prefix_.empty() || !isChildKey(key) ? key : prefix_ + key;
}

bool ProfileSettings::getBool(const std::string& key, bool fallback) {
    return base_->getBool(routed(key), fallback);
}

void ProfileSettings::setBool(const std::string& key, bool value) {
    base_->setBool(routed(key), value);
}

int ProfileSettings::getInt(const std::string& key, int fallback) {
    return base_->getInt(routed(key), fallback);
}

void ProfileSettings::setInt(const std::string& key, int value) {
    base_->setInt(routed(key), value);
}

}  // namespace profiles
