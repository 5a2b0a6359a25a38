#pragma once
// The settings store in the page's localStorage, one item a key ("SoundOn" -> "true"). Values
// are read when first asked for and written when the game flushes. A value that is missing or
// not of the kind asked for reads as the fallback (with one warning for a corrupt one); a
// storage that refuses to write (private browsing, quota) warns once and the game goes on
// with the values in memory.
// Several tabs share the storage: a flush writes only the keys this tab set, and a count
// (engine/services/CountedKeys.h) adds what this tab counted to the stored value as it is at
// the flush. When another tab changes an item (the page's storage event) the key is read
// again at its next use, unless this tab has an unsaved value for it.
// A text is kept quoted as the settings file keeps it (engine/services/SettingsText.h), so any
// bytes round-trip; a removal takes the items out at the next flush, before the values set.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/services/Services.h"

namespace web {

// The browser side, replaceable in tests of the parsing rules.
struct Storage {
    virtual ~Storage() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual bool set(const std::string& key, const std::string& value) = 0;
    // False when the storage refused.
    virtual bool remove(const std::string& key) = 0;
    virtual bool removeStartingWith(const std::string& prefix) = 0;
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
    std::string getText(const std::string& key, const std::string& fallback) override;
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override;
    // Another tab changed `key`; an empty key: the whole storage was cleared.
    void changedElsewhere(const std::string& key);

private:
    // The stored text for the key, read from storage the first time.
    const std::string* value(const std::string& key);
    void corrupt(const std::string& key);
    bool removalPending(const std::string& key) const;
    void refused();

    Storage& storage_;
    std::map<std::string, std::optional<std::string>> values_;
    std::map<std::string, std::string> unsaved_;
    // Each key's stored text when this tab last read or wrote it (what counts are added to).
    std::map<std::string, std::optional<std::string>> base_;
    // Counts set at or below their stored value (a reset): written as they stand.
    std::map<std::string, bool> reset_;
    // Removed since the last flush: taken out of the storage before the unsaved values.
    std::set<std::string> removedKeys_;
    std::set<std::string> removedPrefixes_;
    bool writeFailed_ = false;
};

}  // namespace web
