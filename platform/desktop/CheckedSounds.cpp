/*
 * Keeps a set of length and hash pairs, filled from a text file on construction and extended by
 * add(), which also appends one line per new sound. Lookups use only the set, so the file is read
 * just once.
 */
#include "platform/desktop/CheckedSounds.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace desktop {

namespace {
// The check a line vouches for: a changed check starts afresh.
constexpr char kTag[] = "mp3-whole-1";
constexpr std::size_t kMaxSounds = 4096;
}  // namespace

// The xor comes before the multiplication, which wraps modulo 2^64; changing either would orphan
// the stored hashes.
uint64_t CheckedSounds::hash(const std::vector<uint8_t>& data) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const uint8_t b : data) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

CheckedSounds::CheckedSounds(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    if (path_.empty() || !std::filesystem::is_regular_file(path_, ec)) return;
    std::ifstream in(path_);
    std::string line;
    while (known_.size() < kMaxSounds && std::getline(in, line)) {
        char tag[16] = {};
        unsigned long long size = 0;
        uint64_t h = 0;
        char rest = 0;
        // Exactly three fields must match: a fourth means trailing text, and the line is skipped.
        if (std::sscanf(line.c_str(), "%15s %llu %" SCNx64 " %c", tag, &size, &h, &rest) == 3 &&
            std::string(tag) == kTag)
            known_.emplace(std::size_t(size), h);
    }
}

bool CheckedSounds::known(const std::vector<uint8_t>& data) const {
    return !data.empty() && known_.count({data.size(), hash(data)}) > 0;
}

void CheckedSounds::add(const std::vector<uint8_t>& data) {
    if (path_.empty() || data.empty() || known_.size() >= kMaxSounds) return;
    const std::pair<std::size_t, uint64_t> key{data.size(), hash(data)};
    // A sound already in the set adds no second line to the file.
    if (!known_.insert(key).second) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    char line[64];
    // The longest line is 11 + 1 + 20 + 1 + 16 + 1 = 50 characters, so it fits the buffer.
    std::snprintf(line, sizeof line, "%s %llu %016" PRIx64 "\n", kTag,
                  static_cast<unsigned long long>(key.first), key.second);
    std::ofstream(path_, std::ios::app) << line;
}

}  // namespace desktop
