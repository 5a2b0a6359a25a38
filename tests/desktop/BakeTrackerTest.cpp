// When a paint texture is baked on, rebuilt or left aside, from a kept list's generation and
// length alone.
#include <gtest/gtest.h>

#include "platform/shared/BakeTracker.h"

namespace {

using shared::BakeTracker;
using Step = BakeTracker::Step;

// A kept list of 2x2 quads at x = 0, 1, 2, ...
struct Kept {
    eng::RetainedItems group;
    Kept(int n) {
        group.id = 1;
        group.generation = 1;
        add(n);
    }
    void add(int n, float x0 = -1) {
        for (int i = 0; i < n; ++i) {
            eng::DrawItem d;
            d.world =
                eng::Affine::translation(x0 >= 0 ? x0 + float(i) : float(group.items.size()), 0);
            d.width = d.height = 2;
            group.items.push_back(d);
        }
    }
    // What the engine does when an item already kept changed.
    void change() { ++group.generation; }
};

TEST(BakeTrackerTest, GrowingListBakesOnlyTheNewItems) {
    BakeTracker t;
    Kept k(3);
    BakeTracker::Decision d = t.update(k.group);
    EXPECT_EQ(d.step, Step::Append);
    EXPECT_EQ(d.from, 0u);
    EXPECT_EQ(t.update(k.group).step, Step::Draw);
    k.add(2, 10);
    d = t.update(k.group);
    EXPECT_EQ(d.step, Step::Append);
    EXPECT_EQ(d.from, 3u);
    EXPECT_EQ(t.bakedCount(), 5u);
    // Box of all five 2x2 quads, at x = 0, 1, 2, 10 and 11.
    EXPECT_EQ(t.bounds(), eng::Rect(0, 0, 13, 2));
}

TEST(BakeTrackerTest, ANewGenerationRebuildsWhateverTheLength) {
    for (int delta : {-2, 0, 4}) {
        BakeTracker t;
        Kept k(3);
        t.update(k.group);
        k.change();
        if (delta < 0) k.group.items.resize(1);
        if (delta > 0) k.add(delta);
        EXPECT_EQ(t.update(k.group).step, Step::Rebake) << delta;
        EXPECT_EQ(t.update(k.group).step, Step::Draw) << delta;
        EXPECT_EQ(t.bakedCount(), k.group.items.size()) << delta;
    }
}

TEST(BakeTrackerTest, ItemsChangingEveryFrameAreDrawnDirectlyUntilTheySettle) {
    BakeTracker t;
    Kept k(3);
    t.update(k.group);
    k.change();
    EXPECT_EQ(t.update(k.group).step, Step::Rebake);
    k.change();
    EXPECT_EQ(t.update(k.group).step, Step::Direct);
    EXPECT_EQ(t.bakedCount(), 0u);
    k.change();
    k.add(1);
    EXPECT_EQ(t.update(k.group).step, Step::Direct);
    // One frame without a change: baked again, with everything.
    EXPECT_EQ(t.update(k.group).step, Step::Rebake);
    EXPECT_EQ(t.update(k.group).step, Step::Draw);
    EXPECT_EQ(t.bakedCount(), 4u);
}

}  // namespace
