#include "platform/web/WebSettings.h"

#include <charconv>

#include "engine/runtime/Director.h"

namespace web {

const std::string* WebSettings::value(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(key, storage_.get(key)).first;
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
    values_[key] = unsaved_[key] = std::to_string(value);
}

void WebSettings::flush() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!storage_.set(it->first, it->second)) {
            if (!writeFailed_)
                eng::director().diagnostics().warn(
                    "settings: localStorage refused a write; settings last only this visit");
            writeFailed_ = true;
            return;  // kept, tried again at the next flush
        }
        it = unsaved_.erase(it);
    }
}

}  // namespace web
