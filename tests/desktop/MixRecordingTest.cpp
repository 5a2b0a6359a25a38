// What the desktop player actually sends to the sound card, recorded through SDL's disk audio
// driver in real time: a voice stands well above the music (which steps down under it), and
// the loudest moment of a traced letter (the fill's cheer and sparkle, the card's pop and its
// three voices, over the music) has no full-scale sample.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/services/MusicDucking.h"
#include "game/app/SpokenFiles.h"
#include "platform/desktop/SdlAudio.h"

namespace {

constexpr int kRate = 44100;

struct Cue {
    double at;  // seconds after the music starts
    const char* file;
    float gain = 1;
};

struct Recording {
    std::vector<int16_t> samples;  // interleaved stereo
    double seconds() const { return double(samples.size()) / (2.0 * kRate); }
    // The device plays silence from its opening until the music starts (the files are
    // decoded in between): times are counted from the first sound.
    double onset() const {
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (std::abs(int(samples[i])) > 64) return double(i / 2) / kRate;
        return 0;
    }
    // RMS level in dBFS of [from, to) seconds after the onset.
    double rmsDb(double from, double to) const {
        const double zero = onset();
        const auto first = std::size_t(std::max(0.0, zero + from) * kRate) * 2;
        const auto last = std::min(samples.size(), std::size_t((zero + to) * kRate) * 2);
        double sum = 0;
        for (std::size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
        const double n = double(last > first ? last - first : 1);
        return 10 * std::log10(sum / n / (32768.0 * 32768.0) + 1e-20);
    }
    int fullScale() const {
        int n = 0;
        for (int16_t s : samples) n += (s >= 32767 || s <= -32767) ? 1 : 0;
        return n;
    }
    int peak() const {
        int p = 0;
        for (int16_t s : samples) p = std::max(p, std::abs(int(s)));
        return p;
    }
};

class MixRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("abc_mix_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        eng::Director::reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Plays the music and the cues through the engine's audio (so voices duck the music), a
    // frame every 1/60 s of real time, and returns what reached the device.
    Recording record(const std::vector<Cue>& cues, double seconds) {
        const std::string file = (dir / "out.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        eng::Director::reset();
        eng::director().assets().setRoot(ABC_ASSET_DIR);
        eng::director().diagnostics().setQuiet(true);
        {
            desktop::SdlAudio audio;
            EXPECT_TRUE(audio.open());
            for (const Cue& c : cues) lengths.push_back(audio.soundSeconds(c.file));  // decoded now
            eng::director().setServices({&audio, nullptr, nullptr});
            eng::director().ducking().setVoiceFilter(game::isSpokenFile);
            eng::AudioService& sound = eng::director().audio();
            sound.playMusic("MainSound.mp3", true);
            const auto start = std::chrono::steady_clock::now();
            std::size_t next = 0;
            for (int frame = 0; frame < int(seconds * 60); ++frame) {
                const double t = frame / 60.0;
                for (; next < cues.size() && cues[next].at <= t; ++next)
                    sound.playEffect(cues[next].file, false, 1, 0, cues[next].gain);
                eng::director().mainLoop(1.0f / 60);
                std::this_thread::sleep_until(
                    start + std::chrono::microseconds(int64_t((frame + 1) * 1e6 / 60)));
            }
            eng::Director::reset();  // the engine lets go of the audio before it closes
        }
        Recording r;
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        r.samples.resize(bytes.size() / 2);
        std::memcpy(r.samples.data(), bytes.data(), r.samples.size() * 2);
        return r;
    }

    std::filesystem::path dir;
    std::vector<double> lengths;
};

TEST_F(MixRecordingTest, AVoiceStandsWellAboveTheMusicUnderIt) {
    const char* voice = "Alphabet_name_8.mp3";  // "Helicopter", one of the longer lines
    const double at = 1.0;
    const Recording spoken = record({{at, voice}}, 4.0);
    const double length = lengths.at(0);
    ASSERT_GT(length, 0.4);
    // The same moment with the voice silenced: the music as it plays under the voice.
    const Recording under = record({{at, voice, 0.0f}}, 4.0);
    const Recording plain = record({}, 4.0);
    ASSERT_GT(spoken.seconds(), 2.5);

    const double from = at + 0.15, to = at + length - 0.15;
    const double withVoice = spoken.rmsDb(from, to);
    const double musicUnder = under.rmsDb(from, to);
    const double musicAlone = plain.rmsDb(from, to);
    std::printf(
        "voice window %.2f-%.2f s: mix %.1f dBFS, music under the voice %.1f dBFS, "
        "music undisturbed %.1f dBFS\n",
        from, to, withVoice, musicUnder, musicAlone);
    EXPECT_GE(withVoice - musicUnder, 8.0) << "the voice stands above the music";
    EXPECT_NEAR(musicAlone - musicUnder, 12.0, 2.5) << "the music steps down about 12 dB";
    // And it comes back after the voice and the hold.
    const double back =
        at + length + eng::MusicDucker::kHoldSeconds + eng::MusicDucker::kReleaseSeconds + 0.1;
    EXPECT_NEAR(under.rmsDb(back, back + 0.7), plain.rmsDb(back, back + 0.7), 1.5);
}

TEST_F(MixRecordingTest, TheFillAndTheCardNeverReachFullScale) {
    // The timeline of a finished letter: its last ticks, the fill's cheer and sparkle, the
    // card's pop, and the card's letter, "for" and object name.
    const std::vector<Cue> cues = {
        {0.2, "Tick.mp3"},          {0.4, "Tick.mp3"},
        {0.5, "cheer_star.mp3"},    {0.6, "shine_sound_1.mp3"},
        {1.4, "ZoomInOut.mp3"},     {2.2, "Alphabet_1.mp3"},
        {2.9, "Four.mp3"},          {3.4, "Alphabet_name_1.mp3"},
        {3.4, "shine_sound_1.mp3"},
    };
    const Recording r = record(cues, 4.6);
    ASSERT_GT(r.seconds(), 4.0);
    std::printf("fill and card: peak %d of 32767 (%.2f dBFS), %d full-scale samples\n", r.peak(),
                20 * std::log10(r.peak() / 32767.0), r.fullScale());
    EXPECT_EQ(r.fullScale(), 0);
    EXPECT_GT(r.peak(), 16000) << "and the mix is still loud";
}

}  // namespace
