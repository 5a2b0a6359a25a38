/*
 * Formats strings, numbers and times as JSON text. The append functions add to the caller's
 * string, so a large document can grow in one buffer. NaN and the infinities have no JSON form and
 * become null.
 */
#include "platform/headless/JsonText.h"

#include <cmath>
#include <cstdio>

namespace headless {

void appendJsonString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Unsigned, so bytes from 0x80 up are not taken for control characters and UTF-8 text
        // passes through unchanged.
        auto c = static_cast<unsigned char>(ch);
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
    // Nine significant digits are enough to give back a float exactly, though not every double.
    std::snprintf(buf, sizeof buf, "%.9g", value);
    out += buf;
}

std::string jsonTime(double seconds) {
    if (!std::isfinite(seconds)) return "null";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", seconds);
    std::string s = buf;
    // A tiny negative time such as -0.00001 rounds to "-0.0000".
    if (s == "-0.0000") s = "0.0000";
    // Trim trailing zeros but keep one decimal.
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    // So 1.2500 becomes 1.25, and 2.0000 becomes 2.0.
    return s;
}

}  // namespace headless
