#pragma once
// The pictures the last start's first frame drew, kept in the user's cache folder so that the
// next start can decode them beside its window and GL setup (TextureCache::decodeAhead). Only a
// hint: a wrong or stale list costs some decoding on a spare thread, never a different frame.
#include <string>
#include <vector>

namespace desktop {

// $XDG_CACHE_HOME/abc-trail/NAME, else ~/.cache/abc-trail/NAME; empty when neither names an
// absolute folder.
std::string cacheFilePath(const std::string& name);
inline std::string startPicturesPath() {
    return cacheFilePath("start-pictures");
}

// The names in the file at `path`, one a line (at most 512 of at most 255 bytes each, bare
// file names only); none when it is missing or unreadable.
std::vector<std::string> readStartPictures(const std::string& path);

// Writes `lines` to `path` through a new file renamed over it, making its folder. Failures are
// ignored (the file is left as it was).
void replaceFileLines(const std::string& path, const std::vector<std::string>& lines);

// Writes `names` to `path` (through a new file renamed over it, making its folder) unless it
// holds them already. Failures are ignored: the list is only a hint.
void writeStartPictures(const std::string& path, const std::vector<std::string>& names);

}  // namespace desktop
