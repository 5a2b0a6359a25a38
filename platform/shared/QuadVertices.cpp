#include "platform/shared/QuadVertices.h"

namespace desktop {

namespace {
uint8_t mul255(unsigned a, unsigned b) {
    return uint8_t((a * b + 127) / 255);
}
}  // namespace

void appendQuad(const eng::DrawItem& item, std::vector<Vertex>& out) {
    const eng::Affine& m = item.world;
    const float w = item.width, h = item.height;
    const float u0 = item.flippedX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const uint8_t o = item.opacity;
    const uint8_t r = mul255(item.color.r, o), g = mul255(item.color.g, o),
                  b = mul255(item.color.b, o);
    auto corner = [&](float x, float y, float u, float v) {
        const eng::Vec2 p = m.apply({x, y});
        out.push_back({p.x, p.y, u, v, r, g, b, o});
    };
    corner(0, 0, u0, 1);
    corner(w, 0, u1, 1);
    corner(w, h, u1, 0);
    corner(0, h, u0, 0);
}

eng::Rect quadBounds(const eng::DrawItem& item) {
    return item.world.applyRect({0, 0, item.width, item.height});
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

}  // namespace desktop
