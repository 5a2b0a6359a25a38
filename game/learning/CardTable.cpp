/*
 * Fixed tables give each letter its word and each background slot its picture, and every
 * background lookup wraps its slot first, so no slot number can index outside the table.
 */
#include "game/learning/CardTable.h"

#include <array>

namespace learning {

namespace {

// Row n - 1 is letter n.
constexpr std::array<LetterCard, letters::kLetterCount> kCards = {{
    {"Apple"},  {"Ball"},       {"Cow"},       {"Dog"},       {"Elephant"},   {"Frog"},
    {"Guitar"}, {"Helicopter"}, {"Ice-cream"}, {"Jug"},       {"Kiwi"},       {"Lion"},
    {"Monkey"}, {"Nose"},       {"Orange"},    {"Pineapple"}, {"Queen"},      {"Rocket"},
    {"Sun"},    {"Truck"},      {"Umbrella"},  {"Violin"},    {"Watermelon"}, {"Xylophone"},
    {"Yoyo"},   {"Zebra"},
}};

constexpr std::array<const char*, 4> kBackgrounds = {"BG1.png", "BG2.png", "BG3.png", "BG4.png"};

}  // namespace

const LetterCard* letterCard(int32_t n) {
    if (n < kFirstLetter || n > kLastLetter) return nullptr;
    return &kCards[static_cast<std::size_t>(n - kFirstLetter)];
}

int32_t wrapBackgroundSlot(int32_t slot) {
    // This is no modulo: 7 gives 1 and -3 gives 4, which suits steps of one.
    if (slot < 1) return 4;
    if (slot > 4) return 1;
    return slot;
}

const char* backgroundPicture(int32_t slot) {
    return kBackgrounds[static_cast<std::size_t>(wrapBackgroundSlot(slot) - 1)];
}

const char* outgoingBackgroundPicture(int32_t slot, bool afterNext) {
    // Wrapped before and after the step: slot 1 after a next step looks at 0, which becomes 4.
    int32_t neighbour = wrapBackgroundSlot(slot) + (afterNext ? -1 : 1);
    return backgroundPicture(neighbour);
}

}  // namespace learning
