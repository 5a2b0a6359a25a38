#include "platform/shared/JsonText.h"

#include <cmath>
#include <cstdio>

namespace shared {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 if it is not one
// (stray continuation bytes, overlong forms, surrogates, truncated sequences).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    std::size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
    if (c > 0xf4 || n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    unsigned char d = byte(i + 1);
    if (c == 0xe0 && d < 0xa0) return 0;   // overlong
    if (c == 0xed && d >= 0xa0) return 0;  // surrogate
    if (c == 0xf0 && d < 0x90) return 0;   // overlong
    if (c == 0xf4 && d >= 0x90) return 0;  // beyond U+10FFFF
    return n;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            // Bytes that are not UTF-8 (a file name from the command line, say) become U+FFFD,
            // so every log line stays valid JSON.
            std::size_t n = utf8SequenceLength(text, i);
            if (n == 0) {
                out += "\\ufffd";
            } else {
                out.append(text.substr(i, n));
                i += n - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) value = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);
    out += buf;
}

std::string jsonTime(double seconds) {
    if (!std::isfinite(seconds)) return "null";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", seconds);
    std::string s = buf;
    if (s == "-0.0000") s = "0.0000";
    // Trim trailing zeros but keep one decimal.
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

}  // namespace shared
