#pragma once
// The services of the headless platform: each call is written to the log. No sound device and
// no host activity; the settings are a real file.
#include <map>
#include <string>

#include "engine/services/FileSettings.h"
#include "engine/services/Services.h"
#include "platform/shared/EventLog.h"

namespace headless {

// Logs music and effect calls and tracks whether music would be playing: play starts it,
// pause stops it, resume restarts it once a track has been started. A sound file missing from
// the asset folder gives the usual "missing asset" warning (once per name) and plays silence;
// effects get ids 1, 2, ... (0 for a missing file: nothing plays).
class LoggingAudio : public eng::AudioService {
public:
    explicit LoggingAudio(EventLog& log) : log_(log) {}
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
    const std::string& musicFile() const { return music_; }
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

private:
    std::map<std::string, double> seconds_;
    // True when the file is in the asset folder; warns (once) when it is not.
    bool checkAsset(const std::string& file) const;
    EventLog& log_;
    std::string music_;
    bool playing_ = false;
    int nextEffectId_ = 1;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
};

// The file settings store, logging every set, removal and flush. A text is logged by its key
// alone ({"kind":"setting","key":K,"text":"not logged"}): a child's name never reaches the
// log. A removal: {"kind":"setting","key":K,"removed":true}, or "prefix" for a key start.
class LoggingSettings : public eng::SettingsStore {
public:
    LoggingSettings(EventLog& log, std::string path) : log_(log), store_(std::move(path)) {}
    bool getBool(const std::string& key, bool fallback) override {
        return store_.getBool(key, fallback);
    }
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int fallback) override {
        return store_.getInt(key, fallback);
    }
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key, const std::string& fallback) override {
        return store_.getText(key, fallback);
    }
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override;
    const std::string& path() const { return store_.path(); }

private:
    EventLog& log_;
    eng::FileSettingsStore store_;
};

// Host requests go to the log only.
class LoggingHost : public eng::HostService {
public:
    explicit LoggingHost(EventLog& log) : log_(log) {}
    void request(const std::string& call) override { log_.host(call); }

private:
    EventLog& log_;
};

// Moments of play go to the log as lines of their own kind.
class LoggingRecorder : public eng::PlayRecorder {
public:
    explicit LoggingRecorder(EventLog& log) : log_(log) {}
    void record(const std::string& kind, const Fields& fields) override {
        log_.record(kind, fields);
    }
    void recordValues(const std::string& kind, const ValueFields& fields) override {
        log_.recordValues(kind, fields);
    }
    void recordJson(const std::string& kind, const Fields& fields) override {
        log_.recordJson(kind, fields);
    }

private:
    EventLog& log_;
};

}  // namespace headless
