#pragma once
// Where the tracing scene puts its board, its parked checkpoints and its completion card: the
// design point scaled by minScale, shifted so the board stays centred when the width limits,
// and moved for the two tablet widths 1024 and 2048.
#include "engine/core/Math.h"
#include "game/scene_base/ScenePattern.h"

namespace tracing {

// The letter placement of design point (x, y) for a window of `winSize` with `layout`. All
// arithmetic is in 32-bit floats.
eng::Vec2 letterPlacement(eng::Size winSize, const scene_base::Layout& layout, float x, float y);

}  // namespace tracing
