#pragma once
// The services of the headless platform: each call is written to the log. No sound device and
// no host activity; the settings are a real file, logged through shared::LoggedSettings, and
// moments of play go to the log through shared::LoggedRecorder (platform/shared/LoggedServices.h).
#include <map>
#include <string>

#include "engine/services/Services.h"
#include "platform/shared/EventLog.h"

namespace headless {

// Logs music and effect calls and tracks whether music would be playing: play starts it,
// pause stops it, resume restarts it once a track has been started. A sound file missing from
// the asset folder gives the usual "missing asset" warning (once per name) and plays silence;
// effects get ids 1, 2, ... (0 for a missing file: nothing plays).
class LoggingAudio : public eng::AudioService {
public:
    explicit LoggingAudio(shared::EventLog& log) : log_(log) {}
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void musicDucked(bool down) override { log_.duck(down); }
    // The decoded length of the file (cached per name); 0 when it cannot be read.
    double soundSeconds(const std::string& file) override;
    // A volume is logged when it changes (both start at 100), so a launch at the default
    // volumes logs nothing.
    void setMusicVolume(int percent) override;
    void setEffectsVolume(int percent) override;
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

private:
    std::map<std::string, double> seconds_;
    // True when the file is in the asset folder; warns (once) when it is not.
    bool checkAsset(const std::string& file) const;
    shared::EventLog& log_;
    std::string music_;
    bool playing_ = false;
    int nextEffectId_ = 1;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
};

// Host requests go to the log only.
class LoggingHost : public eng::HostService {
public:
    explicit LoggingHost(shared::EventLog& log) : log_(log) {}
    void request(const std::string& call) override { log_.host(call); }

private:
    shared::EventLog& log_;
};

}  // namespace headless
