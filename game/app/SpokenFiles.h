#pragma once
// The game's voice lines: letter names, object names, "for", colour names and the whole
// alphabet's line. While one plays the engine steps the music down.
#include <string>

namespace game {

bool isSpokenFile(const std::string& file);

}  // namespace game
