#pragma once
// The shared libraries the last start loaded before its window was open (SDL's video and sound
// drivers, the GL driver and all it needs), kept in the user's cache folder. The next start
// loads them on a thread of its own while SDL connects to the display, so that opening the
// window and its GL context finds them loaded: the dynamic linker's work for the GL driver is
// the larger part of that step. Only a hint: the list is taken only under the same environment
// for library lookup and driver choice it was made under, only files root or this user owns
// and no one else may change are loaded, and what the window turns out not to need is unloaded
// again once it is open.
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/StartPictures.h"

namespace desktop {

inline std::string startLibrariesPath() {
    return cacheFilePath("start-libraries");
}

// A digest of the environment variables that choose which library files a start loads (the
// dynamic linker's search, the GL vendor and driver, SDL's drivers, the display), as it is now.
std::string libraryLookupKey();

// The paths the file at `path` lists (at most 64) when it was written under `key`; of those
// only absolute, normal paths of regular files owned by root or by this user and writable by no
// one else. None when the file is missing or unreadable.
std::vector<std::string> readStartLibraries(const std::string& path, const std::string& key);

// Writes `paths` (absolute ones only) to `path` under `key`, through a new file renamed over
// it, unless it holds them already. Failures are ignored.
void writeStartLibraries(const std::string& path, const std::string& key,
                         const std::vector<std::string>& paths);

// The libraries loaded now that `before` does not hold, in the order they were loaded.
std::vector<std::string> librariesLoadedSince(const std::set<std::string>& before);

// Loads a list of libraries on a thread of its own.
class LibraryPreload {
public:
    LibraryPreload() = default;
    ~LibraryPreload();
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;

    // Starts a thread that reads the list at `listPath` (as readStartLibraries, under the
    // environment's key as it is now, which key() then returns) and loads its
    // libraries in their order, each with all its symbols bound so that the work is done there;
    // one that fails to load is skipped.
    void start(const std::string& listPath);
    // Waits for the thread and lets go of what it loaded: a library nothing else has loaded
    // since is unloaded. Returns how many it had loaded.
    std::size_t finish();
    const std::string& key() const { return key_; }

private:
    std::string key_;
    std::thread thread_;
    std::vector<void*> handles_;  // written by the thread only until it is joined
};

}  // namespace desktop
