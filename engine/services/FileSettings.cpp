#include "engine/services/FileSettings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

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

// Largest settings file read: far above the few dozen short lines the game writes. Anything
// bigger is not ours (a device, a log written in the wrong place) and is left alone.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Parses "key=true" / "key=false" / "key=123" lines into `out`, keeping every good line.
// Returns the (1-based) numbers of the lines that are not settings.
std::vector<int> parse(const std::string& text, std::map<std::string, std::string>& out) {
    std::vector<int> bad;
    std::size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        ++line;
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string s = text.substr(pos, end - pos);
        pos = end + 1;
        if (!s.empty() && s.back() == '\r') s.pop_back();  // tolerate CRLF files
        // A blank line (an editor's trailing newline, a hand edit) carries no setting.
        if (s.find_first_not_of(" \t") == std::string::npos) continue;
        std::size_t eq = s.find('=');
        std::string value = eq == std::string::npos ? "" : s.substr(eq + 1);
        if (eq == std::string::npos || eq == 0 || !validValue(value)) {
            bad.push_back(line);
            continue;
        }
        out[s.substr(0, eq)] = std::move(value);
    }
    return bad;
}

// The file a write should replace: the settings path itself, or the file a symbolic link
// there points to (followed through every link, even to a file not made yet), so the link
// stays a link.
std::string writeTarget(const std::string& path) {
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

// Name of our temporary file for `target`, written by process `pid`.
std::string tempName(const std::string& target, long pid) {
    return target + ".tmp" + std::to_string(pid);
}

// Removes temporary files beside `target` left by earlier runs that were killed mid-write:
// "NAME.tmpPID" for a PID that is no longer running.
void removeStaleTemporaries(const std::string& target) {
    const fs::path t(target);
    const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
    const std::string prefix = t.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            name.size() > prefix.size() + 10)
            continue;
        const std::string digits = name.substr(prefix.size());
        long pid = 0;
        auto [p, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (err != std::errc() || p != digits.data() + digits.size() || pid <= 0) continue;
        if (pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still alive
        std::error_code rm;
        if (fs::is_regular_file(fs::symlink_status(it->path(), rm))) fs::remove(it->path(), rm);
    }
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) {}

void FileSettingsStore::refuse(const std::string& why) {
    writable_ = false;
    diag().warn("settings file " + why + ", using defaults and leaving it as it is: " + path_);
}

void FileSettingsStore::loadOnce() {
    if (loaded_) return;
    loaded_ = true;
    // Opened without blocking (a FIFO in its place must not hang the launch) and checked
    // through the open descriptor, so what is read is what was checked.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            // A dangling link or no file at all: a first run. Flush creates it.
            diag().warn("settings file missing, using defaults: " + path_);
        } else {
            refuse(std::string("unreadable (") + std::strerror(errno) + ")");
        }
        return;
    }
    struct stat st {};
    std::string text;
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("unreadable (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        // Read to the end, but never past the cap (the file may grow while we read).
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::string("unreadable (") + std::strerror(errno) + ")";
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<std::size_t>(n));
            if (text.size() > kMaxFileBytes) {
                problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
                break;
            }
        }
    }
    ::close(fd);
    if (!problem.empty()) return refuse(problem);
    mode_ = st.st_mode & 0777;
    readOnly_ = (st.st_mode & S_IWUSR) == 0;
    std::map<std::string, std::string> values;
    for (int line : parse(text, values))
        diag().warn("settings file corrupt, line " + std::to_string(line) + " ignored: " + path_);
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
    // A file we could not read is never replaced: it may hold what the user wants kept.
    if (!writable_ || readOnly_) {
        if (!reportedUnsaved_)
            diag().warn(
                "settings not saved: " + path_ +
                (writable_ ? " (the file is read-only)" : " (the file there could not be read)"));
        reportedUnsaved_ = true;  // once per store, not at every flush
        return;
    }
    std::string text;
    for (const auto& [k, v] : values_) text += k + "=" + v + "\n";

    const std::string target = writeTarget(path_);
    fs::path targetPath(target);
    std::error_code ec;
    if (targetPath.has_parent_path()) fs::create_directories(targetPath.parent_path(), ec);
    removeStaleTemporaries(target);
    // Written beside the target and renamed over it, so a reader sees the old file or the
    // new one, never half of one. O_EXCL: never write through something planted at that name.
    const std::string tmp = tempName(target, static_cast<long>(::getpid()));
    ::unlink(tmp.c_str());
    std::string failure;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        bool ok = ::fchmod(fd, mode_) == 0;
        std::size_t done = 0;
        while (ok && done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        ok = ok && ::fsync(fd) == 0;
        int err = errno;
        ok = ::close(fd) == 0 && ok;
        if (!ok) failure = std::strerror(err ? err : EIO);
        if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) failure = std::strerror(errno);
        if (!failure.empty()) ::unlink(tmp.c_str());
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
