#pragma once
// What visiting the running scene produces: one textured quad per visible picture, in draw
// order. The desktop renderer consumes it; the headless dump reports the nodes behind it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;
class Node;

struct DrawItem {
    const Texture* texture = nullptr;  // never null for a drawn item (placeholder if missing)
    Affine world;                      // maps the quad (0,0)-(width,height) to window pixels
    float width = 0, height = 0;       // quad size in the node's own space
    Color3B color;                     // multiplied into the picture
    uint8_t opacity = 255;
    bool flippedX = false;       // mirror the texture coordinates horizontally
    bool additive = false;       // added onto what is below instead of covering it
    const Node* node = nullptr;  // the node that drew it
};

using DrawList = std::vector<DrawItem>;

}  // namespace eng
