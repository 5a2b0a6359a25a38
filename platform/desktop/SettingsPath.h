#pragma once
// Where the player keeps its settings file.
#include <functional>
#include <string>

namespace desktop {

// $XDG_CONFIG_HOME/abc-trail/settings, or ~/.config/abc-trail/settings when XDG_CONFIG_HOME
// is unset, empty or relative (the XDG rules ignore relative values). `env` looks up an
// environment variable (null when unset); `homeFallback` gives the home folder when HOME is
// unset. Empty when no folder can be found at all.
std::string settingsFilePath(const std::function<const char*(const char*)>& env,
                             const std::function<std::string()>& homeFallback);

// The same for this process's environment and user.
std::string settingsFilePath();

}  // namespace desktop
