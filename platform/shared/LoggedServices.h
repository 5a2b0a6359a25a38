#pragma once
// Audio and moments of play as the players hand them to the game: each call goes on to the
// platform's own service and is also written to the event log when there is one, in the same
// lines the headless runner writes. The desktop and web players both use these.
#include <string>

#include "engine/services/Services.h"
#include "platform/shared/EventLog.h"

namespace shared {

// Passes every call on to the real audio and logs it.
class LoggedAudio : public eng::AudioService {
public:
    LoggedAudio(eng::AudioService& inner, headless::EventLog* log) : inner_(inner), log_(log) {}
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicDuckGain(float gain) override { inner_.setMusicDuckGain(gain); }
    void musicDucked(bool down) override;
    double soundSeconds(const std::string& file) override { return inner_.soundSeconds(file); }
    // Logged when the value changes, as the headless runner does.
    void setMusicVolume(int percent) override;
    void setEffectsVolume(int percent) override;

private:
    eng::AudioService& inner_;
    headless::EventLog* log_;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
};

// Moments of play go to the log, when there is one.
class LoggedRecorder : public eng::PlayRecorder {
public:
    explicit LoggedRecorder(headless::EventLog* log) : log_(log) {}
    void record(const std::string& kind, const Fields& fields) override {
        if (log_) log_->record(kind, fields);
    }
    void recordValues(const std::string& kind, const ValueFields& fields) override {
        if (log_) log_->recordValues(kind, fields);
    }
    void recordJson(const std::string& kind, const Fields& fields) override {
        if (log_) log_->recordJson(kind, fields);
    }

private:
    headless::EventLog* log_;
};

}  // namespace shared
