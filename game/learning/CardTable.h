#pragma once
// What each letter card shows: the word and the two arrow labels of every letter, the file
// names of its pictures and voices, and the ring of four backgrounds.
#include <cstdint>
#include <string>

namespace learning {

constexpr int32_t kFirstLetter = 1;  // A
constexpr int32_t kLastLetter = 26;  // Z

struct LetterCard {
    const char* word;           // the object's name under its picture
    const char* previousLabel;  // text on the previous arrow ("" on A)
    const char* nextLabel;      // text on the next arrow ("" on Z)
};

// The card of letter n (1 = A ... 26 = Z); null outside that range.
const LetterCard* letterCard(int32_t n);

// Per-letter files: the name followed by n in decimal, e.g. "capital_1.png".
std::string capitalPicture(int32_t n);
std::string smallPicture(int32_t n);
std::string objectPicture(int32_t n);
std::string letterVoice(int32_t n);  // "Alphabet_<n>.mp3"
std::string wordVoice(int32_t n);    // "Alphabet_name_<n>.mp3"
constexpr const char* kForVoice = "Four.mp3";

// Design points (1136 x 640) of the card nodes that the card moves. W's word stands 30
// units further left than every other word.
struct DesignPoint {
    float x, y;
};
constexpr DesignPoint kWordPlace{805, 150};
constexpr DesignPoint kLongWordPlace{775, 150};
constexpr int32_t kLongWordLetter = 23;  // W, "Watermelon"
constexpr DesignPoint kObjectPlace{825, 400};

// Background slots run 1 ... 4 in a ring: below 1 wraps to 4, above 4 wraps to 1.
int32_t wrapBackgroundSlot(int32_t slot);
// The picture of a wrapped slot, and the picture that slides away from it: the ring
// neighbour the user came from (the slot before after a next step, the slot after otherwise).
const char* backgroundPicture(int32_t slot);
const char* outgoingBackgroundPicture(int32_t slot, bool afterNext);

}  // namespace learning
