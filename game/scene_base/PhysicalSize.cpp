#include "game/scene_base/PhysicalSize.h"

#include <cmath>

#include "engine/runtime/Director.h"

namespace scene_base {

float pixelsFor(float mm) {
    const eng::Director* d = eng::Director::existing();
    return d ? mm * d->pixelsPerMillimetre() : 0.0f;
}

float unitsIn(const eng::Node* node, float mm) {
    const float pixels = pixelsFor(mm);
    if (!node || pixels <= 0) return 0.0f;
    // Window pixels per unit of the node's space, along x.
    const eng::Vec2 a = node->toWorldSpace({0, 0}), b = node->toWorldSpace({1, 0});
    const float perUnit = std::hypot(b.x - a.x, b.y - a.y);
    return perUnit > 0 ? pixels / perUnit : 0.0f;
}

}  // namespace scene_base
