// A node keeping the drawing of one z-level of its children: what it hands the draw list, when
// the kept list only grows, and that every change to what it shows starts it again.
#include <functional>

#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// Draws a stage whose board keeps the drawing of its children at z 1, and checks the result
// against the same stage drawn with a list begun anew. SetUp() puts five stamps on that level, one
// sibling below it and one above, and draws a frame, so tests begin with a filled list. A test
// changes the tree, draws again and looks at kept() first; expectDrawnAsIfVisitedAfresh() must
// come after that, because it restarts the very list whose generation and items are being tested.
bool sameItem(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture && a.world == b.world && a.width == b.width &&
           a.height == b.height && a.color == b.color && a.opacity == b.opacity &&
           a.flippedX == b.flippedX && a.node == b.node;
}

class RetainedDrawing : public EngineTest {
public:  // the table of changes below reaches in through a reference
    void SetUp() override {
        EngineTest::SetUp();
        writePng("p.png", 4, 4);
        writePng("q.png", 6, 2);
        scene = stage();
        board = Sprite::create("p.png");
        board->setName("board");
        board->setPosition(30, 20);
        board->retainDrawnChildren(1);
        scene->addChild(board);
        under = child("under", -1);
        over = child("over", 2);
        for (int i = 0; i < 5; ++i) stamp();
        frames(1);
    }
    void frame() { frames(1); }
    Sprite* child(const char* name, int z) {
        Sprite* s = Sprite::create("p.png");
        s->setName(name);
        board->addChild(s, z);
        return s;
    }
    Sprite* stamp() {
        Sprite* s = child("stamp", 1);
        // The position comes from the count before this stamp is stored, so the first stands at x
        // 0, the fifth at 12 and a sixth at 15, and no two start in the same place.
        s->setPosition(float(stamps.size()) * 3, 1);
        stamps.push_back(s);
        return s;
    }
    const RetainedItems& kept() const { return *board->retainedDrawing(); }
    std::vector<std::string> names(const std::vector<DrawItem>& items) const {
        std::vector<std::string> out;
        for (const DrawItem& d : items) out.push_back(d.node->name());
        return out;
    }
    // The frame's whole drawing, against the drawing of a kept list built from scratch.
    void expectDrawnAsIfVisitedAfresh(const std::string& what) {
        // Copied before the list is restarted, since the next frame fills the draw list again.
        const std::vector<DrawItem> incremental = director().drawList().flattened();
        board->retainDrawnChildren(1);
        frames(1);
        const std::vector<DrawItem> fresh = director().drawList().flattened();
        // Stops here on a difference in length, so the loop below cannot index past the end of the
        // shorter list.
        ASSERT_EQ(incremental.size(), fresh.size()) << what;
        for (std::size_t i = 0; i < fresh.size(); ++i)
            EXPECT_TRUE(sameItem(incremental[i], fresh[i])) << what << ": item " << i;
    }

    Scene* scene = nullptr;
    Sprite* board = nullptr;
    Sprite* under = nullptr;
    Sprite* over = nullptr;
    // Plain pointers in order of creation that hold no reference. A stamp that leaves the board
    // keeps its entry, so later indices do not shift.
    std::vector<Sprite*> stamps;
    // The generation a change has to exceed. A change that draws a frame of its own while
    // preparing must set this again.
    uint64_t generation = 0;
};

TEST_F(RetainedDrawing, TheKeptLevelIsOneReferenceInDrawOrder) {
    const DrawList& list = director().drawList();
    EXPECT_EQ(names({list.begin(), list.end()}),
              (std::vector<std::string>{"under", "board", "over"}));
    ASSERT_EQ(list.retained().size(), 1u);
    // Items 0 and 1 are "under" and "board", so the kept group goes in front of item 2, "over".
    EXPECT_EQ(list.retained()[0].at, 2u) << "after the board itself, before z 2";
    EXPECT_EQ(list.retained()[0].group, &kept());
    EXPECT_EQ(names(list.flattened()),
              (std::vector<std::string>{"under", "board", "stamp", "stamp", "stamp", "stamp",
                                        "stamp", "over"}));
}

