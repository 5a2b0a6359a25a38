#pragma once
// The settings store in the page's localStorage, one item a key ("SoundOn" -> "true"). Values
// are read when first asked for and written when the game flushes. A value that is missing or
// not of the kind asked for reads as the fallback (with one warning for a corrupt one); a
// storage that refuses to write (private browsing, quota) warns once and the game goes on
// with the values in memory.
#include <map>
#include <optional>
#include <string>

#include "engine/services/Services.h"

namespace web {

// The browser side, replaceable in tests of the parsing rules.
struct Storage {
    virtual ~Storage() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual bool set(const std::string& key, const std::string& value) = 0;
};

// window.localStorage (LocalStorage.cpp, in the browser build only).
Storage& localStorage();

class WebSettings : public eng::SettingsStore {
public:
    explicit WebSettings(Storage& storage) : storage_(storage) {}
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int fallback) override;
    void setInt(const std::string& key, int value) override;
    void flush() override;

private:
    // The stored text for the key, read from storage the first time.
    const std::string* value(const std::string& key);
    void corrupt(const std::string& key);

    Storage& storage_;
    std::map<std::string, std::optional<std::string>> values_;
    std::map<std::string, std::string> unsaved_;
    bool writeFailed_ = false;
};

}  // namespace web
