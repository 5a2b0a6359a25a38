#include "platform/web/WebSettings.h"

#include <charconv>

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"

namespace web {

const std::string* WebSettings::value(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(key, storage_.get(key)).first;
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
        int from = 0;
        if (base) std::from_chars(base->data(), base->data() + base->size(), from);
        if (value <= from) reset_[key] = true;
    }
    values_[key] = unsaved_[key] = std::to_string(value);
}

void WebSettings::changedElsewhere(const std::string& key) {
    for (auto it = values_.begin(); it != values_.end();) {
        if ((key.empty() || it->first == key) && !unsaved_.count(it->first)) {
            base_.erase(it->first);
            it = values_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebSettings::flush() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        std::string text = it->second;
        if (eng::isCountKey(it->first)) {
            const std::optional<std::string> stored = storage_.get(it->first);
            const std::optional<std::string>& base = base_[it->first];
            text = eng::mergedCount(stored ? &*stored : nullptr, base ? &*base : nullptr, text,
                                    reset_[it->first]);
        }
        if (!storage_.set(it->first, text)) {
            if (!writeFailed_)
                eng::director().diagnostics().warn(
                    "settings: localStorage refused a write; settings last only this visit");
            writeFailed_ = true;
            return;  // kept, tried again at the next flush
        }
        values_[it->first] = base_[it->first] = text;
        reset_.erase(it->first);
        it = unsaved_.erase(it);
    }
}

}  // namespace web
