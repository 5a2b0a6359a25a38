/*
 * Moves a symbol's support level up or down with the child's results and keeps that state in the
 * settings. recordWriteResult reads the four stored values, passes them through afterResult, which
 * touches no storage, then writes them back and flushes. The recent results travel as one int, so
 * encodeResults and decodeResults must stay exact inverses for up to kKeptResults entries.
 */
#include "game/writing/WriteProgress.h"

#include <algorithm>

#include "game/app/StoredSettings.h"

namespace writing {
namespace {

// The oldest result ends up in the highest digit: {3, 0, 2} gives 4, 41, then 413. Adding 1 keeps
// a leading 0-star result from vanishing as a leading zero.
int encodeResults(const std::vector<int>& results) {
    int code = 0;
    for (int stars : results) code = code * 10 + std::clamp(stars, 0, 3) + 1;
    return code;
}

// Digits 1..4, at most kKeptResults of them; anything else reads as no results.
std::vector<int> decodeResults(int code) {
    std::vector<int> out;
    if (code <= 0) return out;
    while (code > 0) {
        const int digit = code % 10;
        // One bad digit, or one digit too many, drops the whole history, not just that entry.
        if (digit < 1 || digit > 4 || static_cast<int>(out.size()) == kKeptResults) return {};
        // Digits come off newest first, so each goes in front to restore oldest-first order.
        out.insert(out.begin(), digit - 1);
        code /= 10;
    }
    return out;
}

}  // namespace

std::string writeLevelKey(const std::string& suffix) {
    return stored::kWriteLevel.key(suffix);
}
std::string writeStreakKey(const std::string& suffix) {
    return stored::kWriteStreak.key(suffix);
}
std::string writeResultsKey(const std::string& suffix) {
    return stored::kWriteResults.key(suffix);
}
std::string writeMasteredKey(const std::string& suffix) {
    return stored::kWriteMastered.key(suffix);
}

WriteProgress readWriteProgress(eng::SettingsStore& settings, const std::string& suffix) {
    WriteProgress p;
    const int level = stored::getAsStored(settings, stored::kWriteLevel, suffix);
    p.level = stored::kWriteLevel.read(level);
    const int streak = stored::get(settings, stored::kWriteStreak, suffix);
    // A streak counts at the level it was stored with only.
    p.streak = stored::kWriteLevel.holds(level) ? streak : 0;
    p.lastResults = decodeResults(stored::get(settings, stored::kWriteResults, suffix));
    p.mastered = stored::get(settings, stored::kWriteMastered, suffix);
    return p;
}

WriteProgress afterResult(const WriteProgress& before, int stars) {
    WriteProgress p = before;
    stars = std::clamp(stars, 0, 3);
    p.lastResults.push_back(stars);
    if (static_cast<int>(p.lastResults.size()) > kKeptResults)
        p.lastResults.erase(p.lastResults.begin());
    // Tested before the level moves, so the result that lifts a symbol to kLastLevel does not
    // master it; another good one there is needed.
    if (p.level == kLastLevel && stars >= kGoodStars) p.mastered = true;
    if (stars >= kGoodStars) {
        // A good result ends a poor run at once: -1 becomes 1, not 0.
        p.streak = std::max(p.streak, 0) + 1;
        if (p.streak >= kResultsToMove && p.level < kLastLevel) {
            ++p.level;
            p.streak = 0;
        }
    } else {
        p.streak = std::min(p.streak, 0) - 1;
        if (p.streak <= -kResultsToMove && p.level > kFirstLevel) {
            --p.level;
            p.streak = 0;
        }
    }
    // A streak past what moves the level (at the top or the bottom) stays at that length.
    p.streak = std::clamp(p.streak, -kResultsToMove, kResultsToMove);
    return p;
}

WriteProgress recordWriteResult(eng::SettingsStore& settings, const std::string& suffix,
                                int stars) {
    const WriteProgress p = afterResult(readWriteProgress(settings, suffix), stars);
    stored::set(settings, stored::kWriteLevel, suffix, p.level);
    stored::set(settings, stored::kWriteStreak, suffix, p.streak);
    stored::set(settings, stored::kWriteResults, suffix, encodeResults(p.lastResults));
    // afterResult never clears mastered, so there is no false to write.
    if (p.mastered) stored::set(settings, stored::kWriteMastered, suffix, true);
    settings.flush();
    return p;
}

}  // namespace writing
