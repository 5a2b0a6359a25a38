#include "platform/shared/BakeTracker.h"

#include <algorithm>

#include "platform/shared/QuadVertices.h"

namespace shared {

namespace {

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void BakeTracker::grow(const eng::DrawItem* items, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < n; ++i) {
        const eng::Rect box = quadBounds(items[i]);
        bounds_ = i == 0 ? box : unite(bounds_, box);
    }
    count_ = n;
}

BakeTracker::Decision BakeTracker::update(const eng::RetainedItems& group) {
    const std::size_t n = group.items.size();
    if (!seen_) {
        // A new texture starts empty: bake everything on top.
        seen_ = true;
        generation_ = group.generation;
        grow(group.items.data(), 0, n);
        return {Step::Append, 0};
    }
    if (group.generation == generation_ && n >= count_) {
        // Unchanged, or only new items on top.
        const std::size_t from = count_;
        grow(group.items.data(), from, n);
        changedLastFrame_ = false;
        if (!baked_) {
            baked_ = true;  // settled after a burst of changes
            return {Step::Rebake, 0};
        }
        return from == n ? Decision{Step::Draw, 0} : Decision{Step::Append, from};
    }

    // Something already baked changed: start again.
    generation_ = group.generation;
    bounds_ = {};
    grow(group.items.data(), 0, n);
    if (changedLastFrame_) {
        // Changing every frame: rebuilding the texture each time would cost more than drawing
        // the items; draw them until they settle.
        baked_ = false;
        return {Step::Direct, 0};
    }
    changedLastFrame_ = true;
    baked_ = true;
    return {Step::Rebake, 0};
}

}  // namespace shared
