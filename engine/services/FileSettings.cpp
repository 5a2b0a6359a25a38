#include "engine/services/FileSettings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"
#include "engine/services/SettingsText.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

Diagnostics& diag() {
    return director().diagnostics();
}

// A key that can be written as one "key=value" line and read back as the same key: no '=',
// no line break, no blanks at its ends and not a comment.
bool writableKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\r\n") == std::string::npos && key[0] != '#' &&
           key.find_first_of(" \t") != 0 && key.find_last_of(" \t") != key.size() - 1;
}

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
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

std::string textOf(const std::map<std::string, std::string>& values, const std::string& key,
                   const std::string& fallback) {
    auto it = values.find(key);
    std::string text;
    return it != values.end() && unquoteSettingText(it->second, text) ? text : fallback;
}

// False, with a warning naming the key (never the text), for a text too long to keep.
bool keepableText(const std::string& key, const std::string& value) {
    if (value.size() <= kMaxSettingText) return true;
    diag().warn("settings text refused (longer than " + std::to_string(kMaxSettingText) +
                " bytes): " + key);
    return false;
}

template <typename Map>
void eraseStartingWith(Map& map, const std::string& prefix) {
    if (prefix.empty()) return;
    for (auto it = map.lower_bound(prefix); it != map.end() && it->first.starts_with(prefix);)
        it = map.erase(it);
}

