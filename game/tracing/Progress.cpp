/*
 * Reads and raises per-symbol counts in the settings store under the symbol's key, and tests
 * whether a set has none left at zero.
 */
#include "game/tracing/Progress.h"

#include "game/app/StoredSettings.h"
#include "game/tracing/LetterData.h"

namespace tracing {

int tracedCount(eng::SettingsStore& settings, int n) {
    const std::string symbol = letters::symbolKey(n);
    if (symbol.empty()) return 0;
    return stored::get(settings, stored::kTracedCount, symbol);
}

int countTraced(eng::SettingsStore& settings, int n) {
    const std::string symbol = letters::symbolKey(n);
    // Without a key nothing is stored, so the count stays 0.
    if (symbol.empty()) return 0;
    return stored::addOne(settings, stored::kTracedCount, symbol);
}

bool wholeSetTraced(eng::SettingsStore& settings, letters::SymbolSet set) {
    // n is a place in the set, so symbolId turns it into the id that tracedCount takes.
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
