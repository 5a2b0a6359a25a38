// RefPtr: one reference held for as long as it points at an object, whatever the path.
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

using CountedNode = Counted<Node>;

// A node whose only reference, the creator's, is handed to the caller.
CountedNode* fresh() {
    return new CountedNode();
}

class RefPtrTest : public EngineTest {};

TEST_F(RefPtrTest, RefPtrHoldsOneReferenceThroughCopyMoveAndReset) {
    CountedNode* n = fresh();
    {
        RefPtr<CountedNode> a(n);
        EXPECT_EQ(n->refCount(), 2);
        RefPtr<CountedNode> b = a;
        EXPECT_EQ(n->refCount(), 3);
        RefPtr<CountedNode> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(n->refCount(), 3);
        c = c;  // self-assignment keeps the reference
        EXPECT_EQ(n->refCount(), 3);
        c.reset(n);  // resetting to the same object keeps it alive
        EXPECT_EQ(n->refCount(), 3);
        a = nullptr;
        EXPECT_EQ(n->refCount(), 2);
    }
    EXPECT_EQ(n->refCount(), 1);
    n->release();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(RefPtrTest, RefPtrFreesTheObjectWithItsLastReference) {
    RefPtr<CountedNode> held(fresh());
    held->release();  // the creator's reference goes: only the handle keeps it
    EXPECT_EQ(CountedNode::alive, 1);
    RefPtr<CountedNode> other;
    other = std::move(held);
    EXPECT_EQ(CountedNode::alive, 1);
    other.reset();
    EXPECT_EQ(CountedNode::alive, 0);
}

}  // namespace
