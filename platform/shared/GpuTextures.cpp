#include "platform/shared/GpuTextures.h"

#include <cstring>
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
    // A decode comes in the game's step, where this renderer's context is current too.
    eng::TextureCache::addDecodeObserver(
        this, {[this] { letGoOfUnheld(); }, [this](const eng::Texture& t) { takeDecoded(t); }});
}

GpuTextures::~GpuTextures() {
    eng::Texture::removeGoneObserver(this);
    eng::TextureCache::removeDecodeObserver(this);
    clear();
}

void GpuTextures::drop(Entry& e) {
    gl_.DeleteTextures(1, &e.name);
    bytes_ -= e.bytes;
}

void GpuTextures::clear() {
    for (auto& [id, e] : entries_) drop(e);
    entries_.clear();
}

namespace {

// Packs premultiplied RGBA texels whose red, green and blue are equal into luminance and alpha
// (or luminance alone when `opaque`), in place; returns the GL format, or GL_RGBA (untouched)
// when some texel has colour.
GLenum packGrey(std::vector<uint8_t>& pixels, bool opaque) {
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] != pixels[i + 1] || pixels[i] != pixels[i + 2]) return GL_RGBA;
    const std::size_t n = pixels.size() / 4, channels = opaque ? 1 : 2;
    for (std::size_t i = 0; i < n; ++i) {
        pixels[i * channels] = pixels[i * 4];
        if (!opaque) pixels[i * 2 + 1] = pixels[i * 4 + 3];
    }
    pixels.resize(n * channels);
    return opaque ? GL_LUMINANCE : GL_LUMINANCE_ALPHA;
}

// Moves the texels of `box` to the front of `pixels` (RGBA rows `width` texels long) and cuts
// the rest off. Rows only ever move towards the front, so in place.
void cropTo(std::vector<uint8_t>& pixels, int width, const eng::Texture::Box& box) {
    const std::size_t row = std::size_t(box.w) * 4;
    for (int y = 0; y < box.h; ++y)
        std::memmove(pixels.data() + std::size_t(y) * row,
                     pixels.data() + ((std::size_t(box.y) + std::size_t(y)) * std::size_t(width) +
                                      std::size_t(box.x)) *
                                         4,
                     row);
    pixels.resize(row * std::size_t(box.h));
}

}  // namespace

GLuint GpuTextures::get(const eng::Texture& t, bool* opaque) {
    auto it = entries_.find(t.id());
    if (it == entries_.end()) it = upload(t, true);
    if (it == entries_.end()) return 0;
    Entry& e = it->second;
    e.lastUsed = frame_;
    e.drawn = true;
    if (opaque) *opaque = e.opaque;
    return e.name;
}

void GpuTextures::takeDecoded(const eng::Texture& t) {
    // One too large for the GPU keeps its pixels, to be reported by name when it is drawn.
    if (!entries_.count(t.id())) upload(t, false);
}

std::unordered_map<uint64_t, GpuTextures::Entry>::iterator GpuTextures::upload(
    const eng::Texture& t, bool warn) {
    const int w = t.width(), h = t.height();
    const std::size_t size = std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0) * 4;
    if (size == 0) return entries_.end();
    if (maxSize_ == 0) gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    if (w > maxSize_ || h > maxSize_) {
        if (eng::Director* d = eng::Director::existing(); d && warn)
            d->diagnostics().warnOnce("picture too large for the GPU: " + t.name());
        return entries_.end();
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
            return entries_.end();
        }
    }
    std::vector<uint8_t>& pixels = t.decodable() ? taken : scratch_;
    if (!t.decodable()) scratch_.assign(t.pixels().begin(), t.pixels().end());
    if (pixels.size() != size) return entries_.end();
    // Only the shown box goes up: the texels around it are wholly transparent, and a quad is
    // drawn over the box alone (QuadVertices), sampling the same texels at its edges (the box
    // keeps one transparent texel all round). A letter's shadow or dotted guide fills a fifth
    // of its picture.
    const eng::Texture::Box box = t.shownBox();
    int uw = w, uh = h;
    if (box.w > 0 && box.h > 0 && (box.w != w || box.h != h)) {
        cropTo(pixels, w, box);
        uw = box.w;
        uh = box.h;
    }
    bool allOpaque = true;
    for (std::size_t i = 3; i < pixels.size() && allOpaque; i += 4) allOpaque = pixels[i] == 255;
    premultiply(pixels);
    const GLenum format = greyFormats_ ? packGrey(pixels, allOpaque) : GL_RGBA;
    const GLuint name = newTexture(gl_, GL_LINEAR);
    // Rows of one- and two-byte texels need not start on four bytes.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, format == GL_RGBA ? 4 : 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GLint(format), uw, uh, 0, format, GL_UNSIGNED_BYTE,
                   pixels.data());
    auto it =
        entries_.insert_or_assign(t.id(), Entry{name, &t, frame_, allOpaque, false, pixels.size()})
            .first;
    bytes_ += pixels.size();
    ++uploads_;
    if (scratch_.capacity() > kScratchKeepBytes) std::vector<uint8_t>().swap(scratch_);
    return it;
}

void GpuTextures::dropGone() {
    for (uint64_t id : gone_) {
        if (auto it = entries_.find(id); it != entries_.end()) {
            drop(it->second);
            entries_.erase(it);
        }
    }
    gone_.clear();
}

// Held once: by the texture cache alone (drawn again only if a node asks the cache for it
// anew), or by one node after the cache forgot it (a scene about to go). A copy freed too soon
// costs only decoding the file again.
bool GpuTextures::heldOnce(const Entry& e) {
    return e.texture->decodable() && e.texture->refCount() <= 1;
}

void GpuTextures::letGoOfUnheld() {
    dropGone();  // before reading the entries: a destroyed texture's entry points at nothing
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (heldOnce(it->second)) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextures::endFrame(uint64_t keepFrames) {
    dropGone();
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        const uint64_t unused = frame_ - e.lastUsed;
        if ((e.drawn && unused > keepFrames) || (heldOnce(e) && unused > kLetGoFrames)) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace shared
