#pragma once
// The kept drawing of one z-level of a node's children (see Node::retainDrawnChildren).
#include <cstddef>

#include "engine/scene/Node.h"

namespace eng {

struct Node::RetainedChildren {
    int z = 0;
    RetainedItems kept;
    std::size_t members = 0;  // children at z whose items are in `kept`, from the first on
    Affine world;             // the owner's world transform the items were made with
    bool stale = true;        // a member changed: rebuild at the next visit
    DrawList fresh;           // scratch: the items of members added since the last visit
};

}  // namespace eng
