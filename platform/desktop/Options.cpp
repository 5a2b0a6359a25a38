/*
 * Turns the command line into an Options in one pass from left to right, and supplies the usage
 * and version texts. Parsing stops at the first bad argument and puts its message in error; the
 * options read up to then stay filled in, so callers must look at error before using them. Rules
 * that span two options are checked after the loop.
 */
#include "platform/desktop/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/app/Version.h"
#include "platform/shared/WindowLimits.h"

namespace desktop {

namespace {

// "WxH" with both sides whole numbers from 1 to shared::kMaxWindowSide.
bool parseSize(std::string_view text, int& w, int& h) {
    // The split is at the first 'x', so "10x20x30" leaves "20x30" as the height and fails on its
    // second 'x'.
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        // Five digits give at most 99999, so v can't overflow an int before the range check.
        // Leading zeros count towards the five: "00640" passes, "000640" doesn't.
        if (s.empty() || s.size() > 5) return false;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        if (v < 1 || v > shared::kMaxWindowSide) return false;
        out = v;
        return true;
    };
    // A good width is stored even when the height is bad, so w and h are to be used only on true.
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The end check refuses "2s", errno refuses "1e400", and isfinite refuses "inf" and "nan",
    // which strtod itself accepts.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions r;
    Options& o = r.options;
    bool haveShot = false, haveAt = false;
    // Only options with a value are listed here; a bare flag such as --verbose may be repeated
    // harmlessly.
    std::vector<std::string> given;  // options with a value seen so far
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            // As on the headless runner: an option with a value is given once.
            if (std::find(given.begin(), given.end(), arg) != given.end()) {
                r.error = arg + " given twice";
                return false;
            }
            given.push_back(arg);
            if (i + 1 >= argc) {
                r.error = arg + " needs a value";
                return false;
            }
            // Advancing i makes the loop step over the value. The next argument is taken whatever
            // it looks like: "--log --verbose" logs to a file named "--verbose".
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--window") {
            if (!value(v)) return r;
            if (!parseSize(v, o.width, o.height)) {
                r.error = "--window wants WIDTHxHEIGHT (e.g. 1136x640) with sides from 1 to " +
                          std::to_string(shared::kMaxWindowSide) + ", not '" + v + "'";
                return r;
            }
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return r;
        } else if (arg == "--log") {
            if (!value(o.logPath)) return r;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotPath)) return r;
            haveShot = true;
        } else if (arg == "--at") {
            if (!value(v)) return r;
            if (!parseSeconds(v, o.screenshotAt)) {
                r.error = "--at wants a number of seconds (0 or more), not '" + v + "'";
                return r;
            }
            haveAt = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still sets error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            r.error = "unknown argument '" + arg + "'";
            return r;
        }
    }
    // Two flags record what was given, because the values can't tell: --at 0 is valid and equals
    // the default.
    if (haveShot != haveAt) {
        r.error = "--screenshot FILE and --at SECONDS go together";
        return r;
    }
    // An empty path means no screenshot to the player, which would then run on without ever saving
    // one or quitting.
    if (haveShot && o.screenshotPath.empty()) r.error = "--screenshot needs a file name";
    return r;
}

const char* usageText() {
    return "usage: abc-trail [--window WxH] [--fullscreen] [--assets DIR] [--log FILE]\n"
           "                 [--screenshot FILE --at SECONDS] [--verbose]\n"
           "       abc-trail --help | --version\n"
           "  --window WxH       window size (default 1136x640)\n"
           "  --fullscreen       use the whole screen\n"
           "  --assets DIR       asset folder (default: the pack installed beside the program)\n"
           "  --log FILE         write the game's events as JSON lines\n"
           "  --screenshot FILE  save the frame drawn at --at SECONDS of game time as PNG,\n"
           "                     then quit\n"
           "  --verbose          print host requests on stderr\n"
           "  --help             this text\n"
           "  --version          the game's version\n"
           "Exit status: 0 after a normal quit, 1 when the game cannot run (no display, no\n"
           "window, a failed launch), 2 for a bad command line or no asset folder.\n";
}

// Ends with its own newline, as the usage text does, so it can be printed as it is.
std::string versionText() {
    return std::string("abc-trail ") + kGameVersion + "\n";
}

}  // namespace desktop
