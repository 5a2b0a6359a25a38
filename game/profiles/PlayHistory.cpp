#include "game/profiles/PlayHistory.h"

#include <climits>
#include <ctime>

#include "engine/runtime/Director.h"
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
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

void addOne(eng::SettingsStore& settings, const std::string& key) {
    const int old = settings.getInt(key, 0);
    settings.setInt(key, old < 0 ? 1 : old == INT_MAX ? old : old + 1);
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
    return "StarsWeek_" + std::to_string(week);
}

std::string minutesDayKey(int day) {
    return "MinutesDay_" + std::to_string(day);
}

bool keeping() {
    return profiles::count() > 1 || profiles::sharedStore().getBool(kHistoryKey, false);
}

void keep() {
    if (keeping()) return;
    eng::SettingsStore& shared = profiles::sharedStore();
    shared.setBool(kHistoryKey, true);
    shared.flush();
}

void recordStar(eng::SettingsStore& settings) {
    if (!keeping()) return;
    addOne(settings, starsWeekKey(weekOf(today())));
}

void countPlayTime(eng::Node* scene) {
    if (!scene) return;
    eng::director().scheduler().schedule(scene, "playMinutes", kTick, [](float dt) {
        carriedSeconds += dt;
        if (carriedSeconds < kMinute) return;
        carriedSeconds -= kMinute;
        if (!keeping()) return;
        eng::SettingsStore& settings = eng::director().settings();
        addOne(settings, minutesDayKey(today()));
        settings.flush();
    });
}

void restartPlayTime() {
    carriedSeconds = 0;
}

}  // namespace history
