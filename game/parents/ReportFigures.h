#pragma once
// What the parents' report shows about one child, worked out from that child's stored values
// alone (no scene): each symbol's status and stars, the stars of the last eight weeks, the
// minutes of the last fourteen days, the six symbols most in need of practice and a few
// findings in words.
//
// The symbols come from a table of symbol sets (the capitals today; another set is a row), and
// each per-symbol value is read by one small function over the symbol's key suffix ("A").
#include <array>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace report {

enum class Status { NotTried, Traced, Written };

struct SymbolSet {
    const char* name;                   // "Capitals"
    int count;                          // symbols 1 ... count
    std::string (*text)(int symbol);    // what is drawn: "A"
    std::string (*suffix)(int symbol);  // the key suffix: "A" in "TracedCount_A"
    int letter;                         // 1 when symbol k has letter k's strokes, else 0
};
const std::vector<SymbolSet>& symbolSets();

// The per-symbol values, each from the child's store; missing or negative values read 0.
int tracedCount(eng::SettingsStore& child, const std::string& suffix);
int writeLevel(eng::SettingsStore& child, const std::string& suffix);
// The last write-from-memory result, 0 ... 100 (0 when never written).
int writeResult(eng::SettingsStore& child, const std::string& suffix);
int misses(eng::SettingsStore& child, const std::string& suffix);

struct SymbolFigure {
    int set = 0;     // index into symbolSets()
    int symbol = 0;  // 1 ... count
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
    std::vector<std::string> findings;  // short sentences for a parent
};

// The figures of the child whose keys `child` reads, on day `today` (history::today()).
Figures figuresFor(eng::SettingsStore& child, int today);

}  // namespace report
