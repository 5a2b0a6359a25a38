// The checkpoint chain on its own, over 18 loose sprites and each letter's row: the layout,
// reaching in order, completion (J's unplaced ninth included), reveals and the stroke hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/letters/LetterCatalogue.h"
#include "game/tracing/CheckpointChain.h"
#include "game/tracing/LetterData.h"
#include "support/HeadlessTest.h"

namespace tracing_test {
namespace {

using tracing::CheckpointChain;
using tracing::kCheckpointCount;

// The launched game gives the sprites their engine and pictures; the chain's sprites belong
// to no scene.
class CheckpointChainTest : public headless_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (int k = 1; k <= kCheckpointCount; ++k) {
            sprites[k - 1] = eng::Sprite::create("Nail_brush_partDummy.png");
            held.pushBack(sprites[k - 1]);
        }
    }

    // Lays letter n out as the scene does: parked, then placed.
    void layOut(int n) {
        chain.stopAll();
        chain.park(place);
        chain.layOut(n);
    }
    // A brush of 2 x 2 units on checkpoint k.
    eng::Rect brushOn(int k) const {
        const eng::Vec2 p = chain.at(k)->position();
        return {p.x - 1, p.y - 1, 2, 2};
    }
    // Every checkpoint at full opacity, as a new scene makes them.
    void freshSprites() {
        for (eng::Sprite* c : sprites) c->setOpacity(CheckpointChain::kDue);
    }
    int reach(int n, int k) { return chain.reach(n, brushOn(k), {}); }
    int opacity(int k) const { return chain.at(k)->opacity(); }

    static eng::Vec2 place(float x, float y) { return {x / 2, y / 2}; }

    eng::RefVector<eng::Sprite> held;
    eng::Sprite* sprites[kCheckpointCount] = {};
    CheckpointChain chain{sprites};
};

TEST_F(CheckpointChainTest, LaysOutEveryLetter) {
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const tracing::LetterSlot& slot = *tracing::letterSlot(n);
        layOut(n);
        for (int k = 1; k <= kCheckpointCount; ++k) {
            const eng::Sprite* c = chain.at(k);
            const bool placed = k <= slot.placedCount;
            const bool hidden = k == slot.hidden[0] || k == slot.hidden[1];
            const eng::Vec2 where = placed ? slot.points[k - 1] : place(5000, tracing::parkY(k));
            EXPECT_EQ(c->position().x, where.x) << slot.letter << k;
            EXPECT_EQ(c->position().y, where.y) << slot.letter << k;
            EXPECT_EQ(c->visible(), !hidden) << slot.letter << k;
            if (k == 1) {
                EXPECT_EQ(opacity(k), CheckpointChain::kDue);
                EXPECT_FLOAT_EQ(c->scaleX(), 0.9f);
            } else if (k <= slot.resetLimit) {
                EXPECT_EQ(opacity(k), CheckpointChain::kWaiting) << slot.letter << k;
            }
            if (placed && k > 1) {
                EXPECT_FLOAT_EQ(c->scaleX(), 2.5f) << slot.letter << k;
            }
        }
        EXPECT_EQ(chain.due(n), 1) << slot.letter;
        EXPECT_EQ(chain.reachedCount(n), 0) << slot.letter;
        EXPECT_FALSE(chain.complete(n)) << slot.letter;
    }
}

// Reaching each placed checkpoint in turn completes the letter exactly at the last one; J's
// chain ends on a ninth that is never placed, and is complete once that one is due.
TEST_F(CheckpointChainTest, ReachingInOrderCompletesEveryLetter) {
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const tracing::LetterSlot& slot = *tracing::letterSlot(n);
        freshSprites();
        layOut(n);
        for (int k = 1; k <= slot.placedCount; ++k) {
            EXPECT_FALSE(chain.complete(n)) << slot.letter << " before " << k;
            ASSERT_EQ(reach(n, k), k) << slot.letter;
            EXPECT_EQ(opacity(k), CheckpointChain::kReached);
            EXPECT_EQ(chain.reachedCount(n), k);
        }
        EXPECT_TRUE(chain.complete(n)) << slot.letter;
        if (slot.letter == 'J') {
            EXPECT_EQ(chain.due(n), 9);
        } else {
            EXPECT_EQ(chain.due(n), 0) << slot.letter;
        }
    }
}

