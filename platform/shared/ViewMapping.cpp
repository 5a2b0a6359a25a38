/*
 * Fits the view into the drawable and takes input back through the same rectangle. windowToView
 * works out viewport() afresh on each call, so touches follow the drawing as long as the sizes
 * here are current.
 */
#include "platform/shared/ViewMapping.h"

#include <algorithm>
#include <cmath>

namespace shared {

PixelRect ViewMapping::viewport() const {
    if (drawableW <= 0 || drawableH <= 0 || view.width <= 0 || view.height <= 0) return {};
    if (drawableW == int(view.width) && drawableH == int(view.height))
        return {0, 0, drawableW, drawableH};
    // An 800x600 view in a 1000x600 drawable: s is min(1.25, 1) = 1, so the box is 800x600 at x
    // 100.
    const double s = std::min(drawableW / double(view.width), drawableH / double(view.height));
    const int w = std::max(1, int(std::lround(view.width * s)));
    const int h = std::max(1, int(std::lround(view.height * s)));
    return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
}

eng::Vec2 ViewMapping::windowToView(eng::Vec2 window) const {
    const PixelRect vp = viewport();
    if (vp.w <= 0 || vp.h <= 0 || windowW <= 0 || windowH <= 0) return window;
    // Window units to drawable pixels (top-left origin), then into the viewport.
    const double px = window.x * double(drawableW) / windowW;
    const double py = window.y * double(drawableH) / windowH;
    const double top = drawableH - (vp.y + vp.h);
    // Not clamped: a point over a black bar lands outside the view.
    return {float((px - vp.x) * view.width / vp.w), float((py - top) * view.height / vp.h)};
}

eng::Vec2 ViewMapping::normalizedToView(eng::Vec2 f) const {
    return windowToView({f.x * float(windowW), f.y * float(windowH)});
}

}  // namespace shared
