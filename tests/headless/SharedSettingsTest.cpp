// Two abc-trail-headless processes on one settings file, their saves interleaved: the first
// reads the file at its launch and is held (its script dumps into a FIFO nobody reads yet)
// while the second switches the music off, traces A and quits; then the first traces A too.
// Every changed setting survives and the two traces add up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

namespace fs = std::filesystem;
using headless_test::json;

constexpr int kW = 1136, kH = 640;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Script lines that open the tracing board and trace A in one stroke through its checkpoints,
// and the view centre of the music button there; found by the game itself, in-process.
struct TracingMoves {
    std::vector<std::string> openBoard, traceA;
    eng::Vec2 musicButton;
};

TracingMoves tracingMoves() {
    TracingMoves m;
    headless::Options o;
    o.width = kW;
    o.height = kH;
    o.assets = ABC_ASSET_DIR;
    o.quiet = true;
    headless::Runner runner(o);
    EXPECT_TRUE(runner.launch());
    runner.wait(0.5);
    auto centre = [&](const std::string& name) {
        const json d = json::parse(runner.dumpJson());
        const json* n = headless_test::findNode(d["scene"], name);
        EXPECT_NE(n, nullptr) << name;
        return n ? headless_test::viewPointIn(*n, kH) : eng::Vec2{};
    };
    const eng::Vec2 button = centre("tracingButton");
    runner.tap(button);
    runner.wait(1.5);
    m.openBoard = {"wait 0.5", "tap " + std::to_string(button.x) + " " + std::to_string(button.y),
                   "wait 1.5"};
    m.musicButton = centre("musicButton");
    std::vector<eng::Vec2> points;
    const json d = json::parse(runner.dumpJson());
    for (int i = 1;; ++i) {
        const json* n =
            headless_test::findNode(d["scene"], "checkpointSprites[" + std::to_string(i) + "]");
        if (!n) break;
        points.push_back(headless_test::viewPointIn(*n, kH));
    }
    EXPECT_GE(points.size(), 2u);
    auto at = [](eng::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    m.traceA.push_back("down " + at(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i)
        for (int k = 1; k <= 8; ++k) {
            const float f = k / 8.0f;
            m.traceA.push_back("move " + at(points[i - 1] + (points[i] - points[i - 1]) * f));
        }
    m.traceA.push_back("up " + at(points.back()));
    m.traceA.push_back("wait 5");
    return m;
}

class SharedSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "abc-shared-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);  // a failed run's files are kept to look at
    }

    // Starts the runner on `script` with the shared settings file; its log goes to NAME.log.
    pid_t start(const std::string& name, const std::vector<std::string>& script) {
        std::string text;
        for (const std::string& l : script) text += l + "\n";
        std::ofstream(dir / (name + ".txt")) << text;
        const std::string scriptPath = (dir / (name + ".txt")).string();
        const std::string logPath = (dir / (name + ".log")).string();
        const std::string settings = settingsPath();
        const std::string size = std::to_string(kW) + "x" + std::to_string(kH);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(HEADLESS_BINARY, HEADLESS_BINARY, "--window", size.c_str(), "--assets",
                    ABC_ASSET_DIR, "--settings", settings.c_str(), "--log", logPath.c_str(),
                    "--script", scriptPath.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    static int finish(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits up to 30 s for `text` in NAME.log.
    bool waitInLog(const std::string& name, const std::string& text) {
        for (int i = 0; i < 3000; ++i) {
            if (readText(dir / (name + ".log")).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string settingsPath() const { return (dir / "settings").string(); }

    fs::path dir;
};

TEST_F(SharedSettingsFile, InterleavedSavesOfTwoRunnersKeepEveryChangeAndAddTheirCounts) {
    const TracingMoves moves = tracingMoves();
    ASSERT_FALSE(HasFailure());
    std::ofstream(settingsPath()) << "# the family's tablet\nTracedCount_A = 1\nMusicVolume=60\n";
    const std::string hold = (dir / "hold").string();
    ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);

    // First: launched (it has read the file and saved "SoundOn"), then held at the dump.
    std::vector<std::string> first = moves.openBoard;
    first.push_back("dump " + hold);
    first.insert(first.end(), moves.traceA.begin(), moves.traceA.end());
    const pid_t held = start("first", first);
    ASSERT_TRUE(waitInLog("first", "\"kind\":\"flush\"")) << readText(dir / "first.log");

    // Second, while the first waits: switches the music off and traces A.
    std::vector<std::string> second = moves.openBoard;
    second.push_back("tap " + std::to_string(moves.musicButton.x) + " " +
                     std::to_string(moves.musicButton.y));
    second.push_back("wait 1");
    second.insert(second.end(), moves.traceA.begin(), moves.traceA.end());
    const pid_t other = start("second", second);
    ASSERT_EQ(finish(other), 0) << readText(dir / "second.log");
    ASSERT_NE(readText(dir / "second.log").find("\"key\":\"TracedCount_A\",\"value\":2"),
              std::string::npos)
        << readText(dir / "second.log");

    // Let the first go on: it traces A on its own stale copy of the file.
    {
        std::ifstream release(hold);
        std::stringstream drained;
        drained << release.rdbuf();
    }
    ASSERT_EQ(finish(held), 0) << readText(dir / "first.log");
    EXPECT_NE(readText(dir / "first.log").find("\"key\":\"TracedCount_A\",\"value\":2"),
              std::string::npos)
        << "the first counted from what it read";

    const std::string settings = readText(settingsPath());
    EXPECT_EQ(settings,
              "# the family's tablet\nTracedCount_A = 3\nMusicVolume=60\nSoundOn=false\n");
}

}  // namespace