// D's last checkpoints lie beyond its reset limit: laid out after a traced letter they keep
// the opacity that letter left, and still become due one after another.
TEST_F(CheckpointChainTest, BeyondTheResetLimitTheOpacityStays) {
    const int d = 4;
    const tracing::LetterSlot& slot = *tracing::letterSlot(d);
    ASSERT_LT(slot.resetLimit, slot.placedCount);
    for (eng::Sprite* c : sprites) c->setOpacity(CheckpointChain::kReached);
    layOut(d);
    for (int k = slot.resetLimit + 1; k <= slot.placedCount; ++k)
        EXPECT_EQ(opacity(k), CheckpointChain::kReached) << k;
    for (int k = 1; k <= slot.placedCount; ++k) ASSERT_EQ(reach(d, k), k);
    EXPECT_TRUE(chain.complete(d));
}

// On a new scene the checkpoints beyond a letter's reset limit start due, so a finger can take
// them out of turn; they shrink away and hide. When their turn comes they are due again, back
// at full size and shown, and the letter can be finished. Every letter with such checkpoints.
TEST_F(CheckpointChainTest, ACheckpointTakenOutOfTurnComesBackWhenDue) {
    int letters = 0;
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const tracing::LetterSlot& slot = *tracing::letterSlot(n);
        if (slot.resetLimit >= slot.placedCount) continue;
        ++letters;
        SCOPED_TRACE(std::string(1, slot.letter));
        freshSprites();
        layOut(n);
        for (int k = slot.resetLimit + 1; k <= slot.placedCount; ++k) {
            ASSERT_EQ(opacity(k), CheckpointChain::kDue) << k;
            ASSERT_EQ(reach(n, k), k) << "out of turn";
            // What the shrink leaves behind.
            chain.at(k)->setScale(0);
            chain.at(k)->setVisible(false);
        }
        for (int k = 1; k <= slot.placedCount; ++k) {
            if (k > slot.resetLimit) {
                EXPECT_EQ(opacity(k), CheckpointChain::kDue) << k;
                EXPECT_TRUE(chain.at(k)->visible()) << k;
                EXPECT_FLOAT_EQ(chain.at(k)->scaleX(), CheckpointChain::kPlacedScale) << k;
            }
            ASSERT_EQ(reach(n, k), k);
        }
        EXPECT_TRUE(chain.complete(n));
    }
    EXPECT_GT(letters, 0) << "the table has letters whose reset limit is below the placed count";
}

TEST_F(CheckpointChainTest, OnlyTheDueCheckpointIsReached) {
    const int b = 2;
    layOut(b);
    // The brush on checkpoint 3 while 1 is due reaches nothing.
    EXPECT_EQ(reach(b, 3), 0);
    EXPECT_EQ(opacity(3), CheckpointChain::kWaiting);
    // A checkpoint the rule passes over stays due.
    EXPECT_EQ(chain.reach(b, brushOn(1), [](int k) { return k != 1; }), 0);
    EXPECT_EQ(chain.due(b), 1);
    EXPECT_EQ(chain.reach(b, brushOn(1), [](int) { return true; }), 1);
    EXPECT_EQ(chain.due(b), 2);
    // A brush far from everything reaches nothing.
    EXPECT_EQ(chain.reach(b, {-900, -900, 2, 2}, {}), 0);
}

// A's sixth checkpoint lies hidden on the first and shows when the second is reached; until
// then the brush on checkpoint 1 reaches only 1, and 6 only when it is due.
TEST_F(CheckpointChainTest, ARevealsItsSecondStroke) {
    const int a = 1;
    layOut(a);
    EXPECT_FALSE(chain.at(6)->visible());
    EXPECT_EQ(reach(a, 1), 1);
    EXPECT_FALSE(chain.at(6)->visible());
    EXPECT_EQ(reach(a, 2), 2);
    EXPECT_TRUE(chain.at(6)->visible());
}

