# The project's version for C++: game/app/Version.h, generated from project(... VERSION ...).
# Link abc_version (the game does, publicly) and include "game/app/Version.h".
configure_file(${PROJECT_SOURCE_DIR}/game/app/Version.h.in
               ${PROJECT_BINARY_DIR}/generated/game/app/Version.h @ONLY)
add_library(abc_version INTERFACE)
target_include_directories(abc_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
