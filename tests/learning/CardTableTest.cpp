// Every letter card, stepped through with the arrows: words, arrow labels, arrow visibility,
// pictures, voices and W's word place.
#include <string>

#include "LearningFixture.h"

namespace learning_test {
namespace {

struct CardRow {
    const char* word;
    const char* previousLabel;
    const char* nextLabel;
};

// Row n - 1 is letter n. Z's word is "Zebra", the animal its picture and voice show.
const CardRow kCards[26] = {
    {"Apple", "", "B"},      {"Ball", "A", "C"},       {"Cow", "B", "D"},
    {"Dog", "C", "E"},       {"Elephant", "D", "F"},   {"Frog", "E", "G"},
    {"Guitar", "F", "H"},    {"Helicopter", "G", "I"}, {"Ice-cream", "H", "J"},
    {"Jug", "I", "K"},       {"Kiwi", "J", "L"},       {"Lion", "K", "M"},
    {"Monkey", "L", "N"},    {"Nose", "M", "O"},       {"Orange", "N", "P"},
    {"Pineapple", "O", "Q"}, {"Queen", "P", "R"},      {"Rocket", "Q", "S"},
    {"Sun", "R", "T"},       {"Truck", "S", "U"},      {"Umbrella", "T", "V"},
    {"Violin", "U", "W"},    {"Watermelon", "V", "X"}, {"Xylophone", "W", "Y"},
    {"Yoyo", "X", "Z"},      {"Zebra", "Y", ""},
};

class CardTableTest : public LearningTest {
protected:
    // A 4:3 window, so that the two axis scales differ.
    static constexpr int kWidth = 1024, kHeight = 768;
    static constexpr float kAx = kWidth / 1136.0f, kAy = kHeight / 640.0f;
    static constexpr float kMinScale = kAx < kAy ? kAx : kAy;

    // The card of letter n, once its timetable has run; `voices` are the effects played since
    // the card started.
    void expectCard(int n, const std::vector<std::string>& voices) {
        const CardRow& row = kCards[n - 1];
        SCOPED_TRACE("letter " + std::to_string(n) + " (" + row.word + ")");
        const std::string num = std::to_string(n);
        const json doc = dump();
        const json& scene = doc["scene"];
        auto at = [&](const char* name) {
            const json* found = findNode(scene, name);
            EXPECT_NE(found, nullptr) << name;
            return found ? *found : json::object();
        };

        EXPECT_EQ(doc["globals"]["Level_Index"], n);
        EXPECT_EQ(at("wordLabel")["text"], row.word);
        EXPECT_EQ(at("forLabel")["text"], "for");
        EXPECT_EQ(at("previousLetterLabel")["text"], row.previousLabel);
        EXPECT_EQ(at("nextLetterLabel")["text"], row.nextLabel);
        EXPECT_EQ(at("previousButton")["visible"], n != 1);
        EXPECT_EQ(at("nextButton")["visible"], n != 26);
        EXPECT_EQ(at("capitalSprite")["file"], "capital_" + num + ".png");
        EXPECT_EQ(at("smallSprite")["file"], "small_" + num + ".png");
        EXPECT_EQ(at("objectSprite")["file"], "Object_" + num + ".png");

        const float wordX = (n == 23 ? 775.0f : 805.0f) * kAx;
        EXPECT_NEAR(at("wordLabel")["x"].get<float>(), wordX, 0.01f);
        EXPECT_NEAR(at("wordLabel")["y"].get<float>(), 150.0f * kAy, 0.01f);
        for (const char* grown : {"capitalSprite", "smallSprite", "forLabel", "wordLabel"}) {
            EXPECT_NEAR(at(grown)["scaleX"].get<float>(), kMinScale, 1e-4f) << grown;
        }

        const std::vector<std::string> spoken = {"Alphabet_" + num + ".mp3", "Four.mp3",
                                                 "Alphabet_name_" + num + ".mp3"};
        EXPECT_EQ(voices, spoken);
    }

    // Taps an arrow and lets its card run; returns the effects after the arrow's click.
    std::vector<std::string> step(const std::string& arrow) {
        const std::size_t from = mark();
        tapNode(arrow);
        runner->wait(kGateWait);
        std::vector<std::string> effects = effectsSince(from);
        EXPECT_FALSE(effects.empty()) << arrow << " did not respond";
        if (!effects.empty()) {
            EXPECT_EQ(effects.front(), "next.mp3");
            effects.erase(effects.begin());
        }
        return effects;
    }
};

TEST_F(CardTableTest, EveryCardForwardsToZAndBackToA) {
    launch(kWidth, kHeight);
    const std::size_t entered = mark();
    enterLearning();
    runner->wait(kGateWait);
    expectCard(1, effectsSince(entered));

    for (int n = 2; n <= 26; ++n) expectCard(n, step("nextButton"));
    for (int n = 25; n >= 1; --n) expectCard(n, step("previousButton"));
}

}  // namespace
}  // namespace learning_test