// A's hint scans for the first visible checkpoint (a checkpoint is gone once its shrink has
// hidden it); Y's compares the first checkpoint not reached with its second stroke's start.
TEST_F(CheckpointChainTest, StrokeHint) {
    const int a = 1;
    layOut(a);
    EXPECT_EQ(chain.hint(a), 0);  // on the first stroke
    for (int k = 1; k <= 4; ++k) chain.at(k)->setVisible(false);
    EXPECT_EQ(chain.hint(a), 0);  // 5 still shows
    chain.at(5)->setVisible(false);
    EXPECT_EQ(chain.hint(a), 6);  // the first stroke is gone
    for (int k = 6; k <= 10; ++k) chain.at(k)->setVisible(false);
    EXPECT_EQ(chain.hint(a), 11);

    const int y = 25;
    const int start = tracing::letterSlot(y)->hint.strokeStart;
    layOut(y);
    EXPECT_EQ(chain.hint(y), 0);
    for (int k = 1; k < start; ++k) ASSERT_EQ(reach(y, k), k);
    EXPECT_EQ(chain.hint(y), start);
    for (int k = start; k <= tracing::letterSlot(y)->placedCount; ++k) ASSERT_EQ(reach(y, k), k);
    EXPECT_EQ(chain.hint(y), start);

    const int z = 26;  // no hint
    layOut(z);
    EXPECT_EQ(chain.hint(z), 0);
}

// What the chain tells a listener, as it happens: each layout with the checkpoints it finds
// still reached, each reach, and whether a reach took back the next checkpoint reached out of
// turn (D on a new scene: 11 to 13 start due).
struct Heard : tracing::ChainListener {
    std::vector<std::string> events;
    void reached(int n, int k, bool tookBackNext) override {
        events.push_back("reached " + std::to_string(n) + " " + std::to_string(k) +
                         (tookBackNext ? " took back" : ""));
    }
    void laidOut(int n, int carried) override {
        events.push_back("laid out " + std::to_string(n) + " " + std::to_string(carried));
    }
};

TEST_F(CheckpointChainTest, TellsItsListenersOfEachReachAndLayout) {
    Heard heard;
    chain.addListener(&heard);
    const int d = 4;
    freshSprites();
    layOut(d);
    EXPECT_EQ(reach(d, 11), 11) << "out of turn";
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(reach(d, k), k);
    EXPECT_EQ(reach(d, 3), 0) << "nothing reached, nothing told";
    layOut(d);  // 11 is due again, 12 and 13 were never reached
    EXPECT_EQ(reach(d, 11), 11);
    layOut(d);
    chain.layOut(0);  // no letter: nothing laid out, nothing told

    std::vector<std::string> expected = {"laid out 4 0", "reached 4 11"};
    for (int k = 1; k <= 9; ++k) expected.push_back("reached 4 " + std::to_string(k));
    expected.insert(expected.end(),
                    {"reached 4 10 took back", "laid out 4 0", "reached 4 11", "laid out 4 1"});
    EXPECT_EQ(heard.events, expected);
}

TEST_F(CheckpointChainTest, LettersOutsideTheAlphabetDoNothing) {
    layOut(1);
    for (int n : {0, 27, -3}) {
        chain.layOut(n);
        EXPECT_EQ(reach(n, 1), 0) << n;
        EXPECT_FALSE(chain.complete(n)) << n;
        EXPECT_EQ(chain.hint(n), 0) << n;
        EXPECT_EQ(chain.due(n), 0) << n;
        EXPECT_EQ(chain.reachedCount(n), 0) << n;
    }
    EXPECT_EQ(opacity(1), CheckpointChain::kDue);
}

}  // namespace
}  // namespace tracing_test
