/*
 * Stands between the game and the base store: each read, write or removal has its key rewritten by
 * routed() and is then passed on, so callers use plain key names whichever child is playing. The
 * base is null until setBase() is called, so that has to come before the first call. An empty
 * prefix turns the rewriting off.
 */
#include "game/profiles/ProfileSettings.h"

#include "game/app/StoredSettings.h"

namespace profiles {

// Each child's own values are the keys defined as Owner::Child (game/app/SettingKeys.h).
std::string missesKey(const std::string& suffix) {
    return stored::kMisses.key(suffix);
}

std::string foundKey(const std::string& kind, const std::string& suffix) {
    return stored::kFound.key(foundSuffix(kind, suffix));
}

std::string foundSuffix(const std::string& kind, const std::string& suffix) {
    return kind + "_" + suffix;
}

std::string nameKey(int slot) {
    return stored::kProfileName.key(slot);
}

void removeChildKeys(eng::SettingsStore& store, const std::string& prefix) {
    // An empty prefix would match the whole store, so the first child takes the loop below.
    // Otherwise the closing underscore keeps generations apart: "P2.1_" does not match the keys of
    // "P2.10_".
    if (!prefix.empty()) return store.removeStartingWith(prefix);
    // The first child's keys are the unprefixed ones: each child key of the table.
    for (const stored::Definition* d : stored::kEveryKey) {
        if (d->owner != stored::Owner::Child) continue;
        // A family's name is the start of many keys, so they go by that start; a single key goes
        // by its exact name, which spares longer keys that begin alike.
        if (d->family())
            store.removeStartingWith(d->name);
        else
            store.remove(d->name);
    }
}

bool isChildKey(const std::string& key) {
    return stored::isChildKey(key);
}

std::string childPrefix(int slot, int generation) {
    // Slot 1 is unprefixed at generation 0 only; at generation 1 it gets "P1.1_".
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

std::string ProfileSettings::getText(const std::string& key, const std::string& fallback) {
    return base_->getText(routed(key), fallback);
}

void ProfileSettings::setText(const std::string& key, const std::string& value) {
    base_->setText(routed(key), value);
}

void ProfileSettings::remove(const std::string& key) {
    base_->remove(routed(key));
}

void ProfileSettings::removeStartingWith(const std::string& prefix) {
    // A start of child keys stays the child's ("TracedCount_" takes this child's counts).
    base_->removeStartingWith(routed(prefix));
}

}  // namespace profiles
