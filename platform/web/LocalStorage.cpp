// WebSettings' storage in the browser: window.localStorage, through js/page.js.
#include <cstdlib>

#include "platform/web/WebSettings.h"

extern "C" {
char* abc_storage_get(const char* key);
int abc_storage_set(const char* key, const char* value);
}

namespace web {

namespace {

struct BrowserStorage : Storage {
    std::optional<std::string> get(const std::string& key) override {
        char* p = abc_storage_get(key.c_str());
        if (!p) return std::nullopt;
        std::string v(p);
        std::free(p);
        return v;
    }
    bool set(const std::string& key, const std::string& value) override {
        return abc_storage_set(key.c_str(), value.c_str()) != 0;
    }
};

}  // namespace

Storage& localStorage() {
    static BrowserStorage storage;
    return storage;
}

}  // namespace web
