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

class LoggedSettings : public eng::SettingsStore {
public:
    LoggedSettings(eng::SettingsStore& inner, headless::EventLog* log) : inner_(inner), log_(log) {}
    bool getBool(const std::string& key, bool fallback) override {
        return inner_.getBool(key, fallback);
    }
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int fallback) override {
        return inner_.getInt(key, fallback);
    }
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key, const std::string& fallback) override {
        return inner_.getText(key, fallback);
    }
    // Logged by the key alone, as the headless runner does: a name never reaches the log.
    void setText(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeStartingWith(const std::string& prefix) override;
    void flush() override;

private:
    eng::SettingsStore& inner_;
    headless::EventLog* log_;
};

// Host requests are logged: to the event log when there is one, else to the console. Rating and
// more games open the program's web page in a new tab.
class WebHost : public eng::HostService {
public:
    explicit WebHost(headless::EventLog* log) : log_(log) {}
    void request(const std::string& call) override;

private:
    headless::EventLog* log_;
};

// Everything the player installs into the engine, alive for the whole visit.
struct WebServices {
    explicit WebServices(bool withLog);
    eng::Services services() { return {&audio, &settings, &host, &recorder}; }

    std::unique_ptr<headless::EventLog> log;  // null without ?log=1
    WebAudio sound;
    WebSettings stored;
    shared::LoggedAudio audio;
    LoggedSettings settings;
    WebHost host;
    shared::LoggedRecorder recorder;
};

}  // namespace web
