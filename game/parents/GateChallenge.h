#pragma once
// The question of the parent gate: three different digits, asked in words ("Tap four, one,
// eight"), to be tapped in that order on ten keys 0-9 laid out in a shuffled order. A child
// who cannot read yet passes by chance once in 720 tries; an adult passes in a few seconds.
#include <array>
#include <random>
#include <string>

namespace parents {

class GateChallenge {
public:
    static constexpr int kAsked = 3;  // digits to tap
    static constexpr int kKeys = 10;  // keys 0-9

    // A new question and key order from `random`.
    explicit GateChallenge(std::mt19937& random);

    // The digits to tap, in order.
    const std::array<int, kAsked>& asked() const { return asked_; }
    // The digit shown on each key, in key order.
    const std::array<int, kKeys>& keyDigits() const { return keyDigits_; }
    // "four, one, eight".
    std::string askedWords() const;

    enum class Step { Right, Passed, Failed };
    // A tap on the key showing `digit`: the next asked digit is Right (Passed for the last);
    // anything else is Failed. After Passed or Failed the question is spent: every later tap
    // is Failed.
    Step tap(int digit);
    // Digits tapped right so far.
    int progress() const { return progress_; }

private:
    std::array<int, kAsked> asked_{};
    std::array<int, kKeys> keyDigits_{};
    int progress_ = 0;
    bool spent_ = false;
};

// "zero" ... "nine"; "" outside 0..9.
const char* digitWord(int digit);

}  // namespace parents
