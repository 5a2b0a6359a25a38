// Music ducking under voices and the peak limiter at the end of the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/DefaultServices.h"
#include "engine/runtime/Director.h"
#include "engine/services/MusicDucking.h"
#include "engine/services/PeakLimiter.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// The voice curve at points in time, for voices started at given moments.
struct CurveCase {
    const char* name;
    std::vector<std::pair<double, double>> voices;  // start, length
    double stoppedAt;                               // all effects stopped (< 0: never)
    std::vector<std::pair<double, float>> gainAt;   // time, expected dB
};

TEST(MusicDucker, FollowsItsCurve) {
    const CurveCase cases[] = {
        {"one voice: held 0.8 s after it ends, then back over 0.3 s",
         {{1.0, 0.5}},
         -1,
         {{0.9, 0.0f},
          {1.0, 0.0f},
          {1.025, -6.0f},
          {1.05, -12.0f},
          {1.5, -12.0f},
          {1.65, -12.0f},
          {2.3, -12.0f},
          {2.45, -6.0f},
          {2.6, 0.0f},
          {3.0, 0.0f}}},
        {"overlapping voices hold the music down until the last ends",
         {{1.0, 0.5}, {1.3, 0.6}},
         -1,
         {{1.6, -12.0f}, {1.85, -12.0f}, {2.7, -12.0f}, {2.85, -6.0f}, {3.0, 0.0f}}},
        // A card's letter, "for" and object: gaps of 0.25 and 0.35 s between the voices.
        {"voices following within the hold keep the music down throughout",
         {{0.35, 0.25}, {0.85, 0.25}, {1.45, 0.7}},
         -1,
         {{0.4, -12.0f},
          {0.7, -12.0f},
          {1.2, -12.0f},
          {1.3, -12.0f},
          {2.15, -12.0f},
          {2.95, -12.0f},
          {3.1, -6.0f},
          {3.25, 0.0f}}},
        {"a voice after the hold, while coming back, goes down from where the music is",
         {{1.0, 0.5}, {2.45, 0.5}},
         -1,
         {{2.45, -6.0f}, {2.475, -9.0f}, {2.5, -12.0f}, {3.7, -12.0f}, {3.9, -6.0f}}},
        {"stopping every effect brings the music back at once, without the hold",
         {{1.0, 2.0}},
         1.2,
         {{1.2, -12.0f}, {1.35, -6.0f}, {1.5, 0.0f}}},
        {"a voice of no length only dips", {{1.0, 0.0}}, -1, {{1.0, 0.0f}, {1.1, 0.0f}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MusicDucker d;
        std::size_t next = 0;
        bool stopped = false;
        for (const auto& [t, db] : c.gainAt) {
            while (next < c.voices.size() && c.voices[next].first <= t) {
                d.voiceStarted(c.voices[next].first, c.voices[next].second);
                ++next;
            }
            if (!stopped && c.stoppedAt >= 0 && c.stoppedAt <= t) {
                d.voicesStopped(c.stoppedAt);
                stopped = true;
            }
            EXPECT_NEAR(d.gainDb(t), db, 1e-3) << "at " << t;
        }
    }
}

// Records what the ducking tells the platform.
class RecordingAudio : public SilentAudio {
public:
    int playEffect(const std::string& file, bool, float, float, float) override {
        calls.push_back("effect " + file);
        return 7;
    }
    void stopAllEffects() override { calls.push_back("stopAll"); }
    void musicDucked(bool down) override { calls.push_back(down ? "down" : "up"); }
    void setMusicDuckGain(float g) override { gain = g; }
    double soundSeconds(const std::string& file) override { return file == "long.mp3" ? 0.5 : 0; }
    std::vector<std::string> calls;
    float gain = 1;
};

class Ducking : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setServices({&platform, nullptr, nullptr});
        director().ducking().setVoiceFilter(
            [](const std::string& f) { return f == "long.mp3" || f == "unknown.mp3"; });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop(1.0f / 60);
    }
    RecordingAudio platform;
};

TEST_F(Ducking, VoicesDuckTheMusicAndOtherEffectsDoNot) {
    AudioService& audio = director().audio();
    EXPECT_EQ(audio.playEffect("click.mp3", false, 1, 0, 1), 7) << "the platform's id";
    frames(5);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"effect click.mp3"});
    EXPECT_FLOAT_EQ(platform.gain, 1.0f);

    audio.playEffect("long.mp3", false, 1, 0, 1);
    audio.playEffect("long.mp3", false, 1, 0, 1);  // already down: no second step
    frames(6);
    EXPECT_NEAR(platform.gain, std::pow(10.0f, -12.0f / 20), 1e-3) << "down within 0.1 s";
    const std::vector<std::string> down = {"effect click.mp3", "effect long.mp3", "down",
                                           "effect long.mp3"};
    frames(60);  // 1.1 s after it started: the voice ended 0.6 s ago, the music is held
    EXPECT_EQ(platform.calls, down);
    EXPECT_NEAR(platform.gain, std::pow(10.0f, -12.0f / 20), 1e-3) << "held after the voice";
    frames(18);  // 1.4 s after: the hold of 0.8 s after the voice is over
    std::vector<std::string> up = down;
    up.push_back("up");
    EXPECT_EQ(platform.calls, up);
    frames(20);
    EXPECT_FLOAT_EQ(platform.gain, 1.0f) << "back 0.3 s after the hold";

    // A voice the platform cannot measure counts as a second long; stopping ends it.
    audio.playEffect("unknown.mp3", false, 1, 0, 1);
    frames(100);
    EXPECT_EQ(platform.calls.back(), "down");
    frames(20);
    EXPECT_EQ(platform.calls.back(), "up");
    audio.playEffect("unknown.mp3", false, 1, 0, 1);
    frames(1);
    audio.stopAllEffects();
    frames(1);
    EXPECT_EQ(platform.calls.back(), "up");
}

double peakOf(const std::vector<int16_t>& s) {
    double peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::fabs(double(v)));
    return peak;
}

TEST(PeakLimiterTest, BringsTheMixUpWithoutEverPassingTheCeiling) {
    constexpr int rate = 44100;
    PeakLimiter limiter(4.0f, 0.891f, rate, 0.08f);
    // Quiet: exactly the makeup gain.
    std::vector<int16_t> quiet(2 * 1000);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        quiet[i] = int16_t(1000 * std::sin(double(i / 2) * 0.05));
    std::vector<int16_t> quietIn = quiet;
    limiter.process(quiet.data(), 1000, 2);
    for (std::size_t i = 0; i < quiet.size(); ++i) ASSERT_EQ(quiet[i], quietIn[i] * 4) << i;

    // Loud enough to clip four times over: held at the ceiling, never full scale.
    std::vector<int16_t> loud(2 * rate / 2);
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = int16_t(32000 * std::sin(double(i / 2) * 2 * M_PI * 440 / rate));
    limiter.process(loud.data(), loud.size() / 2, 2);
    EXPECT_LE(peakOf(loud), 0.891 * 32767 + 1);
    EXPECT_GT(peakOf(loud), 0.85 * 32767) << "and stays loud";

    // After the burst the gain recovers.
    std::vector<int16_t> after(2 * rate / 2, 1000);
    limiter.process(after.data(), after.size() / 2, 2);
    EXPECT_NEAR(after.back(), 4000, 10);
}

}  // namespace
