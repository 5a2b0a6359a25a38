// Reference counting: the release pool and RefVector (engine/core/Ref.h).
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

using CountedNode = Counted<Node>;

// Checks reference counts by draining the release pool at chosen points and then comparing
// CountedNode::alive and refCount(). newCounted() hands the creator's reference to the pool, so
// the node it returns lives only until the next drain unless something else has retained it by
// then.
CountedNode* newCounted() {
    auto* n = new CountedNode();
    n->autorelease();
    return n;
}

class RefTest : public EngineTest {};

TEST_F(RefTest, ReleasePoolDropsItsReferenceWhenDrained) {
    CountedNode* kept = newCounted();
    newCounted();
    EXPECT_EQ(CountedNode::alive, 2);
    kept->retain();
    ReleasePool::instance().drain();
    EXPECT_EQ(CountedNode::alive, 1);
    EXPECT_EQ(kept->refCount(), 1);
    kept->release();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    struct Spawner : Ref {
        ~Spawner() override { newCounted(); }
    };
    (new Spawner())->autorelease();
    ReleasePool::instance().drain();
    EXPECT_EQ(CountedNode::alive, 1);
    EXPECT_EQ(ReleasePool::instance().size(), 1u);
    ReleasePool::instance().drain();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(RefTest, RefVectorRetainsItsElements) {
    CountedNode* n = newCounted();
    {
        RefVector<Node> v;
        v.pushBack(n);
        v.pushBack(n);
        ReleasePool::instance().drain();
        // The two pushes of the same pointer add two references and the drain takes the creator's:
        // 1 + 2 - 1 = 2.
        EXPECT_EQ(n->refCount(), 2);
        EXPECT_TRUE(v.eraseObject(n));
        EXPECT_EQ(v.size(), 1u);
        Node* stranger = Node::create();
        EXPECT_FALSE(v.eraseObject(stranger));
    }
    EXPECT_EQ(CountedNode::alive, 0);
}

}  // namespace
