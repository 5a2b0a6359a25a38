// Sound through SDL_mixer, on SDL's dummy audio device (mixing runs, nothing is heard).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "platform/desktop/CheckedSounds.h"
#include "platform/desktop/SdlAudio.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::director().assets().setRoot(ABC_ASSET_DIR);
        eng::director().diagnostics().setQuiet(true);
        eng::director().diagnostics().setSink(
            [this](const std::string& t) { warnings.push_back(t); });
    }
    void TearDown() override {
        eng::Director::reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::vector<std::string> warnings;
};

TEST_F(SdlAudioTest, MusicPlaysPausesAndResumes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << (warnings.empty() ? "" : warnings.front());
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("MainSound.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playMusic("MainSound.mp3", true);  // again: starts over, still playing
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // A track that is not there: one warning naming it, silence that counts as playing.
    audio.playMusic("NoSuchTrack.mp3", true);
    audio.playMusic("NoSuchTrack.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchTrack.mp3"), std::string::npos);
}

TEST_F(SdlAudioTest, EffectsGetChannelsOfTheirOwnAndStopTogether) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.playMusic("MainSound.mp3", true);
    std::vector<int> ids;
    // More at once than the first channels: more channels are made, none is dropped.
    for (int i = 0; i < 24; ++i) ids.push_back(audio.playEffect("Alphabet_1.mp3", true, 1, 0, 1));
    for (int id : ids) EXPECT_GT(id, 0);
    EXPECT_EQ(Mix_Playing(-1), 24);
    EXPECT_NE(ids.front(), ids.back());
    EXPECT_GT(audio.playEffect("Button_Effect.mp3", false, 1, -1, 0.5f), 0);  // panned, softer
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(audio.isMusicPlaying()) << "stopping the effects stops the music too";
    // A missing effect plays nothing and is reported once.
    EXPECT_EQ(audio.playEffect("NoSuchSound.mp3", false, 1, 0, 1), 0);
    EXPECT_EQ(audio.playEffect("NoSuchSound.mp3", false, 1, 0, 1), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchSound.mp3"), std::string::npos);
}

TEST_F(SdlAudioTest, VolumesReachTheMixerClampedAndSurviveOpeningTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::SdlAudio audio;
    audio.setMusicVolume(50);  // before the device opens: applied when it does
    ASSERT_TRUE(audio.open());
    // Every sound is mixed at the limiter's headroom (the 16-bit dummy device has it).
    const auto mixed = [](int volume) {
        return int(std::lround(desktop::SdlAudio::kHeadroom * float(volume)));
    };
    EXPECT_EQ(Mix_VolumeMusic(-1), mixed(MIX_MAX_VOLUME / 2));
    audio.playMusic("MainSound.mp3", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixed(MIX_MAX_VOLUME / 2)) << "a new track keeps the volume";
    audio.setMusicVolume(140);
    EXPECT_EQ(audio.musicVolume(), 100);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixed(MIX_MAX_VOLUME));
    audio.setMusicVolume(-20);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    // An effect's channel volume is its gain times the effects volume.
    struct Case {
        int percent;
        float gain;
        int channelVolume;
    };
    for (const Case& c : {Case{100, 1.0f, MIX_MAX_VOLUME}, Case{50, 1.0f, MIX_MAX_VOLUME / 2},
                          Case{50, 0.5f, MIX_MAX_VOLUME / 4}, Case{0, 1.0f, 0}}) {
        SCOPED_TRACE(std::to_string(c.percent) + "% at gain " + std::to_string(c.gain));
        audio.setEffectsVolume(c.percent);
        audio.stopAllEffects();
        ASSERT_GT(audio.playEffect("Button_Effect.mp3", true, 1, 0, c.gain), 0);
        int channel = -1;
        for (int i = 0; i < Mix_AllocateChannels(-1) && channel < 0; ++i)
            if (Mix_Playing(i)) channel = i;
        ASSERT_GE(channel, 0);
        EXPECT_EQ(Mix_Volume(channel, -1), mixed(c.channelVolume));
    }
}

