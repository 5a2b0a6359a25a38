#pragma once
// The player's services as the game sees them: real sound, the settings file and the host,
// each call also written to the event log when there is one (--log), in the same lines the
// headless runner writes.
#include <memory>
#include <string>

#include "engine/services/FileSettings.h"
#include "engine/services/Services.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/shared/EventLog.h"

namespace desktop {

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

private:
    headless::EventLog* log_;
};

// There is no host activity on the desktop: requests are logged, and printed on stderr with
// --verbose.
class DesktopHost : public eng::HostService {
public:
    DesktopHost(bool verbose, headless::EventLog* log) : verbose_(verbose), log_(log) {}
    void request(const std::string& call) override;

private:
    bool verbose_;
    headless::EventLog* log_;
};

// Everything the player installs into the engine, alive for the whole session.
struct DesktopServices {
    // `logPath` empty: no log. `settingsPath` empty: settings kept in memory (after a warning).
    // False (with the reason in *error) when the log file cannot be created.
    bool open(const std::string& logPath, const std::string& settingsPath, bool verbose,
              std::string* error);
    eng::Services services();

    std::unique_ptr<headless::EventLog> log;
    SdlAudio sound;
    std::unique_ptr<LoggedAudio> audio;
    std::unique_ptr<eng::SettingsStore> settings;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<LoggedRecorder> recorder;
};

}  // namespace desktop
