#pragma once
// Settings that are counts (how often a letter was traced): when two processes or two browser
// tabs save one, each adds what it counted since it last read the store, instead of the later
// save replacing the other's. A count set to a value above the one last read counts as that
// many more; set at or below it (a reset), it is a plain value and the later save wins.
#include <string>

namespace eng {

// Every key starting with `prefix` is a count from now on (the game names its prefix once).
void countKeysStartingWith(const std::string& prefix);
bool isCountKey(const std::string& key);

// What a save of a count writes: `stored` (the value in the store now) plus what this process
// counted since it read `base`, or `local` itself when it is not above `base` (or `absolute`).
// Values are the stores' texts; the sum stops at int's largest value.
std::string mergedCount(const std::string* stored, const std::string* base,
                        const std::string& local, bool absolute);

}  // namespace eng
