/*
 * Splits a settings text into lines of before, value and after, so that joining the parts again
 * gives back the same bytes. The constructor fills the lines, a map of usable values and the
 * numbers of unusable lines; set and the removals then change lines and map together, which keeps
 * values() in step with text(). Both text functions go through render.
 */
#include "engine/services/SettingsText.h"

#include <iterator>
#include <utility>

namespace eng {

namespace {

constexpr const char* kBlanks = " \t";

}  // namespace

// A quoted value is valid exactly when unquoteSettingText can decode it; the decoded text is
// dropped.
bool validSettingValue(const std::string& value) {
    if (value == "true" || value == "false") return true;
    if (!value.empty() && value[0] == '"') {
        std::string text;
        return unquoteSettingText(value, text);
    }
    // The minus sign is skipped but must be followed by a digit: "-12" passes, while "-", "+5" and
    // the empty value fail.
    std::size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    return value.size() > digits &&
           value.find_first_not_of("0123456789", digits) == std::string::npos;
}

std::string quoteSettingText(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned, because a plain char may be negative and would then give a wrong index into
        // kHex. Byte 0xC3 gives 12 and 3, so "\xC3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + '"';
}

bool unquoteSettingText(const std::string& value, std::string& text) {
    // The size test comes first: a lone quote would otherwise count as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
    auto hexDigit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::string out;
    const std::size_t end = value.size() - 1;
    for (std::size_t i = 1; i < end; ++i) {
        const char c = value[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Both hex digits must stand before the closing quote at `end`. In "\x0A" with its quotes,
        // end is 5 and i is 1, so i + 3 = 4 still fits.
        if (i + 3 >= end || value[i + 1] != 'x') return false;
        const int high = hexDigit(value[i + 2]);
        const int low = hexDigit(value[i + 3]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    // Assigned only on success, so a failed decode leaves the caller's text as it was.
    text = std::move(out);
    return true;
}

SettingsText::SettingsText(const std::string& text) {
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        ++number;
        std::size_t end = text.find('\n', pos);
        const bool newline = end != std::string::npos;
        if (!newline) end = text.size();
        std::string s = text.substr(pos, end - pos);
        // Without a newline this passes the text's size and ends the loop; a final newline starts
        // no extra empty line.
        pos = end + 1;
        std::string lineEnd = newline ? "\n" : "";
        if (!s.empty() && s.back() == '\r') {  // CRLF files keep their line ends
            s.pop_back();
            lineEnd.insert(0, "\r");
        }
        Line line;
        const std::size_t first = s.find_first_not_of(kBlanks);
        if (first == std::string::npos || s[first] == '#') {
            line.before = s + lineEnd;
            line.comment = true;
            lines_.push_back(std::move(line));
            continue;
        }
        const std::size_t eq = s.find('=');
        std::string key;
        if (eq != std::string::npos) {
            // For "TracedCount_A = 3", first is 0, eq is 14 and keyEnd is 12, which leaves the
            // blank out of the key. A line such as "=3" gets no key and becomes unusable.
            const std::size_t keyEnd = s.find_last_not_of(kBlanks, eq == 0 ? 0 : eq - 1);
            if (eq > first && keyEnd != std::string::npos && keyEnd >= first)
                key = s.substr(first, keyEnd + 1 - first);
        }
        if (key.empty()) {
            line.before = s + lineEnd;
            unusable_.push_back(number);
            lines_.push_back(std::move(line));
            continue;
        }
        std::size_t valueStart = s.find_first_not_of(kBlanks, eq + 1);
        if (valueStart == std::string::npos) valueStart = s.size();
        std::size_t valueEnd = s.find_last_not_of(kBlanks);
        // With nothing after the '=', the last non-blank lies before valueStart; the value is then
        // empty and its blanks stay in `before`.
        valueEnd =
            valueEnd == std::string::npos || valueEnd < valueStart ? valueStart : valueEnd + 1;
        line.before = s.substr(0, valueStart);
        line.value = s.substr(valueStart, valueEnd - valueStart);
        line.after = s.substr(valueEnd) + lineEnd;
        line.key = key;
        line.usable = validSettingValue(line.value);
        if (line.usable) {
            // A later usable line overwrites an earlier one, but a later unusable line of the same
            // key leaves the earlier value in place.
            values_[key] = line.value;
        } else {
            unusable_.push_back(number);
        }
        lines_.push_back(std::move(line));
    }
}

// The value is stored as given, so a text must already be quoted. The numbers in unusableLines()
// stay those of the text as read.
void SettingsText::set(const std::string& key, const std::string& value) {
    bool found = false;
    for (Line& line : lines_) {
        if (line.key != key) continue;
        line.value = value;
        line.usable = true;
        found = true;
    }
    if (!found) {
        if (!lines_.empty()) {
            Line& last = lines_.back();
            std::string& end = last.key.empty() ? last.before : last.after;
            // Ends an unterminated last line first, or the new key would run on from it.
            if (end.empty() || end.back() != '\n') end += '\n';
        }
        Line line;
        line.before = key + "=";
        line.value = value;
        line.after = "\n";
        line.key = key;
        line.usable = true;
        lines_.push_back(std::move(line));
    }
    values_[key] = value;
}

// Filters lines and map with the same match. Lines without a key are kept whatever the match says.
template <typename Match>
void SettingsText::removeWhere(Match match) {
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (Line& line : lines_)
        if (line.key.empty() || !match(line.key)) kept.push_back(std::move(line));
    lines_ = std::move(kept);
    for (auto it = values_.begin(); it != values_.end();)
        it = match(it->first) ? values_.erase(it) : std::next(it);
}

void SettingsText::remove(const std::string& key) {
    removeWhere([&](const std::string& k) { return k == key; });
}

void SettingsText::removeStartingWith(const std::string& prefix) {
    // Every key starts with the empty prefix, so without this all settings would go.
    if (prefix.empty()) return;
    removeWhere([&](const std::string& k) { return k.starts_with(prefix); });
}

std::string SettingsText::render(bool extras) const {
    std::string out;
    for (const Line& line : lines_) {
        if (!extras && (line.comment || !line.usable)) continue;
        out += line.before;
        out += line.value;
        out += line.after;
        // Dropping extras can leave an unterminated line last, so it is given a line end here.
        if (!extras && (out.empty() || out.back() != '\n')) out += '\n';
    }
    return out;
}

std::string SettingsText::text() const {
    return render(true);
}

std::string SettingsText::textWithoutExtras() const {
    return render(false);
}

}  // namespace eng
