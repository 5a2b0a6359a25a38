// Touch delivery: queued events at the start of the frame, the enabled flag, nodes off stage.
#include "engine/scene/Layer.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

class Touches : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = stage();
        layer = Layer::create();
        scene->addChild(layer);
        listener = TouchListener::create();
        auto record = [this](const char* phase) {
            return [this, phase](const TouchList& t, TouchEvent*) {
                heard.push_back(std::string(phase) + " " + std::to_string(int(t.at(0).location.x)));
            };
        };
        listener->onBegan = record("began");
        listener->onMoved = record("moved");
        listener->onEnded = record("ended");
        director().touches().addListener(listener, layer);
    }
    void send(TouchPhase phase, float x) { director().touches().queue(phase, {{0, {x, 0}}}); }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    TouchListener* listener = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Touches, QueuedEventsArriveInOrderAtTheStartOfTheNextFrame) {
    send(TouchPhase::Began, 1);
    send(TouchPhase::Moved, 2);
    send(TouchPhase::Ended, 3);
    EXPECT_TRUE(heard.empty());
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1", "moved 2", "ended 3"}));
    EXPECT_EQ(director().touches().queuedCount(), 0u);
}

TEST_F(Touches, EventsWhileDisabledAreDroppedNotQueued) {
    listener->setEnabled(false);
    send(TouchPhase::Began, 1);
    frames(1);
    listener->setEnabled(true);
    frames(1);
    EXPECT_TRUE(heard.empty());
    send(TouchPhase::Began, 2);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 2"}));
}

TEST_F(Touches, TheFlagIsCheckedBeforeEachDeliveryWithinAFrame) {
    // The touch gate closes inside the began handler: the move queued behind it is dropped.
    listener->onBegan = [this](const TouchList&, TouchEvent*) {
        heard.push_back("began");
        listener->setEnabled(false);
    };
    send(TouchPhase::Began, 1);
    send(TouchPhase::Moved, 2);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began"}));
}

TEST_F(Touches, ListenerOfANodeOffStageHearsNothing) {
    layer->retain();
    layer->removeFromParent(false);
    send(TouchPhase::Began, 1);
    frames(1);
    EXPECT_TRUE(heard.empty());
    scene->addChild(layer);
    layer->release();
    send(TouchPhase::Began, 2);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 2"}));
}

TEST_F(Touches, EventWithoutTouchesIsNotDelivered) {
    director().touches().queue(TouchPhase::Began, {});
    frames(1);  // the handler reads t.at(0): it would throw if called
    EXPECT_TRUE(heard.empty());
}

TEST_F(Touches, AHandlerThatRemovesItsLayerEndsDeliveryToIt) {
    listener->onBegan = [this](const TouchList&, TouchEvent*) {
        heard.push_back("began");
        layer->removeFromParent();
    };
    send(TouchPhase::Began, 1);
    send(TouchPhase::Ended, 2);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began"}));
    EXPECT_EQ(director().touches().listenerCount(), 0u);
}

TEST_F(Touches, AHandlerThatFreesItsLayerFinishesBeforeTheLayerGoes) {
    // The layer's only holder is the scene: removing it from inside its own handler must not
    // free it under the running handler.
    auto* own = new Counted<Layer>();
    own->autorelease();
    scene->addChild(own);
    frames(1);  // the release pool lets go of it
    int aliveAfterRemoval = -1;
    auto* l = TouchListener::create();
    l->onBegan = [&, own](const TouchList&, TouchEvent*) {
        own->removeFromParent();
        aliveAfterRemoval = Counted<Layer>::alive;
        own->setTag(7);  // the handler goes on using its layer
    };
    director().touches().addListener(l, own);
    send(TouchPhase::Began, 1);
    frames(1);
    EXPECT_EQ(aliveAfterRemoval, 1);
    EXPECT_EQ(Counted<Layer>::alive, 0);
}

}  // namespace
