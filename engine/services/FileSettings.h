#pragma once
// A settings store kept in one text file, "key=true" / "key=false" / "key=12" / key="text" a
// line (a text quoted as engine/services/SettingsText.h says).
// Reading: a missing file reads as defaults with one warning; a line that is not a setting is
// skipped with a warning naming its number, and the good lines are kept. Blanks around '='
// are allowed and '#' starts a comment line (engine/services/SettingsText.h). Only a regular
// file of at most 64 KiB is read; anything else in its place (a FIFO, a device, a folder, a
// file we may not read) reads as defaults with a warning and is never replaced.
// Writing: flush writes the keys this store changed over the file's current contents, so two
// processes on one file keep each other's settings: under an flock on "FILE.lock" beside it,
// it reads the file again, sets each changed key (a count adds what this process counted,
// engine/services/CountedKeys.h; any other value is the later save's), and replaces the file
// atomically (a temporary file in the same folder, fsync, then rename); a removed key's lines
// (of every key starting with a removed prefix) are taken out first. Every other line stays
// as written, unusable and comment lines included. It creates the folder if needed, keeps the
// file's mode, writes through a symbolic link to the file it points to, rewrites a file with
// several hard links in place (under an flock on the file itself, which readers share) so the
// links stay one file, and leaves a read-only file alone. After a save the store holds what the
// file holds, other processes' saves included. Temporary files left by a run killed mid-write
// are removed. A failed save keeps the changes, and the next flush tries again.
#include <map>
#include <set>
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
    std::string getText(const std::string& key, const std::string& fallback) override;
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override;
    const std::string& path() const { return path_; }

private:
    void loadOnce();
    void refuse(const std::string& why);
    void set(const std::string& key, std::string value);
    void notSaved(const std::string& why);
    std::string path_;
    // Each value as its text in the file: "true", "false" or a whole number.
    std::map<std::string, std::string> values_;
    // The values as the file held them when last read or saved (what counts are added to).
    std::map<std::string, std::string> base_;
    // Keys set since then; true for a count set as a plain value (a reset).
    std::map<std::string, bool> changed_;
    // Keys and key starts removed since then, taken out of the file before the changed keys
    // are written (a key set after its removal is written again).
    std::set<std::string> removedKeys_;
    std::set<std::string> removedPrefixes_;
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
    std::string getText(const std::string& key, const std::string& fallback) override;
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override {}

private:
    // Each value as the file store would write it, so both read a value back alike.
    std::map<std::string, std::string> values_;
};

}  // namespace eng
