#include "platform/shared/QuadVertices.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/TextureCache.h"

namespace shared {

namespace {
uint8_t mul255(unsigned a, unsigned b) {
    return uint8_t((a * b + 127) / 255);
}

// The part of the item's quad its texture can show: node-space x0..x1, y0..y1 and the
// texture coordinates at those edges (u for the left and right, v for the bottom and top).
// The GPU copy of a texture holds its shown box alone (GpuTextures), so the box's edges are
// the copy's: 0 and 1.
struct Shown {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float uLeft = 0, uRight = 1, vBottom = 1, vTop = 0;
};

Shown shownPart(const eng::DrawItem& item) {
    const float w = item.width, h = item.height;
    Shown s{0, w, 0, h};
    const eng::Texture* t = item.texture;
    if (t && t->width() > 0 && t->height() > 0) {
        const eng::Texture::Box& b = t->shownBox();
        const float tw = float(t->width()), th = float(t->height());
        const float ua = float(b.x) / tw, ub = float(b.x + b.w) / tw;
        const float va = float(b.y) / th, vb = float(b.y + b.h) / th;  // from the top row
        s.x0 = ua * w;
        s.x1 = ub * w;
        s.y0 = (1 - vb) * h;
        s.y1 = (1 - va) * h;
    }
    if (item.flippedX) {
        // The picture's left edge is drawn at the node's right: mirror the shown columns.
        const float x0 = w - s.x1, x1 = w - s.x0;
        s.x0 = x0;
        s.x1 = x1;
        std::swap(s.uLeft, s.uRight);
    }
    return s;
}

}  // namespace

void appendQuad(const eng::DrawItem& item, std::vector<Vertex>& out) {
    const eng::Affine& m = item.world;
    const Shown s = shownPart(item);
    const uint8_t o = item.opacity;
    const uint8_t r = mul255(item.color.r, o), g = mul255(item.color.g, o),
                  b = mul255(item.color.b, o);
    auto corner = [&](float x, float y, float u, float v) {
        const eng::Vec2 p = m.apply({x, y});
        out.push_back({p.x, p.y, u, v, r, g, b, o});
    };
    corner(s.x0, s.y0, s.uLeft, s.vBottom);
    corner(s.x1, s.y0, s.uRight, s.vBottom);
    corner(s.x1, s.y1, s.uRight, s.vTop);
    corner(s.x0, s.y1, s.uLeft, s.vTop);
}

bool clippedQuad(const eng::DrawItem& item, const eng::Rect& clip, Vertex (&out)[4]) {
    const eng::Affine& m = item.world;
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return false;
    std::vector<Vertex> q;
    q.reserve(4);
    appendQuad(item, q);
    // Corners 0 and 1 differ in x only, 1 and 2 in y only: u follows x, v follows y.
    const Vertex &a = q[0], &b = q[1], &c = q[2];
    const float x0 = std::max(std::min(a.x, b.x), clip.minX());
    const float x1 = std::min(std::max(a.x, b.x), clip.maxX());
    const float y0 = std::max(std::min(b.y, c.y), clip.minY());
    const float y1 = std::min(std::max(b.y, c.y), clip.maxY());
    if (x1 <= x0 || y1 <= y0) return false;
    auto u = [&](float x) { return a.u + (x - a.x) / (b.x - a.x) * (b.u - a.u); };
    auto v = [&](float y) { return b.v + (y - b.y) / (c.y - b.y) * (c.v - b.v); };
    auto corner = [&](float x, float y) { return Vertex{x, y, u(x), v(y), a.r, a.g, a.b, a.a}; };
    out[0] = corner(x0, y0);
    out[1] = corner(x1, y0);
    out[2] = corner(x1, y1);
    out[3] = corner(x0, y1);
    return true;
}

int clippedPolygon(const eng::DrawItem& item, const eng::Rect& clip, Vertex (&out)[8]) {
    Vertex four[4];
    if (clippedQuad(item, clip, four)) {
        std::copy(four, four + 4, out);
        return 4;
    }
    const eng::Affine& m = item.world;
    if (!(m.b != 0 || m.c != 0) && m.a != 0 && m.d != 0) return 0;  // unrotated, outside
    std::vector<Vertex> q;
    q.reserve(4);
    appendQuad(item, q);
    // Sutherland-Hodgman against the four sides of the box; everything but x and y is
    // interpolated along the cut edges (colour is the same at every corner).
    Vertex a[8], b[8];
    int n = 4;
    std::copy(q.begin(), q.end(), a);
    auto cut = [&](auto inside, auto at) {
        int m2 = 0;
        for (int i = 0; i < n; ++i) {
            const Vertex& p = a[i];
            const Vertex& r = a[(i + 1) % n];
            const bool pin = inside(p), rin = inside(r);
            if (pin) b[m2++] = p;
            if (pin != rin) {
                const float t = at(p, r);
                Vertex v = p;
                v.x = p.x + t * (r.x - p.x);
                v.y = p.y + t * (r.y - p.y);
                v.u = p.u + t * (r.u - p.u);
                v.v = p.v + t * (r.v - p.v);
                b[m2++] = v;
            }
            if (m2 >= 8) break;
        }
        n = m2;
        std::copy(b, b + n, a);
    };
    const float x0 = clip.minX(), x1 = clip.maxX(), y0 = clip.minY(), y1 = clip.maxY();
    cut([&](const Vertex& v) { return v.x >= x0; },
        [&](const Vertex& p, const Vertex& r) { return (x0 - p.x) / (r.x - p.x); });
    if (n)
        cut([&](const Vertex& v) { return v.x <= x1; },
            [&](const Vertex& p, const Vertex& r) { return (x1 - p.x) / (r.x - p.x); });
    if (n)
        cut([&](const Vertex& v) { return v.y >= y0; },
            [&](const Vertex& p, const Vertex& r) { return (y0 - p.y) / (r.y - p.y); });
    if (n)
        cut([&](const Vertex& v) { return v.y <= y1; },
            [&](const Vertex& p, const Vertex& r) { return (y1 - p.y) / (r.y - p.y); });
    if (n < 3) return 0;
    std::copy(a, a + n, out);
    return n;
}

eng::Rect quadBounds(const eng::DrawItem& item) {
    const Shown s = shownPart(item);
    return item.world.applyRect({s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0});
}

void premultiply(std::vector<uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        rgba[i] = mul255(rgba[i], a);
        rgba[i + 1] = mul255(rgba[i + 1], a);
        rgba[i + 2] = mul255(rgba[i + 2], a);
    }
}

}  // namespace shared
