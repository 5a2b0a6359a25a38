// The start's list of first pictures, kept in the cache folder: only bare file names are read
// back (a list edited by hand or damaged cannot name a path outside the asset folder), and the
// folder comes from XDG_CACHE_HOME or HOME.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/StartPictures.h"

namespace {

TEST(StartPictures, OnlyBareNamesComeBackAndTheFolderFollowsTheEnvironment) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("abc-start-pictures-" + std::to_string(::getpid()));
    const std::string path = (dir / "abc-trail" / "start-pictures").string();
    EXPECT_TRUE(desktop::readStartPictures(path).empty());  // none yet

    desktop::writeStartPictures(path, {"Splash_BG.png", "../secret.png", "sub/x.png",
                                       std::string("tab\tname.png"), "", "Title.png"});
    EXPECT_EQ(desktop::readStartPictures(path),
              (std::vector<std::string>{"Splash_BG.png", "Title.png"}));
    // Lines written by someone else are filtered the same way.
    std::ofstream(path, std::ios::trunc) << "A.png\n..\n/etc/passwd\nB.jpg\n"
                                         << std::string(300, 'x') << "\n";
    EXPECT_EQ(desktop::readStartPictures(path), (std::vector<std::string>{"A.png", "B.jpg"}));
    // A folder where the file should be reads as no list, and writing over it fails quietly.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    EXPECT_TRUE(desktop::readStartPictures(path).empty());
    desktop::writeStartPictures(path, {"A.png"});
    EXPECT_TRUE(std::filesystem::is_directory(path));

    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string keptCache = oldCache ? oldCache : "", keptHome = oldHome ? oldHome : "";
    const struct {
        const char* cache;
        const char* home;
        const char* path;
    } cases[] = {{"/c", "/h", "/c/abc-trail/start-pictures"},
                 {"relative", "/h", "/h/.cache/abc-trail/start-pictures"},
                 {nullptr, "/h/", "/h/.cache/abc-trail/start-pictures"},
                 {nullptr, "relative", ""},
                 {nullptr, nullptr, ""}};
    for (const auto& c : cases) {
        c.cache ? setenv("XDG_CACHE_HOME", c.cache, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(desktop::startPicturesPath(), c.path)
            << (c.cache ? c.cache : "-") << " " << (c.home ? c.home : "-");
    }
    oldCache ? setenv("XDG_CACHE_HOME", keptCache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    oldHome ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
    std::filesystem::remove_all(dir);
}

}  // namespace
