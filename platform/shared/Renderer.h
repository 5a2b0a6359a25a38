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
// quad. Where frames keep changing (regions) the texture holds only what lies under the
// changes, and the rest is drawn over it when it is shown. A frame then costs about one
// full-view picture and what moves, however much is on the screen.
#include <cstdint>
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
    // New items of a baked kept list are baked together once there are this many (or no more
    // came in a frame); until then they are drawn over its paint layer.
    static constexpr std::size_t kBakeTogether = 32;
    // At most this many paint layers at once; further kept lists are drawn directly.
    static constexpr std::size_t kMaxPaintLayers = 4;
    // GPU copies of textures unused for this many frames are freed.
    static constexpr uint64_t kKeepUnusedFrames = 120;
    // The last frame is kept after this many frames in a row that changed in under half the
    // view and would cost less through it than drawn directly, and let go after this many in
    // a row that changed in more or would cost more.
    static constexpr int kNarrowFramesToKeep = 10;
    static constexpr int kWideFramesToDrop = 3;
    // While the last frame is kept, the places where frames keep changing (regions: where it
    // changed in at least half of kRegionFrames frames, kRegionMargin pixels around, joined,
    // at most a quarter of the view each) hold only the part of the frame below a bottom (at
    // least kMinRegionEntries drawn items or kept lists, chosen for the least drawing): the
    // rest, the region's top, is drawn over the kept frame each time it is shown, and the
    // kept frame is drawn again there only below it. A swinging tile over the board costs the
    // tile, not the board's layers and a copy of them.
    static constexpr int kRegionFrames = 10;
    static constexpr int kRegionMargin = 2;
    static constexpr int kPlaceMargin = 8;  // changes this near are weighed as one place
    static constexpr std::size_t kMinRegionEntries = 2;
    static_assert(kRegionFrames <= 32, "a region's frames are bits of a uint32_t");

    struct Stats {
        uint64_t drawCalls = 0;
        uint64_t quads = 0;       // quads sent this frame (a baked run's composite counts 1)
        uint64_t bakedItems = 0;  // items shown through paint layers this frame
        uint64_t newlyBaked = 0;  // items drawn into paint layers this frame
        uint64_t rebuilds = 0;    // paint layers cleared and baked again this frame
        std::size_t paintLayers = 0;
        bool keptFrame = false;        // drawn into the kept last frame, then shown
        long long redrawnPixels = -1;  // pixels drawn again into it; -1: the whole view
        long long regionPixels = 0;    // pixels of regions drawn over it when shown
    };

    explicit Renderer(GlApi& gl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the shader and buffers; false with the reason in *error.
    bool init(std::string* error);
    // Baking on (default) or off (every item drawn every frame).
    void setBaking(bool on);
    // Whether the default framebuffer keeps its pixels from one frame to the next (a WebGL
    // canvas made with preserveDrawingBuffer) with nothing else drawing into it. A frame through
    // the kept last frame then shows only the boxes where it can differ from the one shown
    // before (what was drawn again into it and the regions, then and now), not the whole view:
    // the same pixels, without the view-sized copy a frame.
    void setDrawablePreserved(bool on);

    // Draws `list`, made for a view of `view` pixels, into the default framebuffer at
    // `viewport`; the rest of the drawable is black.
    void drawFrame(const eng::DrawList& list, eng::Size view, const PixelRect& viewport,
                   int drawableW, int drawableH);

    const Stats& lastFrame() const { return stats_; }
    GpuTextures& textures() { return textures_; }

private:
    void setState();
    enum class Blend { Over, Add, None };
    // Switches between "over", additive and no blending, drawing what was gathered first.
    void setBlend(Blend blend);
    void drawItems(const eng::DrawItem* items, std::size_t begin, std::size_t end);
    PaintLayer* layerFor(const PaintLayer::Key& key, int w, int h);
    // One entry per kept list of `list`: the layer that shows it, or null to draw its items.
    std::vector<PaintLayer*> preparePaintLayers(const eng::DrawList& list, int w, int h);
    // Every item of `list` in order, kept lists through their paint layers where `plan` has one.
    void drawScene(const eng::DrawList& list, const std::vector<PaintLayer*>& plan);
    struct Region {
        PixelRect box;          // in the view, origin bottom left
        std::size_t below = 0;  // the kept frame holds the frame's first drawn entries here
        uint32_t frames = 0;    // while seen: the frames of the window that changed in it
    };
    // Draws again into the kept frame what changed outside the regions or under their tops,
    // and at the end of a window makes the regions again.
    void updateKeptFrame(const FrameDamage::Result& damage, const eng::DrawList& list,
                         const std::vector<PaintLayer*>& plan, int w, int h);
    // Each region's top over the shown kept frame.
    void drawRegionTops(const eng::DrawList& list, const std::vector<PaintLayer*>& plan);
    // A box of the view and the part of the drawing order drawn there.
    struct Piece {
        PixelRect box;
        FrameDamage::Cut from, to;
    };
    // Draws each piece's part of `list` inside its box (pieces must not overlap), cleared to
    // opaque black first if `clear`.
    void drawPieces(const eng::DrawList& list, const std::vector<PaintLayer*>& plan,
                    const std::vector<Piece>& pieces, bool clear);
    // What the damage changed, to be drawn again into the kept frame; adds to *cost the
    // pixels that covers (all it draws there).
    std::vector<Piece> changedPieces(const FrameDamage::Result& damage,
                                     double* cost = nullptr) const;
    // Sets the blending for `item` and returns its texture (0: not drawn).
    GLuint prepareItem(const eng::DrawItem& item);
    // The part of `item` inside `clip`.
    void drawClipped(const eng::DrawItem& item, const eng::Rect& clip);
    GLuint blackTexture();
    void dropRegions();
    // Adds `r`, joined with every region it overlaps (taking the fewest entries), or not at all
    // where a join would take in much more than the two.
    static void addRegion(std::vector<Region>& regions, Region r);
    // The bottom for region `r` that makes this window's changes in it cheapest to draw, if
    // keeping the region is cheaper than drawing them whole (else 0).
    std::size_t bestBelow(const Region& r) const;
    // The regions for the next window, from this window's changes and the last regions.
    std::vector<Region> makeRegions(int w, int h) const;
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
    std::vector<Region> regions_;
    std::vector<Region> regionsSeen_;  // this window's changed boxes, with their lowest change
    int regionWindow_ = 0;             // frames into this window
    GLuint black_ = 0;                 // one opaque black texel, for clearing pieces with a quad
    bool baking_ = true;
    bool drawablePreserved_ = false;
    // The last frame was shown through the kept frame at this viewport and drawable size, with
    // these region boxes over it; the boxes drawn again into the kept frame this frame.
    bool shownKept_ = false;
    PixelRect shownViewport_;
    int shownW_ = 0, shownH_ = 0;
    std::vector<PixelRect> shownRegions_, redrawnBoxes_;
    bool bakingBroken_ = false;  // the GPU cannot render into textures
    Blend blend_ = Blend::Over;  // the blending set now
    Stats stats_;
};

}  // namespace shared
