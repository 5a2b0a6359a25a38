#pragma once
// Finding the sprites worth baking into a paint texture, and deciding each frame whether the
// texture still shows them.
//
// A child that keeps adding sprites of one picture under one parent (brush stamps on a board)
// makes a long run of consecutive draw items that share a texture, one node each, and whose
// set only grows. Drawing every one of them every frame costs fill for each; drawing them once
// into a texture and that texture in their place costs the same whatever their number. The
// tracker keeps what the texture holds, so that any change (an item removed, moved, recoloured)
// is seen and the texture rebuilt: what is drawn always equals drawing every item.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/DrawList.h"

namespace desktop {

// Items [begin, end) of a draw list.
struct ItemRun {
    std::size_t begin = 0, end = 0;
    std::size_t size() const { return end - begin; }
};

// Runs of at least `minLength` consecutive items with the same texture, each from a different
// node than the one before it (a particle system's items share one node and change every
// frame). Nothing else is required of them: whatever they are, the tracker keeps the baked
// picture equal to drawing them, so the test stays cheap (no look at the nodes themselves).
std::vector<ItemRun> findBakeableRuns(const eng::DrawList& list, std::size_t minLength);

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

    // Compares this frame's run with what was seen before and records it.
    Decision update(const eng::DrawItem* items, std::size_t n);
    // Window-pixel box of everything baked (empty when nothing is).
    const eng::Rect& bounds() const { return bounds_; }
    std::size_t bakedCount() const { return baked_ ? record_.size() : 0; }

private:
    // Everything that decides how an item looks. (Texture pointers stay valid for comparison:
    // an item's texture is alive while its node holds it.)
    static bool same(const eng::DrawItem& a, const eng::DrawItem& b);
    void grow(const eng::DrawItem* items, std::size_t from, std::size_t n);

    std::vector<eng::DrawItem> record_;
    eng::Rect bounds_;
    bool baked_ = true;           // the texture holds exactly record_
    bool changedLastFrame_ = false;
};

}  // namespace desktop