TEST_F(RetainedDrawing, AddedChildrenAreAppendedUnderTheSameGeneration) {
    const uint64_t generation = kept().generation;
    const DrawItem* first = kept().items.data();
    frames(3);
    EXPECT_EQ(kept().generation, generation) << "an unchanged level is not visited again";
    // The same address shows that the items were not moved to other storage during the three idle
    // frames.
    EXPECT_EQ(kept().items.data(), first);
    stamp();
    stamp();
    over->setPosition(5, 5);  // other z-levels change freely
    under->setOpacity(3);
    frames(1);
    EXPECT_EQ(kept().generation, generation);
    ASSERT_EQ(kept().items.size(), 7u);
    // Five stamps from SetUp() plus two give seven items, with the newest last at index 6.
    EXPECT_EQ(kept().items[6].node, stamps[6]);
    expectDrawnAsIfVisitedAfresh("two added");
}

TEST_F(RetainedDrawing, AnyChangeToWhatItShowsStartsANewGeneration) {
    struct Change {
        const char* what;
        std::function<void(RetainedDrawing&)> apply;
    };
    const std::vector<Change> changes = {
        {"moved", [](RetainedDrawing& t) { t.stamps[1]->setPosition(50, 50); }},
        {"turned", [](RetainedDrawing& t) { t.stamps[1]->setRotation(30); }},
        {"scaled", [](RetainedDrawing& t) { t.stamps[1]->setScaleY(2); }},
        {"anchored",
         [](RetainedDrawing& t) {
             t.stamps[1]->setAnchor({0, 0});
         }},
        {"recoloured",
         [](RetainedDrawing& t) {
             t.stamps[1]->setColor({255, 0, 0});
         }},
        {"faded", [](RetainedDrawing& t) { t.stamps[1]->setOpacity(100); }},
        {"mirrored", [](RetainedDrawing& t) { t.stamps[1]->setFlippedX(true); }},
        {"hidden", [](RetainedDrawing& t) { t.stamps[1]->setVisible(false); }},
        {"new picture", [](RetainedDrawing& t) { t.stamps[1]->setTexture("q.png"); }},
        {"removed", [](RetainedDrawing& t) { t.stamps[1]->removeFromParent(); }},
        {"left the level", [](RetainedDrawing& t) { t.stamps[1]->setLocalZ(2); }},
        {"joined mid-way",
         [](RetainedDrawing& t) {
             t.over->setLocalZ(1);  // an early arrival: sorted between the stamps
         }},
        {"removed and one added",
         [](RetainedDrawing& t) {
             // One leaves and one joins, so the level still has five members and a comparison of
             // counts alone would miss the change.
             t.stamps[0]->removeFromParent();
             t.stamp();
         }},
        {"a child of a member added",
         [](RetainedDrawing& t) { t.stamps[2]->addChild(Sprite::create("p.png")); }},
        {"a grandchild moved",
         [](RetainedDrawing& t) {
             Sprite* inner = Sprite::create("p.png");
             t.stamps[2]->addChild(inner);
             t.frame();
             // Adding the inner sprite is a change in itself. Drawing it and taking the new
             // generation as the baseline makes sure that only the move below can satisfy the
             // check.
             t.generation = t.kept().generation;
             inner->setPosition(9, 9);
         }},
        {"the owner moved", [](RetainedDrawing& t) { t.board->setPosition(31, 20); }},
        {"all removed", [](RetainedDrawing& t) { t.board->removeAllChildren(); }},
    };
    for (const Change& c : changes) {
        // Each change gets a stage of its own. TearDown() ends the one set up by the framework or
        // by the previous pass, and stamps is emptied because SetUp() appends to it and derives
        // positions from its size. The framework's own TearDown() then ends the last one.
        TearDown();
        stamps.clear();
        SetUp();
        generation = kept().generation;
        c.apply(*this);
        frames(1);
        // With no children left, the draw list may simply hold no kept group, which shows the
        // change as well as a new generation does.
        const bool emptied = director().drawList().retained().empty();
        EXPECT_TRUE(kept().generation > generation || emptied) << c.what;
        expectDrawnAsIfVisitedAfresh(c.what);
    }
}

TEST_F(RetainedDrawing, AHiddenOwnerDrawsNothingAndKeepsItsList) {
    board->setVisible(false);
    frames(1);
    // "under" and "over" are children of the board too, so hiding it empties the whole list.
    EXPECT_TRUE(director().drawList().empty());
    board->setVisible(true);
    stamp();
    frames(1);
    EXPECT_EQ(kept().items.size(), 6u);
    expectDrawnAsIfVisitedAfresh("shown again");
}

}  // namespace
