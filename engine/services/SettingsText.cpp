#include "engine/services/SettingsText.h"

namespace eng {

namespace {

constexpr const char* kBlanks = " \t";

}  // namespace

bool validSettingValue(const std::string& value) {
    if (value == "true" || value == "false") return true;
    std::size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    return value.size() > digits &&
           value.find_first_not_of("0123456789", digits) == std::string::npos;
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
        valueEnd =
            valueEnd == std::string::npos || valueEnd < valueStart ? valueStart : valueEnd + 1;
        line.before = s.substr(0, valueStart);
        line.value = s.substr(valueStart, valueEnd - valueStart);
        line.after = s.substr(valueEnd) + lineEnd;
        line.key = key;
        line.usable = validSettingValue(line.value);
        if (line.usable) {
            values_[key] = line.value;
        } else {
            unusable_.push_back(number);
        }
        lines_.push_back(std::move(line));
    }
}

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

std::string SettingsText::render(bool extras) const {
    std::string out;
    for (const Line& line : lines_) {
        if (!extras && (line.comment || !line.usable)) continue;
        out += line.before;
        out += line.value;
        out += line.after;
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
