#include "platform/desktop/DesktopServices.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/runtime/Director.h"

namespace desktop {

namespace {
// A first run has no settings file yet, which is no reason for the store's "missing file"
// warning: start an empty one (the launch writes it at once anyway).
void seedSettingsFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || ec) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!ec) std::ofstream(path, std::ios::app);
}
}  // namespace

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

void DesktopHost::request(const std::string& call) {
    if (log_) log_->host(call);
    if (verbose_) std::fprintf(stderr, "host: %s\n", call.c_str());
}

bool DesktopServices::open(const std::string& logPath, const std::string& settingsPath,
                           bool verbose, std::string* error) {
    if (!logPath.empty()) {
        log = std::make_unique<headless::EventLog>();
        log->setKeep(false);  // the player never reads its lines back: they go to the file only
        if (!log->openFile(logPath)) {
            if (error) *error = "cannot write the log file " + logPath;
            return false;
        }
        headless::EventLog* l = log.get();
        eng::director().diagnostics().setSink([l](const std::string& text) { l->warning(text); });
    }
    sound.open();
    audio = std::make_unique<LoggedAudio>(sound, log.get());
    if (settingsPath.empty()) {
        eng::director().diagnostics().warn(
            "no home folder for the settings file: settings last only this session");
        settings = std::make_unique<eng::MemorySettingsStore>();
    } else {
        seedSettingsFile(settingsPath);
        if (log) {
            settings = std::make_unique<headless::LoggingSettings>(*log, settingsPath);
        } else {
            settings = std::make_unique<eng::FileSettingsStore>(settingsPath);
        }
    }
    host = std::make_unique<DesktopHost>(verbose, log.get());
    recorder = std::make_unique<LoggedRecorder>(log.get());
    return true;
}

eng::Services DesktopServices::services() {
    return {audio.get(), settings.get(), host.get(), recorder.get()};
}

}  // namespace desktop
