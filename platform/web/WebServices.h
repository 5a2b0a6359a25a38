#pragma once
// The web player's services as the game sees them: Web Audio, localStorage settings and a host
// that logs (the browser build shows no ads) and opens the program's web page in a new tab for
// rating and more games. With an event log
// (?log=1) every call is also written to it, in the same lines the headless runner writes.
#include <memory>
#include <string>

#include "engine/services/Services.h"
#include "platform/shared/EventLog.h"
#include "platform/shared/LoggedServices.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebSettings.h"

namespace web {

// Host requests are logged: to the event log when there is one, else to the console. Rating and
// more games open the program's web page in a new tab.
class WebHost : public eng::HostService {
public:
    explicit WebHost(shared::EventLog* log) : log_(log) {}
    void request(const std::string& call) override;

private:
    shared::EventLog* log_;
};

// Everything the player installs into the engine, alive for the whole visit.
struct WebServices {
    explicit WebServices(bool withLog);
    eng::Services services() { return {&audio, &settings, &host, &recorder}; }

    std::unique_ptr<shared::EventLog> log;  // null without ?log=1
    WebAudio sound;
    WebSettings stored;
    shared::LoggedAudio audio;
    shared::LoggedSettings settings;
    WebHost host;
    shared::LoggedRecorder recorder;
};

}  // namespace web
