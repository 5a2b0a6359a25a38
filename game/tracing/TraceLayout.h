#pragma once
// Where the tracing scene puts its board, its parked checkpoints, its bursts and its completion
// card: the design point scaled by minScale.
//
// - A window at least as wide as the design aspect (the height limits): plain scaling.
// - A 4:3 window (the width limits): shifted by the spare height so the board sits centred
//   between the side buttons, and moved for the two tablet widths 1024 and 2048.
// - Every other window: the design frame (1136 x 640 at minScale) centred vertically in the
//   window. Its width then fills the window exactly, so the board, the stand and its arrows lie
//   between the back and music buttons and the palette, which the scene places per axis.
#include "engine/core/Math.h"
#include "game/scene_base/ScenePattern.h"

namespace tracing {

// The letter placement of design point (x, y) for a window of `winSize` with `layout`. All
// arithmetic is in 32-bit floats.
eng::Vec2 letterPlacement(eng::Size winSize, const scene_base::Layout& layout, float x, float y);

}  // namespace tracing
