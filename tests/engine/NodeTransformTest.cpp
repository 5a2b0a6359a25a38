// Transforms, bounding boxes and space conversion.
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// The corner and the size are compared separately, each to within 1e-3, because the box of a
// turned node goes through sine and cosine and need not land on the exact decimals in the table.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

struct BoxCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    bool flipped;
    Rect box;  // in the parent's space, for content 40 x 20 at (100, 50)
};

class NodeTransformTest : public EngineTest {};

class BoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

// The node has no parent here, so the box in its parent's space depends only on the setters below.
// Each row of the table gives the expected box as its lower left corner and size.
TEST_P(BoundingBox, MatchesTheTransformOfTheContentRectangle) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition(100, 50);
    n->setAnchor(c.anchor);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    n->setFlippedX(c.flipped);
    expectRect(n->boundingBox(), c.box.minX(), c.box.minY(), c.box.size.width, c.box.size.height);
}

// The anchor is the point that stays at (100, 50) while the content scales and turns around it. In
// the per-axis row, 40 x 20 becomes 80 x 10, and half of that lies left of and below the anchor:
// 100 - 40 = 60 and 50 - 5 = 45. At 45 degrees both sides of the box measure (40 + 20) / sqrt(2) =
// 42.4264.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(
        BoxCase{"anchor at origin", {0, 0}, 1, 1, 0, false, {100, 50, 40, 20}},
        BoxCase{"centred", {0.5f, 0.5f}, 1, 1, 0, false, {80, 40, 40, 20}},
        BoxCase{"top right anchor", {1, 1}, 1, 1, 0, false, {60, 30, 40, 20}},
        BoxCase{"per-axis scale", {0.5f, 0.5f}, 2, 0.5f, 0, false, {60, 45, 80, 10}},
        BoxCase{"negative scale mirrors the box", {0, 0}, -1, 1, 0, false, {60, 50, 40, 20}},
        // Clockwise: the content's +x edge points down, so the box hangs below the anchor.
        BoxCase{"quarter turn about origin", {0, 0}, 1, 1, 90, false, {100, 10, 20, 40}},
        BoxCase{"quarter turn centred", {0.5f, 0.5f}, 1, 1, 90, false, {90, 30, 20, 40}},
        BoxCase{"half turn with scale", {0, 0}, 2, 1, 180, false, {20, 30, 80, 20}},
        BoxCase{"45 degrees centred",
                {0.5f, 0.5f},
                1,
                1,
                45,
                false,
                {100 - 21.2132f, 50 - 21.2132f, 42.4264f, 42.4264f}},
        BoxCase{"flip leaves the box alone", {0.25f, 0}, 1, 1, 0, true, {90, 50, 40, 20}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised test name, so
        // "top right anchor" becomes "top_right_anchor". The names must also differ from each
        // other after this replacement.
        std::string s = info.param.what;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(NodeTransformTest, RotationIsClockwiseAndToNodeSpaceInvertsTheChain) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setRotation(90);
    child->setPosition(5, 0);
    parent->addChild(child);

    // The child's +x axis turns clockwise to point down; the parent doubles everything.
    Vec2 w = child->toWorldSpace({1, 0});
    // The point (1, 0) turns to (0, -1), moves by the child's position to (5, -1), doubles to (10,
    // -2) and moves by the parent's position to (210, 98).
    EXPECT_NEAR(w.x, 210, 1e-4);
    EXPECT_NEAR(w.y, 98, 1e-4);
    Vec2 back = child->toNodeSpace(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

    // Moving the parent later is seen by the child (no stale world transform).
    parent->setPosition(0, 0);
    EXPECT_NEAR(child->toWorldSpace({0, 0}).x, 10, 1e-4);
}

TEST_F(NodeTransformTest, CachedTransformFollowsEverySetter) {
    Node* n = Node::create();
    n->setContentSize({10, 10});
    // Reading the transform between setters is what gives the test its force: each read can fill
    // the cache, so a setter that did not mark it stale would show the previous value at the next
    // check.
    const Affine before = n->nodeToParent();
    n->setAnchor({1, 1});
    EXPECT_NE(n->nodeToParent().tx, before.tx);
    n->setContentSize({20, 20});
    // The translation carries the anchor offset: an anchor of (1, 1) on content 20 wide gives -20.
    // Scaling y by 3 makes ty -20 * 3 = -60, half a turn changes the sign of tx to 20, and the
    // position then adds 1.
    EXPECT_FLOAT_EQ(n->nodeToParent().tx, -20);
    n->setScaleY(3);
    EXPECT_FLOAT_EQ(n->nodeToParent().ty, -60);
    n->setRotation(180);
    EXPECT_FLOAT_EQ(n->nodeToParent().tx, 20);
    n->setPosition(1, 2);
    EXPECT_FLOAT_EQ(n->nodeToParent().tx, 21);
}

TEST_F(NodeTransformTest, FlippedSpriteMirrorsOnlyItsPicture) {
    writePng("a.png", 30, 10);
    Scene* s = stage();
    Sprite* sp = Sprite::create("a.png");
    sp->setPosition(100, 100);
    Sprite* kid = Sprite::create("a.png");
    kid->setPosition(0, 0);
    sp->addChild(kid);
    s->addChild(sp);
    frames(1);
    // This is a copy rather than a reference, so that the next frame cannot change the items drawn
    // before the flip.
    const DrawList plain = director().drawList();
    const Rect box = sp->boundingBox();
    sp->setFlippedX(true);
    frames(1);
    const DrawList& flipped = director().drawList();
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(flipped.size(), 2u);
    EXPECT_TRUE(flipped[0].flippedX);
    // The parent sprite is item 0 and its child item 1. The flip travels as a flag on the parent's
    // own item, while the world transforms stay equal, so the child keeps its place as well.
    EXPECT_FALSE(flipped[1].flippedX);  // children are not mirrored
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(flipped[i].world.tx, plain[i].world.tx);
        EXPECT_EQ(flipped[i].world.a, plain[i].world.a);
    }
    EXPECT_EQ(sp->boundingBox(), box);
    EXPECT_EQ(sp->anchor(), Vec2(0.5f, 0.5f));
}

TEST(RectTest, EdgesCountAsInsideAndTouchingBoxesIntersect) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_TRUE(r.contains({0, 5}));
    EXPECT_FALSE(r.contains({10.01f, 5}));
    // These two boxes share only the corner point (10, 10), which is enough because both edges are
    // inclusive. A gap of 0.5 along x, as in the next check, is not.
    EXPECT_TRUE(r.intersects(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersects(Rect(10.5f, 0, 5, 5)));
}

}  // namespace
