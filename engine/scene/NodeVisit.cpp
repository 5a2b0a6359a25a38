// Node: building the draw list in draw order.
#include "engine/scene/Node.h"

namespace eng {

void Node::visit(DrawList& out, const Affine& parentWorld) const {
    if (!visible_) return;
    const Affine world = parentWorld * nodeToParent();
    if (childrenDirty_) sortChildren();
    const std::size_t n = children_.size();
    std::size_t i = 0;
    for (; i < n && children_[i]->localZ_ < 0; ++i) children_[i]->visit(out, world);
    draw(out, world);
    for (; i < n; ++i) children_[i]->visit(out, world);
}

void Node::draw(DrawList&, const Affine&) const {}

}  // namespace eng
