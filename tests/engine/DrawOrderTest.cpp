// Visiting: draw order by z and arrival, hidden subtrees, look not cascading.
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// A scene with one sprite, root, under which each test hangs its own children. Every sprite has
// the same 4 x 4 picture, so that order and position are all that differ.
class DrawOrder : public EngineTest {
protected:
    void SetUp() override {
        // The base must go first: it sets up the asset folder that writePng writes into.
        EngineTest::SetUp();
        writePng("p.png", 4, 4);
        scene = stage();
        root = Sprite::create("p.png");
        root->setName("root");
        scene->addChild(root);
    }
    Sprite* child(const char* name, int z) {
        Sprite* s = Sprite::create("p.png");
        s->setName(name);
        root->addChild(s, z);
        return s;
    }
    // Runs a frame, because the draw list is built there and is stale after any change to the
    // tree, then joins the names in drawing order with spaces.
    std::string order() {
        frames(1);
        std::string out;
        for (const DrawItem& d : director().drawList())
            out += (out.empty() ? "" : " ") + d.node->name();
        return out;
    }
    Scene* scene = nullptr;
    Sprite* root = nullptr;
};

// Names carry the z value as their digit and are added out of order, so equal z values show
// arrival order: m2 came before n2.
TEST_F(DrawOrder, NegativeZFirstThenNodeThenByZAndArrival) {
    child("a0", 0);
    child("m2", -2);
    child("p1", 1);
    child("b0", 0);
    child("m1", -1);
    child("n2", -2);
    EXPECT_EQ(order(), "m2 n2 m1 root a0 b0 p1");
    // Children added to an already sorted list go straight to their place.
    child("q0", 0);
    child("o2", -2);
    child("r1", 1);
    EXPECT_EQ(order(), "m2 n2 o2 m1 root a0 b0 q0 p1 r1");
}

TEST_F(DrawOrder, ChangingZReordersAndArrivalBreaksTies) {
    Sprite* a = child("a", 0);
    child("b", 0);
    Sprite* c = child("c", 0);
    EXPECT_EQ(order(), "root a b c");
    a->setLocalZ(1);
    c->setLocalZ(-1);
    EXPECT_EQ(order(), "c root b a");
    // Removal from a sorted list and from one pending a sort both find the right child.
    root->removeChild(c);
    child("d", -5);
    // Adding d has just left the list waiting for a sort, the second situation the comment above
    // speaks of.
    root->removeChild(a);
    EXPECT_EQ(order(), "d root b");
}

TEST_F(DrawOrder, HiddenNodeHidesItsSubtreeButOpacityAndColourDoNotCascade) {
    Sprite* a = child("a", 0);
    Sprite* grand = Sprite::create("p.png");
    grand->setName("grand");
    a->addChild(grand);
    child("b", 0);
    a->setOpacity(100);
    a->setColor({10, 20, 30});
    frames(1);
    const DrawList& list = director().drawList();
    // The four are root, a, grand and b, so index 1 is a and index 2 its child, which must keep
    // the defaults.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].opacity, 100);
    EXPECT_EQ(list[1].color, (Color3B{10, 20, 30}));
    EXPECT_EQ(list[2].node, grand);
    EXPECT_EQ(list[2].opacity, 255);
    EXPECT_EQ(list[2].color, Color3B{});
    a->setVisible(false);
    EXPECT_EQ(order(), "root b");
    root->setVisible(false);
    EXPECT_EQ(order(), "");
}

TEST_F(DrawOrder, ItemsCarryWorldTransformAndPictureSize) {
    Sprite* a = child("a", 0);
    root->setPosition(100, 100);
    a->setPosition(2, 2);
    a->setScaleX(2);
    frames(1);
    const DrawItem& d = director().drawList().at(1);
    EXPECT_EQ(d.texture, a->texture());
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.height, 4);
    // Quad corner (0,0) lands at root's origin (98,98) + a's origin (2 - 4, 2 - 2).
    Vec2 corner = d.world.apply({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 96);
    EXPECT_FLOAT_EQ(corner.y, 98);
    // Scaled by 2 in x, the picture's right edge is at 96 + 4 * 2 = 104.
    EXPECT_FLOAT_EQ(d.world.apply({4, 4}).x, 104);
}

}  // namespace
