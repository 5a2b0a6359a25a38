#pragma once
// The scene's bound callbacks as the tracing scene's parts see them: the parts never see the
// scene, only these calls, which the scene wires to its own CallSound, CallPartical and
// TouchEnable.
#include <functional>

namespace tracing {

struct SceneCalls {
    std::function<void(const char* file)> sound;                       // CallSound
    std::function<void(float x, float y, const char* file)> particle;  // CallPartical
    std::function<void(bool enabled)> touchEnable;                     // TouchEnable
};

}  // namespace tracing
