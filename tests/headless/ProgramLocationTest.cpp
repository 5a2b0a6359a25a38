// Where abc-trail-headless finds its assets without --assets: the pack at share/abc-trail/assets
// beside its bin/ folder, wherever that tree is; without one it stops with a named error. And
// --version prints the project's version.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ProgramLocation : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "abc-location-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A copy of the runner at PREFIX/bin, as an install elsewhere would put it.
    fs::path installCopy(const fs::path& prefix) const {
        fs::create_directories(prefix / "bin");
        const fs::path copy = prefix / "bin" / "abc-trail-headless";
        fs::copy_file(HEADLESS_BINARY, copy);
        return copy;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs `program args` from the scratch folder; fills out/err, returns the exit code.
    int run(const fs::path& program, const std::string& args) {
        const std::string cmd = "cd '" + dir.string() + "' && '" + program.string() + "' " + args +
                                " </dev/null >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        out = read(dir / "out.txt");
        err = read(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string out, err;
};

TEST_F(ProgramLocation, WithoutAPackBesideItTheRunnerStopsNamingWhereItLooked) {
    const fs::path program = installCopy(dir / "moved");
    EXPECT_EQ(run(program, "--script /dev/null"), 2);
    const std::string looked = (dir / "moved" / "share" / "abc-trail" / "assets").string();
    EXPECT_EQ(err, "abc-trail-headless: no asset folder at " + looked +
                       " (beside the program); name the folder with --assets DIR\n");
    EXPECT_EQ(out, "") << "nothing ran";

    // --assets still names one explicitly.
    EXPECT_EQ(run(program, std::string("--assets '") + ABC_ASSET_DIR + "' --script /dev/null"), 0)
        << err;
}

TEST_F(ProgramLocation, AMovedInstallFindsThePackBesideItself) {
    const fs::path prefix = dir / "elsewhere" / "usr";
    const fs::path program = installCopy(prefix);
    fs::create_directories(prefix / "share" / "abc-trail");
    fs::create_directory_symlink(ABC_ASSET_DIR, prefix / "share" / "abc-trail" / "assets");
    std::ofstream(dir / "script.txt") << "wait 0.5\ntap 568 320\nwait 1\n";

    ASSERT_EQ(run(program, "--log log.jsonl --script script.txt"), 0) << err;
    const std::string log = read(dir / "log.jsonl");
    EXPECT_NE(log.find("\"name\":\"MainMenu\""), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << "every picture was found: " << log;
    EXPECT_EQ(err.find("missing asset"), std::string::npos) << err;
}

TEST_F(ProgramLocation, VersionAndHelpPrintAndExit0) {
    EXPECT_EQ(run(HEADLESS_BINARY, "--version"), 0);
    EXPECT_EQ(out, std::string("abc-trail-headless ") + ABC_VERSION + "\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(run(HEADLESS_BINARY, "--help"), 0);
    EXPECT_NE(out.find("--version"), std::string::npos) << out;
}

}  // namespace
