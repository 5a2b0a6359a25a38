#include "game/app/SpokenFiles.h"

#include "game/tracing/Palette.h"

namespace game {

bool isSpokenFile(const std::string& file) {
    // Alphabet_<n>.mp3 (the letter) and Alphabet_name_<n>.mp3 (its object).
    if (file.starts_with("Alphabet_")) return true;
    if (file == "Four.mp3" || file == "WholeAlphabet.mp3") return true;
    for (int i = 1; i <= tracing::kPaletteCount; ++i)
        if (file == tracing::paletteColour(i)->sound) return true;
    return false;
}

}  // namespace game
