/*
 * Keeps the process-wide list of count prefixes and merges counts by difference, so what several
 * processes counted adds up. A prefix must be registered before its keys are set or saved, or
 * isCountKey treats them as plain values.
 */
#include "engine/services/CountedKeys.h"

#include <charconv>
#include <climits>
#include <vector>

namespace eng {

namespace {

// Built at first use, so registering works even during static initialisation.
std::vector<std::string>& prefixes() {
    static std::vector<std::string> list;
    return list;
}

// A whole number in int's range; 0 for anything else (a missing or unusable value).
long long countOf(const std::string* text) {
    int value = 0;
    if (!text || text->empty()) return 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

void countKeysStartingWith(const std::string& prefix) {
    if (prefix.empty()) return;
    for (const std::string& p : prefixes())
        if (p == prefix) return;
    prefixes().push_back(prefix);
}

bool isCountKey(const std::string& key) {
    for (const std::string& p : prefixes())
        if (key.starts_with(p)) return true;
    return false;
}

std::string mergedCount(const std::string* stored, const std::string* base,
                        const std::string& local, bool absolute) {
    const long long mine = countOf(&local);
    const long long from = countOf(base);
    if (absolute || mine <= from) return local;
    // With base 5, local 8 and stored 7, this process counted 3 more, so 10 is written. long long
    // keeps the sum from overflowing before it is capped.
    long long sum = countOf(stored) + (mine - from);
    if (sum > INT_MAX) sum = INT_MAX;
    return std::to_string(sum);
}

}  // namespace eng
