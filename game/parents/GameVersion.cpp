/*
 * Returns the version text compiled in by the build, which stops without it.
 */
#include "game/parents/GameVersion.h"

#ifndef ABC_GAME_VERSION
#error "ABC_GAME_VERSION comes from the project's VERSION (game/CMakeLists.txt)"
#endif

namespace parents {

const char* gameVersion() {
    return ABC_GAME_VERSION;
}

}  // namespace parents
