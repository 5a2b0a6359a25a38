#pragma once
// Sound through SDL_mixer: one looping music track and effects on channels of their own.
// Files are read through the engine's asset folder (a missing one is reported once by name and
// stays silent). Without an audio device the player warns once and runs silently, still
// keeping track of whether music would be playing.
#include <map>
#include <string>
#include <vector>

#include "engine/services/Services.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace desktop {

class SdlAudio : public eng::AudioService {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device. False (after one warning) when there is none.
    bool open();
    bool hasDevice() const { return open_; }

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    // Pitch is not available through SDL_mixer: effects play at their recorded pitch.
    int playEffect(const std::string& file, bool loop, float pitch, float pan,
                   float gain) override;
    void stopAllEffects() override;
    // Music volume through SDL_mixer's music volume (kept across tracks and applied when the
    // device opens); the effects volume scales each effect's gain.
    void setMusicVolume(int percent) override;
    void setEffectsVolume(int percent) override;
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

private:
    Mix_Chunk* chunk(const std::string& file);
    void freeMusic();

    bool open_ = false;
    // Music state, also kept when silent.
    std::string musicFile_;
    bool musicPlaying_ = false;
    _Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicData_;  // the stream reads from it while the track plays
    std::map<std::string, Mix_Chunk*> chunks_;  // null for a file that cannot be played
    int channels_ = 0;
    int nextEffectId_ = 1;
    int musicVolume_ = 100;    // percent
    int effectsVolume_ = 100;  // percent
};

}  // namespace desktop
