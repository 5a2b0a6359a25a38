/*
 * Keeps settings as text in memory between the game and the browser's storage. Reads go through
 * value, which caches what it finds, while setters change the cache and queue the text in
 * unsaved_. Removals are queued apart, and flush carries them out before it writes. For counts,
 * base_ remembers the stored text this tab started from, so that flush can merge its own counting
 * with another tab's.
 */
#include "platform/web/WebSettings.h"

#include <charconv>

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"
#include "engine/services/SettingsText.h"

namespace web {

bool WebSettings::removalPending(const std::string& key) const {
    if (removedKeys_.count(key)) return true;
    for (const std::string& prefix : removedPrefixes_)
        if (key.starts_with(prefix)) return true;
    return false;
}

// A missing key is cached as nullopt, so it is looked up once, and null is returned for it. The
// pointer leads into values_ and is good only until that entry is changed or dropped.
const std::string* WebSettings::value(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // A key removed here and not set since reads as missing until the flush takes it out.
        std::optional<std::string> stored;
        if (!removalPending(key)) stored = storage_.get(key);
        it = values_.emplace(key, std::move(stored)).first;
        base_[key] = it->second;
    }
    return it->second ? &*it->second : nullptr;
}

void WebSettings::corrupt(const std::string& key) {
    eng::director().diagnostics().warnOnce("settings: unreadable value for " + key +
                                           " in localStorage; using the default");
}

bool WebSettings::getBool(const std::string& key, bool fallback) {
    const std::string* v = value(key);
    if (!v) return fallback;
    if (*v == "true") return true;
    if (*v == "false") return false;
    corrupt(key);
    return fallback;
}

int WebSettings::getInt(const std::string& key, int fallback) {
    const std::string* v = value(key);
    if (!v) return fallback;
    int out = 0;
    const char* end = v->data() + v->size();
    auto [ptr, ec] = std::from_chars(v->data(), end, out);
    // The whole text must be a number in int's range: "12px" stops before the end and counts as
    // corrupt.
    if (ec == std::errc() && ptr == end && !v->empty()) return out;
    corrupt(key);
    return fallback;
}

void WebSettings::setBool(const std::string& key, bool value) {
    values_[key] = unsaved_[key] = value ? "true" : "false";
}

void WebSettings::setInt(const std::string& key, int value) {
    if (eng::isCountKey(key)) {
        this->value(key);  // the stored value it counts from
        const std::optional<std::string>& base = base_[key];
        // Stays 0 when there is no base or it does not start with a number, so setting such a
        // count to 0 is a reset.
        int from = 0;
        if (base) std::from_chars(base->data(), base->data() + base->size(), from);
        // With a base of 5, setting 3 or 5 marks a reset and setting 8 does not. The mark lasts
        // until the key is flushed or removed, so 3 followed by 8 is still a reset.
        if (value <= from) reset_[key] = true;
    }
    values_[key] = unsaved_[key] = std::to_string(value);
}

std::string WebSettings::getText(const std::string& key, const std::string& fallback) {
    const std::string* v = value(key);
    if (!v) return fallback;
    std::string text;
    if (eng::unquoteSettingText(*v, text)) return text;
    corrupt(key);
    return fallback;
}

void WebSettings::setText(const std::string& key, const std::string& value) {
    // A refused text leaves the key's former value in place.
    if (value.size() > eng::kMaxSettingText) {
        eng::director().diagnostics().warn("settings text refused (longer than " +
                                           std::to_string(eng::kMaxSettingText) +
                                           " bytes): " + key);
        return;
    }
    values_[key] = unsaved_[key] = eng::quoteSettingText(value);
}

void WebSettings::remove(const std::string& key) {
    // An empty entry, rather than an erased one, makes reads give the fallback though the storage
    // still holds the item.
    values_[key] = std::nullopt;
    base_[key] = std::nullopt;  // a count set again counts from nothing
    unsaved_.erase(key);
    reset_.erase(key);
    removedKeys_.insert(key);
}

void WebSettings::removeStartingWith(const std::string& prefix) {
    // Each key starts with the empty prefix, so it would wipe the whole store.
    if (prefix.empty()) return;
    // Only cached keys are cleared here; others are caught by removalPending when first read.
    for (auto& [key, v] : values_)
        if (key.starts_with(prefix)) v = base_[key] = std::nullopt;
    auto erasePrefixed = [&](auto& map) {
        // The map is sorted, so keys sharing a prefix lie side by side from lower_bound on.
        for (auto it = map.lower_bound(prefix); it != map.end() && it->first.starts_with(prefix);)
            it = map.erase(it);
    };
    erasePrefixed(unsaved_);
    erasePrefixed(reset_);
    removedPrefixes_.insert(prefix);
}

void WebSettings::refused() {
    if (!writeFailed_)
        eng::director().diagnostics().warn(
            "settings: localStorage refused a write; settings last only this visit");
    writeFailed_ = true;
}

void WebSettings::changedElsewhere(const std::string& key) {
    for (auto it = values_.begin(); it != values_.end();) {
        // A key with an unsaved value keeps its base too, since flush still needs it for the
        // merge. A key awaiting removal may be dropped: value reads it as missing again.
        if ((key.empty() || it->first == key) && !unsaved_.count(it->first)) {
            base_.erase(it->first);
            it = values_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebSettings::flush() {
    // Removals go first because a key may be removed and then set again before a flush; the other
    // order would delete the new value. An entry leaves its queue only after success, and a
    // refusal ends the flush with the rest still queued.
    for (auto it = removedKeys_.begin(); it != removedKeys_.end(); it = removedKeys_.erase(it))
        if (!storage_.remove(*it)) return refused();  // kept, tried again at the next flush
    for (auto it = removedPrefixes_.begin(); it != removedPrefixes_.end();
         it = removedPrefixes_.erase(it))
        if (!storage_.removeStartingWith(*it)) return refused();
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        std::string text = it->second;
        if (eng::isCountKey(it->first)) {
            const std::optional<std::string> stored = storage_.get(it->first);
            const std::optional<std::string>& base = base_[it->first];
            // If this tab went from 5 to 8 while another stored 7, its 3 are added to the 7,
            // giving 10. A reset is written as it stands.
            text = eng::mergedCount(stored ? &*stored : nullptr, base ? &*base : nullptr, text,
                                    reset_[it->first]);
        }
        if (!storage_.set(it->first, text)) return refused();  // kept, tried again later
        // The merged text becomes the new cache and base, so what was just added is not counted
        // again at the next flush.
        values_[it->first] = base_[it->first] = text;
        reset_.erase(it->first);
        it = unsaved_.erase(it);
    }
}

}  // namespace web
