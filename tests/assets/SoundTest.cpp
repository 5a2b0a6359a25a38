// Sounds: spoken lines start at once and are levelled alike, the music loops without a jump,
// the effects have their lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/assets/AssetFiles.h"

using namespace abc_assets_test;

namespace {

std::vector<std::string> spokenLines() {
    std::vector<std::string> v = {"Four.mp3",      "blueColor.mp3",   "purpleColor.mp3",
                                  "redColor.mp3",  "greenColor.mp3",  "orangeColor.mp3",
                                  "pinkColor.mp3", "yellowColor.mp3", "brownColor.mp3",
                                  "grayColor.mp3", "CyanColor.mp3"};
    for (int n = 1; n <= 26; ++n) {
        v.push_back("Alphabet_" + std::to_string(n) + ".mp3");
        v.push_back("Alphabet_name_" + std::to_string(n) + ".mp3");
    }
    // The write board's praise and hints.
    for (const char* line :
         {"Write_Praise_Top.mp3", "Write_Praise_Start.mp3", "Write_Praise_Round.mp3",
          "Write_Praise_Straight.mp3", "Write_Praise_Way.mp3", "Write_Praise_Try.mp3",
          "Write_Hint_Mirrored.mp3", "Write_Hint_Strokes.mp3", "Write_Hint_Shape.mp3",
          "Write_Hint_Top.mp3", "Write_Hint_Start.mp3", "Write_Hint_Round.mp3",
          "Write_Hint_Way.mp3", "Write_Hint_Order.mp3", "Write_Hint_Lines.mp3",
          "Write_Hint_Bigger.mp3", "Write_Hint_Smaller.mp3", "Write_Trace_Again.mp3"})
        v.push_back(line);
    return v;
}

float peakOf(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// RMS in dB over the 20 ms windows that carry speech (above 5% of the peak).
double activeRmsDb(const Sound& s) {
    const size_t win = static_cast<size_t>(s.rate / 50);
    const float peak = peakOf(s.samples);
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i + win <= s.samples.size(); i += win) {
        double e = 0;
        for (size_t j = i; j < i + win; ++j) e += double(s.samples[j]) * s.samples[j];
        if (std::sqrt(e / win) > 0.05 * peak) {
            sum += e;
            count += win;
        }
    }
    return count ? 10 * std::log10(sum / count) : -200.0;
}

double rmsDb(const std::vector<float>& x, size_t from, size_t n) {
    double e = 0;
    for (size_t i = from; i < from + n; ++i) e += double(x[i]) * x[i];
    return 10 * std::log10(e / n + 1e-20);
}

}  // namespace

// Onset: the first 5 ms window whose RMS comes within 40 dB of the line's loudest window.
// Soft starts such as the f of "for" count as the word; digital silence, an untrimmed lead-in
// or an encoder delay left in the file do not.
TEST(Voice, SpokenLinesStartWithin30ms) {
    for (const auto& name : spokenLines()) {
        Sound s = loadSound(name);
        ASSERT_TRUE(s.ok()) << name << ": " << s.error;
        ASSERT_GT(peakOf(s.samples), 0.1f) << name << " is nearly silent";
        const size_t win = static_cast<size_t>(s.rate / 200);
        std::vector<double> rms;
        for (size_t i = 0; i + win <= s.samples.size(); i += win)
            rms.push_back(std::pow(10.0, rmsDb(s.samples, i, win) / 20));
        const double loudest = *std::max_element(rms.begin(), rms.end());
        size_t onset = 0;
        while (onset < rms.size() && rms[onset] < 0.01 * loudest) ++onset;
        EXPECT_LE(onset * 5.0, 30.0) << name << " starts late";
        EXPECT_LE(s.seconds(), 2.0) << name << " is longer than a word";
    }
}

TEST(Voice, SpokenLinesAreLevelledAlike) {
    std::vector<std::pair<double, std::string>> levels;
    for (const auto& name : spokenLines()) {
        Sound s = loadSound(name);
        ASSERT_TRUE(s.ok()) << name;
        levels.push_back({activeRmsDb(s), name});
    }
    std::sort(levels.begin(), levels.end());
    const double median = levels[levels.size() / 2].first;
    for (const auto& [db, name] : levels) EXPECT_NEAR(db, median, 4.0) << name;
}

TEST(Music, LoopsSeamlessly) {
    Sound s = loadSound("MainSound.mp3");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_GE(s.seconds(), 30.0);
    EXPECT_LE(s.seconds(), 60.0);
    const auto& x = s.samples;
    // The step from the last sample back to the first is an ordinary one: no bigger than
    // nine in ten of the music's own steps between neighbouring samples.
    std::vector<float> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
    const float ordinary = steps[steps.size() * 9 / 10];
    EXPECT_LE(std::fabs(x.front() - x.back()), ordinary);
    // No click: the high-frequency energy (of the first differences) in a 5 ms window across
    // the loop point is not above what the music itself has in its busiest windows.
    const size_t win = static_cast<size_t>(s.rate / 200);
    auto hfEnergy = [&](auto sampleAt) {
        double e = 0;
        for (size_t i = 1; i < win; ++i) {
            const double d = sampleAt(i) - sampleAt(i - 1);
            e += d * d;
        }
        return e;
    };
    std::vector<double> energies;
    for (size_t start = 0; start + win <= x.size(); start += win)
        energies.push_back(hfEnergy([&](size_t i) { return double(x[start + i]); }));
    std::sort(energies.begin(), energies.end());
    const double busy = energies[energies.size() * 99 / 100];
    const size_t n = x.size();
    const double joint = hfEnergy([&](size_t i) { return double(x[(n - win / 2 + i) % n]); });
    EXPECT_LE(joint, busy);
    // No gap: the music plays right up to the loop point and on from it.
    const size_t gap = static_cast<size_t>(s.rate / 20);
    EXPECT_GT(rmsDb(x, 0, gap), -40.0) << "the loop starts in silence";
    EXPECT_GT(rmsDb(x, n - gap, gap), -40.0) << "the loop ends in silence";
}

struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

TEST(Effects, HaveTheirLengths) {
    const EffectCase cases[] = {
        {"PlayButton.mp3", 0.03, 0.5},   {"Button_Effect.mp3", 0.03, 0.5},
        {"next.mp3", 0.2, 1.0},          {"cheer_star.mp3", 1.2, 2.0},
        {"shine_sound_1.mp3", 0.3, 1.5}, {"ZoomInOut.mp3", 0.05, 0.6},
    };
    for (const auto& c : cases) {
        Sound s = loadSound(c.name);
        ASSERT_TRUE(s.ok()) << c.name;
        EXPECT_GE(s.seconds(), c.minSeconds) << c.name;
        EXPECT_LE(s.seconds(), c.maxSeconds) << c.name;
        EXPECT_GT(peakOf(s.samples), 0.2f) << c.name << " is too quiet";
    }
}

TEST(Effects, TheTwoClicksSoundDifferent) {
    Sound a = loadSound("PlayButton.mp3"), b = loadSound("Button_Effect.mp3");
    ASSERT_TRUE(a.ok() && b.ok());
    const size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += double(a.samples[i]) * b.samples[i];
        aa += double(a.samples[i]) * a.samples[i];
        bb += double(b.samples[i]) * b.samples[i];
    }
    EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb + 1e-20), 0.5);
}
