// The script parser: one command a line, '#' starts a comment, blank lines ignored.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/headless/Runner.h"

namespace headless {
namespace {

// Longest wait or drag a script may ask for: a day of virtual time. Longer is a typo, and
// would also leave the frame count beyond what the clock can count exactly.
constexpr double kMaxSeconds = 86400;

struct LineError {
    std::string message;
};

// A token for an error message, quoted, with unprintable bytes shown as \xNN.
std::string quoted(std::string_view token) {
    static const char* hex = "0123456789abcdef";
    std::string out = "'";
    for (char ch : token) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "'";
}

std::vector<std::string_view> tokenize(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// The whole token as a finite number, or an error naming it.
double number(std::string_view token) {
    // Decimal only, as written in a script: strtod (the floating-point std::from_chars is not
    // in every standard library) would also take leading blanks, a sign '+' and hex forms.
    const bool decimal = !token.empty() && token.front() != '+' &&
                         token.find_first_of(" \t\n\v\f\rxXpP") == std::string_view::npos;
    if (!decimal) throw LineError{quoted(token) + " is not a number"};
    const std::string text(token);  // strtod reads up to a terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) throw LineError{quoted(token) + " is not a number"};
    if (errno == ERANGE) throw LineError{quoted(token) + " is out of range"};
    if (!std::isfinite(value)) throw LineError{quoted(token) + " is not a finite number"};
    return value;
}

// A coordinate: a number that fits a float.
float coordinate(std::string_view token) {
    double v = number(token);
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw LineError{quoted(token) + " is out of range"};
    return static_cast<float>(v);
}

double seconds(std::string_view token, const char* what) {
    double v = number(token);
    if (v < 0)
        throw LineError{std::string(what) + " seconds must not be negative, got " + quoted(token)};
    if (v > kMaxSeconds)
        throw LineError{std::string(what) + " seconds must be at most 86400, got " + quoted(token)};
    return v;
}

void expectArgs(const std::vector<std::string_view>& t, std::size_t n, const char* usage) {
    if (t.size() - 1 != n)
        throw LineError{std::string(t[0]) + " takes " + usage + ", got " +
                        std::to_string(t.size() - 1) + " argument" + (t.size() == 2 ? "" : "s")};
}

Command parseLine(const std::vector<std::string_view>& t) {
    Command c{};
    std::string_view name = t[0];
    if (name == "wait") {
        expectArgs(t, 1, "SECONDS");
        c.kind = Command::Kind::Wait;
        c.seconds = seconds(t[1], "wait");
    } else if (name == "down" || name == "move" || name == "up") {
        c.kind = name == "down"   ? Command::Kind::Down
                 : name == "move" ? Command::Kind::Move
                                  : Command::Kind::Up;
        std::size_t n = t.size() - 1;
        if (n == 0 || n % 2 != 0)
            throw LineError{std::string(name) + " takes X Y pairs, got " + std::to_string(n) +
                            " number" + (n == 1 ? "" : "s")};
        for (std::size_t i = 1; i < t.size(); i += 2)
            c.points.push_back({coordinate(t[i]), coordinate(t[i + 1])});
    } else if (name == "tap") {
        expectArgs(t, 2, "X Y");
        c.kind = Command::Kind::Tap;
        c.points.push_back({coordinate(t[1]), coordinate(t[2])});
    } else if (name == "drag") {
        expectArgs(t, 5, "X1 Y1 X2 Y2 SECONDS");
        c.kind = Command::Kind::Drag;
        c.points.push_back({coordinate(t[1]), coordinate(t[2])});
        c.points.push_back({coordinate(t[3]), coordinate(t[4])});
        c.seconds = seconds(t[5], "drag");
    } else if (name == "dump") {
        expectArgs(t, 1, "FILE");
        c.kind = Command::Kind::Dump;
        c.file = std::string(t[1]);
    } else if (name == "background" || name == "foreground") {
        expectArgs(t, 0, "no arguments");
        c.kind = name == "background" ? Command::Kind::Background : Command::Kind::Foreground;
    } else {
        throw LineError{"unknown command " + quoted(name)};
    }
    return c;
}

}  // namespace

ParseResult parseScript(const std::string& text) {
    ParseResult result;
    std::string_view rest = text;
    int lineNo = 0;
    while (!rest.empty()) {
        ++lineNo;
        std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        std::vector<std::string_view> tokens = tokenize(line);
        if (tokens.empty()) continue;
        try {
            Command c = parseLine(tokens);
            c.line = lineNo;
            result.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            result.commands.clear();
            result.errorLine = lineNo;
            result.message = e.message;
            result.error = "line " + std::to_string(lineNo) + ": " + e.message;
            return result;
        }
    }
    return result;
}

}  // namespace headless
