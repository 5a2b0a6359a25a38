#pragma once
// The limit a frame benchmark holds a scene's frame against: the cheapest frame that shows one
// full-screen picture, a view-sized texture copied texel for pixel (nearest sampling, no
// blending) with one quad. Any frame that puts a whole picture on the screen costs at least
// this on the same context. Header-only, for the desktop and the browser benchmarks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/TextureCache.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/QuadBatch.h"
#include "platform/shared/QuadProgram.h"
#include "platform/shared/QuadVertices.h"

namespace bench_support {

class CopyLimit {
public:
    explicit CopyLimit(shared::GlApi& gl) : gl_(gl), program_(gl), batch_(gl) {}
    ~CopyLimit() {
        if (texture_) gl_.DeleteTextures(1, &texture_);
    }
    CopyLimit(const CopyLimit&) = delete;
    CopyLimit& operator=(const CopyLimit&) = delete;

    // The background picture, resampled to w x h, as the texture; false with the reason.
    bool init(int w, int h, std::string* error) {
        if (!program_.build(error)) return false;
        batch_.init();
        int pw = 0, ph = 0;
        std::vector<uint8_t> picture;
        if (!eng::TextureCache::decode("PlayArea_BG.jpg", pw, ph, picture)) {
            *error = "cannot decode PlayArea_BG.jpg";
            return false;
        }
        std::vector<uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t from =
                    (std::size_t(y * ph / h) * std::size_t(pw) + std::size_t(x * pw / w)) * 4;
                const std::size_t to = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
                for (int c = 0; c < 4; ++c)
                    pixels[to + std::size_t(c)] = picture[from + std::size_t(c)];
            }
        texture_ = shared::newTexture(gl_, GL_NEAREST);
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels.data());
        w_ = w;
        h_ = h;
        return true;
    }

    // One frame: the picture over the whole default framebuffer (w x h).
    void draw() {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.Viewport(0, 0, w_, h_);
        gl_.Disable(GL_SCISSOR_TEST);
        gl_.Disable(GL_BLEND);
        program_.use();
        program_.setView(float(w_), float(h_));
        const float fw = float(w_), fh = float(h_);
        // Rows go up from the bottom; the picture's top row is row 0 of the texture.
        const shared::Vertex quad[4] = {{0, 0, 0, 1, 255, 255, 255, 255},
                                        {fw, 0, 1, 1, 255, 255, 255, 255},
                                        {fw, fh, 1, 0, 255, 255, 255, 255},
                                        {0, fh, 0, 0, 255, 255, 255, 255}};
        batch_.add(texture_, quad);
        batch_.flush();
        gl_.Enable(GL_BLEND);  // as the renderer leaves it
    }

private:
    shared::GlApi& gl_;
    shared::QuadProgram program_;
    shared::QuadBatch batch_;
    GLuint texture_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace bench_support
