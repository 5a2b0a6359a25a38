/*
 * Keeps a short list of file names in the user's cache folder between runs. Reading and writing
 * use the same name filter and the same cap, so a damaged file can yield fewer names but not one
 * holding a path separator. Writing first reads the old list back and leaves the disk alone when
 * nothing changed; otherwise a finished new file takes the old one's place.
 */
#include "platform/desktop/StartPictures.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace desktop {

namespace {
constexpr std::size_t kMaxNames = 512, kMaxNameBytes = 255;

bool bareName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.find("..") != std::string::npos)
        return false;
    // The cast matters where char is signed: bytes of UTF-8 names from 0x80 up would be negative
    // there and count as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}
}  // namespace

std::string cacheFilePath(const std::string& name) {
    std::string base;
    // A relative or empty value is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.cache";
    } else {
        return {};
    }
    return (std::filesystem::path(base) / "abc-trail" / name).lexically_normal();
}

std::vector<std::string> readStartPictures(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return names;
    std::ifstream in(path);
    std::string line;
    while (names.size() < kMaxNames && std::getline(in, line))
        if (bareName(line)) names.push_back(line);
    return names;
}

void replaceFileLines(const std::string& path, const std::vector<std::string>& lines) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The process id keeps two running copies from writing the same new file. It sits beside the
    // target because a rename cannot cross file systems.
    const std::string fresh = path + ".new-" + std::to_string(::getpid());
    {
        std::ofstream out(fresh, std::ios::trunc);
        for (const std::string& l : lines) out << l << '\n';
        // Flushing here brings out a full disk while the old file is still in place.
        if (!out.flush()) {
            std::filesystem::remove(fresh, ec);
            return;
        }
    }
    std::filesystem::rename(fresh, path, ec);
    if (ec) std::filesystem::remove(fresh, ec);
}

void writeStartPictures(const std::string& path, const std::vector<std::string>& names) {
    if (path.empty() || readStartPictures(path) == names) return;
    std::vector<std::string> kept;
    for (const std::string& n : names)
        if (bareName(n) && kept.size() < kMaxNames) kept.push_back(n);
    replaceFileLines(path, kept);
}

}  // namespace desktop
