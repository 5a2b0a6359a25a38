// The start's list of libraries, kept in the cache folder: only files that may be trusted are
// read back, only under the environment the list was made in, and what the preload loaded is
// let go again unless something else loaded it too.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/DriverPin.h"
#include "platform/desktop/StartLibraries.h"

namespace {

namespace fs = std::filesystem;

bool loaded(const std::string& path) {
    void* h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

class StartLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("abc-start-libraries-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        list_ = (dir_ / "abc-trail" / "start-libraries").string();
        // A copy of its own beside it (a temporary folder may forbid running code), writable
        // by its owner only whatever the build's umask was.
        probe_ = (fs::path(PRELOAD_PROBE).parent_path() /
                  ("probe-copy-" + std::to_string(::getpid()) + ".so"))
                     .lexically_normal()
                     .string();
        fs::remove(probe_);
        fs::copy_file(PRELOAD_PROBE, probe_);
        fs::permissions(probe_, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        fs::remove(probe_);
    }
    fs::path dir_;
    std::string list_;
    std::string probe_;
};

TEST_F(StartLibrariesTest, OnlyTrustedFilesUnderTheSameEnvironmentAreRead) {
    const std::string key = desktop::libraryLookupKey();
    EXPECT_TRUE(desktop::readStartLibraries(list_, key).empty());  // no list yet

    const std::string shared = (dir_ / "shared.so").string();
    fs::copy_file(probe_, shared);
    fs::permissions(shared, fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::add);
    const std::vector<std::string> written = {
        probe_,
        (dir_ / "missing.so").string(),
        shared,                                                // others may change it
        dir_.string(),                                         // a folder
        "libGL.so.1",                                          // not a path
        (dir_ / ".." / fs::path(probe_).filename()).string(),  // not normal
        probe_ + "\t",
    };
    desktop::writeStartLibraries(list_, key, written);
    EXPECT_EQ(desktop::readStartLibraries(list_, key), (std::vector<std::string>{probe_}));
    // Under another environment (another driver, another library search) the list is not used.
    EXPECT_TRUE(desktop::readStartLibraries(list_, key + "0").empty());
    // A list written by someone else is filtered the same way; a first line that is no key
    // reads as no list.
    std::ofstream(list_, std::ios::trunc) << key << "\n"
                                          << shared << "\nrelative.so\n"
                                          << probe_ << "\n";
    EXPECT_EQ(desktop::readStartLibraries(list_, key), (std::vector<std::string>{probe_}));
    std::ofstream(list_, std::ios::trunc) << probe_ << "\n" << probe_ << "\n";
    EXPECT_TRUE(desktop::readStartLibraries(list_, key).empty());

    // The key follows the variables that choose libraries, and only those.
    const char* old = std::getenv("MESA_LOADER_DRIVER_OVERRIDE");
    const std::string kept = old ? old : "";
    ::setenv("MESA_LOADER_DRIVER_OVERRIDE", "abc-test-driver", 1);
    const std::string other = desktop::libraryLookupKey();
    ::setenv("ABC_UNRELATED_SETTING", "1", 1);
    EXPECT_EQ(desktop::libraryLookupKey(), other);
    ::unsetenv("ABC_UNRELATED_SETTING");
    if (old) {
        ::setenv("MESA_LOADER_DRIVER_OVERRIDE", kept.c_str(), 1);
    } else {
        ::unsetenv("MESA_LOADER_DRIVER_OVERRIDE");
    }
    EXPECT_NE(other, key);
    EXPECT_EQ(desktop::libraryLookupKey(), key);
}

TEST_F(StartLibrariesTest, PreloadedLibrariesGoAgainUnlessSomethingElseLoadedThem) {
    ASSERT_FALSE(loaded(probe_));
    const std::set<std::string> before = desktop::loadedLibraries();
    desktop::writeStartLibraries(list_, desktop::libraryLookupKey(),
                                 {(dir_ / "missing.so").string(), probe_});

    desktop::LibraryPreload unused;
    unused.start(list_);
    EXPECT_EQ(unused.finish(), 1u);
    EXPECT_FALSE(loaded(probe_));  // nothing else needed it: unloaded again
    EXPECT_EQ(unused.finish(), 0u);

    // Loaded meanwhile by someone else too (as the GL driver loads its libraries): it stays.
    desktop::LibraryPreload used;
    used.start(list_);
    void* own = dlopen(probe_.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(used.finish(), 1u);
    EXPECT_TRUE(loaded(probe_));
    EXPECT_EQ(desktop::librariesLoadedSince(before), (std::vector<std::string>{probe_}));
    dlclose(own);
    EXPECT_FALSE(loaded(probe_));

    // No list: nothing is loaded.
    desktop::LibraryPreload none;
    none.start((dir_ / "no-such-list").string());
    EXPECT_EQ(none.finish(), 0u);
}

}  // namespace
