#pragma once
// A settings store kept in one text file, "key=true" / "key=false" / "key=12" a line.
// Reading: a missing file reads as defaults with one warning; a line that is not a setting is
// skipped with a warning naming its number, and the good lines are kept. Only a regular file
// of at most 64 KiB is read; anything else in its place (a FIFO, a device, a folder, a file we
// may not read) reads as defaults with a warning and is never replaced.
// Writing: flush rewrites the whole file atomically (a temporary file in the same folder, then
// rename), creating the folder if needed, keeping the file's mode, writing through a symbolic
// link to the file it points to, and leaving a read-only file alone. Temporary files left by
// a run killed mid-write are removed.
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
    void refuse(const std::string& why);
    void set(const std::string& key, std::string value);
    std::string path_;
    // Each value as its text in the file: "true", "false" or a whole number.
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
    bool writable_ = true;   // false when a file is there that we could not read
    bool readOnly_ = false;  // the file has no write permission for its owner
    bool reportedUnsaved_ = false;
    unsigned mode_ = 0644;  // a new file's mode; an existing file keeps its own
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
