// The menu end to end through the abc-trail-headless binary: a script on a tablet window,
// its log file and its dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The dump is taken before the tap, so it shows the menu with no gate opened, while the log also
// covers the tap.
TEST(MenuScript, TabletWindowRunShowsTheCentredBookAndAsksTheParentGate) {
    std::string pattern = (fs::temp_directory_path() / "abc-menu-script-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the string must be writable, and dir may only be
    // taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path script = dir / "script.txt", log = dir / "log.jsonl",
                   dumpFile = dir / "menu.json";
    // At 1024 x 768 the like button stands at (956.4, 697.2) in window pixels: view (956, 71).
    std::ofstream(script) << "wait 1.5\n"
                          << "dump " << dumpFile.string() << "\n"
                          << "tap 956 71\n"
                          << "wait 0.5\n";
    // Single quotes keep a path with spaces as one shell argument. The binary's output is
    // discarded, so the exit status, log and dump are all there is to judge by.
    const std::string cmd = std::string("'") + HEADLESS_BINARY + "' --window 1024x768 --assets '" +
                            ABC_ASSET_DIR + "' --settings '" + (dir / "settings.txt").string() +
                            "' --log '" + log.string() + "' --script '" + script.string() +
                            "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS means something only after
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> brief;
    // A log that cannot be opened gives no lines, so brief stays empty and the comparison below
    // fails.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line);
        const std::string kind = e["kind"];
        if (kind == "host") brief.push_back("host " + e["call"].get<std::string>());
        if (kind == "scene") brief.push_back("scene " + e["name"].get<std::string>());
        if (kind == "effect") brief.push_back("effect " + e["file"].get<std::string>());
        if (kind == "music") brief.push_back("music " + e["op"].get<std::string>());
        if (kind == "gateOpen") brief.push_back("gateOpen " + e["for"].get<std::string>());
    }
    // The like button's request waits for the parent gate, which the script leaves open.
    EXPECT_EQ(brief, (std::vector<std::string>{"music play", "host BannerHide", "scene MainMenu",
                                               "effect PlayButton.mp3", "gateOpen RateGame"}));

    std::ifstream dumpIn(dumpFile);
    // With exceptions off, a missing or malformed dump yields a discarded value, which the next
    // assertion reports.
    const json d = json::parse(dumpIn, nullptr, false);
    ASSERT_FALSE(d.is_discarded()) << "no dump written";
    // Points into d rather than copying the node, so d must outlive it.
    const json* book = nullptr;
    for (const json& child : d["scene"]["children"].at(0)["children"])
        if (child["name"] == "bookSprite") book = &child;
    ASSERT_NE(book, nullptr);
    const json& box = (*book)["worldBox"];
    // Left edge plus half the width gives the centre: x = 567 * 0.901408 = 511.1, and y = 325 *
    // 0.901408 + 80 = 372.96, within 0.05 of 373.0.
    EXPECT_NEAR(box[0].get<double>() + box[2].get<double>() / 2, 511.1, 0.05);
    EXPECT_NEAR(box[1].get<double>() + box[3].get<double>() / 2, 373.0, 0.05);
    // A failed ASSERT returns before this, leaving the directory and its files in place.
    fs::remove_all(dir);
}

}  // namespace
