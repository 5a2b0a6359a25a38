// WebSettings' storage in the browser: window.localStorage, through js/page.js.
#include <cstdlib>

#include "platform/web/WebSettings.h"

extern "C" {
// Returns null when there is no value; otherwise a buffer that the caller must release with
// free().
char* abc_storage_get(const char* key);
// This call and the two removals report success as a nonzero number.
int abc_storage_set(const char* key, const char* value);
int abc_storage_remove(const char* key);
int abc_storage_remove_prefix(const char* prefix);
}

namespace web {

namespace {

struct BrowserStorage : Storage {
    std::optional<std::string> get(const std::string& key) override {
        char* p = abc_storage_get(key.c_str());
        // Keeps a missing key apart from one stored with an empty value.
        if (!p) return std::nullopt;
        // Copied first, because the buffer is gone after free().
        std::string v(p);
        std::free(p);
        return v;
    }
    bool set(const std::string& key, const std::string& value) override {
        return abc_storage_set(key.c_str(), value.c_str()) != 0;
    }
    bool remove(const std::string& key) override { return abc_storage_remove(key.c_str()) != 0; }
    bool removeStartingWith(const std::string& prefix) override {
        return abc_storage_remove_prefix(prefix.c_str()) != 0;
    }
};

}  // namespace

Storage& localStorage() {
    // Created on the first call; every caller shares this one object.
    static BrowserStorage storage;
    return storage;
}

}  // namespace web
