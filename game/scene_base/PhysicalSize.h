#pragma once
// Sizes on the real screen: what a finger must hit is given in millimetres and turned into the
// units of the space it is tested in. While the platform has not told the screen's density,
// every size here is 0 and callers keep the sizes they have in their own units.
#include "engine/scene/Node.h"

namespace scene_base {

// Window pixels for `mm` millimetres of the screen; 0 while the density is unknown.
float pixelsFor(float mm);
// `mm` millimetres in the units of `node`'s own space (children's positions and boxes), through
// the scale `node` is drawn at; 0 while the density is unknown or for a node without scale.
float unitsIn(const eng::Node* node, float mm);

}  // namespace scene_base
