#pragma once
// GPU copies of the engine's textures, keyed by texture id: uploaded premultiplied on first
// use (so blending with ONE, ONE_MINUS_SRC_ALPHA gives no dark fringes), freed once unused for
// a while. A label's texture changes object only when its text changes, so each text is
// uploaded once. A picture decoded from a file keeps no pixels in main memory once uploaded.
// A grey picture (red, green and blue equal in every texel, as in text and dotted guides) is
// uploaded as luminance and alpha, or luminance alone when opaque: half or a quarter of the
// bytes, sampled as the same (l, l, l, a) texels, so it draws exactly the same pixels.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/shared/GlApi.h"

namespace eng {
class Texture;
}

namespace shared {

class GpuTextures {
public:
    explicit GpuTextures(GlApi& gl);
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The GL texture for `t`, uploading it if needed; 0 when it cannot be drawn (no pixels,
    // or larger than the GPU allows: reported once by name). `*opaque`, if given, says
    // whether every texel is opaque.
    GLuint get(const eng::Texture& t, bool* opaque = nullptr);
    // Ends a frame: copies of textures destroyed since the last frame, copies not used during
    // the last `keepFrames` frames, and copies of pictures from files held only once (by the
    // texture cache: a letter's pictures once another letter is up) not used during the last
    // kLetGoFrames, are freed.
    void endFrame(uint64_t keepFrames);
    // Frees at once the copies of textures destroyed since the last frame (endFrame does too):
    // called before a frame's uploads, so that a new scene's pictures do not go up beside the
    // copies of the scene it replaced.
    void dropGone();
    // Frees at once the copies of destroyed textures and of pictures from files held once
    // (see endFrame), unused frames or not: called as the texture cache is about to decode a
    // picture. Nothing draws them now but a node of a scene about to go, and a copy freed
    // that is drawn again after all is only decoded again.
    void letGoOfUnheld();
    // Uploads a picture the texture cache has just decoded, so that its pixels are freed
    // before the next one is decoded. Until it is first drawn, its copy is kept however many
    // frames pass (as its pixels were), unless it is held once.
    void takeDecoded(const eng::Texture& t);
    static constexpr uint64_t kLetGoFrames = 10;
    void clear();

    std::size_t size() const { return entries_.size(); }
    uint64_t uploads() const { return uploads_; }
    // Texel bytes of the GPU copies held.
    std::size_t bytes() const { return bytes_; }
    // Grey pictures in one or two channels (default), or every picture as RGBA.
    void setGreyFormats(bool on) { greyFormats_ = on; }

private:
    struct Entry {
        GLuint name = 0;
        const eng::Texture* texture = nullptr;  // alive while the entry is (see gone_)
        uint64_t lastUsed = 0;
        bool opaque = false;
        bool drawn = false;  // asked for by a frame, not only uploaded as it was decoded
        std::size_t bytes = 0;
    };
    // Uploads `t`: the new entry, or entries_.end() when it cannot be drawn (`warn`: reported
    // once by name).
    std::unordered_map<uint64_t, Entry>::iterator upload(const eng::Texture& t, bool warn);
    void drop(Entry& e);  // deletes the GPU copy
    static bool heldOnce(const Entry& e);
    GlApi& gl_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
    std::size_t bytes_ = 0;
    bool greyFormats_ = true;
    GLint maxSize_ = 0;
    std::vector<uint64_t> gone_;  // ids of textures destroyed since the last endFrame
    // Premultiplied copies of textures that keep their own pixels (text, placeholders).
    std::vector<uint8_t> scratch_;
    static constexpr std::size_t kScratchKeepBytes = 1u << 20;
};

}  // namespace shared
