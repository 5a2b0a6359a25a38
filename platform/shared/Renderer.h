#pragma once
// Draws the engine's draw list with OpenGL ES 2.0 calls.
//
// Items are textured quads (colour × picture × opacity, mirrored, rotated and scaled by their
// world transform) blended premultiplied, "over" what is below or, for items marked additive
// (bright particles), added onto it. Consecutive items with the same texture and blending go
// out in one draw call. Long kept lists of items (a node's retained children, such as brush
// stamps, which only ever grow) are baked into paint layers and drawn as one quad each, so a
// frame costs the same however many there are.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/DrawList.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/GpuTextures.h"
#include "platform/shared/PaintLayer.h"
#include "platform/shared/QuadBatch.h"
#include "platform/shared/QuadProgram.h"
#include "platform/shared/ViewMapping.h"

namespace desktop {

class Renderer {
public:
    // Kept lists shorter than this are cheaper to draw than to bake.
    static constexpr std::size_t kMinBakedRun = 32;
    // At most this many paint layers at once; further kept lists are drawn directly.
    static constexpr std::size_t kMaxPaintLayers = 4;
    // GPU copies of textures unused for this many frames are freed.
    static constexpr uint64_t kKeepUnusedFrames = 120;

    struct Stats {
        uint64_t drawCalls = 0;
        uint64_t quads = 0;       // quads sent this frame (a baked run's composite counts 1)
        uint64_t bakedItems = 0;  // items shown through paint layers this frame
        uint64_t newlyBaked = 0;  // items drawn into paint layers this frame
        uint64_t rebuilds = 0;    // paint layers cleared and baked again this frame
        std::size_t paintLayers = 0;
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

    GlApi& gl_;
    QuadProgram program_;
    QuadBatch batch_;
    GpuTextures textures_;
    std::vector<std::unique_ptr<PaintLayer>> layers_;
    bool baking_ = true;
    bool bakingBroken_ = false;  // the GPU cannot render into textures
    bool additive_ = false;      // the blending set now is additive
    Stats stats_;
};

}  // namespace desktop
