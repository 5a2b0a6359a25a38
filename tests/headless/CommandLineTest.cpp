// The abc-trail-headless binary: exit codes and messages for bad flags, unreadable scripts
// and malformed lines (nothing runs then), and a good run's log and dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the headless binary as a separate process through the shell and checks what a caller sees:
// the exit code, stdout, stderr and the files it leaves. Each test gets its own temporary folder,
// which holds the scripts, the logs and the redirected streams and is deleted afterwards. run()
// feeds one command line and an optional stdin text, then loads both output streams into out and
// err for the checks. Exit code 2 means the command line, script or log file was refused before
// the run, 1 that something failed during the run, and 0 success.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "abc-cli-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the buffer must be writable and dir can
        // take the name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the binary reads it.
    void write(const char* name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so an empty result alone does not
    // show that the file exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the binary with `args` (already shell-quoted where needed) and optional stdin;
    // fills out/err and returns the exit code.
    int run(const std::string& args, const std::string& input = "") {
        // Stdin comes from this file even when input is empty: a script read from "-" then meets
        // end of file instead of waiting on the terminal.
        write("stdin.txt", input);
        // Paths are single-quoted here, but args goes in as given, so callers must quote any
        // argument the shell would split.
        std::string cmd = std::string("'") + HEADLESS_BINARY + "' " + args + " <'" +
                          path("stdin.txt") + "' >'" + path("out.txt") + "' 2>'" + path("err.txt") +
                          "'";
        int status = std::system(cmd.c_str());
        out = read(path("out.txt"));
        err = read(path("err.txt"));
        // -1 matches no exit code the tests expect, so an abnormal end cannot pass as a refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    // Output of the latest run only; each run() overwrites both.
    std::string out, err;
};

TEST_F(CommandLine, BadFlagsGiveUsageAndExit2) {
    struct Case {
        std::string args;
        const char* message;
    };
    // Each message is a fragment searched for in stderr. The window sides are tried just past the
    // limit (8193), at zero and with trailing text. Values such as -5x5 and -96 start with a dash
    // but must still be taken as the flag's value, giving "wants" and not "needs a value".
    const Case cases[] = {
        {"--bogus", "unknown flag --bogus"},
        {"stray", "unexpected argument stray"},
        {"--window", "--window needs a value"},
        {"--window 1136", "--window wants WxH"},
        {"--window 0x640", "--window wants WxH"},
        {"--window 1136x640x", "--window wants WxH"},
        {"--window -5x5", "--window wants WxH"},
        {"--window 99999x640", "--window wants WxH"},
        {"--window 8193x640", "sides from 1 to 8192"},
        {"--log a --log b", "--log given twice"},
        {"--dpi", "--dpi needs a value"},
        {"--dpi 0", "--dpi wants pixels per inch"},
        {"--dpi 160.5", "--dpi wants pixels per inch"},
        {"--dpi -96", "--dpi wants pixels per inch"},
        {"--dpi 99999", "--dpi wants pixels per inch"},
        {"--dpi 96 --dpi 160", "--dpi given twice"},
        {"--assets /no/such/assets", "--assets: no such folder /no/such/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("usage: abc-trail-headless"), std::string::npos) << err;
        EXPECT_EQ(out, "") << "nothing ran";
    }
}

TEST_F(CommandLine, UnreadableScriptExits2NamingIt) {
    // Two ways to fail: the first path does not exist, while the second is a folder, which Linux
    // lets a program open for reading but not read.
    for (std::string script : {path("absent.txt"), dir.string()}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(run("--script '" + script + "'"), 2);
        EXPECT_NE(err.find("cannot read script " + script), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

TEST_F(CommandLine, MalformedLineStopsBeforeLaunch) {
    // The bad line is the fourth, since the comment line counts too. The dump before it would
    // leave early.json behind if commands ran while the script was still being parsed.
    write("bad.txt", "wait 1\n# ok\ndump " + path("early.json") + "\ntap 1 nope\n");
    EXPECT_EQ(run("--log '" + path("log.jsonl") + "' --script '" + path("bad.txt") + "'"), 2);
    // The whole of stderr is compared, so a script error must not be followed by the usage text
    // that flag errors print.
    EXPECT_EQ(err, path("bad.txt") + ":4: 'nope' is not a number\n");
    EXPECT_FALSE(fs::exists(path("log.jsonl"))) << "the game was not launched";
    EXPECT_FALSE(fs::exists(path("early.json"))) << "no command ran";

    EXPECT_EQ(run("--script -", "wait\n"), 2);
    EXPECT_EQ(err, "<stdin>:1: wait takes SECONDS, got 0 arguments\n");
    EXPECT_EQ(out, "");

    // A megabyte with no newline: one short line on stderr, nothing run.
    write("long.txt", std::string(1 << 20, 'z'));
    EXPECT_EQ(run("--script '" + path("long.txt") + "'"), 2);
    EXPECT_EQ(err, path("long.txt") + ":1: line is longer than 4096 bytes\n");
    EXPECT_EQ(out, "");
}

TEST_F(CommandLine, GoodScriptLogsToStdoutAndDumps) {
    write("good.txt",
          "# demo\nwait 0.5\ntap 10 10\ndrag 1 1 50 50 0.1\nbackground\nwait 1\n"
          "foreground\nwait 0.1\ndump " +
              path("state.json") + "\n");
    // Fatal on failure: without the dump, parsing the empty text further down would throw and hide
    // the real error.
    ASSERT_EQ(run("--window 1024x768 --settings '" + path("s/settings.txt") + "' --script '" +
                  path("good.txt") + "'"),
              0)
        << err;
    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // parse throws on anything that is not JSON, so a stray line of plain text on stdout fails
        // the test.
        json e = json::parse(line);
        EXPECT_TRUE(e["t"].is_number()) << line;
        EXPECT_TRUE(e["kind"].is_string()) << line;
    }
    EXPECT_GT(count, 0) << "the launch lines are on stdout";
    json dump = json::parse(read(path("state.json")));
    EXPECT_EQ(dump["window"], json::array({1024, 768}));
    // 0.5 s, a tap (2 frames), a drag of 6 moves (8 frames), the stopped second, 0.1 s.
    EXPECT_NEAR(dump["t"].get<double>(), (30 + 2 + 8 + 6) / 60.0, 1e-4);
}

TEST_F(CommandLine, LogFlagWritesTheFileInstead) {
    ASSERT_EQ(run("--log '" + path("log.jsonl") + "' --script -", "wait 0.1\n"), 0) << err;
    EXPECT_EQ(out, "");
    std::istringstream lines(read(path("log.jsonl")));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(json::parse(line).contains("kind")) << line;
    EXPECT_GT(count, 0);

    // A log that cannot be created is refused with 2, unlike one that fails while being written,
    // which exits with 1.
    EXPECT_EQ(run("--log /no/such/dir/log.jsonl --script -", "wait 0.1\n"), 2);
    EXPECT_NE(err.find("cannot write log file /no/such/dir/log.jsonl"), std::string::npos);
}

// A log that cannot be written to the end (a full disk, an I/O error) is reported at the end
// of the run, which then fails: the log the caller asked for is incomplete.
TEST_F(CommandLine, ALogWriteErrorIsReportedAndExits1) {
    // /dev/full opens normally but fails writes with "no space left", so the error can only appear
    // once the run is writing its log.
    EXPECT_EQ(run("--log /dev/full --script -", "wait 0.1\n"), 1);
    EXPECT_NE(err.find("abc-trail-headless: cannot write log file /dev/full (No space left on "
                       "device): the log is incomplete"),
              std::string::npos)
        << err;
}

TEST_F(CommandLine, FailedDumpExits1NamingTheLine) {
    EXPECT_EQ(run("--script -", "wait 0.1\ndump /no/such/dir/d.json\n"), 1);
    EXPECT_EQ(err, "<stdin>: line 2: cannot write dump file /no/such/dir/d.json\n");
}

TEST_F(CommandLine, DemoScriptRunsIntoTracing) {
    ASSERT_EQ(run(std::string("--script '") + DEMO_SCRIPT + "'"), 0) << err;
    bool tracing = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        json e = json::parse(line);
        // Lines of other kinds may lack "name"; the kind is tested first, and a missing key reads
        // as null, which equals no string.
        if (e["kind"] == "scene" && e["name"] == "Learn_Part2_Trace") tracing = true;
    }
    EXPECT_TRUE(tracing) << "the demo's tap no longer opens tracing:\n" << out;
}

TEST_F(CommandLine, HelpExits0) {
    EXPECT_EQ(run("--help"), 0);
    // Help that was asked for goes to stdout; the usage text after a bad flag goes to stderr.
    EXPECT_NE(out.find("usage: abc-trail-headless"), std::string::npos);
}

}  // namespace
