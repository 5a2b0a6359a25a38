// Taps on the menu: the corner buttons reach the host, the big buttons open the modes 0.3 s
// later, and a big button cannot be hit before it has grown into place.
#include "MenuFixture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/menu/MainMenu.h"
#include "support/ParentGateSteps.h"

namespace menu_test {
namespace {

using MenuButtonsTest = MenuTest;

TEST_F(MenuButtonsTest, CornerButtonsClickAndCallTheHostOnceTheParentGateIsAnswered) {
    struct Case {
        const char* button;
        const char* call;
    };
    for (const Case& c : {Case{"likeButton", "RateGame"}, Case{"moreButton", "MoreGame"}}) {
        SCOPED_TRACE(c.button);
        launchAt(1136, 640);
        const std::size_t from = mark();
        tapNode(c.button);
        EXPECT_EQ(effectsSince(from), std::vector<std::string>{"PlayButton.mp3"});
        // The request waits for the gate.
        EXPECT_EQ(hostCalls(from), std::vector<std::string>{});
        EXPECT_EQ(values("gateOpen", "for", from), std::vector<std::string>{c.call});
        // Press animation: down to 0.94 by 0.15 s after the touch, back by 0.3 s.
        waitFrames(8);  // the touch came 2 frames ago; 9 frames of the action have run
        EXPECT_NEAR(node(c.button)["scaleX"].get<float>(), 0.94f, 1e-3f);
        waitFrames(9);
        EXPECT_NEAR(node(c.button)["scaleX"].get<float>(), 1.0f, 1e-3f);
        wait(1.0);
        EXPECT_EQ(hostCalls(from), std::vector<std::string>{});
        headless_test::answerGate(*runner);
        wait(1.0);
        EXPECT_EQ(scenes(from), std::vector<std::string>{});
        EXPECT_EQ(hostCalls(from), std::vector<std::string>{c.call});
        EXPECT_EQ(values("gateResult", "result", from), std::vector<std::string>{"passed"});
    }
}

TEST_F(MenuButtonsTest, BigButtonsOpenTheirModeAfterThePress) {
    struct Case {
        const char* button;
        const char* scene;
        int toolIndexAfter;  // Tool_Index is 9 before the tap
    };
    const Case cases[] = {
        {"tracingButton", "Learn_Part2_Trace", 1},
        {"learningButton", "Learn_Part1", 9},
    };
    for (int size = 0; size < 2; ++size) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (size ? " at 1024x768" : " at 1136x640"));
            size ? launchAt(1024, 768) : launchAt(1136, 640);
            wait(1.2);  // the entrance is over
            Tool_Index = 9;
            const std::size_t from = mark();
            const eng::Vec2 at = centreOf(c.button);
            runner->down({at});
            runner->frame();
            const double touched = runner->time();
            runner->up({at});
            EXPECT_EQ(effectsSince(from), std::vector<std::string>{"PlayButton.mp3"});
            wait(0.25);
            EXPECT_EQ(scenes(from), std::vector<std::string>{})
                << "switched before the press ended";
            wait(0.15);
            ASSERT_EQ(scenes(from), std::vector<std::string>{c.scene});
            EXPECT_NEAR(logOf("scene", from).at(0)["t"].get<double>() - touched, 0.3, 1.5 / 60);
            EXPECT_EQ(runningLayer(), c.scene);
            EXPECT_EQ(Tool_Index, c.toolIndexAfter);
            EXPECT_EQ(NEXT, 1);
        }
    }
}

TEST_F(MenuButtonsTest, BigButtonCannotBeHitBeforeItHasGrownThere) {
    // Where each big button ends up at 1136 x 640 (its final centre).
    for (const eng::Vec2 finalCentre : {eng::Vec2{346, 200}, eng::Vec2{799, 200}}) {
        SCOPED_TRACE(std::to_string(finalCentre.x));
        launchAt(1136, 640);
        const std::size_t from = mark();
        tap(view(finalCentre.x, finalCentre.y));  // at once
        wait(0.1);
        tap(view(finalCentre.x, finalCentre.y));  // while it is still small and on its way
        wait(1.0);
        EXPECT_EQ(logSince(from), std::vector<json>{}) << "an early tap acted";

        tap(view(finalCentre.x, finalCentre.y));  // now it is there
        EXPECT_EQ(effectsSince(from), std::vector<std::string>{"PlayButton.mp3"});
    }
}

TEST_F(MenuButtonsTest, OnlyTheFirstTouchOfAnEventIsUsed) {
    wait(1.2);
    const eng::Vec2 like = centreOf("likeButton"), more = centreOf("moreButton");
    const eng::Vec2 tracing = centreOf("tracingButton"), nowhere = view(568, 610);
    struct Case {
        const char* what;
        std::vector<eng::Vec2> touches;
        std::vector<std::string> calls;
    };
    // The corner buttons' requests wait behind the parent gate: the gate opens for the first
    // touch's button only, and is answered here to see the request go out.
    const Case cases[] = {
        {"like then more", {like, more}, {"RateGame"}},
        {"more then like", {more, like}, {"MoreGame"}},
        {"nowhere then like", {nowhere, like}, {}},
        {"nowhere then tracing", {nowhere, tracing}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = mark();
        runner->down(c.touches);
        runner->frame();
        runner->up(c.touches);
        wait(0.5);
        EXPECT_EQ(values("gateOpen", "for", from), c.calls);
        EXPECT_EQ(effectsSince(from).size(), c.calls.size());
        headless_test::answerGate(*runner);
        wait(0.5);
        EXPECT_EQ(hostCalls(from), c.calls);
        EXPECT_EQ(scenes(from), std::vector<std::string>{});
    }
}

TEST_F(MenuButtonsTest, MovedAndEndedTouchesAndEmptyListsDoNothing) {
    wait(1.2);
    const std::size_t from = mark();
    const eng::Vec2 like = centreOf("likeButton");
    runner->move({like});
    runner->up({like});
    runner->frame();
    // The dispatcher never delivers an empty list; the handlers ignore one all the same.
    eng::Scene* scene = eng::director().runningScene();
    ASSERT_NE(scene, nullptr);
    auto* menu = dynamic_cast<MainMenu*>(scene->children().at(0));
    ASSERT_NE(menu, nullptr);
    menu->onTouchesBegan({}, nullptr);
    menu->onTouchesMoved({}, nullptr);
    menu->onTouchesEnded({}, nullptr);
    wait(0.5);
    EXPECT_EQ(logSince(from), std::vector<json>{});
}

}  // namespace
}  // namespace menu_test
