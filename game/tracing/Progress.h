#pragma once
// How many times each letter has been traced to the end, kept in the settings store under
// "TracedCount_A" ... "TracedCount_Z". A missing, corrupt or negative count reads as 0.
#include <string>

#include "engine/services/Services.h"

namespace tracing {

int tracedCount(eng::SettingsStore& settings, int n);
// Adds one to letter n's count (held at the int maximum) and returns the new count.
int countTraced(eng::SettingsStore& settings, int n);
// Every letter traced at least once.
bool wholeAlphabetTraced(eng::SettingsStore& settings);

}  // namespace tracing
