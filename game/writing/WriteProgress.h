#pragma once
// What is stored of a child's writing from memory, per symbol, beside the other settings:
// the symbol's support level, the last few results and whether it has been written from
// memory. The keys end in the symbol's key suffix ("A", "lower_a", "digit_3"):
//   "WriteLevel_<suffix>"   1..3, the support the write board gives (1 a faint model that stays,
//                           2 a model that fades as writing starts, 3 none); else read as 1
//   "WriteStreak_<suffix>"  results in a row at this level: +n good (2-3 stars), -n poor (0-1)
//   "WriteResults_<suffix>" the last kKeptResults star counts, one decimal digit each
//                           (stars + 1), the newest last; 0 for none
//   "WriteMastered_<suffix>" true once written at level 3 with 2 or more stars
// Reports read a symbol's progress with readWriteProgress.
#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "game/app/SettingKeys.h"

namespace writing {

constexpr int kFirstLevel = stored::kWriteLevel.low;
constexpr int kLastLevel = stored::kWriteLevel.high;
constexpr int kKeptResults = 5;
// Results in a row that move the level.
constexpr int kResultsToMove = 2;
// Stars that count as a good result.
constexpr int kGoodStars = 2;

std::string writeLevelKey(const std::string& suffix);
std::string writeStreakKey(const std::string& suffix);
std::string writeResultsKey(const std::string& suffix);
std::string writeMasteredKey(const std::string& suffix);

struct WriteProgress {
    int level = kFirstLevel;
    int streak = 0;
    std::vector<int> lastResults;  // stars, oldest first, at most kKeptResults
    bool mastered = false;
};

// The stored progress; anything out of range reads as a fresh start (level 1, no results).
WriteProgress readWriteProgress(eng::SettingsStore& settings, const std::string& suffix);

// The progress after one more result of `stars` (the level rule alone; nothing stored).
WriteProgress afterResult(const WriteProgress& before, int stars);

// Reads, applies one result, stores and flushes; returns the new progress.
WriteProgress recordWriteResult(eng::SettingsStore& settings, const std::string& suffix, int stars);

}  // namespace writing
