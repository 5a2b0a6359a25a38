// The child tree: parents holding their children, entering and leaving the stage, cleanup.
#include "engine/actions/Actions.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

using CountedNode = Counted<Node>;

// The reference from new is handed to the release pool, so the caller owns nothing. Unless a
// parent or a retain takes hold of the node first, the next drain of the pool frees it.
CountedNode* newCounted() {
    auto* n = new CountedNode();
    n->autorelease();
    return n;
}

class NodeTreeTest : public EngineTest {};

TEST_F(NodeTreeTest, ParentsRetainChildrenAndReleaseThemWhenDestroyed) {
    Node* parent = Node::create();
    // The parent needs a reference of its own to outlive the drain. After the drain a is held only
    // by parent and b only by a, so the one release at the end frees the whole chain and the count
    // goes from 2 to 0.
    parent->retain();
    CountedNode* a = newCounted();
    CountedNode* b = newCounted();
    parent->addChild(a);
    a->addChild(b);
    ReleasePool::instance().drain();
    EXPECT_EQ(CountedNode::alive, 2);
    EXPECT_EQ(b->parent(), a);
    parent->release();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(NodeTreeTest, AddingAChildThatHasAParentIsRefusedWithAWarning) {
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* c = Node::create();
    p1->addChild(c);
    p2->addChild(c);
    // The refusal leaves both trees as they were: the child stays with its first parent and is not
    // moved. To move a node, it has to be removed from its old parent first.
    EXPECT_EQ(c->parent(), p1);
    EXPECT_TRUE(p2->children().empty());
    EXPECT_EQ(warnings.size(), 1u);
}

// Each hook writes its line before calling the base, which passes the event on to the children, so
// a parent's line comes ahead of its children's. The log must be set before the node goes on
// stage, as the hooks use it without a check.
struct EnterLog : Node {
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        log->push_back("enter " + name());
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + name());
        Node::onExit();
    }
};

TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtreeAndLateChildrenEnterAtOnce) {
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* n = new EnterLog();
        n->log = &log;
        n->setName(name);
        n->autorelease();
        return n;
    };
    Scene* s = Scene::create();
    EnterLog* a = make("a");
    a->addChild(make("b"));
    s->addChild(a);
    // Building the tree off stage fires no hooks; they wait until the director runs the scene.
    EXPECT_TRUE(log.empty());
    director().runWithScene(s);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_TRUE(a->children()[0]->isRunning());

    log.clear();
    a->addChild(make("late"));
    // Only the new child enters. Its parent and its sibling are already running and must not enter
    // a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));

    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b", "exit late"}));
    EXPECT_FALSE(a->isRunning());
}

// A child whose enter or exit hook removes its next sibling, that sibling's only holder.
class SiblingRemover : public Node {
public:
    // Chooses the hook that removes the victim: onEnter when true, onExit when false.
    bool onEntering = false;
    Node* victim = nullptr;
    void onEnter() override {
        Node::onEnter();
        if (onEntering) removeVictim();
    }
    void onExit() override {
        Node::onExit();
        if (!onEntering) removeVictim();
    }

private:
    void removeVictim() {
        if (victim) victim->removeFromParent();
        // The removal may free the sibling, so the pointer is cleared to keep a later enter or
        // exit from using it again.
        victim = nullptr;
    }
};

class HookRemovesSibling : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HookRemovesSibling, TheWalkSkipsTheFreedSiblingAndFinishes) {
    const bool onEntering = GetParam();
    Scene* s = stage();
    Node* parent = Node::create();
    // The test keeps its own reference to the parent, because in the exit case the parent leaves
    // the stage and its children are still read afterwards.
    parent->retain();
    auto* remover = new SiblingRemover();
    remover->autorelease();
    remover->onEntering = onEntering;
    parent->addChild(remover);
    CountedNode* victim = newCounted();
    parent->addChild(victim);
    Node* last = Node::create();
    parent->addChild(last);
    remover->victim = victim;
    // The exit case needs the parent running before the walk under test. The enter case keeps it
    // off stage, so that adding it below is what starts the walk.
    if (!onEntering) s->addChild(parent);
    frames(1);  // the release pool lets go: the parent is the victim's only holder
    if (onEntering)
        s->addChild(parent);
    else
        parent->removeFromParent();
    EXPECT_EQ(CountedNode::alive, 0);
    EXPECT_EQ(parent->children().size(), 2u);
    // The sibling after the victim shows that the walk went on to the end: it has entered in one
    // case and has exited in the other. The two children left are the remover and this one.
    EXPECT_EQ(last->isRunning(), onEntering);
    parent->release();
}

INSTANTIATE_TEST_SUITE_P(Cases, HookRemovesSibling, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnEnter" : "OnExit"; });

TEST_F(NodeTreeTest, RemovingWithCleanupStopsTheSubtreesActionsTimersAndListeners) {
    Scene* s = stage();
    Layer* layer = Layer::create();
    Node* kid = Node::create();
    layer->addChild(kid);
    s->addChild(layer);
    kid->run(MoveTo::create(1, {10, 10}));
    kid->schedule("tick", 0.1f, [](float) {});
    director().touches().addListener(TouchListener::create(), layer);
    ASSERT_EQ(director().actions().size(), 1u);

    // Between the two parents nothing else is sure to hold the layer, so the test does. It lets go
    // only once the scene holds the layer again.
    layer->retain();
    layer->removeFromParent(false);  // without cleanup everything stays for a later re-add
    EXPECT_EQ(kid->runningActionCount(), 1u);
    EXPECT_TRUE(kid->isScheduled("tick"));
    EXPECT_EQ(director().touches().listenerCount(), 1u);

    s->addChild(layer);
    layer->release();
    layer->removeFromParent(true);
    // The action and the timer belong to the kid, one level below the removed layer, so these
    // checks show that cleanup goes down the tree. The listener belongs to the layer itself.
    EXPECT_EQ(kid->runningActionCount(), 0u);
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_FALSE(kid->isScheduled("tick"));
    EXPECT_EQ(director().scheduler().size(), 0u);
    EXPECT_EQ(director().touches().listenerCount(), 0u);
}

TEST_F(NodeTreeTest, DestroyingANodeForgetsItsActionsTimersAndListeners) {
    Node* n = Node::create();
    n->run(DelayTime::create(1));
    n->schedule("t", 0, [](float) {});
    director().touches().addListener(TouchListener::create(), n);
    // This works only while actions, timers and listeners do not retain their node. If one of them
    // did, the drain would not destroy it and the counts below would stay above zero.
    ReleasePool::instance().drain();  // n had only the pool's reference
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_EQ(director().scheduler().size(), 0u);
    EXPECT_EQ(director().touches().listenerCount(), 0u);
    stage();
    frames(2);  // nothing left that points at the freed node
}

TEST_F(NodeTreeTest, LayerAndSceneFillTheWindowFromTheOrigin) {
    // The window size is set before either node is created, so the size they take at creation is
    // the one checked.
    director().setWinSize({1024, 768});
    Layer* l = Layer::create();
    Scene* s = Scene::create();
    // The casts give both elements one type; a braced list of a Layer* and a Scene* has no common
    // type for the loop to deduce.
    for (Node* n : {static_cast<Node*>(l), static_cast<Node*>(s)}) {
        EXPECT_EQ(n->contentSize(), Size(1024, 768));
        EXPECT_EQ(n->anchor(), Vec2(0, 0));
        EXPECT_EQ(n->boundingBox(), Rect(0, 0, 1024, 768));
    }
}

}  // namespace
