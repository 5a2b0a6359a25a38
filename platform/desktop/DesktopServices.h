#pragma once
// The player's services as the game sees them: real sound, the settings file and the host,
// each call also written to the event log when there is one (--log), in the same lines the
// headless runner writes.
#include <memory>
#include <string>

#include "engine/services/FileSettings.h"
#include "engine/services/Services.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/shared/EventLog.h"
#include "platform/shared/LoggedServices.h"

namespace desktop {

// There is no host activity on the desktop: requests are logged, and printed on stderr with
// --verbose; rating and more games open the program's web page in the desktop's browser.
class DesktopHost : public eng::HostService {
public:
    DesktopHost(bool verbose, shared::EventLog* log) : verbose_(verbose), log_(log) {}
    void request(const std::string& call) override;

private:
    bool verbose_;
    shared::EventLog* log_;
};

// Everything the player installs into the engine, alive for the whole session.
struct DesktopServices {
    // `logPath` empty: no log. `settingsPath` empty: settings kept in memory (after a warning).
    // False (with the reason in *error) when the log file cannot be created.
    bool open(const std::string& logPath, const std::string& settingsPath, bool verbose,
              std::string* error);
    eng::Services services();

    std::unique_ptr<shared::EventLog> log;
    SdlAudio sound;
    std::unique_ptr<shared::LoggedAudio> audio;
    std::unique_ptr<eng::SettingsStore> stored;  // the settings file, or memory without one
    std::unique_ptr<shared::LoggedSettings> loggedSettings;  // the file's, with a log
    eng::SettingsStore* settings = nullptr;                  // what the game is given
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<shared::LoggedRecorder> recorder;
};

}  // namespace desktop
