#pragma once
// Sounds that soundDamage found whole, remembered by length and content hash in a file of the
// user's cache folder, so that a sound is decoded in full to check it once, not at every start
// (the launch music took a fifth of the start). A damaged sound is never remembered: it is
// checked, and warned about, every time. Only exact contents count: a file changed in any byte
// is checked again.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

class CheckedSounds {
public:
    // Reads the remembered sounds from `path` (none when it is empty, missing or unreadable;
    // lines it cannot read are skipped).
    explicit CheckedSounds(std::string path);
    bool known(const std::vector<uint8_t>& data) const;
    // Remembers a sound found whole, appending it to the file (failures are ignored: the
    // sound is only checked again next time).
    void add(const std::vector<uint8_t>& data);

    // 64-bit FNV-1a of the bytes.
    static uint64_t hash(const std::vector<uint8_t>& data);

private:
    std::string path_;
    std::set<std::pair<std::size_t, uint64_t>> known_;
};

}  // namespace desktop
