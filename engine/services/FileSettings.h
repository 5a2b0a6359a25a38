#pragma once
// A settings store kept in one text file, "key=true" / "key=false" / "key=12" a line. A missing or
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
    int getInt(const std::string& key, int fallback) override;
    void setInt(const std::string& key, int value) override;
    void flush() override;
    const std::string& path() const { return path_; }

private:
    void loadOnce();
    void set(const std::string& key, std::string value);
    std::string path_;
    // Each value as its text in the file: "true", "false" or a whole number.
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
};

// Settings kept in memory only (the director's default).
class MemorySettingsStore : public SettingsStore {
public:
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int fallback) override;
    void setInt(const std::string& key, int value) override;
    void flush() override {}

private:
    // Each value as the file store would write it, so both read a value back alike.
    std::map<std::string, std::string> values_;
};

}  // namespace eng
