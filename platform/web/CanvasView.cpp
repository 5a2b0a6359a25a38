#include "platform/web/CanvasView.h"

#include <cmath>

namespace web {

shared::ViewMapping CanvasView::mapping() const {
    shared::ViewMapping m;
    m.view = scene;
    m.windowW = int(std::lround(cssW));
    m.windowH = int(std::lround(cssH));
    m.drawableW = bufferW;
    m.drawableH = bufferH;
    return m;
}

eng::Vec2 CanvasView::canvasToView(eng::Vec2 css) const {
    // ViewMapping takes whole window units; scale the CSS point to them first.
    const shared::ViewMapping m = mapping();
    const float sx = cssW > 0 ? float(m.windowW / cssW) : 1.f;
    const float sy = cssH > 0 ? float(m.windowH / cssH) : 1.f;
    eng::Vec2 v = m.windowToView({css.x * sx, css.y * sy});
    v.y += window.height - scene.height;
    return v;
}

}  // namespace web