const std::string* find(const std::map<std::string, std::string>& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Largest settings file read: far above the few dozen short lines the game writes. Anything
// bigger is not ours (a device, a log written in the wrong place) and is left alone.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// How long a save or a read waits for another process's save to finish before going on
// without the lock (a save takes milliseconds; a peer stopped mid-save must not freeze us).
constexpr auto kLockPatience = std::chrono::seconds(2);

// Takes an flock on `fd`, waiting at most kLockPatience. False when it was not had in time.
bool lockWithin(int fd, int operation) {
    const auto until = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The lock every save of one file takes: an exclusive flock on "FILE.lock" beside it, held
// while the store reads the file's current contents, merges and replaces it. The lock file
// stays (removing it would let two savers lock two different files).
class SaveLock {
public:
    explicit SaveLock(const std::string& target) {
        fd_ = ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        held_ = fd_ >= 0 && lockWithin(fd_, LOCK_EX);
    }
    ~SaveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    // False when the lock file could not be made (the save fails the same way) or another
    // process held it too long.
    bool held() const { return held_; }
    bool busy() const { return fd_ >= 0 && !held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Reads the open regular file `fd` whole, never past the cap (it may grow while we read).
// Returns "" or what went wrong, in the words of the warnings.
std::string readAll(int fd, const struct stat& st, std::string& text) {
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    const std::string tooBig = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) return tooBig;
    char buf[4096];
    off_t at = 0;
    for (;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("unreadable (") + std::strerror(errno) + ")";
        if (n == 0) return {};
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
        if (text.size() > kMaxFileBytes) return tooBig;
    }
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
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

// Writes `text` beside `target` and renames it over it, so a reader sees the old file or the
// new one, never half of one; the folder is synced so the rename itself lasts. O_EXCL: never
// write through something planted at the temporary's name. Returns "" or the failure.
std::string replaceByRename(const std::string& target, const std::string& text, unsigned mode) {
    const std::string tmp = tempName(target, static_cast<long>(::getpid()));
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    std::string failure;
    if (!ok) failure = std::strerror(err ? err : EIO);
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) failure = std::strerror(errno);
    if (!failure.empty()) {
        ::unlink(tmp.c_str());
        return failure;
    }
    const fs::path t(target);
    const std::string folder = t.has_parent_path() ? t.parent_path().string() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Rewrites the open file `fd` in place: for a file with several hard links, which a rename
// would split. The new text is written over the old, then the file is cut to its length.
std::string replaceInPlace(int fd, const std::string& text) {
    if (!writeAll(fd, text) || ::ftruncate(fd, static_cast<off_t>(text.size())) != 0 ||
        ::fsync(fd) != 0)
        return std::strerror(errno ? errno : EIO);
    return {};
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
    } else {
        // A save in place (a file with several links) holds this lock while it writes.
        if (S_ISREG(st.st_mode)) lockWithin(fd, LOCK_SH);
        problem = readAll(fd, st, text);
    }
    ::close(fd);
    if (!problem.empty()) return refuse(problem);
    mode_ = st.st_mode & 0777;
    readOnly_ = (st.st_mode & S_IWUSR) == 0;
    SettingsText parsed(text);
    for (int line : parsed.unusableLines())
        diag().warn("settings file corrupt, line " + std::to_string(line) + " ignored: " + path_);
    values_ = parsed.values();
    base_ = values_;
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

std::string FileSettingsStore::getText(const std::string& key, const std::string& fallback) {
    loadOnce();
    return textOf(values_, key, fallback);
}

void FileSettingsStore::setText(const std::string& key, const std::string& value) {
    if (keepableText(key, value)) set(key, quoteSettingText(value));
}

void FileSettingsStore::remove(const std::string& key) {
    loadOnce();
    values_.erase(key);
    base_.erase(key);  // a count set again counts from nothing
    changed_.erase(key);
    removedKeys_.insert(key);
}

void FileSettingsStore::removeStartingWith(const std::string& prefix) {
    if (prefix.empty()) return;
    loadOnce();
    eraseStartingWith(values_, prefix);
    eraseStartingWith(base_, prefix);
    eraseStartingWith(changed_, prefix);
    removedPrefixes_.insert(prefix);
}

void FileSettingsStore::set(const std::string& key, std::string value) {
    loadOnce();
    if (!writableKey(key)) {
        diag().warn("settings key refused (empty, or holds '=' or a line break): " + key);
        return;
    }
    // A count set at or below what was read is a reset: it stays a plain value until saved,
    // even if it is counted up again before then.
    bool& absolute = changed_[key];
    if (isCountKey(key)) {
        int now = 0;
        int from = 0;
        const std::string* base = find(base_, key);
        if (!parseInt(value, now) || now <= (base && parseInt(*base, from) ? from : 0))
            absolute = true;
    }
    values_[key] = std::move(value);
}

void FileSettingsStore::notSaved(const std::string& why) {
    diag().warn("settings not saved: " + path_ + " (" + why + ")");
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
    // The file already holds all we know.
    if (changed_.empty() && removedKeys_.empty() && removedPrefixes_.empty()) return;

    const std::string target = writeTarget(path_);
    fs::path targetPath(target);
    std::error_code ec;
    if (targetPath.has_parent_path()) fs::create_directories(targetPath.parent_path(), ec);
    removeStaleTemporaries(target);

    // Under the lock: the file as another process may have saved it since we read it, our
    // changes written over it, and the result put in its place.
    SaveLock lock(target);
    if (lock.busy())
        diag().warnOnce("settings file busy (another process holds its lock); saving anyway: " +
                        path_);
    int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) return notSaved(std::strerror(errno));
    std::string text;
    bool inPlace = false;
    if (fd >= 0) {
        struct stat st {};
        std::string problem =
            ::fstat(fd, &st) != 0 ? std::string(std::strerror(errno)) : std::string();
        if (problem.empty() && S_ISREG(st.st_mode) && st.st_nlink > 1) {
            // Several names share this file: a rename would leave the others on the old copy.
            inPlace = true;
            lockWithin(fd, LOCK_EX);
            ::fstat(fd, &st);
        }
        if (problem.empty()) problem = readAll(fd, st, text);
        if (problem.empty() && inPlace && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
            problem = std::strerror(EACCES);
        if (!problem.empty() || (st.st_mode & S_IWUSR) == 0) {
            ::close(fd);
            // Something we would not read, or a file made read-only since: left as it is
            // from now on, as at launch.
            if (problem.empty()) {
                readOnly_ = true;
            } else if (problem != std::strerror(EACCES)) {
                writable_ = false;
            }
            if (!writable_ || readOnly_) return flush();
            return notSaved(problem);  // kept in memory, tried again at the next flush
        }
        mode_ = st.st_mode & 0777;
    }

    SettingsText merged(text);
    for (const std::string& key : removedKeys_) merged.remove(key);
    for (const std::string& prefix : removedPrefixes_) merged.removeStartingWith(prefix);
    for (const auto& [key, absolute] : changed_) {
        const std::string& local = values_[key];
        merged.set(key, isCountKey(key) ? mergedCount(find(merged.values(), key), find(base_, key),
                                                      local, absolute)
                                        : local);
    }
    std::string out = merged.text();
    if (changed_.empty() && out == text) {
        // Only removals, of keys the file does not hold: nothing to write (no file is made).
        if (fd >= 0) ::close(fd);
        removedKeys_.clear();
        removedPrefixes_.clear();
        values_ = merged.values();
        base_ = values_;
        return;
    }
    if (out.size() > kMaxFileBytes) {
        // Kept lines must not grow the file past what the next launch reads.
        out = merged.textWithoutExtras();
        if (out.size() > kMaxFileBytes) {
            if (fd >= 0) ::close(fd);
            return notSaved("it would be larger than " + std::to_string(kMaxFileBytes) + " bytes");
        }
        diag().warnOnce("settings file: unusable and comment lines dropped to keep it under " +
                        std::to_string(kMaxFileBytes) + " bytes: " + path_);
    }
    const std::string failure =
        inPlace ? replaceInPlace(fd, out) : replaceByRename(target, out, mode_);
    if (fd >= 0) ::close(fd);
    if (!failure.empty()) return notSaved(failure);
    // What the file holds now, other processes' saves included, is what we know.
    values_ = merged.values();
    base_ = values_;
    changed_.clear();
    removedKeys_.clear();
    removedPrefixes_.clear();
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

std::string MemorySettingsStore::getText(const std::string& key, const std::string& fallback) {
    return textOf(values_, key, fallback);
}

void MemorySettingsStore::setText(const std::string& key, const std::string& value) {
    if (keepableText(key, value)) values_[key] = quoteSettingText(value);
}

void MemorySettingsStore::remove(const std::string& key) {
    values_.erase(key);
}

void MemorySettingsStore::removeStartingWith(const std::string& prefix) {
    eraseStartingWith(values_, prefix);
}

}  // namespace eng
