// Which draw items are baked, and when the paint texture must be rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/Node.h"
#include "platform/shared/BakeTracker.h"

namespace {

using desktop::BakeTracker;
using Step = BakeTracker::Step;

class BakeTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        stamp = eng::Texture::create("stamp", 2, 2, std::vector<uint8_t>(16, 255));
        other = eng::Texture::create("other", 2, 2, std::vector<uint8_t>(16, 255));
        stamp->retain();
        other->retain();
        board = eng::Node::create();
        board->retain();
    }
    void TearDown() override {
        board->release();
        stamp->release();
        other->release();
        eng::ReleasePool::instance().drain();
        eng::Director::reset();
    }
    // A child of `parent` and its draw item at (x, 0).
    eng::DrawItem item(eng::Node* parent, const eng::Texture* t, float x) {
        eng::Node* n = eng::Node::create();
        parent->addChild(n);
        eng::DrawItem d;
        d.texture = t;
        d.world = eng::Affine::translation(x, 0);
        d.width = d.height = 2;
        d.node = n;
        return d;
    }
    std::vector<eng::DrawItem> stamps(int n, float x0 = 0) {
        std::vector<eng::DrawItem> out;
        for (int i = 0; i < n; ++i) out.push_back(item(board, stamp, x0 + float(i)));
        return out;
    }
    eng::Texture* stamp = nullptr;
    eng::Texture* other = nullptr;
    eng::Node* board = nullptr;
};

TEST_F(BakeTrackerTest, RunsAreConsecutiveItemsOfOnePictureAndOneNodeEach) {
    eng::Node* elsewhere = eng::Node::create();
    board->addChild(elsewhere);
    eng::DrawList list;
    list.push_back(item(board, other, 0));                 // 0: another picture
    for (eng::DrawItem& d : stamps(5)) list.push_back(d);  // 1-6: a run, whatever the parent
    list.push_back(item(elsewhere, stamp, 0));
    list.push_back(item(board, other, 0));                 // 7: another picture
    list.push_back(item(board, stamp, 0));                 // 8-9: too short
    list.push_back(item(board, stamp, 0));
    eng::DrawItem particle = item(board, stamp, 0);        // 10-12: one node, many items
    for (int i = 0; i < 3; ++i) list.push_back(particle);
    for (eng::DrawItem& d : stamps(4)) list.push_back(d);  // 13-16: a run right after

    const std::vector<desktop::ItemRun> runs = desktop::findBakeableRuns(list, 4);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].begin, 1u);
    EXPECT_EQ(runs[0].end, 7u);
    EXPECT_EQ(runs[1].begin, 13u) << "a particle's items belong to no run";
    EXPECT_EQ(runs[1].end, 17u);
}

TEST_F(BakeTrackerTest, GrowingRunBakesOnlyTheNewItems) {
    BakeTracker t;
    std::vector<eng::DrawItem> run = stamps(3);
    BakeTracker::Decision d = t.update(run.data(), run.size());
    EXPECT_EQ(d.step, Step::Append);
    EXPECT_EQ(d.from, 0u);
    EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Draw);
    for (eng::DrawItem& s : stamps(2, 10)) run.push_back(s);
    d = t.update(run.data(), run.size());
    EXPECT_EQ(d.step, Step::Append);
    EXPECT_EQ(d.from, 3u);
    EXPECT_EQ(t.bakedCount(), 5u);
    // Box of all five 2x2 quads, at x = 0, 1, 2, 10 and 11.
    EXPECT_EQ(t.bounds(), eng::Rect(0, 0, 13, 2));
}

TEST_F(BakeTrackerTest, AnyChangeToABakedItemRebuilds) {
    struct Change {
        const char* what;
        void (*apply)(std::vector<eng::DrawItem>&);
    } changes[] = {
        {"removed", [](std::vector<eng::DrawItem>& r) { r.erase(r.begin() + 1); }},
        {"moved", [](std::vector<eng::DrawItem>& r) { r[1].world.tx += 0.5f; }},
        {"recoloured", [](std::vector<eng::DrawItem>& r) { r[1].color = {255, 0, 0}; }},
        {"faded", [](std::vector<eng::DrawItem>& r) { r[1].opacity = 100; }},
        {"mirrored", [](std::vector<eng::DrawItem>& r) { r[1].flippedX = true; }},
        {"resized", [](std::vector<eng::DrawItem>& r) { r[1].width = 3; }},
        {"reordered", [](std::vector<eng::DrawItem>& r) { std::swap(r[0], r[2]); }},
    };
    for (const Change& c : changes) {
        BakeTracker t;
        std::vector<eng::DrawItem> run = stamps(3);
        t.update(run.data(), run.size());
        c.apply(run);
        EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Rebake) << c.what;
        EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Draw) << c.what;
        EXPECT_EQ(t.bakedCount(), run.size()) << c.what;
    }
}

TEST_F(BakeTrackerTest, ItemsChangingEveryFrameAreDrawnDirectlyUntilTheySettle) {
    BakeTracker t;
    std::vector<eng::DrawItem> run = stamps(3);
    t.update(run.data(), run.size());
    run[0].opacity = 10;
    EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Rebake);
    run[0].opacity = 20;
    EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Direct);
    EXPECT_EQ(t.bakedCount(), 0u);
    run[0].opacity = 30;
    EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Direct);
    // One frame without a change: baked again, with everything.
    EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Rebake);
    EXPECT_EQ(t.update(run.data(), run.size()).step, Step::Draw);
    EXPECT_EQ(t.bakedCount(), 3u);
}

}  // namespace
