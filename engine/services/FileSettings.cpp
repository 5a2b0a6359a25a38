#include "engine/services/FileSettings.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Director.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

Diagnostics& diag() {
    return director().diagnostics();
}

// A key that can be written as one "key=value" line and read back as the same key.
bool writableKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\r\n") == std::string::npos;
}

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "true", "false" or a whole number (one beyond int's range is kept, and reads as the fallback).
bool validValue(const std::string& value) {
    if (value == "true" || value == "false") return true;
    std::size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    return value.size() > digits &&
           value.find_first_not_of("0123456789", digits) == std::string::npos;
}

bool boolOf(const std::map<std::string, std::string>& values, const std::string& key,
            bool fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    return fallback;
}

int intOf(const std::map<std::string, std::string>& values, const std::string& key, int fallback) {
    auto it = values.find(key);
    int value = 0;
    return it != values.end() && parseInt(it->second, value) ? value : fallback;
}

// Parses "key=true" / "key=false" / "key=123" lines. Returns 0 on success, else the first bad
// line (1-based).
int parse(const std::string& text, std::map<std::string, std::string>& out) {
    std::size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        ++line;
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string s = text.substr(pos, end - pos);
        pos = end + 1;
        if (!s.empty() && s.back() == '\r') s.pop_back();  // tolerate CRLF files
        // A blank line (an editor's trailing newline, a hand edit) carries no setting; reading
        // it as corruption would make the next flush drop every other key.
        if (s.find_first_not_of(" \t") == std::string::npos) continue;
        std::size_t eq = s.find('=');
        if (eq == std::string::npos || eq == 0) return line;
        std::string key = s.substr(0, eq), value = s.substr(eq + 1);
        if (!validValue(value)) return line;
        out[key] = std::move(value);
    }
    return 0;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) {}

void FileSettingsStore::loadOnce() {
    if (loaded_) return;
    loaded_ = true;
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        diag().warn("settings file missing, using defaults: " + path_);
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buf;
    if (in) buf << in.rdbuf();
    if (!in || in.bad() || !fs::is_regular_file(path_, ec)) {
        diag().warn("settings file corrupt, using defaults: " + path_ + " (unreadable)");
        return;
    }
    std::map<std::string, std::string> values;
    if (int bad = parse(buf.str(), values)) {
        diag().warn("settings file corrupt, using defaults: " + path_ + " (line " +
                    std::to_string(bad) + ")");
        return;
    }
    values_ = std::move(values);
}

bool FileSettingsStore::getBool(const std::string& key, bool fallback) {
    loadOnce();
    return boolOf(values_, key, fallback);
}

int FileSettingsStore::getInt(const std::string& key, int fallback) {
    loadOnce();
    return intOf(values_, key, fallback);
}

void FileSettingsStore::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void FileSettingsStore::setInt(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void FileSettingsStore::set(const std::string& key, std::string value) {
    loadOnce();
    if (!writableKey(key)) {
        diag().warn("settings key refused (empty, or holds '=' or a line break): " + key);
        return;
    }
    values_[key] = std::move(value);
}

void FileSettingsStore::flush() {
    loadOnce();
    std::string text;
    for (const auto& [k, v] : values_) text += k + "=" + v + "\n";

    fs::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Written beside the target and renamed over it, so a reader sees the old file or the
    // new one, never half of one.
    std::string tmp = path_ + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    std::string failure;
    if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(::fileno(f)) == 0 && ok;
        int err = errno;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) failure = std::strerror(err ? err : EIO);
        if (ok && std::rename(tmp.c_str(), path_.c_str()) != 0) failure = std::strerror(errno);
        if (!failure.empty()) std::remove(tmp.c_str());
    } else {
        failure = std::strerror(errno);
    }
    if (!failure.empty()) diag().warn("settings not saved: " + path_ + " (" + failure + ")");
}

bool MemorySettingsStore::getBool(const std::string& key, bool fallback) {
    return boolOf(values_, key, fallback);
}

void MemorySettingsStore::setBool(const std::string& key, bool value) {
    values_[key] = value ? "true" : "false";
}

int MemorySettingsStore::getInt(const std::string& key, int fallback) {
    return intOf(values_, key, fallback);
}

void MemorySettingsStore::setInt(const std::string& key, int value) {
    values_[key] = std::to_string(value);
}

}  // namespace eng
