#pragma once
// Speech over music: while a voice plays the music steps down, and it comes back once the
// last voice has ended. The engine puts this between the game and the platform's audio, so
// every platform ducks alike; the platform only plays the music at the gain it is given.
//
// Curve, in dB of music gain: from the level it has, down to kDuckDb over kAttackSeconds when
// a voice starts; held while any voice plays and for kHoldSeconds after each voice ends, so
// voices that follow each other within that gap (a card's letter, "for" and object) keep the
// music down throughout; then back to 0 dB over kReleaseSeconds. Stopping the effects ends
// the hold at once. Linear in dB on each ramp.
#include <functional>
#include <string>

#include "engine/services/Services.h"

namespace eng {

class MusicDucker {
public:
    static constexpr float kDuckDb = -12.0f;
    static constexpr double kAttackSeconds = 0.05;
    static constexpr double kReleaseSeconds = 0.3;
    static constexpr double kHoldSeconds = 0.8;

    // A voice of `seconds` starts at `now`. True when it steps the music down (the music was
    // not down or held before).
    bool voiceStarted(double now, double seconds);
    // Every voice stops at `now` (stop all effects).
    void voicesStopped(double now);
    // A voice is playing at `now`, or one ended less than kHoldSeconds before.
    bool ducked(double now) const { return now < holdEnd_; }
    // The music's gain in dB (0 = as recorded, never above) at `now`.
    float gainDb(double now) const;

private:
    double rampStart_ = -1e9;  // when the current ramp began
    float rampFromDb_ = 0;     // the level at that moment
    double holdEnd_ = -1e9;    // when the music starts coming back
};

// Passes every call on to the platform's audio; playing a file that the voice filter names
// ducks the music. The music's gain is pushed to the platform once a frame (update), and the
// platform hears of each step down and each start of the way back (musicDucked).
class DuckingAudio : public AudioService {
public:
    // A voice whose length the platform cannot tell is taken to last this long.
    static constexpr double kUnknownVoiceSeconds = 1.0;

    void setInner(AudioService* inner) { inner_ = inner; }
    AudioService* inner() const { return inner_; }
    // Which files are speech; none by default.
    void setVoiceFilter(std::function<bool(const std::string&)> isVoice) {
        isVoice_ = std::move(isVoice);
    }
    // Once a frame, at virtual time `now`.
    void update(double now);

    void playMusic(const std::string& file, bool loop) override { inner_->playMusic(file, loop); }
    void pauseMusic() override { inner_->pauseMusic(); }
    void resumeMusic() override { inner_->resumeMusic(); }
    bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicDuckGain(float gain) override { inner_->setMusicDuckGain(gain); }
    void musicDucked(bool down) override { inner_->musicDucked(down); }
    double soundSeconds(const std::string& file) override { return inner_->soundSeconds(file); }
    void setMusicVolume(int percent) override { inner_->setMusicVolume(percent); }
    void setEffectsVolume(int percent) override { inner_->setEffectsVolume(percent); }

private:
    double now() const;
    AudioService* inner_ = nullptr;
    std::function<bool(const std::string&)> isVoice_;
    MusicDucker ducker_;
    bool down_ = false;      // as last told to the platform
    float sentGain_ = 1.0f;  // as last pushed to the platform
};

}  // namespace eng
