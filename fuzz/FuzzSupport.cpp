/*
 * Sets up the surroundings of a fuzz run: one temporary folder per process, a director reset to
 * read its assets there, and the input written as a file into it.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/runtime/Director.h"

namespace fuzz {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "abc-trail-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // Registered after `dir` is built, so the handler runs before `dir` is destroyed. The
    // error_code form keeps a failed removal from throwing during exit.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

void freshDirector() {
    eng::Director::reset();
    eng::Director& d = eng::director();
    d.setWinSize({1136, 640});
    d.assets().setRoot(scratch().string());
    d.diagnostics().setQuiet(true);
}

void writeInput(const std::string& name, const uint8_t* data, std::size_t size) {
    // Truncates, so a shorter input keeps no bytes of the one before.
    std::ofstream out(scratch() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) std::abort();
}

}  // namespace fuzz
