#include "game/learning/CardTable.h"

#include <array>

namespace learning {

namespace {

// Row n - 1 is letter n.
constexpr std::array<LetterCard, letters::kLetterCount> kCards = {{
    {"Apple", "", "B"},      {"Ball", "A", "C"},       {"Cow", "B", "D"},
    {"Dog", "C", "E"},       {"Elephant", "D", "F"},   {"Frog", "E", "G"},
    {"Guitar", "F", "H"},    {"Helicopter", "G", "I"}, {"Ice-cream", "H", "J"},
    {"Jug", "I", "K"},       {"Kiwi", "J", "L"},       {"Lion", "K", "M"},
    {"Monkey", "L", "N"},    {"Nose", "M", "O"},       {"Orange", "N", "P"},
    {"Pineapple", "O", "Q"}, {"Queen", "P", "R"},      {"Rocket", "Q", "S"},
    {"Sun", "R", "T"},       {"Truck", "S", "U"},      {"Umbrella", "T", "V"},
    {"Violin", "U", "W"},    {"Watermelon", "V", "X"}, {"Xylophone", "W", "Y"},
    {"Yoyo", "X", "Z"},      {"Zebra", "Y", ""},
}};

constexpr std::array<const char*, 4> kBackgrounds = {"BG1.png", "BG2.png", "BG3.png", "BG4.png"};

}  // namespace

const LetterCard* letterCard(int32_t n) {
    if (n < kFirstLetter || n > kLastLetter) return nullptr;
    return &kCards[static_cast<std::size_t>(n - kFirstLetter)];
}

int32_t wrapBackgroundSlot(int32_t slot) {
    if (slot < 1) return 4;
    if (slot > 4) return 1;
    return slot;
}

const char* backgroundPicture(int32_t slot) {
    return kBackgrounds[static_cast<std::size_t>(wrapBackgroundSlot(slot) - 1)];
}

const char* outgoingBackgroundPicture(int32_t slot, bool afterNext) {
    int32_t neighbour = wrapBackgroundSlot(slot) + (afterNext ? -1 : 1);
    return backgroundPicture(neighbour);
}

}  // namespace learning
