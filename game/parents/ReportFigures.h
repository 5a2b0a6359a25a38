#pragma once
// What the parents' report shows about one child, worked out from that child's stored values
// alone (no scene): each symbol's status and stars, the stars of the last eight weeks, the
// minutes of the last fourteen days, the six symbols most in need of practice and a few
// findings in words.
//
// The symbols come from a table of symbol sets (capitals, lower case, digits; another set is a
// row), and each per-symbol value is read by one small function over the symbol's key suffix
// ("A", "lower_a", "digit_3").
#include <array>
#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "game/letters/Symbols.h"

namespace report {

enum class Status { NotTried, Traced, Written };

struct SymbolSet {
    const char* name;        // "Capitals"
    letters::SymbolSet set;  // whose symbols 1 ... symbolCount(set) the rows are
};
const std::vector<SymbolSet>& symbolSets();

// The per-symbol values, each from the child's store; missing or negative values read 0.
int tracedCount(eng::SettingsStore& child, const std::string& suffix);
// The support level the symbol is written at, 1 ... 3, or 0 when it was never written.
int writeLevel(eng::SettingsStore& child, const std::string& suffix);
// The last write-from-memory result, 0 ... 100 (its stars out of 3; 0 when never written).
int writeResult(eng::SettingsStore& child, const std::string& suffix);
// Attempts written from memory with 0 or 1 star.
int misses(eng::SettingsStore& child, const std::string& suffix);

// A kind of the write judge's findings (writing/WriteFindings.h) as the report counts it: how
// often it was found over every symbol, and the symbols it was found in, most often first.
struct FoundFigure {
    int kind = 0;  // writing::Found
    int count = 0;
    std::vector<std::string> symbols;
};
constexpr int kFoundShown = 3;

// "b", "b and d", "B, D and P".
std::string listed(const std::vector<std::string>& texts);
// The kind in words for a parent, specific and kind: "Often starts B and D at the bottom",
// "Mirrored b once (common at this age)".
std::string foundWords(const FoundFigure& found);

struct SymbolFigure {
    int set = 0;     // index into symbolSets()
    int symbol = 0;  // 1 ... symbolCount
    std::string text;
    Status status = Status::NotTried;
    int stars = 0;  // completed traces
    int writeLevel = 0;
    int writeResult = 0;
    int misses = 0;
};

constexpr int kWeeks = 8;
constexpr int kDays = 14;
constexpr int kToPractise = 6;

struct Figures {
    std::vector<SymbolFigure> symbols;      // every symbol of every set, in table order
    std::array<int, kWeeks> weeklyStars{};  // oldest first; the last is this week
    std::array<int, kDays> dailyMinutes{};  // oldest first; the last is today
    // The weakest first, at most six: most misses, then write results below 60, then the
    // fewest traces.
    std::vector<SymbolFigure> toPractise;
    // The judge's most common kinds of finding, most often first, at most kFoundShown.
    std::vector<FoundFigure> found;
    // Short sentences for a parent: the judge's findings in words first, then what the counts
    // say (most misses, most traced, how many tried).
    std::vector<std::string> findings;
};

// The figures of the child whose keys `child` reads, on day `today` (history::today()).
Figures figuresFor(eng::SettingsStore& child, int today);

}  // namespace report
