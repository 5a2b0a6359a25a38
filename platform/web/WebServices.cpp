#include "platform/web/WebServices.h"

#include <cstdio>

#include "engine/runtime/Director.h"
#include "platform/shared/WebPage.h"

// Implemented in js/page.js.
extern "C" void abc_open_page(const char* url);

namespace web {

void WebHost::request(const std::string& call) {
    if (log_) {
        log_->host(call);
    } else {
        std::printf("host request: %s\n", call.c_str());
    }
    if (shared::opensWebPage(call)) abc_open_page(shared::kWebPageUrl);
}

WebServices::WebServices(bool withLog)
    : log(withLog ? std::make_unique<shared::EventLog>() : nullptr),
      stored(localStorage()),
      audio(sound, log.get()),
      settings(stored, log.get()),
      host(log.get()),
      recorder(log.get()) {
    if (log) {
        // Lines go to stdout, which the page prints to the console line by line.
        log->setEcho(true);
        shared::EventLog* l = log.get();
        eng::director().diagnostics().setSink([l](const std::string& text) { l->warning(text); });
    }
}

}  // namespace web
