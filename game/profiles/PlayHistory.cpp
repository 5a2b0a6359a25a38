/*
 * Counts stars per week and minutes per day into a child's settings, but only while keeping()
 * holds. Day numbers come from a replaceable clock, and a timer on the shown scene collects
 * seconds in a carry shared by the whole program, so short scenes add up to full minutes.
 */
#include "game/profiles/PlayHistory.h"

#include <ctime>

#include "engine/runtime/Director.h"
#include "game/app/StoredSettings.h"
#include "game/profiles/Profiles.h"

namespace history {

namespace {

std::function<int()>& clock() {
    static std::function<int()> c;
    return c;
}

int realToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Days from the civil date (proleptic Gregorian), so daylight saving never shifts a day.
    int y = local.tm_year + 1900;
    const unsigned m = static_cast<unsigned>(local.tm_mon + 1);
    const unsigned d = static_cast<unsigned>(local.tm_mday);
    // Counts years from March, so that a leap day falls at the end of its year. 1 January 1970
    // becomes year 1969, day 306: era 4 gives 584388, the day in the era is 135080, and their sum
    // less 719468 is 0.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 ... 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

constexpr float kTick = 1.0f;
constexpr float kMinute = 60.0f;
float carriedSeconds = 0;

}  // namespace

int today() {
    return clock() ? clock()() : realToday();
}

void setClock(std::function<int()> c) {
    clock() = std::move(c);
}

std::string starsWeekKey(int week) {
    return stored::kStarsWeek.key(week);
}

std::string minutesDayKey(int day) {
    return stored::kMinutesDay.key(day);
}

bool keeping() {
    return profiles::count() > 1 || stored::get(profiles::sharedStore(), stored::kPlayHistory);
}

void keep() {
    if (keeping()) return;
    eng::SettingsStore& shared = profiles::sharedStore();
    stored::set(shared, stored::kPlayHistory, true);
    shared.flush();
}

void recordStar(eng::SettingsStore& settings) {
    if (!keeping()) return;
    stored::addOne(settings, stored::kStarsWeek, weekOf(today()));
}

void countPlayTime(eng::Node* scene) {
    if (!scene) return;
    eng::director().scheduler().schedule(scene, "playMinutes", kTick, [](float dt) {
        carriedSeconds += dt;
        if (carriedSeconds < kMinute) return;
        // Subtracting instead of clearing keeps the rest: 60.4 seconds leave 0.4 for the next
        // minute. This happens before the keeping() test, so time from before the history was
        // wanted does not pile up.
        carriedSeconds -= kMinute;
        if (!keeping()) return;
        // Fetched when the minute is full, not when the timer was set, so it goes to the settings
        // the director holds at that moment.
        eng::SettingsStore& settings = eng::director().settings();
        stored::addOne(settings, stored::kMinutesDay, today());
        settings.flush();
    });
}

void restartPlayTime() {
    carriedSeconds = 0;
}

}  // namespace history
