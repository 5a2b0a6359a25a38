#include "platform/desktop/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/shared/WebPage.h"

extern char** environ;

namespace desktop {

bool openWebPage(std::string* error) {
    char program[] = "xdg-open";
    std::string url = shared::kWebPageUrl;
    char* argv[] = {program, url.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        if (error) *error = std::string("xdg-open: ") + std::strerror(failed);
        return false;
    }
    // A browser that was not running yet may keep xdg-open waiting for as long as it is open.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace desktop
