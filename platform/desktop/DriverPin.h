#pragma once
// Keeps the OpenGL driver's libraries loaded until the process ends.
//
// SDL and the GL loader unload the driver when the window closes. That gains nothing at
// exit, and memory the driver still holds then looks leaked to the leak checker (its stacks
// point into unloaded code), which would hide real leaks of ours behind noise.
#include <set>
#include <string>

namespace desktop {

// The shared objects loaded in this process now.
std::set<std::string> loadedLibraries();
// Marks every library loaded now but not in `before` as never to be unloaded.
void pinLibrariesLoadedSince(const std::set<std::string>& before);

}  // namespace desktop
