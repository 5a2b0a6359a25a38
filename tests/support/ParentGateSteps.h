#pragma once
// Answering the menu's parent gate in tests that drive the game through headless::Runner: the
// open gate's prompt ("Tap four, one, eight") names the digits, and each key's label shows the
// digit it stands for.
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace headless_test {

// The digits the open gate asks for, in order (empty when there is no prompt).
inline std::vector<int> askedDigits(const json& dump) {
    static const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "nine"};
    const json* prompt = findNode(dump["scene"], "gatePrompt");
    std::vector<int> digits;
    if (!prompt || !(*prompt)["text"].is_string()) return digits;
    std::istringstream words((*prompt)["text"].get<std::string>());
    for (std::string word; words >> word;) {
        if (!word.empty() && word.back() == ',') word.pop_back();
        for (int d = 0; d < 10; ++d)
            if (word == kWords[d]) digits.push_back(d);
    }
    return digits;
}

// The view point of the gate key that shows `digit`; (-1, -1) when there is none.
inline eng::Vec2 gateKeyFor(const json& dump, int digit, float windowHeight) {
    for (const json* key : findNodes(dump["scene"], "gateKeys[")) {
        const json& label = (*key)["children"].at(0);
        if (label["text"] == std::to_string(digit)) return viewPointIn(*key, windowHeight);
    }
    return {-1, -1};
}

// Whether the gate is shown.
inline bool gateShown(const json& dump) {
    const json* panel = findNode(dump["scene"], "gatePanel");
    return panel && (*panel)["visible"].get<bool>();
}

// Taps the asked digits in order (the first `count` of them; all when negative), waiting a
// little after each tap as a person would. Does nothing while the gate is not shown.
inline void answerGate(headless::Runner& runner, int count = -1) {
    const json d = json::parse(runner.dumpJson());
    if (!gateShown(d)) return;
    const std::vector<int> digits = askedDigits(d);
    const float h = static_cast<float>(runner.options().height);
    for (std::size_t i = 0; i < digits.size() && (count < 0 || int(i) < count); ++i) {
        runner.tap(gateKeyFor(d, digits[i], h));
        runner.wait(0.2);
    }
}

}  // namespace headless_test
