/*
 * Works out the settings path as text, without creating or checking any folder. The overload
 * without parameters supplies the process environment and the user database.
 */
#include "platform/desktop/SettingsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace desktop {

namespace {
bool absolute(const char* p) {
    return p && p[0] == '/';
}
}  // namespace

std::string settingsFilePath(const std::function<const char*(const char*)>& env,
                             const std::function<std::string()>& homeFallback) {
    std::string base;
    if (const char* xdg = env("XDG_CONFIG_HOME"); absolute(xdg)) {
        base = xdg;
    } else {
        const char* home = env("HOME");
        std::string h = absolute(home) ? std::string(home) : homeFallback();
        // The fallback may give nothing usable either, and a relative base would depend on the
        // working directory.
        if (h.empty() || h[0] != '/') return {};
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        // A home of "/" gives /.config rather than //.config, and /home/u/ gives /home/u/.config.
        base = (h == "/" ? std::string() : h) + "/.config";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Clearing a base of "/" makes the result /abc-trail/settings, without a doubled slash.
    if (base == "/") base.clear();
    return base + "/abc-trail/settings";
}

std::string settingsFilePath() {
    return settingsFilePath([](const char* name) { return std::getenv(name); },
                            []() -> std::string {
                                if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
                                    return pw->pw_dir;
                                return {};
                            });
}

}  // namespace desktop
