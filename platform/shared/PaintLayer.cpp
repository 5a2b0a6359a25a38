/*
 * Holds an off-screen texture and the framebuffer that renders into it. The constructor builds
 * both and clears them once; bind() then directs drawing into the layer, and compositeQuad()
 * yields the quad that puts the tracked bounds back on screen.
 */
#include "platform/shared/PaintLayer.h"

#include <algorithm>
#include <cmath>

namespace shared {

PaintLayer::PaintLayer(GlApi& gl, Key key, int width, int height)
    : gl_(gl), key_(key), width_(width), height_(height) {
    texture_ = newTexture(gl_, GL_LINEAR);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    ok_ = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok_) {
        // Storage created from a null pointer has undefined contents, so it is cleared before
        // anything is blended over it.
        gl_.ClearColor(0, 0, 0, 0);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

PaintLayer::~PaintLayer() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (texture_) gl_.DeleteTextures(1, &texture_);
}

void PaintLayer::bind(bool clear) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Neither the framebuffer nor the viewport is restored here; the caller has to set both before
    // drawing elsewhere.
    gl_.Viewport(0, 0, width_, height_);
    if (clear) {
        gl_.ClearColor(0, 0, 0, 0);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    }
}

void PaintLayer::compositeQuad(Vertex (&out)[4]) const {
    const eng::Rect& b = tracker_.bounds();
    // Whole pixels around the baked box, inside the layer.
    const float x0 = std::clamp(std::floor(b.minX()), 0.0f, float(width_));
    const float y0 = std::clamp(std::floor(b.minY()), 0.0f, float(height_));
    const float x1 = std::clamp(std::ceil(b.maxX()), 0.0f, float(width_));
    const float y1 = std::clamp(std::ceil(b.maxY()), 0.0f, float(height_));
    const float w = float(width_), h = float(height_);
    // On a layer 100 wide, bounds from 10.3 to 20.2 become x 10 to 21 and u 0.1 to 0.21.
    auto v = [&](float x, float y) { return Vertex{x, y, x / w, y / h, 255, 255, 255, 255}; };
    out[0] = v(x0, y0);
    out[1] = v(x1, y0);
    out[2] = v(x1, y1);
    out[3] = v(x0, y1);
}

}  // namespace shared
