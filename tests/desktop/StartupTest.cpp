// The player's checks before it opens a window: an asset folder that is not there stops it with
// a named error and exit 2 (no window of placeholder squares), a moved copy looks for the pack
// beside itself, and --version prints the project's version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "Process.h"

namespace {

namespace fs = std::filesystem;

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "abc-startup-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(Startup, NoAssetFolderIsANamedErrorWithExit2) {
    // A copy of the player installed where no pack lies beside it.
    fs::create_directories(dir / "moved" / "bin");
    const fs::path moved = dir / "moved" / "bin" / "abc-trail";
    fs::copy_file(PLAYER_BINARY, moved);
    const std::string beside = (dir / "moved" / "share" / "abc-trail" / "assets").string();

    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::string output;
    } cases[] = {
        {"--assets names no folder",
         {PLAYER_BINARY, "--assets", "/no/such/folder"},
         "abc-trail: --assets: no such folder /no/such/folder\n"},
        {"--assets names a file",
         {PLAYER_BINARY, "--assets", PLAYER_BINARY},
         std::string("abc-trail: --assets: no such folder ") + PLAYER_BINARY + "\n"},
        {"no pack beside a moved player",
         {moved.string()},
         "abc-trail: no asset folder at " + beside +
             " (beside the program); name the folder with --assets DIR\n"},
    };
    // A display is offered: the check comes before any window.
    const std::map<std::string, std::string> env = {{"DISPLAY", ":0"}};
    for (const Case& c : cases) {
        int code = 0;
        const std::string output = desktop_test::runCapture(c.argv, env, 30, &code);
        EXPECT_EQ(code, 2) << c.what;
        EXPECT_EQ(output, c.output) << c.what;
    }
}

TEST_F(Startup, VersionPrintsTheProjectVersion) {
    int code = -1;
    const std::string output =
        desktop_test::runCapture({PLAYER_BINARY, "--version"}, {}, 30, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output, std::string("abc-trail ") + ABC_VERSION + "\n");
}

}  // namespace
