#include "platform/web/WebServices.h"

#include <cstdio>

#include "engine/runtime/Director.h"
#include "platform/shared/JsonText.h"
#include "platform/shared/WebPage.h"

// Implemented in js/page.js.
extern "C" void abc_open_page(const char* url);

namespace web {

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
    if (log_)
        log_->recordJson("setting",
                         {{"key", headless::jsonString(key)}, {"text", "\"not logged\""}});
}

void LoggedSettings::remove(const std::string& key) {
    inner_.remove(key);
    if (log_)
        log_->recordJson("setting", {{"key", headless::jsonString(key)}, {"removed", "true"}});
}

void LoggedSettings::removeStartingWith(const std::string& prefix) {
    inner_.removeStartingWith(prefix);
    if (log_)
        log_->recordJson("setting",
                         {{"prefix", headless::jsonString(prefix)}, {"removed", "true"}});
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
    if (shared::opensWebPage(call)) abc_open_page(shared::kWebPageUrl);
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
