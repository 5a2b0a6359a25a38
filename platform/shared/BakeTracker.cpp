#include "platform/shared/BakeTracker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/runtime/TextureCache.h"
#include "engine/scene/Node.h"
#include "platform/shared/QuadVertices.h"

namespace desktop {

namespace {

// An item that is its node's only one (a particle system draws many items from one node),
// drawn "over" (paint layers are composited that way).
bool single(const eng::DrawList& list, std::size_t i) {
    const eng::DrawItem& d = list[i];
    return d.texture && d.node && !d.additive && (i == 0 || list[i - 1].node != d.node) &&
           (i + 1 == list.size() || list[i + 1].node != d.node);
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<ItemRun> findBakeableRuns(const eng::DrawList& list, std::size_t minLength) {
    std::vector<ItemRun> runs;
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t j = i + 1;
        if (single(list, i)) {
            while (j < list.size() && list[j].texture == list[i].texture && single(list, j)) ++j;
            if (j - i >= std::max<std::size_t>(minLength, 2)) runs.push_back({i, j});
        }
        i = j;
    }
    return runs;
}

bool BakeTracker::same(const eng::DrawItem& x, const eng::DrawItem& y) {
    // Byte-wise over the fields up to flippedX, then the node: one pass over memory instead of
    // a dozen compares (the run can be 100,000 items). A float that changed only from 0 to -0
    // reads as changed, which merely costs a rebake.
    constexpr std::size_t head = offsetof(eng::DrawItem, flippedX) + sizeof(bool);
    return x.node == y.node && std::memcmp(&x, &y, head) == 0;
}

void BakeTracker::grow(const eng::DrawItem* items, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < n; ++i) {
        record_.push_back(items[i]);
        const eng::Rect box = quadBounds(items[i]);
        bounds_ = record_.size() == 1 ? box : unite(bounds_, box);
    }
}

BakeTracker::Decision BakeTracker::update(const eng::DrawItem* items, std::size_t n) {
    std::size_t kept = 0;
    const std::size_t limit = std::min(n, record_.size());
    while (kept < limit && same(record_[kept], items[kept])) ++kept;

    if (kept == record_.size()) {
        // Unchanged, or only new items on top.
        grow(items, kept, n);
        changedLastFrame_ = false;
        if (!baked_) {
            baked_ = true;  // settled after a burst of changes
            return {Step::Rebake, 0};
        }
        return kept == n ? Decision{Step::Draw, 0} : Decision{Step::Append, kept};
    }

    // Something already baked changed: start the record again.
    record_.clear();
    bounds_ = {};
    grow(items, 0, n);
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

}  // namespace desktop
