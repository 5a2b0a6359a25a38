#pragma once
// The vertices of one draw item's quad, as the renderer sends them to the GPU.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/scene/DrawList.h"

namespace shared {

struct Vertex {
    float x, y;          // window pixels, origin bottom left
    float u, v;          // texture coordinates; v = 0 is the picture's first (top) row
    uint8_t r, g, b, a;  // tint × opacity, premultiplied (r = colour.r × opacity / 255)
};
// The vertex buffer is read as two float pairs and four colour bytes, tightly packed.
static_assert(sizeof(Vertex) == 20);
static_assert(std::is_standard_layout_v<Vertex>);
static_assert(offsetof(Vertex, u) == 2 * sizeof(float) && offsetof(Vertex, r) == 4 * sizeof(float));
static_assert(offsetof(Vertex, a) == offsetof(Vertex, r) + 3);

// Appends the item's four corners: node-space (0,0), (w,0), (w,h), (0,h), mapped by its world
// transform. The picture's top row is at node y = h; flippedX mirrors u. The quad is cut to
// the texture's shown box (transparent margins draw nothing, so they are left out).
void appendQuad(const eng::DrawItem& item, std::vector<Vertex>& out);

// The part of an unrotated item's quad inside `clip`, texture coordinates following, drawn
// exactly as those pixels of the whole quad are. False for rotated or sheared items, or when
// nothing is inside.
bool clippedQuad(const eng::DrawItem& item, const eng::Rect& clip, Vertex (&out)[4]);

// The part of any item's quad (turned or not) inside `clip`: a convex polygon of up to eight
// corners in order, texture coordinates and colour following; returns how many (0: nothing
// inside, else 3 to 8). Drawn as a fan from the first corner it covers the pixels of the whole
// quad that lie inside `clip`. Unrotated quads give what clippedQuad gives.
int clippedPolygon(const eng::DrawItem& item, const eng::Rect& clip, Vertex (&out)[8]);

// The axis-aligned box (in window pixels) that the item's quad, cut as above, covers.
eng::Rect quadBounds(const eng::DrawItem& item);

// Straight-alpha RGBA to premultiplied, in place (rounded to nearest).
void premultiply(std::vector<uint8_t>& rgba);

}  // namespace shared
