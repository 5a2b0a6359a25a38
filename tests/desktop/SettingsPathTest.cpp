// Where the settings file lives.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/desktop/SettingsPath.h"

namespace {

// Both lookups are passed in as callables, so the rows run without changing the process's real
// environment. Of the two variables, an absolute XDG_CONFIG_HOME wins over HOME.
TEST(SettingsPath, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        // Matters only when HOME is null or not absolute: with HOME "relative" and "/home/pw"
        // here, the path starts at /home/pw/.config.
        std::string passwdHome;
        // Empty when no source gives a folder, as in the last row.
        std::string expected;
    } cases[] = {
        {"/cfg", "/home/kid", "", "/cfg/abc-trail/settings"},
        {"/cfg/", "/home/kid", "", "/cfg/abc-trail/settings"},
        {nullptr, "/home/kid", "", "/home/kid/.config/abc-trail/settings"},
        {"", "/home/kid/", "", "/home/kid/.config/abc-trail/settings"},
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        {"cfg", "/home/kid", "", "/home/kid/.config/abc-trail/settings"},
        {nullptr, nullptr, "/home/pw", "/home/pw/.config/abc-trail/settings"},
        {nullptr, "relative", "/home/pw", "/home/pw/.config/abc-trail/settings"},
        {nullptr, "/", "", "/.config/abc-trail/settings"},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // An unset variable is stored as a null pointer, so the lookup returns null for it just as
        // for a name missing from the map.
        std::map<std::string, const char*> env{{"XDG_CONFIG_HOME", c.xdg}, {"HOME", c.home}};
        const std::string path = desktop::settingsFilePath(
            [&](const char* name) { return env.count(name) ? env[name] : nullptr; },
            [&] { return c.passwdHome; });
        EXPECT_EQ(path, c.expected) << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                    << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
