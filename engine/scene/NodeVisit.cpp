// Node: building the draw list in draw order, and keeping one z-level's drawing between frames.
#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/RetainedChildren.h"

namespace eng {

namespace {
uint64_t nextRetainedId = 1;
}

void Node::visit(DrawList& out, const Affine& parentWorld) const {
    if (!visible_) return;
    const Affine world = parentWorld * nodeToParent();
    if (childrenDirty_) sortChildren();
    const std::size_t n = children_.size();
    // Visits child i, or the whole kept z-level that starts there; returns the next index.
    auto visitAt = [&](std::size_t i) {
        if (!retained_ || children_[i]->localZ_ != retained_->z) {
            children_[i]->visit(out, world);
            return i + 1;
        }
        const int z = retained_->z;
        const auto end = std::partition_point(children_.begin() + long(i), children_.end(),
                                              [z](const Node* c) { return c->localZ_ <= z; });
        const std::size_t last = std::size_t(end - children_.begin());
        visitRetained(out, world, i, last);
        return last;
    };
    std::size_t i = 0;
    while (i < n && children_[i]->localZ_ < 0) i = visitAt(i);
    draw(out, world);
    while (i < n) i = visitAt(i);
}

void Node::visitRetained(DrawList& out, const Affine& world, std::size_t first,
                         std::size_t last) const {
    RetainedChildren& r = *retained_;
    const std::size_t count = last - first;
    if (r.stale || !(r.world == world) || count < r.members) {
        r.kept.items.clear();
        ++r.kept.generation;
        r.members = 0;
        r.world = world;
        r.stale = false;
    }
    if (count > r.members) {
        // Members arrive at the end of their z-level, so those not yet kept are the last ones.
        r.fresh.clear();
        for (std::size_t i = first + r.members; i < last; ++i) {
            children_[i]->visit(r.fresh, world);
            children_[i]->inKeptDrawing_ = true;
        }
        std::vector<DrawItem>& kept = r.kept.items;
        if (!r.fresh.retained().empty()) {
            const std::vector<DrawItem> flat = r.fresh.flattened();
            kept.insert(kept.end(), flat.begin(), flat.end());
        } else if (kept.empty()) {
            kept = r.fresh.takeItems();
        } else {
            kept.insert(kept.end(), r.fresh.begin(), r.fresh.end());
        }
        r.members = count;
    }
    out.addRetained(&r.kept);
}

void Node::retainDrawnChildren(int z) {
    if (!retained_) {
        retained_ = std::make_unique<RetainedChildren>();
        retained_->kept.id = nextRetainedId++;
    }
    retained_->z = z;
    retained_->stale = true;
}

const RetainedItems* Node::retainedDrawing() const {
    return retained_ ? &retained_->kept : nullptr;
}

void Node::notifyAncestorsOfChange() {
    // A member not yet kept is visited afresh anyway: its changes spoil nothing.
    for (const Node* child = this; Node* p = child->parent_; child = p)
        if (p->retained_ && child->inKeptDrawing_) p->retained_->stale = true;
}

void Node::draw(DrawList&, const Affine&) const {}

}  // namespace eng
