#pragma once
// abc-trail-headless's command line: flags, reading and checking the script, the run.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Runner.h"

namespace headless {

struct CommandLine {
    Options options;
    std::optional<std::string> script;  // a file name, or "-" for stdin; none = launch only
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. On a bad flag returns nothing and sets `error`
// to a message naming it.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

const char* usageText();

// "abc-trail-headless VERSION", for --version.
std::string versionText();

// The whole program: exit 0 when the script ran (or for --help, --version), 2 for bad flags, no
// asset folder, an unreadable script or a malformed line (nothing runs then), 1 when the launch
// or a command failed.
int runCommandLine(const std::vector<std::string>& args, std::istream& in);

}  // namespace headless
