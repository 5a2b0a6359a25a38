/*
 * Implements the audio, host and recorder services without any outside effect, so callers can use
 * a service before a real one is installed. Only the audio class keeps state: the music file,
 * whether it would be playing, and two volumes.
 */
#pragma once
// The director's silent stand-ins until the platform installs its own services.
#include <string>

#include "engine/services/FileSettings.h"
#include "engine/services/Services.h"

namespace eng {

// Plays nothing, but keeps track of whether music would be playing.
class SilentAudio : public AudioService {
public:
    void playMusic(const std::string& file, bool) override {
        file_ = file;
        // An empty name counts as no music, and also leaves resumeMusic() with nothing to resume.
        playing_ = !file.empty();
    }
    // file_ is kept, so that resumeMusic() can tell there is music to go on with.
    void pauseMusic() override { playing_ = false; }
    void resumeMusic() override { playing_ = !file_.empty(); }
    bool isMusicPlaying() const override { return playing_; }
    int playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopAllEffects() override {}
    void setMusicVolume(int percent) override { musicVolume_ = clampPercent(percent); }
    void setEffectsVolume(int percent) override { effectsVolume_ = clampPercent(percent); }
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

private:
    std::string file_;
    bool playing_ = false;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
};

class NoHost : public HostService {
public:
    void request(const std::string&) override {}
};

class NoRecorder : public PlayRecorder {
public:
    void record(const std::string&, const Fields&) override {}
};

}  // namespace eng
