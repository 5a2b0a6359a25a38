#include "platform/shared/GpuTextures.h"

#include <vector>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "platform/shared/QuadVertices.h"

namespace shared {

GpuTextures::GpuTextures(GlApi& gl) : gl_(gl) {
    // Freed at the end of the frame, when this renderer's context is current.
    eng::Texture::addGoneObserver(this, [this](uint64_t id) {
        if (entries_.count(id)) gone_.push_back(id);
    });
}

GpuTextures::~GpuTextures() {
    eng::Texture::removeGoneObserver(this);
    clear();
}

void GpuTextures::clear() {
    for (auto& [id, e] : entries_) gl_.DeleteTextures(1, &e.name);
    entries_.clear();
}

GLuint GpuTextures::get(const eng::Texture& t, bool* opaque) {
    auto it = entries_.find(t.id());
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        if (opaque) *opaque = it->second.opaque;
        return it->second.name;
    }
    const int w = t.width(), h = t.height();
    const std::size_t size = std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0) * 4;
    if (size == 0) return 0;
    if (maxSize_ == 0) gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    if (w > maxSize_ || h > maxSize_) {
        if (eng::Director* d = eng::Director::existing())
            d->diagnostics().warnOnce("picture too large for the GPU: " + t.name());
        return 0;
    }
    // A picture from a file gives its pixels up: they are premultiplied where they are and
    // freed after the upload, and decoded again should the GPU copy ever be freed. Other
    // textures (text, placeholders) keep theirs; they are premultiplied in a reused buffer.
    std::vector<uint8_t> taken = t.takePixels();
    if (t.decodable() && taken.empty()) {
        int dw = 0, dh = 0;
        if (!eng::TextureCache::decode(t.name(), dw, dh, taken) || dw != w || dh != h) {
            if (eng::Director* d = eng::Director::existing())
                d->diagnostics().warnOnce("cannot decode the picture again: " + t.name());
            return 0;
        }
    }
    std::vector<uint8_t>& pixels = t.decodable() ? taken : scratch_;
    if (!t.decodable()) scratch_.assign(t.pixels().begin(), t.pixels().end());
    if (pixels.size() != size) return 0;
    bool allOpaque = true;
    for (std::size_t i = 3; i < pixels.size() && allOpaque; i += 4) allOpaque = pixels[i] == 255;
    premultiply(pixels);
    GLuint name = 0;
    gl_.GenTextures(1, &name);
    gl_.BindTexture(GL_TEXTURE_2D, name);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping (and no mipmaps) is what lets any picture size work in OpenGL ES 2.0.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    entries_[t.id()] = {name, frame_, allOpaque};
    if (opaque) *opaque = allOpaque;
    ++uploads_;
    if (scratch_.capacity() > kScratchKeepBytes) std::vector<uint8_t>().swap(scratch_);
    return name;
}

void GpuTextures::endFrame(uint64_t keepFrames) {
    for (uint64_t id : gone_) {
        if (auto it = entries_.find(id); it != entries_.end()) {
            gl_.DeleteTextures(1, &it->second.name);
            entries_.erase(it);
        }
    }
    gone_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            gl_.DeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace shared
