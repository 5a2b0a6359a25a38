#include "platform/desktop/StartLibraries.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/desktop/CheckedSounds.h"

extern char** environ;

namespace desktop {

namespace {
constexpr std::size_t kMaxLibraries = 64, kMaxPathBytes = 4096;

// The variables that choose which library files a start loads: the dynamic linker's search,
// the GL vendor and driver, SDL's drivers and the display. A list made under other values
// would load other files than this start's own search would find.
bool choosesLibraries(const char* entry) {
    static const char* const kPrefixes[] = {
        "LD_",  "LIBGL_", "MESA_", "GALLIUM_", "__GLX_",           "__EGL_",
        "EGL_", "GBM_",   "SDL_",  "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="};
    for (const char* p : kPrefixes)
        if (std::strncmp(entry, p, std::strlen(p)) == 0) return true;
    return false;
}
}  // namespace

std::string libraryLookupKey() {
    std::set<std::string> chosen;  // sorted: the key does not depend on the variables' order
    for (char** e = environ; e && *e; ++e)
        if (choosesLibraries(*e)) chosen.insert(*e);
    std::vector<uint8_t> bytes;
    for (const std::string& v : chosen) {
        bytes.insert(bytes.end(), v.begin(), v.end());
        bytes.push_back('\n');
    }
    char key[40];
    std::snprintf(key, sizeof key, "env %016" PRIx64, CheckedSounds::hash(bytes));
    return key;
}

namespace {
bool normalPath(const std::string& p) {
    if (p.empty() || p[0] != '/' || p.size() > kMaxPathBytes) return false;
    for (const char c : p)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return std::filesystem::path(p).lexically_normal().string() == p;
}

// A file this process would load anyway were it its search's result: owned by root or by this
// user, and no one else may write it.
bool trusted(const std::string& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_uid != 0 && st.st_uid != ::geteuid()) return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::vector<std::string> listedPaths(const std::string& path, const std::string& key) {
    std::vector<std::string> paths;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return paths;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != key) return paths;
    while (paths.size() < kMaxLibraries && std::getline(in, line))
        if (normalPath(line)) paths.push_back(line);
    return paths;
}

std::vector<std::string> trustedPaths(const std::string& path, const std::string& key) {
    std::vector<std::string> paths;
    for (std::string& p : listedPaths(path, key))
        if (trusted(p)) paths.push_back(std::move(p));
    return paths;
}
}  // namespace

std::vector<std::string> readStartLibraries(const std::string& path, const std::string& key) {
    return trustedPaths(path, key);
}

void writeStartLibraries(const std::string& path, const std::string& key,
                         const std::vector<std::string>& paths) {
    std::vector<std::string> lines = {key};
    for (const std::string& p : paths)
        if (normalPath(p) && lines.size() <= kMaxLibraries) lines.push_back(p);
    if (path.empty() ||
        listedPaths(path, key) == std::vector<std::string>(lines.begin() + 1, lines.end()))
        return;
    replaceFileLines(path, lines);
}

std::vector<std::string> librariesLoadedSince(const std::set<std::string>& before) {
    struct Seen {
        const std::set<std::string>* before;
        std::vector<std::string> out;
    } seen{&before, {}};
    // The dynamic linker lists its objects in the order they were loaded.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Seen*>(data);
            if (info->dlpi_name && info->dlpi_name[0] == '/' && !s->before->count(info->dlpi_name))
                s->out.emplace_back(info->dlpi_name);
            return 0;
        },
        &seen);
    return seen.out;
}

LibraryPreload::~LibraryPreload() {
    finish();
}

void LibraryPreload::start(const std::string& listPath) {
    finish();
    // The environment is read here: the caller may change it meanwhile (SDL's settings).
    key_ = libraryLookupKey();
    if (listPath.empty()) return;
    thread_ = std::thread([this, listPath] {
        // The list is in load order, each library before those it needs: loaded the other way
        // round, each load holds the dynamic linker's lock for one library's work only. That
        // lock is not fair, so a short pause after each lets in the main thread, which needs it
        // too meanwhile (SDL looking for its optional libraries).
        const std::vector<std::string> paths = trustedPaths(listPath, key_);
        for (auto p = paths.rbegin(); p != paths.rend(); ++p) {
            if (void* h = dlopen(p->c_str(), RTLD_NOW | RTLD_LOCAL)) handles_.push_back(h);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
}

std::size_t LibraryPreload::finish() {
    if (thread_.joinable()) thread_.join();
    const std::size_t n = handles_.size();
    for (void* h : handles_) dlclose(h);
    handles_.clear();
    return n;
}

}  // namespace desktop
