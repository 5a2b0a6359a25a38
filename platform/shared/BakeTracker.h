#pragma once
// Deciding each frame whether a paint texture still shows a kept list of draw items.
//
// A node that keeps the drawing of many children (brush stamps on a board) hands the draw
// list one reference to its kept items (eng::DrawList::Retained). Drawing every one of them
// every frame costs fill for each; drawing them once into a texture and that texture in their
// place costs the same whatever their number. The kept list's generation says whether items
// already seen changed; its length, whether items were added. So the tracker never compares
// items: what is drawn always equals drawing every item, at the cost of two numbers.
#include <cstddef>
#include <cstdint>

#include "engine/scene/DrawList.h"

namespace shared {

class BakeTracker {
public:
    enum class Step {
        Draw,    // the texture is up to date: draw it
        Append,  // items [from, n) are new: bake them on top, then draw the texture
        Rebake,  // something baked changed: clear, bake all n items, draw the texture
        Direct,  // the items keep changing: draw them one by one, leave the texture
    };
    struct Decision {
        Step step = Step::Draw;
        std::size_t from = 0;
    };

    // Compares this frame's kept list with what was seen before and records it.
    Decision update(const eng::RetainedItems& group);
    // Window-pixel box of everything baked (empty when nothing is).
    const eng::Rect& bounds() const { return bounds_; }
    std::size_t bakedCount() const { return baked_ ? count_ : 0; }

private:
    void grow(const eng::DrawItem* items, std::size_t from, std::size_t n);

    bool seen_ = false;
    uint64_t generation_ = 0;  // of the kept list last seen
    std::size_t count_ = 0;    // its items seen so far
    eng::Rect bounds_;
    bool baked_ = true;  // the texture holds exactly the items seen
    bool changedLastFrame_ = false;
};

}  // namespace shared
