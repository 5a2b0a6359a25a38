#pragma once
// The few pieces of JSON text the log and the dump are made of.
#include <string>
#include <string_view>

namespace shared {

// `text` as a JSON string literal, quotes included: ", \ and control characters escaped,
// other bytes (UTF-8) passed through.
std::string jsonString(std::string_view text);
void appendJsonString(std::string& out, std::string_view text);

// A number that parses back to the same float (%.9g); null for NaN or infinity, which JSON
// cannot hold.
void appendJsonNumber(std::string& out, double value);

// Virtual seconds with up to 4 decimals and at least one: "0.0", "0.3", "1.2167".
std::string jsonTime(double seconds);

}  // namespace shared
