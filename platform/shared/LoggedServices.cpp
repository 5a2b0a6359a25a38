/*
 * Forwards each call to the wrapped service and writes a matching line when log_ is not null. The
 * audio methods log first and forward second, so their line precedes whatever the inner service
 * does; the settings methods forward first and log afterwards. With no log the wrappers still
 * forward everything, so play does not depend on it.
 */
#include "platform/shared/LoggedServices.h"

namespace shared {

void LoggedAudio::playMusic(const std::string& file, bool loop) {
    if (log_) log_->musicPlay(file, loop);
    inner_.playMusic(file, loop);
}

void LoggedAudio::pauseMusic() {
    if (log_) log_->musicOp("pause");
    inner_.pauseMusic();
}

void LoggedAudio::resumeMusic() {
    if (log_) log_->musicOp("resume");
    inner_.resumeMusic();
}

int LoggedAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    if (log_) log_->effect(file);
    // The inner service's result is returned unchanged, while the log receives only the file name.
    return inner_.playEffect(file, loop, pitch, pan, gain);
}

void LoggedAudio::musicDucked(bool down) {
    if (log_) log_->duck(down);
    inner_.musicDucked(down);
}

void LoggedAudio::stopAllEffects() {
    if (log_) log_->effectsStopAll();
    inner_.stopAllEffects();
}

void LoggedAudio::setMusicVolume(int percent) {
    percent = eng::clampPercent(percent);
    // Compared with the last clamped value, which starts at 100: a first call with 100 logs
    // nothing, yet is still passed on below.
    if (log_ && percent != musicVolume_) log_->volume("music", percent);
    musicVolume_ = percent;
    inner_.setMusicVolume(percent);
}

void LoggedAudio::setEffectsVolume(int percent) {
    percent = eng::clampPercent(percent);
    if (log_ && percent != effectsVolume_) log_->volume("effects", percent);
    effectsVolume_ = percent;
    inner_.setEffectsVolume(percent);
}

void LoggedSettings::setBool(const std::string& key, bool value) {
    inner_.setBool(key, value);
    if (log_) log_->setting(key, value);
}

void LoggedSettings::setInt(const std::string& key, int value) {
    inner_.setInt(key, value);
    if (log_) log_->setting(key, value);
}

void LoggedSettings::setText(const std::string& key, const std::string& value) {
    inner_.setText(key, value);
    if (log_) log_->settingText(key);
}

void LoggedSettings::remove(const std::string& key) {
    inner_.remove(key);
    if (log_) log_->settingRemoved(key);
}

void LoggedSettings::removeStartingWith(const std::string& prefix) {
    inner_.removeStartingWith(prefix);
    if (log_) log_->settingsRemovedStartingWith(prefix);
}

void LoggedSettings::flush() {
    inner_.flush();
    if (log_) log_->flush();
}

}  // namespace shared
