/*
 * Picks the stretches of a draw list worth baking into one texture, and decides at each call how a
 * baked stretch is to be drawn. update() compares the items with the record left by the previous
 * call and answers with a draw, an append, a rebake or direct drawing. The record, its bounds and
 * two flags carry over between calls, so the calls must follow the frames in order.
 */
#include "platform/desktop/BakeTracker.h"

#include <algorithm>

#include "engine/runtime/TextureCache.h"
#include "engine/scene/Node.h"
#include "platform/desktop/QuadVertices.h"

namespace desktop {

namespace {

// Both items need a texture and a node; findBakeableRuns checks that before calling.
bool joins(const eng::DrawItem& prev, const eng::DrawItem& item) {
    return item.texture == prev.texture && item.texture->id() == prev.texture->id() &&
           item.node != prev.node && item.node->parent() == prev.node->parent();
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
        const eng::DrawItem& first = list[i];
        std::size_t j = i + 1;
        if (first.texture && first.node && first.node->parent()) {
            while (j < list.size() && list[j].texture && list[j].node && joins(list[j - 1], list[j]))
                ++j;
            // The range is half-open: items 3, 4 and 5 joining give {3, 6}. A minLength of 0 or 1
            // still means two items.
            if (j - i >= std::max<std::size_t>(minLength, 2)) runs.push_back({i, j});
        }
        i = j;
    }
    return runs;
}

bool BakeTracker::Record::operator==(const Record& o) const {
    const eng::Affine& a = world;
    const eng::Affine& b = o.world;
    return node == o.node && texture == o.texture && a.a == b.a && a.b == b.b && a.c == b.c &&
           a.d == b.d && a.tx == b.tx && a.ty == b.ty && width == o.width && height == o.height &&
           color == o.color && opacity == o.opacity && flippedX == o.flippedX;
}

BakeTracker::Record BakeTracker::recordOf(const eng::DrawItem& item) {
    return {item.node,  item.texture->id(), item.world,   item.width,
            item.height, item.color,        item.opacity, item.flippedX};
}

void BakeTracker::grow(const eng::DrawItem* items, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < n; ++i) {
        record_.push_back(recordOf(items[i]));
        const eng::Rect box = quadBounds(items[i]);
        // The first box is taken as it is; uniting it with the cleared bounds would stretch it to
        // the empty rectangle.
        bounds_ = record_.size() == 1 ? box : unite(bounds_, box);
    }
}

BakeTracker::Decision BakeTracker::update(const eng::DrawItem* items, std::size_t n) {
    std::size_t same = 0;
    const std::size_t limit = std::min(n, record_.size());
    while (same < limit && record_[same] == recordOf(items[same])) ++same;

    // Fewer items than recorded can't pass this test, so a removal counts as a change.
    if (same == record_.size()) {
        // Unchanged, or only new items on top.
        grow(items, same, n);
        changedLastFrame_ = false;
        if (!baked_) {
            baked_ = true;  // settled after a burst of changes
            return {Step::Rebake, 0};
        }
        // With 5 items recorded and 7 given, this is Append from index 5.
        return same == n ? Decision{Step::Draw, 0} : Decision{Step::Append, same};
    }

    // Something already baked changed: start the record again.
    record_.clear();
    bounds_ = {};
    grow(items, 0, n);
    // Changes in two calls running give Rebake, then Direct; the first unchanged call after that
    // gives Rebake, the next one Draw.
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
