/*
 * Sends warnings to stderr unless quiet_, and to sink_ even then; warnOnce passes each exact text
 * on once.
 */
#include <cstdio>

#include "engine/services/Services.h"

namespace eng {

void Diagnostics::warn(const std::string& text) {
    if (!quiet_) std::fprintf(stderr, "warning: %s\n", text.c_str());
    if (sink_) sink_(text);
}

void Diagnostics::warnOnce(const std::string& text) {
    if (seen_.insert(text).second) warn(text);
}

}  // namespace eng
