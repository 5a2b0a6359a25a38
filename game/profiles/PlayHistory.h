#pragma once
// What the parents' report draws over time, kept per child in the settings store: the stars
// earned each week ("StarsWeek_<w>", w = day / 7) and the minutes played each day
// ("MinutesDay_<d>"), where a day is counted from 1 January 1970 in local time.
//
// The history is kept once it is wanted: from the first opening of a report, or while two or
// more children play ("PlayHistory" in the shared store marks the first). Until then the game
// writes exactly what it wrote before profiles existed.
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/services/Services.h"

namespace history {

// Today's day number; tests put a clock of their own in (null restores the real one).
int today();
void setClock(std::function<int()> clock);

inline int weekOf(int day) {
    return day >= 0 ? day / 7 : (day - 6) / 7;
}
std::string starsWeekKey(int week);
std::string minutesDayKey(int day);

bool keeping();
// Keeps the history from now on (stored and flushed once).
void keep();

// One more star this week (the caller flushes).
void recordStar(eng::SettingsStore& settings);
// Counts time shown on `scene` towards today's minutes: a whole minute is added and flushed
// each time one has passed, carried from scene to scene.
void countPlayTime(eng::Node* scene);
// A launch starts counting from nothing.
void restartPlayTime();

}  // namespace history
