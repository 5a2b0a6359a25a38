// The stamp set on its own, over a loose board: stamps added in order with their tags and
// colours, and a wipe that takes every one off the board and frees it.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/tracing/StampSet.h"
#include "support/HeadlessTest.h"

namespace tracing_test {
namespace {

using tracing::StampSet;

class StampSetTest : public headless_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        board = eng::Sprite::create("Trace_BG.png");
        held.pushBack(board);
    }

    eng::RefVector<eng::Sprite> held;
    eng::Sprite* board = nullptr;
    StampSet stamps;
    const eng::RefVector<eng::Sprite>& sprites = stamps.sprites();
};

TEST_F(StampSetTest, AddsInOrderWithTagsAndColours) {
    const eng::Color3B blue{0, 24, 255};
    const struct {
        eng::Vec2 at;
        const eng::Color3B* colour;
    } cases[] = {{{10, 20}, &blue}, {{30, 40}, nullptr}, {{50, 60}, &blue}};
    for (const auto& c : cases) stamps.add(board, c.at, c.colour);

    ASSERT_EQ(stamps.count(), 3);
    ASSERT_EQ(sprites.size(), 3u);
    ASSERT_EQ(board->children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const eng::Sprite* s = sprites.at(static_cast<std::size_t>(i));
        EXPECT_EQ(s->tag(), i);
        EXPECT_EQ(s->name(), "stamp");
        EXPECT_EQ(s->parent(), board);
        EXPECT_EQ(s->position().x, cases[i].at.x);
        EXPECT_EQ(s->position().y, cases[i].at.y);
        EXPECT_FLOAT_EQ(s->scaleX(), 0.9f);
        const eng::Color3B want = cases[i].colour ? *cases[i].colour : eng::Color3B{255, 255, 255};
        EXPECT_EQ(s->color().r, want.r);
        EXPECT_EQ(s->color().g, want.g);
        EXPECT_EQ(s->color().b, want.b);
    }
}

TEST_F(StampSetTest, WipeTakesEveryStampOffAndStartsTheTagsOver) {
    for (int i = 0; i < 5; ++i) stamps.add(board, {float(i), 0}, nullptr);
    eng::Sprite* first = sprites.at(0);
    first->retain();  // to see it leave the board
    stamps.wipe();
    EXPECT_EQ(stamps.count(), 0);
    EXPECT_EQ(sprites.size(), 0u);
    EXPECT_TRUE(board->children().empty());
    EXPECT_EQ(first->parent(), nullptr);
    first->release();

    EXPECT_EQ(stamps.add(board, {1, 1}, nullptr)->tag(), 0);
    stamps.wipe();
    stamps.wipe();  // an empty set wipes to nothing
    EXPECT_EQ(stamps.count(), 0);
}

}  // namespace
}  // namespace tracing_test
