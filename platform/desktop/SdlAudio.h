#pragma once
// Sound through SDL_mixer: one looping music track and effects on channels of their own.
// Every sound is mixed with 12 dB of headroom and the mix is brought back up through a peak
// limiter, so overlapping sounds never clip; the music plays at the engine's ducking gain.
// Files are read through the engine's asset folder (a missing one is reported once by name and
// stays silent). Without an audio device the player warns once and runs silently, still
// keeping track of whether music would be playing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/PeakLimiter.h"
#include "engine/services/Services.h"
#include "platform/desktop/CheckedSounds.h"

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
    // Sounds found whole are remembered in the file at `path` (see CheckedSounds) and not
    // decoded to check them again, this session or the next; without it every sound is checked
    // once a session.
    void rememberCheckedSounds(const std::string& path);

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    // Pitch is not available through SDL_mixer: effects play at their recorded pitch.
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicDuckGain(float gain) override;
    // The decoded length of the effect (decoding it now if it is not yet).
    double soundSeconds(const std::string& file) override;

    // Mixing with headroom: each sound at this share of its volume, the mix brought back up.
    static constexpr float kHeadroom = 0.25f;
    // The limiter's ceiling, of full scale (-1 dBFS).
    static constexpr float kCeiling = 0.891f;
    // Decoded effects kept for their next play while no channel plays them (a voice line takes
    // 176 KB a second): what the route's many one-off lines do not need to keep.
    static constexpr std::size_t kIdleChunkBytes = 1u << 20;
    // Bytes of the decoded effects held now.
    std::size_t chunkBytes() const;
    // Music volume through SDL_mixer's music volume (kept across tracks and applied when the
    // device opens); the effects volume scales each effect's gain.
    void setMusicVolume(int percent) override;
    void setEffectsVolume(int percent) override;
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

private:
    void applyMusicVolume();
    static void limitMix(void* self, uint8_t* stream, int bytes);
    Mix_Chunk* chunk(const std::string& file);
    // Frees the least recently used decoded effects that no channel plays, other than `keep`,
    // until those left idle hold at most kIdleChunkBytes: they are decoded again when next played.
    void dropIdleChunks(const Mix_Chunk* keep);
    void freeMusic();

    bool open_ = false;
    // Music state, also kept when silent.
    std::string musicFile_;
    bool musicPlaying_ = false;
    _Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicData_;  // the stream reads from it while the track plays
    struct Chunk {
        Mix_Chunk* chunk = nullptr;  // null for a file that cannot be played
        uint64_t lastUse = 0;
    };
    std::map<std::string, Chunk> chunks_;
    uint64_t chunkUses_ = 0;
    int channels_ = 0;
    int nextEffectId_ = 1;
    float duckGain_ = 1.0f;
    std::unique_ptr<CheckedSounds> checked_;
    std::unique_ptr<eng::PeakLimiter> limiter_;  // used on the audio thread only
    int outputChannels_ = 2;
    int musicVolume_ = 100;    // percent
    int effectsVolume_ = 100;  // percent
};

}  // namespace desktop
