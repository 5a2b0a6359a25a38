// The script parser: one command a line, '#' starts a comment, blank lines ignored.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <sstream>
#include <streambuf>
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

// Longest token shown in an error message; a longer one is cut, with "..." after it.
constexpr std::size_t kQuotedBytes = 40;

// Length of the valid UTF-8 sequence starting at s[i] (0 if there is none): one that the log
// and a terminal can show as it is.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    std::size_t len = c >= 0xC2 && c <= 0xDF   ? 2
                      : c >= 0xE0 && c <= 0xEF ? 3
                      : c >= 0xF0 && c <= 0xF4 ? 4
                                               : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    const unsigned char c1 = at(i + 1);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 > 0x8F))
        return 0;  // overlong forms, surrogates, beyond U+10FFFF
    return len;
}

// A token for an error message, quoted: at most its first kQuotedBytes bytes, with
// unprintable bytes and bytes that are not UTF-8 shown as \xNN.
std::string quoted(std::string_view token) {
    static const char* hex = "0123456789abcdef";
    std::string out = "'";
    std::size_t i = 0;
    while (i < token.size() && i < kQuotedBytes) {
        auto c = static_cast<unsigned char>(token[i]);
        if (c >= 0x80) {
            if (std::size_t len = utf8Length(token, i); len && i + len <= kQuotedBytes) {
                out.append(token.substr(i, len));
                i += len;
                continue;
            }
        }
        if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    if (i < token.size()) out += "...";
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
        c.points.reserve(n / 2);
        for (std::size_t i = 1; i < t.size(); i += 2)
            c.points.push_back({coordinate(t[i]), coordinate(t[i + 1])});
    } else if (name == "tap") {
        expectArgs(t, 2, "X Y");
        c.kind = Command::Kind::Tap;
        c.points.reserve(1);
        c.points.push_back({coordinate(t[1]), coordinate(t[2])});
    } else if (name == "drag") {
        expectArgs(t, 5, "X1 Y1 X2 Y2 SECONDS");
        c.kind = Command::Kind::Drag;
        c.points.reserve(2);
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

// Reads one line (without its '\n') of at most kMaxLineBytes bytes. False at the end of the
// input; a longer line stops reading at the cap and sets `tooLong`.
bool readLine(std::streambuf& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    using Traits = std::char_traits<char>;
    for (;;) {
        const Traits::int_type c = in.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) return !line.empty();
        if (Traits::to_char_type(c) == '\n') return true;
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            return true;
        }
        line += Traits::to_char_type(c);
    }
}

ParseResult failed(int lineNo, std::string message) {
    ParseResult result;
    result.errorLine = lineNo;
    result.message = std::move(message);
    result.error = "line " + std::to_string(lineNo) + ": " + result.message;
    return result;
}

}  // namespace

ParseResult parseScript(std::istream& in) {
    ParseResult result;
    std::streambuf* buf = in.rdbuf();
    if (!buf) return failed(1, "cannot be read");
    std::string line;
    bool tooLong = false;
    int lineNo = 0;
    std::size_t bytes = 0;
    while (readLine(*buf, line, tooLong)) {
        ++lineNo;
        if (tooLong)
            return failed(lineNo,
                          "line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        bytes += line.size();  // line ends not counted
        if (bytes > kMaxScriptBytes)
            return failed(lineNo,
                          "script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
        // A byte-order mark, as some editors write at the start of a UTF-8 file.
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        std::vector<std::string_view> tokens = tokenize(line);
        if (tokens.empty()) continue;
        if (result.commands.size() == kMaxCommands)
            return failed(lineNo, "more than " + std::to_string(kMaxCommands) + " commands");
        try {
            Command c = parseLine(tokens);
            c.line = lineNo;
            result.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            return failed(lineNo, e.message);
        }
    }
    result.commands.shrink_to_fit();
    return result;
}

ParseResult parseScript(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

}  // namespace headless
