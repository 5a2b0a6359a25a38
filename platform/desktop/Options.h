#pragma once
// The player's command line.
#include <optional>
#include <string>

namespace desktop {

struct Options {
    int width = 1136, height = 640;  // window size, in window units
    bool fullscreen = false;         // the window takes the screen's size
    bool verbose = false;            // host requests on stderr
    std::string assets;              // asset folder; empty = the pack beside the program
    std::string logPath;             // JSON log lines, as the headless runner writes them
    std::string screenshotPath;      // save the frame drawn at screenshotAt seconds, then exit
    double screenshotAt = 0;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // names the bad argument; empty when the command line is valid
};

// argv[1..argc-1]. Unknown flags, missing values, bad sizes and a --screenshot without --at
// (or the other way round) are errors.
ParsedOptions parseOptions(int argc, const char* const* argv);

const char* usageText();

// "abc-trail VERSION", for --version.
std::string versionText();

}  // namespace desktop
