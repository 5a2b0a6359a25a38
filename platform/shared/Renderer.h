#pragma once
// Draws the engine's draw list with OpenGL ES 2.0 calls.
//
// Items are textured quads (colour × picture × opacity, mirrored, rotated and scaled by their
// world transform) blended premultiplied, "over" what is below or, for items marked additive
// (bright particles), added onto it. Consecutive items with the same texture and blending go
// out in one draw call. Long kept lists of items (a node's retained children, such as brush
// stamps, which only ever grow) are baked into paint layers and drawn as one quad each, so a
// frame costs the same however many there are.
//
// While frames change little (a swinging tile, a pulsing dot on a still board), the last frame
// is kept in a texture of the view's size: only the boxes where this frame can differ from it
// (FrameDamage) are drawn again, into that texture, and the texture is shown with one opaque
// quad. A frame then costs about one full-view picture, however much is on the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/DrawList.h"
#include "platform/shared/FrameDamage.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/GpuTextures.h"
#include "platform/shared/PaintLayer.h"
#include "platform/shared/QuadBatch.h"
#include "platform/shared/QuadProgram.h"
#include "platform/shared/ViewMapping.h"

namespace shared {

class Renderer {
public:
    // Kept lists shorter than this are cheaper to draw than to bake.
    static constexpr std::size_t kMinBakedRun = 32;
    // At most this many paint layers at once; further kept lists are drawn directly.
    static constexpr std::size_t kMaxPaintLayers = 4;
    // GPU copies of textures unused for this many frames are freed.
    static constexpr uint64_t kKeepUnusedFrames = 120;
    // The last frame is kept after this many frames in a row that changed in under half the
    // view, and let go after this many in a row that changed in more.
    static constexpr int kNarrowFramesToKeep = 10;
    static constexpr int kWideFramesToDrop = 3;

    struct Stats {
        uint64_t drawCalls = 0;
        uint64_t quads = 0;       // quads sent this frame (a baked run's composite counts 1)
        uint64_t bakedItems = 0;  // items shown through paint layers this frame
        uint64_t newlyBaked = 0;  // items drawn into paint layers this frame
        uint64_t rebuilds = 0;    // paint layers cleared and baked again this frame
        std::size_t paintLayers = 0;
        bool keptFrame = false;        // drawn into the kept last frame, then shown
        long long redrawnPixels = -1;  // pixels drawn again into it; -1: the whole view
    };

    explicit Renderer(GlApi& gl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the shader and buffers; false with the reason in *error.
    bool init(std::string* error);
    // Baking on (default) or off (every item drawn every frame).
    void setBaking(bool on);

    // Draws `list`, made for a view of `view` pixels, into the default framebuffer at
    // `viewport`; the rest of the drawable is black.
    void drawFrame(const eng::DrawList& list, eng::Size view, const PixelRect& viewport,
                   int drawableW, int drawableH);

    const Stats& lastFrame() const { return stats_; }
    GpuTextures& textures() { return textures_; }

private:
    void setState();
    // Switches between "over" and additive blending, drawing what was gathered first.
    void setAdditive(bool additive);
    void drawItems(const eng::DrawItem* items, std::size_t begin, std::size_t end);
    PaintLayer* layerFor(const PaintLayer::Key& key, int w, int h);
    // One entry per kept list of `list`: the layer that shows it, or null to draw its items.
    std::vector<PaintLayer*> preparePaintLayers(const eng::DrawList& list, int w, int h);
    // Every item of `list` in order, kept lists through their paint layers where `plan` has one.
    void drawScene(const eng::DrawList& list, const std::vector<PaintLayer*>& plan);
    // Keeps the GPU copies of every item's texture in use, drawn this frame or not.
    void markInUse(const eng::DrawList& list, const std::vector<PaintLayer*>& plan);
    // Whether this frame goes through the kept last frame (made or let go here).
    bool useKeptFrame(const FrameDamage::Result& damage, bool fits, int w, int h);

    GlApi& gl_;
    QuadProgram program_;
    QuadBatch batch_;
    GpuTextures textures_;
    std::vector<std::unique_ptr<PaintLayer>> layers_;
    FrameDamage damage_;
    std::unique_ptr<PaintLayer> keptFrame_;  // the last frame, while frames change little
    bool keptFrameFresh_ = false;            // made this frame: draw all of it
    int narrowFrames_ = 0, wideFrames_ = 0;
    const eng::Rect* clip_ = nullptr;  // while redrawing a box: items outside it are skipped
    bool baking_ = true;
    bool bakingBroken_ = false;  // the GPU cannot render into textures
    bool additive_ = false;      // the blending set now is additive
    Stats stats_;
};

}  // namespace shared
