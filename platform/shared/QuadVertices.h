#pragma once
// The vertices of one draw item's quad, as the renderer sends them to the GPU.
#include <cstdint>
#include <vector>

#include "engine/scene/DrawList.h"

namespace desktop {

struct Vertex {
    float x, y;        // window pixels, origin bottom left
    float u, v;        // texture coordinates; v = 0 is the picture's first (top) row
    uint8_t r, g, b, a;  // tint × opacity, premultiplied (r = colour.r × opacity / 255)
};
static_assert(sizeof(Vertex) == 20);

// Appends the item's four corners: node-space (0,0), (w,0), (w,h), (0,h), mapped by its world
// transform. The picture's top row is at node y = h; flippedX mirrors u.
void appendQuad(const eng::DrawItem& item, std::vector<Vertex>& out);

// The axis-aligned box (in window pixels) that the item's quad covers.
eng::Rect quadBounds(const eng::DrawItem& item);

// Straight-alpha RGBA to premultiplied, in place (rounded to nearest).
void premultiply(std::vector<uint8_t>& rgba);

}  // namespace desktop
