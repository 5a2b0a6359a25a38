#pragma once
// Finding the asset pack. The headless runner and the desktop player both take --assets DIR;
// without it they use the pack at a fixed path from their own executable's folder (the install
// layout, "../share/abc-trail/assets" from bin/), so an installed tree works wherever it is
// unpacked. The build tree has a link at that same path beside each program, so no build path
// is compiled into any program.
#include <string>

namespace shared {

// The folder of the running executable ("" when the system does not say).
std::string executableFolder();

// The pack beside the running program: executableFolder() joined with the install-relative
// path. Returned whether or not it exists ("" only when the executable's folder is unknown).
std::string defaultAssetFolder();

// "" when `dir` is a folder the game can read its assets from, else a message naming it:
// "no such folder DIR" (also for a file, or a dangling link).
std::string checkAssetFolder(const std::string& dir);

// The folder a program should use: `given` when not empty, else defaultAssetFolder(). On
// failure returns "" and sets `error` (for a given folder: "--assets: no such folder DIR"; for
// the default: where it looked, and that --assets names another one).
std::string resolveAssetFolder(const std::string& given, std::string& error);

}  // namespace shared
