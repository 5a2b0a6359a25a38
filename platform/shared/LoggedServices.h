#pragma once
// Audio, settings and moments of play as the players hand them to the game: each call goes on
// to the platform's own service and is also written to the event log when there is one, in
// the same lines on every player. The desktop and web players use all three; the headless
// runner (whose audio is the log alone, HeadlessServices.h) the settings and the recorder.
#include <string>

#include "engine/services/Services.h"
#include "platform/shared/EventLog.h"

namespace shared {

// Passes every call on to the real audio and logs it.
class LoggedAudio : public eng::AudioService {
public:
    LoggedAudio(eng::AudioService& inner, EventLog* log) : inner_(inner), log_(log) {}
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
    EventLog* log_;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
};

// Passes every call on to the real settings store and logs each set, removal and flush, after
// the store has taken it (a flush's own warnings come before its "flush" line). A text is
// logged by its key alone: a child's name never reaches the log.
class LoggedSettings : public eng::SettingsStore {
public:
    LoggedSettings(eng::SettingsStore& inner, EventLog* log) : inner_(inner), log_(log) {}
    bool getBool(const std::string& key, bool fallback) override {
        return inner_.getBool(key, fallback);
    }
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int fallback) override {
        return inner_.getInt(key, fallback);
    }
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key, const std::string& fallback) override {
        return inner_.getText(key, fallback);
    }
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override;

private:
    eng::SettingsStore& inner_;
    EventLog* log_;
};

// Moments of play go to the log as lines of their own kind, when there is one.
class LoggedRecorder : public eng::PlayRecorder {
public:
    explicit LoggedRecorder(EventLog* log) : log_(log) {}
    void record(const std::string& kind, const Fields& fields) override {
        if (log_) log_->record(kind, fields);
    }
    void recordValues(const std::string& kind, const ValueFields& fields) override {
        if (log_) log_->recordValues(kind, fields);
    }

private:
    EventLog* log_;
};

}  // namespace shared