TEST_F(SdlAudioTest, WithoutADeviceOneWarningAndTheGameRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    desktop::SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.open());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no audio device"), std::string::npos) << warnings[0];
    audio.playMusic("MainSound.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playEffect("Alphabet_1.mp3", false, 1, 0, 1), 0);
    audio.stopAllEffects();
    EXPECT_EQ(warnings.size(), 1u);
}

// A damaged sound file (empty, not an MP3, bytes flipped inside its frames, cut short) gives
// one warning of ours naming it and plays nothing; neither SDL_mixer nor the decoder prints
// anything. A whole file still plays.
// Decoded effects no channel plays are kept only up to a budget, least recently used going
// first; one still playing is never freed, and a freed one decodes again to the same sound.
TEST_F(SdlAudioTest, IdleDecodedEffectsStayWithinTheirBudgetAndPlayAgain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const double bytesPerSecond = double(rate) * channels * SDL_AUDIO_BITSIZE(format) / 8;
    ASSERT_GT(audio.playEffect("MainSound.mp3", true, 1, 0, 1), 0);  // loops: stays playing
    const double playing = audio.soundSeconds("MainSound.mp3") * bytesPerSecond;
    std::vector<std::string> effects;  // every other sound of the game
    for (const auto& e : std::filesystem::directory_iterator(ABC_ASSET_DIR))
        if (e.path().extension() == ".mp3" && e.path().filename() != "MainSound.mp3")
            effects.push_back(e.path().filename().string());
    std::sort(effects.begin(), effects.end());
    std::vector<double> seconds;
    double all = 0;
    for (const std::string& name : effects) {
        seconds.push_back(audio.soundSeconds(name));
        ASSERT_GT(seconds.back(), 0) << name;
        all += seconds.back() * bytesPerSecond;
        // What no channel plays, but for the latest, fits the budget.
        EXPECT_LE(double(audio.chunkBytes()), desktop::SdlAudio::kIdleChunkBytes + playing +
                                                  seconds.back() * bytesPerSecond + 1)
            << name;
    }
    ASSERT_GT(all, 2.0 * desktop::SdlAudio::kIdleChunkBytes) << "the sounds must outgrow it";
    EXPECT_EQ(Mix_Playing(-1), 1) << "the looping effect plays on";
    for (std::size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(audio.soundSeconds(effects[i]), seconds[i]) << effects[i];
    EXPECT_GT(audio.playEffect("Alphabet_1.mp3", false, 1, 0, 1), 0);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    audio.stopAllEffects();
}

TEST_F(SdlAudioTest, DamagedSoundsGiveOneWarningByNameAndNothingOnStderr) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("abc-damaged-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(std::filesystem::path(ABC_ASSET_DIR) / "MainSound.mp3", std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(whole.size(), 4000u);
    std::string flipped = whole;
    for (std::size_t i = 2000; i < flipped.size(); i += 97) flipped[i] = char(flipped[i] ^ 0x10);
    const struct {
        const char* name;
        std::string bytes;
        bool damaged;
    } cases[] = {{"Empty.mp3", "", true},
                 {"Text.mp3", "not a sound at all, just some text", true},
                 {"Flipped.mp3", flipped, true},
                 {"Cut.mp3", whole.substr(0, whole.size() / 2), true},
                 {"Whole.mp3", whole, false}};
    for (const auto& c : cases) std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    eng::director().assets().setRoot(dir.string());

    desktop::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        ::testing::internal::CaptureStderr();
        const int id = audio.playEffect(c.name, false, 1, 0, 1);
        audio.playEffect(c.name, false, 1, 0, 1);
        audio.playMusic(c.name, false);
        audio.playMusic(c.name, false);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
        if (c.damaged) {
            EXPECT_EQ(id, 0);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].rfind(std::string("damaged sound: ") + c.name + " (", 0), 0u)
                << warnings[0];
        } else {
            EXPECT_GT(id, 0);
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        }
    }
    audio.stopAllEffects();
    std::filesystem::remove_all(dir);
}

