#pragma once
// What each letter card shows: the word of every letter, and the ring of four backgrounds.
// The letter's character, files and exceptions are in the catalogue; the arrows show the
// characters of the letters before and after.
#include <cstdint>

#include "game/letters/LetterCatalogue.h"

namespace learning {

constexpr int32_t kFirstLetter = letters::kFirstLetter;
constexpr int32_t kLastLetter = letters::kLastLetter;

struct LetterCard {
    const char* word;  // the object's name under its picture
};

// The card of letter n (1 = A ... 26 = Z); null outside that range.
const LetterCard* letterCard(int32_t n);

constexpr const char* kForVoice = "Four.mp3";

// Design points (1136 x 640) of the card nodes that the card moves (a letter's word may
// stand shifted from its place, as the catalogue says).
struct DesignPoint {
    float x, y;
};
constexpr DesignPoint kWordPlace{805, 150};
constexpr DesignPoint kObjectPlace{825, 400};

// Background slots run 1 ... 4 in a ring: below 1 wraps to 4, above 4 wraps to 1.
int32_t wrapBackgroundSlot(int32_t slot);
// The picture of a wrapped slot, and the picture that slides away from it: the ring
// neighbour the user came from (the slot before after a next step, the slot after otherwise).
const char* backgroundPicture(int32_t slot);
const char* outgoingBackgroundPicture(int32_t slot, bool afterNext);

}  // namespace learning
