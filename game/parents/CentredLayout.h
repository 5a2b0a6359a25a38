#pragma once
// The parents' screens keep their proportions: the 1136 x 640 design is scaled uniformly by
// minScale and centred in the window, both ways.
#include "engine/core/Math.h"
#include "game/scene_base/ScenePattern.h"

namespace parents {

struct CentredLayout {
    eng::Size window;
    float scale = 1;  // minScale

    // Design point (x, y) in window pixels.
    eng::Vec2 at(float x, float y) const {
        return {window.width / 2 + (x - scene_base::kDesignWidth / 2) * scale,
                window.height / 2 + (y - scene_base::kDesignHeight / 2) * scale};
    }
};

}  // namespace parents
