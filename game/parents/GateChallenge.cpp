/*
 * Draws the asked digits and the key order from one shuffled set of ten, then judges taps one at a
 * time until the question is spent.
 */
#include "game/parents/GateChallenge.h"

#include <algorithm>
#include <numeric>

namespace parents {

namespace {
constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};
}  // namespace

const char* digitWord(int digit) {
    return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

GateChallenge::GateChallenge(std::mt19937& random) {
    std::array<int, kKeys> digits;
    std::iota(digits.begin(), digits.end(), 0);
    std::shuffle(digits.begin(), digits.end(), random);
    std::copy_n(digits.begin(), kAsked, asked_.begin());
    // Shuffled again, or the first three keys would show the answer in order.
    std::shuffle(digits.begin(), digits.end(), random);
    keyDigits_ = digits;
}

std::string GateChallenge::askedWords() const {
    std::string words;
    for (int i = 0; i < kAsked; ++i) {
        if (i) words += ", ";
        words += digitWord(asked_[i]);
    }
    return words;
}

GateChallenge::Step GateChallenge::tap(int digit) {
    // Testing spent_ first also keeps progress_ from indexing past the last asked digit. Asked 4,
    // 1, 8: the taps give Right, Right, Passed.
    if (spent_ || digit != asked_[progress_]) {
        spent_ = true;
        return Step::Failed;
    }
    if (++progress_ < kAsked) return Step::Right;
    spent_ = true;
    return Step::Passed;
}

}  // namespace parents
