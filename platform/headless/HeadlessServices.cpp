#include "platform/headless/HeadlessServices.h"

#include <climits>

#include "engine/runtime/Director.h"

namespace headless {

bool LoggingAudio::checkAsset(const std::string& file) const {
    if (file.empty()) return false;
    if (eng::director().assets().exists(file)) return true;
    // Same text as the engine's asset lookup, so a name is reported once whoever finds it.
    eng::director().diagnostics().warnOnce("missing asset: " + file);
    return false;
}

void LoggingAudio::playMusic(const std::string& file, bool loop) {
    log_.musicPlay(file, loop);
    checkAsset(file);
    // A missing track still counts as playing (silence), as it would on a device.
    music_ = file;
    playing_ = !file.empty();
}

void LoggingAudio::pauseMusic() {
    log_.musicOp("pause");
    playing_ = false;
}

void LoggingAudio::resumeMusic() {
    log_.musicOp("resume");
    playing_ = !music_.empty();
}

int LoggingAudio::playEffect(const std::string& file, bool, float, float, float) {
    log_.effect(file);
    if (!checkAsset(file)) return 0;
    if (nextEffectId_ == INT_MAX) nextEffectId_ = 1;
    return nextEffectId_++;
}

void LoggingAudio::stopAllEffects() {
    log_.effectsStopAll();
}

void LoggingAudio::setMusicVolume(int percent) {
    percent = eng::clampPercent(percent);
    if (percent == musicVolume_) return;
    musicVolume_ = percent;
    log_.volume("music", percent);
}

void LoggingAudio::setEffectsVolume(int percent) {
    percent = eng::clampPercent(percent);
    if (percent == effectsVolume_) return;
    effectsVolume_ = percent;
    log_.volume("effects", percent);
}

void LoggingSettings::setBool(const std::string& key, bool value) {
    store_.setBool(key, value);
    log_.setting(key, value);
}

void LoggingSettings::setInt(const std::string& key, int value) {
    store_.setInt(key, value);
    log_.setting(key, value);
}

void LoggingSettings::flush() {
    store_.flush();
    log_.flush();
}

}  // namespace headless
