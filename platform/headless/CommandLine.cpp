/*
 * Turns the headless program's arguments into options and runs a whole session from them.
 * runCommandLine first does the steps that depend on the user's input: flags, asset folder, script
 * and log file. The Runner is created after those, so a mistake in them ends with exit code 2
 * before any of the game runs. Parsing prints nothing itself: it hands back a message, and
 * runCommandLine decides where that goes.
 */
#include "platform/headless/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/app/Version.h"
#include "platform/shared/AssetFolder.h"
#include "platform/shared/WindowLimits.h"

namespace headless {
namespace {

constexpr int kMaxSide = shared::kMaxWindowSide;

// from_chars stops at the first character that does not fit, so the end check is what refuses
// "640px". An empty string, a leading space or a number too big for int gives an error code. `out`
// may have been changed even when the result is false.
bool parseSide(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= kMaxSide;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not
// a whole number.
bool parseWindow(const std::string& value, int& w, int& h) {
    auto x = value.find('x');
    if (x == std::string::npos) return false;
    return parseSide(std::string_view(value).substr(0, x), w) &&
           parseSide(std::string_view(value).substr(x + 1), h);
}

// Pixels per inch: a whole number from 20 to 2000.
bool parseDpi(std::string_view s, float& out) {
    // Read as an int, so "96.5" is refused at the point; `out` changes only on success.
    int dpi = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), dpi);
    if (ec != std::errc() || end != s.data() + s.size() || dpi < 20 || dpi > 2000) return false;
    out = static_cast<float>(dpi);
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: abc-trail-headless [--window WxH] [--dpi N] [--assets DIR] [--settings FILE] "
           "[--log FILE] [--script FILE | -]\n"
           "       abc-trail-headless --help | --version\n";
}

std::string versionText() {
    return std::string("abc-trail-headless ") + kGameVersion + "\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    bool seen[6] = {};
    // A flag's place in this list is also its index in `seen` and its case number in the switch
    // below. The three must be changed together, along with the size 6.
    const char* names[6] = {"--window", "--assets", "--settings", "--log", "--script", "--dpi"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Parsing goes on after --help and --version, so a bad flag later on the line is still an
        // error. Both may be repeated, unlike the flags that take a value.
        if (a == "--help" || a == "-h") {
            cl.help = true;
            continue;
        }
        if (a == "--version") {
            cl.version = true;
            continue;
        }
        int which = -1;
        for (int k = 0; k < 6; ++k)
            if (a == names[k]) which = k;
        if (which < 0) {
            error = a.starts_with("-") ? "unknown flag " + a : "unexpected argument " + a;
            return std::nullopt;
        }
        if (seen[which]) {
            error = a + " given twice";
            return std::nullopt;
        }
        seen[which] = true;
        // An empty value counts as a missing one. Anything else is taken as it stands, even if it
        // looks like a flag: "--log --dpi" names a log file "--dpi".
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Moves `i` onto the value, so the loop does not read it as the next flag.
        const std::string& v = args[++i];
        switch (which) {
            case 0:
                if (!parseWindow(v, cl.options.width, cl.options.height)) {
                    error = "--window wants WxH with sides from 1 to " + std::to_string(kMaxSide) +
                            ", got " + v;
                    return std::nullopt;
                }
                break;
            case 1:
                // The error_code form does not throw, so a folder that cannot be examined gets the
                // same message as one that does not exist.
                if (std::error_code ec; !std::filesystem::is_directory(v, ec)) {
                    error = "--assets: no such folder " + v;
                    return std::nullopt;
                }
                cl.options.assets = v;
                break;
            case 2:
                cl.options.settingsPath = v;
                break;
            case 3:
                cl.options.logPath = v;
                break;
            case 4:
                cl.script = v;
                break;
            case 5:
                if (!parseDpi(v, cl.options.dpi)) {
                    error = "--dpi wants pixels per inch, a whole number from 20 to 2000, got " + v;
                    return std::nullopt;
                }
                break;
        }
    }
    return cl;
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in) {
    std::string error;
    std::optional<CommandLine> cl = parseCommandLine(args, error);
    if (!cl) {
        std::cerr << "abc-trail-headless: " << error << '\n' << usageText();
        return 2;
    }
    // Help is looked at before version, so it wins when both are given; neither needs the asset
    // folder.
    if (cl->help) {
        std::cout << usageText();
        return 0;
    }
    if (cl->version) {
        std::cout << versionText();
        return 0;
    }
    // Without --assets, the pack beside the program; a missing one stops the run here rather
    // than playing a screen of placeholders.
    cl->options.assets = shared::resolveAssetFolder(cl->options.assets, error);
    if (cl->options.assets.empty()) {
        std::cerr << "abc-trail-headless: " << error << '\n';
        return 2;
    }

    // The whole script is read (as a stream, line by line) and checked before the game is
    // launched.
    ParseResult script;
    const std::string shownName = !cl->script ? "" : *cl->script == "-" ? "<stdin>" : *cl->script;
    if (cl->script) {
        std::ifstream file;
        std::istream* source = &in;
        // On Linux a folder can be opened like a file and fails only when read, which would pass
        // for an empty script. Setting failbit by hand sends it to the same message as a file that
        // cannot be opened.
        if (*cl->script != "-") {
            std::error_code ec;
            if (std::filesystem::is_directory(*cl->script, ec))
                file.setstate(std::ios::failbit);
            else
                file.open(*cl->script, std::ios::binary);
            source = &file;
        }
        if (!*source) {
            std::cerr << "abc-trail-headless: cannot read script " << shownName << '\n';
            return 2;
        }
        script = parseScript(*source);
        // Printed as name:line: message, so an error in the third line of play.txt starts with
        // "play.txt:3:".
        if (!script.error.empty()) {
            std::cerr << shownName << ':' << script.errorLine << ": " << script.message << '\n';
            return 2;
        }
    }

    Options options = cl->options;
    options.keepLog = false;  // written out line by line; a long script must not fill memory
    if (!options.logPath.empty()) {
        // Checked here so a bad path is reported before anything runs.
        std::FILE* probe = std::fopen(options.logPath.c_str(), "w");
        // Mode "w" also empties an existing log, so this check alone discards the previous run's
        // text.
        if (!probe) {
            std::cerr << "abc-trail-headless: cannot write log file " << options.logPath << '\n';
            return 2;
        }
        std::fclose(probe);
    } else {
        // With no log file the lines are echoed instead, so the run still shows what happened.
        options.echoLog = true;
    }

    Runner runner(options);
    if (!runner.launch()) {
        std::cerr << "abc-trail-headless: the game's launch failed\n";
        return 1;
    }
    // Without --script the command list is empty, and run succeeds at once: the game is launched
    // and nothing more.
    const bool ran = runner.run(script.commands, &error);
    if (!ran) std::cerr << shownName << ": " << error << '\n';
    // Asked after the run, since a write can fail at any point during it. An incomplete log gives
    // exit code 1 even when the commands succeeded.
    if (!runner.logFileError().empty()) {
        std::cerr << "abc-trail-headless: cannot write log file " << options.logPath << " ("
                  << runner.logFileError() << "): the log is incomplete\n";
        return 1;
    }
    return ran ? 0 : 1;
}

}  // namespace headless
