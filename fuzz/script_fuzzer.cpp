// The headless runner's script parser on arbitrary text: every input parses to commands or to
// one error naming a line, and an error line stays short.
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/headless/Runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    headless::ParseResult r = headless::parseScript(text);
    if (r.error.empty() != (r.errorLine == 0)) std::abort();
    if (!r.error.empty() && !r.commands.empty()) std::abort();
    if (r.message.size() > 1024) std::abort();
    return 0;
}
