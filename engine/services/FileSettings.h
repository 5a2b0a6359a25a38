#pragma once
// A settings store kept in one text file, "key=true" / "key=false" a line. A missing or
// corrupt file reads as defaults with one warning; flush rewrites the whole file atomically
// (a temporary file in the same folder, then rename), creating the folder if needed.
#include <map>
#include <string>

#include "engine/services/Services.h"

namespace eng {

class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string path);
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    void flush() override;
    const std::string& path() const { return path_; }

private:
    void loadOnce();
    std::string path_;
    std::map<std::string, bool> values_;
    bool loaded_ = false;
};

// Settings kept in memory only (the director's default).
class MemorySettingsStore : public SettingsStore {
public:
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override { values_[key] = value; }
    void flush() override {}

private:
    std::map<std::string, bool> values_;
};

}  // namespace eng
