#pragma once
// Checking an MP3 before SDL_mixer gets it: a damaged file is refused with one warning of
// ours instead of SDL_mixer's cryptic error or the decoder's own notes on stderr.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// Empty when the file decodes cleanly from start to end; else a few words on what is wrong.
// Decodes the whole file once with libmpg123. The decoder's notes (it prints what it repairs)
// are caught while it runs, by pointing stderr at a scratch file, and count as damage.
std::string soundDamage(const std::vector<uint8_t>& data);

}  // namespace desktop
