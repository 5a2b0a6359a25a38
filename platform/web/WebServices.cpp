#include "platform/web/WebServices.h"

#include <cstdio>

#include "engine/runtime/Director.h"

namespace web {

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
    return inner_.playEffect(file, loop, pitch, pan, gain);
}

void LoggedAudio::stopAllEffects() {
    if (log_) log_->effectsStopAll();
    inner_.stopAllEffects();
}

void LoggedAudio::musicDucked(bool down) {
    if (log_) log_->duck(down);
    inner_.musicDucked(down);
}

void LoggedAudio::setMusicVolume(int percent) {
    percent = eng::clampPercent(percent);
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

void LoggedSettings::flush() {
    inner_.flush();
    if (log_) log_->flush();
}

void WebHost::request(const std::string& call) {
    if (log_) {
        log_->host(call);
    } else {
        std::printf("host request: %s\n", call.c_str());
    }
}

WebServices::WebServices(bool withLog)
    : log(withLog ? std::make_unique<headless::EventLog>() : nullptr),
      stored(localStorage()),
      audio(sound, log.get()),
      settings(stored, log.get()),
      host(log.get()),
      recorder(log.get()) {
    if (log) {
        // Lines go to stdout, which the page prints to the console line by line.
        log->setEcho(true);
        headless::EventLog* l = log.get();
        eng::director().diagnostics().setSink([l](const std::string& text) { l->warning(text); });
    }
}

}  // namespace web