// Sounds found whole are remembered across sessions by their bytes and skip only their check:
// a damaged sound is warned about in every session and never remembered, and other bytes under
// a remembered name (of the same length) are checked again. Lines of the file that cannot be
// read are skipped.
TEST_F(SdlAudioTest, RememberedWholeSoundsSkipTheirCheckAndNothingElse) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("abc-checked-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(std::filesystem::path(ABC_ASSET_DIR) / "MainSound.mp3", std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    std::string flipped = whole;
    for (std::size_t i = 2000; i < flipped.size(); i += 97) flipped[i] = char(flipped[i] ^ 0x10);
    std::ofstream(dir / "Whole.mp3", std::ios::binary) << whole;
    std::ofstream(dir / "Flipped.mp3", std::ios::binary) << flipped;
    const std::string remembered = (dir / "cache" / "checked-sounds").string();
    auto lines = [&] {
        std::ifstream f(remembered);
        std::vector<std::string> out;
        for (std::string l; std::getline(f, l);) out.push_back(l);
        return out;
    };
    struct Session {
        const char* what;
        const char* wholeBytesAre;  // what Whole.mp3 holds in this session
        bool wholePlays;
    } sessions[] = {{"first", "whole", true},
                    {"remembered", "whole", true},
                    {"other bytes under the name", "flipped", false}};
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.what);
        eng::Director::reset();
        eng::director().assets().setRoot(dir.string());
        eng::director().diagnostics().setQuiet(true);
        eng::director().diagnostics().setSink(
            [this](const std::string& t) { warnings.push_back(t); });
        warnings.clear();
        std::ofstream(dir / "Whole.mp3", std::ios::binary)
            << (std::string(s.wholeBytesAre) == "whole" ? whole : flipped);
        desktop::SdlAudio audio;
        audio.rememberCheckedSounds(remembered);
        ASSERT_TRUE(audio.open());
        EXPECT_EQ(audio.playEffect("Whole.mp3", false, 1, 0, 1) > 0, s.wholePlays);
        EXPECT_EQ(audio.playEffect("Flipped.mp3", false, 1, 0, 1), 0);
        audio.stopAllEffects();
        std::vector<std::string> expected = {"damaged sound: Flipped.mp3 ("};
        if (!s.wholePlays) expected.insert(expected.begin(), "damaged sound: Whole.mp3 (");
        ASSERT_EQ(warnings.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(warnings[i].rfind(expected[i], 0), 0u) << warnings[i];
        EXPECT_EQ(lines().size(), 1u);  // the whole file only
    }
    // A file of lines it cannot read remembers nothing: the sound is checked (and found whole).
    std::ofstream(remembered, std::ios::trunc) << "mp3-whole-1\nmp3-whole-1 12 zz\nother 1 2\n\n";
    std::ofstream(dir / "Whole.mp3", std::ios::binary) << whole;
    {
        const desktop::CheckedSounds checked(remembered);
        EXPECT_FALSE(checked.known(std::vector<uint8_t>(whole.begin(), whole.end())));
    }
    eng::Director::reset();
    eng::director().assets().setRoot(dir.string());
    desktop::SdlAudio audio;
    audio.rememberCheckedSounds(remembered);
    ASSERT_TRUE(audio.open());
    EXPECT_GT(audio.playEffect("Whole.mp3", false, 1, 0, 1), 0);
    audio.stopAllEffects();
    EXPECT_EQ(lines().size(), 5u);
    EXPECT_TRUE(
        desktop::CheckedSounds(remembered).known(std::vector<uint8_t>(whole.begin(), whole.end())));
    std::filesystem::remove_all(dir);
}

}  // namespace
