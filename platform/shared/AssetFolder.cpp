/*
 * Finds the asset folder from the running program's own location, or checks the one the caller
 * names. resolveAssetFolder() is the entry that ties the other functions together. Failures come
 * back as empty strings or messages, and the file system calls take an error_code rather than
 * throw.
 */
#include "platform/shared/AssetFolder.h"

#include <filesystem>
#include <system_error>

#ifndef ABC_ASSETS_FROM_PROGRAM
#define ABC_ASSETS_FROM_PROGRAM "../share/abc-trail/assets"
#endif

namespace shared {

namespace fs = std::filesystem;

std::string executableFolder() {
    std::error_code ec;
    // Linux names the running binary here, with every link resolved.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::string defaultAssetFolder() {
    const std::string folder = executableFolder();
    if (folder.empty()) return {};
    // Works on the text alone, so the folder need not exist: /opt/x/bin gives
    // /opt/x/share/abc-trail/assets.
    return (fs::path(folder) / ABC_ASSETS_FROM_PROGRAM).lexically_normal().string();
}

std::string checkAssetFolder(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return "no such folder " + dir;
    return {};
}

std::string resolveAssetFolder(const std::string& given, std::string& error) {
    if (!given.empty()) {
        // A bad given folder is an error; it does not fall back to the default.
        if (std::string problem = checkAssetFolder(given); !problem.empty()) {
            error = "--assets: " + problem;
            return {};
        }
        // Success leaves `error` untouched, so test the returned string instead.
        return given;
    }
    const std::string folder = defaultAssetFolder();
    if (folder.empty()) {
        error =
            "cannot tell where this program is, so cannot find its assets; "
            "name the folder with --assets DIR";
        return {};
    }
    if (!checkAssetFolder(folder).empty()) {
        error = "no asset folder at " + folder +
                " (beside the program); "
                "name the folder with --assets DIR";
        return {};
    }
    return folder;
}

}  // namespace shared
