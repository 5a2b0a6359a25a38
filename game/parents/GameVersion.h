#pragma once
// The game's version, from the build's project VERSION ("0.1.0").
namespace parents {
const char* gameVersion();
}
