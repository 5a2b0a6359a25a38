/*
 * Builds the services in dependency order: the log first, then sound, settings, host and recorder,
 * which are handed the log or null. With a log, the audio and the file settings are reached
 * through logging wrappers. services() then lends out plain pointers, so open() has to succeed
 * first and the DesktopServices has to outlive their use.
 */
#include "platform/desktop/DesktopServices.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/runtime/Director.h"
#include "platform/desktop/StartPictures.h"
#include "platform/desktop/WebPage.h"
#include "platform/shared/WebPage.h"

namespace desktop {

namespace {
// A first run has no settings file yet, which is no reason for the store's "missing file"
// warning: start an empty one (the launch writes it at once anyway).
void seedSettingsFile(const std::string& path) {
    std::error_code ec;
    // An error while looking also ends here, so a file is created only where none is known to
    // exist.
    if (std::filesystem::exists(path, ec) || ec) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Append mode creates the file without emptying one that has appeared since the check.
    if (!ec) std::ofstream(path, std::ios::app);
}
}  // namespace

void DesktopHost::request(const std::string& call) {
    if (log_) log_->host(call);
    if (verbose_) std::fprintf(stderr, "host: %s\n", call.c_str());
    if (!shared::opensWebPage(call)) return;
    std::string error;
    if (!openWebPage(&error))
        eng::director().diagnostics().warn("cannot open " + std::string(shared::kWebPageUrl) +
                                           " (" + error + ")");
}

bool DesktopServices::open(const std::string& logPath, const std::string& settingsPath,
                           bool verbose, std::string* error) {
    // This comes first so that the settings warning below reaches the log too, and so that a
    // failure returns before the sound is opened.
    if (!logPath.empty()) {
        log = std::make_unique<shared::EventLog>();
        log->setKeep(false);  // the player never reads its lines back: they go to the file only
        if (!log->openFile(logPath)) {
            if (error) *error = "cannot write the log file " + logPath;
            return false;
        }
        // The sink keeps this bare pointer, so the log must live as long as warnings can still
        // arrive.
        shared::EventLog* l = log.get();
        eng::director().diagnostics().setSink([l](const std::string& text) { l->warning(text); });
    }
    sound.rememberCheckedSounds(cacheFilePath("checked-sounds"));
    sound.open();
    audio = std::make_unique<shared::LoggedAudio>(sound, log.get());
    if (settingsPath.empty()) {
        eng::director().diagnostics().warn(
            "no home folder for the settings file: settings last only this session");
        stored = std::make_unique<eng::MemorySettingsStore>();
        settings = stored.get();
    } else {
        seedSettingsFile(settingsPath);
        stored = std::make_unique<eng::FileSettingsStore>(settingsPath);
        settings = stored.get();
        if (log) {
            // The wrapper refers to the store and doesn't own it; stored stays the owner while
            // settings points at the wrapper.
            loggedSettings = std::make_unique<shared::LoggedSettings>(*stored, log.get());
            settings = loggedSettings.get();
        }
    }
    host = std::make_unique<DesktopHost>(verbose, log.get());
    recorder = std::make_unique<shared::LoggedRecorder>(log.get());
    return true;
}

eng::Services DesktopServices::services() {
    return {audio.get(), settings, host.get(), recorder.get()};
}

}  // namespace desktop
