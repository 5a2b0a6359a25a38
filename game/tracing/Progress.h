#pragma once
// How many times each letter has been traced to the end, kept in the settings store under
// "TracedCount_A" ... "TracedCount_Z" (the other sets: "TracedCount_lower_a",
// "TracedCount_digit_3"; n is a symbol id). A missing, corrupt or negative count reads as 0.
#include <string>

#include "engine/services/Services.h"
#include "game/letters/Symbols.h"

namespace tracing {

int tracedCount(eng::SettingsStore& settings, int n);
// Adds one to letter n's count (held at the int maximum) and returns the new count.
int countTraced(eng::SettingsStore& settings, int n);
// Every letter traced at least once.
bool wholeAlphabetTraced(eng::SettingsStore& settings);
// Every symbol of `set` traced at least once (the capitals: wholeAlphabetTraced).
bool wholeSetTraced(eng::SettingsStore& settings, letters::SymbolSet set);

}  // namespace tracing
