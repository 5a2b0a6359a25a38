// The player's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Options.h"

namespace {

// Puts a program name first, as main's argv has it. The list is taken by value, so the insert
// leaves the caller's arguments as they were.
desktop::ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "abc-trail");
    return desktop::parseOptions(int(args.size()), args.data());
}

TEST(Options, DefaultsAndEveryFlag) {
    desktop::ParsedOptions none = parse({});
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.options.width, 1136);
    EXPECT_EQ(none.options.height, 640);
    EXPECT_FALSE(none.options.fullscreen);
    EXPECT_TRUE(none.options.screenshotPath.empty());
    EXPECT_FALSE(none.options.version);
    EXPECT_TRUE(parse({"--version"}).options.version);

    // 800x450 differs from the default 1136x640, so a size that was accepted but not stored fails
    // below. --screenshot and --at appear together because either one alone is an error.
    desktop::ParsedOptions all =
        parse({"--window", "800x450", "--fullscreen", "--verbose", "--assets", "/a", "--log",
               "l.jsonl", "--screenshot", "s.png", "--at", "2.5"});
    ASSERT_EQ(all.error, "");
    const desktop::Options& o = all.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 450);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.logPath, "l.jsonl");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 2.5);
}

TEST(Options, BadCommandLinesNameTheirFault) {
    // The sizes sit at the edges of the range: 0 is just below the smallest side, 8193 just above
    // the largest. 12a4 catches a parser that stops at the first non-digit and takes 12. Bad --at
    // values come with a --screenshot, so the rule that the two go together can't be what rejects
    // them.
    struct Case {
        std::vector<const char*> args;
        std::string mention;  // the error must name this
    } cases[] = {
        {{"--window"}, "--window needs a value"},
        {{"--window", "1136"}, "'1136'"},
        {{"--window", "0x640"}, "'0x640'"},
        {{"--window", "1136x-640"}, "'1136x-640'"},
        {{"--window", "99999x640"}, "'99999x640'"},
        {{"--window", "12a4x640"}, "'12a4x640'"},
        {{"--window", "8193x640"}, "sides from 1 to 8192"},
        {{"--window", "800x450", "--window", "640x480"}, "--window given twice"},
        {{"--log", "a", "--log", "b"}, "--log given twice"},
        {{"--screenshot", "a.png", "--at", "1", "--at", "2"}, "--at given twice"},
        {{"--at", "soon", "--screenshot", "s.png"}, "'soon'"},
        {{"--at", "-1", "--screenshot", "s.png"}, "'-1'"},
        {{"--at", "nan", "--screenshot", "s.png"}, "'nan'"},
        {{"--screenshot", "s.png"}, "go together"},
        {{"--at", "1"}, "go together"},
        {{"--screenshot", "", "--at", "1"}, "file name"},
        {{"--fulscreen"}, "'--fulscreen'"},
    };
    // The mention may stand anywhere in the error, so the wording around it is free to change. A
    // line wrongly accepted leaves the error empty and fails too, as no mention is empty.
    for (const Case& c : cases) {
        desktop::ParsedOptions r = parse(c.args);
        EXPECT_NE(r.error.find(c.mention), std::string::npos)
            << "args starting " << c.args[0] << ": error '" << r.error << "'";
    }
}

}  // namespace
