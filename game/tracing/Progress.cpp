#include "game/tracing/Progress.h"

#include <climits>

#include "game/app/StoredSettings.h"
#include "game/tracing/LetterData.h"

namespace tracing {

int tracedCount(eng::SettingsStore& settings, int n) {
    const std::string key = stored::tracedCountKey(n);
    if (key.empty()) return 0;
    const int count = settings.getInt(key, 0);
    return count > 0 ? count : 0;
}

int countTraced(eng::SettingsStore& settings, int n) {
    const std::string key = stored::tracedCountKey(n);
    if (key.empty()) return 0;
    const int old = tracedCount(settings, n);
    const int count = old == INT_MAX ? old : old + 1;
    settings.setInt(key, count);
    return count;
}

bool wholeSetTraced(eng::SettingsStore& settings, letters::SymbolSet set) {
    for (int n = 1; n <= letters::symbolCount(set); ++n)
        if (tracedCount(settings, letters::symbolId(set, n)) == 0) return false;
    return true;
}

bool wholeAlphabetTraced(eng::SettingsStore& settings) {
    for (int n = 1; n <= kLetterCount; ++n)
        if (tracedCount(settings, n) == 0) return false;
    return true;
}

}  // namespace tracing
