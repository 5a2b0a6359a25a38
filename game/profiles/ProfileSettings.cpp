#include "game/profiles/ProfileSettings.h"

#include "game/app/StoredSettings.h"

namespace profiles {

// Each child's own values are the keys defined as Owner::Child (game/app/SettingKeys.h).
bool isChildKey(const std::string& key) {
    return stored::isChildKey(key);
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
