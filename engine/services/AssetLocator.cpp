/*
 * Finds assets by bare name under root_ and reads them whole, up to a size limit. read opens the
 * file first and then checks it through the descriptor, so the file checked is the file read. Its
 * failures empty the buffer, return false and go through warnOnce, so the same message appears
 * once; exists answers without a warning.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime/Director.h"
#include "engine/services/Services.h"

namespace eng {

namespace {

// Only bare file names: nothing that could name a path outside the asset folder.
bool acceptable(const std::string& name) {
    if (name.empty()) return false;
    // The length 3 is needed because the set contains a NUL, at which a plain literal would end. A
    // NUL inside a name would cut the path short at c_str().
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    // Refuses two dots in a row anywhere, so "a..b.png" is turned down as well.
    return name.find("..") == std::string::npos;
}

}  // namespace

bool AssetLocator::exists(const std::string& name) const {
    if (!acceptable(name)) return false;
    // With an error_code the check returns false on failure instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(root_) / name, ec);
}

bool AssetLocator::read(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes) {
    out.clear();
    // Runs before the name is checked, so the hook also hears of names that are then refused.
    if (readHook_) readHook_(name);
    Diagnostics& diag = director().diagnostics();
    if (!acceptable(name)) {
        diag.warnOnce("missing asset: " + name);
        return false;
    }
    const std::string path = (std::filesystem::path(root_) / name).string();
    // Without blocking: a FIFO in the asset's place must not hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because the string building below may change errno.
        const int err = errno;
        diag.warnOnce(err == ENOENT || err == ENOTDIR
                          ? "missing asset: " + name
                          : "unreadable asset: " + name + " (" + std::strerror(err) + ")");
        return false;
    }
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = "unreadable asset: " + name + " (" + std::strerror(errno) + ")";
    } else if (S_ISDIR(st.st_mode)) {
        problem = "unreadable asset: " + name + " (a folder)";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "unreadable asset: " + name + " (not a regular file)";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        problem = "asset too large: " + name + " (" + std::to_string(st.st_size) +
                  " bytes, at most " + std::to_string(maxBytes) + ")";
    } else {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        // Reads until read returns 0 rather than trusting the size from fstat. A 10-byte file
        // fills the buffer, which then grows to 4106 bytes; the next read returns 0 and the final
        // resize cuts it back to 10.
        for (;;) {
            if (done == out.size()) out.resize(done + 4096);  // it grew since fstat
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = "unreadable asset: " + name + " (" + std::strerror(errno) + ")";
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
            // Repeats the limit on the bytes actually read, since the file may have grown past it
            // after fstat.
            if (done > maxBytes) {
                problem = "asset too large: " + name + " (more than " + std::to_string(maxBytes) +
                          " bytes)";
                break;
            }
        }
        out.resize(done);
    }
    ::close(fd);
    if (problem.empty()) return true;
    out.clear();
    diag.warnOnce(problem);
    return false;
}

}  // namespace eng
