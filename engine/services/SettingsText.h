#pragma once
// The text of a settings file as lines, kept as written so a rewrite changes only the values
// it sets. A line is "key=value" where value is "true", "false", a whole number or a text in
// double quotes (quoteSettingText); blanks around the key and the value are allowed
// ("TracedCount_A = 3"). Blank lines and lines
// starting with '#' are kept and carry nothing. Any other line is unusable: it is kept as it
// stands, and its number is reported once when the text is read; when the line names a key
// ("MusicVolume=50%") and that key is set, the line takes the new value.
#include <map>
#include <string>
#include <vector>

namespace eng {

// "true", "false", a whole number (one beyond int's range is kept, and reads as the fallback)
// or a quoted text.
bool validSettingValue(const std::string& value);

// A text as a value: in double quotes, with a double quote, a backslash and every byte outside
// printable ASCII (line breaks, control bytes, UTF-8) written as \xHH, so any bytes round-trip
// through one line of a file or one localStorage item: Ann -> "Ann", a line break -> "\x0A".
std::string quoteSettingText(const std::string& text);
// The text a quoted value holds: false for a value that is not one (a number, a bad escape,
// a '"' inside). Bytes above 0x7E may also stand as they are (a file edited by hand).
bool unquoteSettingText(const std::string& value, std::string& text);

class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(const std::string& text);

    // The usable settings, by key (the last line of a key wins).
    const std::map<std::string, std::string>& values() const { return values_; }
    // 1-based numbers of the unusable lines.
    const std::vector<int>& unusableLines() const { return unusable_; }

    // Gives `key` the text `value`: every line of that key takes it (its blanks and line end
    // kept); a key without a line gets a new "key=value" line at the end.
    void set(const std::string& key, const std::string& value);
    // Takes out every line of `key` (an unusable line that names it too).
    void remove(const std::string& key);
    // The same for every key that starts with `prefix` (none for an empty prefix).
    void removeStartingWith(const std::string& prefix);

    std::string text() const;
    // The text without its unusable and comment lines (for a file grown too big to read back).
    std::string textWithoutExtras() const;

private:
    struct Line {
        std::string before;  // the line up to its value (or the whole line when it has none)
        std::string value;   // the value's text; empty for a line without a key
        std::string after;   // what follows the value, up to and with the line end
        std::string key;     // the key the line names, or ""
        bool usable = false;
        bool comment = false;  // a '#' line or a blank line
    };
    std::string render(bool extras) const;
    template <typename Match>
    void removeWhere(Match match);

    std::vector<Line> lines_;
    std::map<std::string, std::string> values_;
    std::vector<int> unusable_;
};

}  // namespace eng
