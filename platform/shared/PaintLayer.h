#pragma once
// A texture the size of the view into which a kept list of sprites is baked (see BakeTracker).
#include "platform/shared/BakeTracker.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/QuadVertices.h"

namespace shared {

class PaintLayer {
public:
    // Which kept list it holds (eng::RetainedItems::id).
    struct Key {
        uint64_t group = 0;
        bool operator==(const Key&) const = default;
    };

    PaintLayer(GlApi& gl, Key key, int width, int height);
    ~PaintLayer();
    PaintLayer(const PaintLayer&) = delete;
    PaintLayer& operator=(const PaintLayer&) = delete;

    // False when the GPU cannot render into such a texture (the run is then drawn directly).
    bool ok() const { return ok_; }
    const Key& key() const { return key_; }
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint texture() const { return texture_; }
    BakeTracker& tracker() { return tracker_; }

    // Makes the layer the drawing target (viewport = the whole layer); `clear` empties it.
    void bind(bool clear);
    // The four corners of the quad that draws the baked box back into the frame, pixel for
    // pixel (texture coordinates of a bottom-up render target).
    void compositeQuad(Vertex (&out)[4]) const;

    bool usedThisFrame = false;
    std::size_t bakedItems = 0;  // the kept list's items [0, bakedItems) are in the texture

private:
    GlApi& gl_;
    Key key_;
    int width_, height_;
    GLuint framebuffer_ = 0, texture_ = 0;
    bool ok_ = false;
    BakeTracker tracker_;
};

}  // namespace shared
