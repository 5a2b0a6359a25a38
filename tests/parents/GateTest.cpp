// The parent gate on the menu: what opens it, how each way of ending it is logged and what
// it lets through, that the menu hears nothing while it is shown, and where its control sits.
#include <algorithm>
#include <cmath>

#include "ParentsFixture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/parents/ParentGate.h"
#include "game/parents/ParentsCorner.h"
#include "game/parents/ParentsLook.h"

namespace parents_test {
namespace {

using headless_test::answerGate;
using headless_test::askedDigits;
using headless_test::gateKeyFor;

using GateTest = ParentsTest;

// A digit the open gate does not ask for next (after `rightSoFar` right taps).
int wrongDigit(const json& d, int rightSoFar) {
    // Reads the question from the dump passed in, so that dump must have been taken while the gate
    // was open. The at() below throws if rightSoFar is past the last asked digit.
    const std::vector<int> asked = askedDigits(d);
    // Gives 0 unless 0 is the digit due, and then 1, so the loop ends by its second turn and the
    // -1 below serves only to complete the function.
    for (int digit = 0; digit < 10; ++digit)
        if (digit != asked.at(rightSoFar)) return digit;
    return -1;
}

TEST_F(GateTest, EachWayOfEndingTheGateIsLoggedAndOnlyAPassLetsTheRequestThrough) {
    struct Opener {
        const char* node;
        const char* purpose;
        const char* click;
    };
    const Opener openers[] = {
        {"likeButton", "RateGame", "PlayButton.mp3"},
        {"moreButton", "MoreGame", "PlayButton.mp3"},
        {"parentsButton", "ParentsCorner", "PlayButton.mp3"},
    };
    enum class End { Pass, WrongFirst, WrongLast, CloseButton, OutsideCard };
    struct Ending {
        const char* what;
        End end;
        const char* result;
    };
    const Ending endings[] = {
        {"pass", End::Pass, "passed"},
        {"wrong first digit", End::WrongFirst, "failed"},
        {"wrong last digit", End::WrongLast, "failed"},
        {"close button", End::CloseButton, "closed"},
        {"tap outside the card", End::OutsideCard, "closed"},
    };
    // Three openers and five endings make fifteen runs. Each has its own launch, because a pass
    // can leave the menu and would spoil the next run.
    for (const Opener& o : openers) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(o.purpose) + ", " + e.what);
            launchAt(1136, 640);
            wait(1.2);
            const std::size_t from = mark();
            tapNode(o.node);
            // Checked straight after the tap and before any wait: the click and the gate's opening
            // belong to the touch itself.
            EXPECT_EQ(effectsSince(from), std::vector<std::string>{o.click});
            EXPECT_EQ(values("gateOpen", "for", from), std::vector<std::string>{o.purpose});
            wait(0.3);
            // The opening touch never reaches the gate: it is still shown, with no result.
            ASSERT_TRUE(gateShown());
            EXPECT_EQ(gateResults(from), std::vector<std::string>{});

            // Taken while the gate is open, since the question and the key places are looked up in
            // it.
            const json d = dump();
            switch (e.end) {
                case End::Pass:
                    answerGate(*runner);
                    break;
                case End::WrongFirst:
                    tap(gateKeyFor(d, wrongDigit(d, 0), height()));
                    break;
                case End::WrongLast:
                    // Gives the first two digits rightly. The dump from before those taps still
                    // serves to find the wrong third key, as the keys keep their places while one
                    // question is being answered.
                    answerGate(*runner, 2);
                    tap(gateKeyFor(d, wrongDigit(d, 2), height()));
                    break;
                case End::CloseButton:
                    tapNode("gateClose");
                    break;
                case End::OutsideCard:
                    // A point near the window's corner, well away from the card.
                    tap({20, 20});
                    break;
            }
            wait(0.5);
            EXPECT_FALSE(gateShown());
            // Exactly one result may be logged, under the same purpose that the opening had.
            EXPECT_EQ(values("gateResult", "for", from), std::vector<std::string>{o.purpose});
            EXPECT_EQ(gateResults(from), std::vector<std::string>{e.result});
            const bool passed = e.end == End::Pass;
            const bool corner = std::string(o.purpose) == "ParentsCorner";
            // A pass leads to one of two things: a host call named after the purpose for
            // "RateGame" and "MoreGame", or a scene switch for "ParentsCorner". The other endings
            // must cause neither.
            EXPECT_EQ(hostCalls(from), passed && !corner ? std::vector<std::string>{o.purpose}
                                                         : std::vector<std::string>{});
            EXPECT_EQ(scenes(from), passed && corner ? std::vector<std::string>{"ParentsCorner"}
                                                     : std::vector<std::string>{});
            // Only the endings that leave the menu in place go on to try it.
            if (passed) continue;
            // Back on the menu, which works as before.
            const std::size_t back = mark();
            tapNode("tracingButton");
            wait(0.4);
            EXPECT_EQ(scenes(back), std::vector<std::string>{"Learn_Part2_Trace"});
        }
    }
}

TEST_F(GateTest, WhileShownTheMenuHearsNothing) {
    wait(1.2);
    tapNode("likeButton");
    wait(0.3);
    ASSERT_TRUE(gateShown());
    std::size_t from = mark();
    // Inside the card but on no key: nothing happens.
    tap(headless_test::viewPointIn(node("gateTitle"), height()));
    wait(0.5);
    EXPECT_TRUE(gateShown());
    // The whole log must be empty, so a tap on the card's plain area does not even click.
    EXPECT_EQ(logSince(from), std::vector<json>{});

    // The like button again: outside the card, so the gate closes, and the menu does not hear
    // the touch (no click, no second gate).
    tapNode("likeButton");
    wait(0.5);
    EXPECT_FALSE(gateShown());
    EXPECT_EQ(gateResults(from), std::vector<std::string>{"closed"});
    // The one sound is the gate's closing click. The menu's like button would have played
    // "PlayButton.mp3".
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Button_Effect.mp3"});
    EXPECT_EQ(values("gateOpen", "for", from), std::vector<std::string>{});
    EXPECT_EQ(hostCalls(from), std::vector<std::string>{});

    // A later question is a new one: the keys are shuffled again.
    from = mark();
    tapNode("moreButton");
    wait(0.3);
    const json first = dump();
    tapNode("gateClose");
    // Opened again with no wait after the close, so a closed gate must be ready for a new request
    // at once.
    tapNode("moreButton");
    wait(0.3);
    const json second = dump();
    // The question and the key order, as one string.
    auto question = [](const json& d) {
        // Joins the prompt and the label of each key, which is that key's first child. Two
        // openings compare equal only if both the asked digits and the order of all the keys
        // repeat.
        std::string s = (*headless_test::findNode(d["scene"], "gatePrompt"))["text"];
        for (const json* key : headless_test::findNodes(d["scene"], "gateKeys["))
            s += (*key)["children"].at(0)["text"].get<std::string>();
        return s;
    };
    EXPECT_NE(question(first), question(second));
    EXPECT_EQ(values("gateOpen", "for", from), (std::vector<std::string>{"MoreGame", "MoreGame"}));
}

TEST_F(GateTest, EmptyTouchListsAndMovedOrEndedTouchesDoNothing) {
    wait(1.2);
    eng::Scene* scene = eng::director().runningScene();
    ASSERT_NE(scene, nullptr);
    // The scene holds the menu at index 0 and the gate at index 1, and the cast below relies on
    // that order.
    ASSERT_EQ(scene->children().size(), 2u);
    auto* gate = dynamic_cast<ParentGate*>(scene->children().at(1));
    ASSERT_NE(gate, nullptr);
    const std::size_t from = mark();
    // Called directly, with no touches and a null event, so a handler that reached for the first
    // touch or the event without looking would break here.
    gate->onTouchesBegan({}, nullptr);
    gate->onTouchesMoved({}, nullptr);
    gate->onTouchesEnded({}, nullptr);
    const eng::Vec2 control = centreOf("parentsButton");
    // A move and a release with no press before them, right on the control: the gate opens on a
    // press alone.
    runner->move({control});
    runner->up({control});
    wait(0.5);
    EXPECT_EQ(logSince(from), std::vector<json>{});

    openCorner();
    // The scene has to be fetched again, because opening the corner replaced the menu's. The
    // earlier scene and gate pointers must not be used from here on.
    scene = eng::director().runningScene();
    ASSERT_NE(scene, nullptr);
    auto* corner = dynamic_cast<ParentsCorner*>(scene->children().at(0));
    ASSERT_NE(corner, nullptr);
    const std::size_t inCorner = mark();
    corner->onTouchesBegan({}, nullptr);
    corner->onTouchesMoved({}, nullptr);
    corner->onTouchesEnded({}, nullptr);
    wait(0.5);
    EXPECT_EQ(logSince(inCorner), std::vector<json>{});
}

// Boxes that share even an edge count as touching.
bool overlaps(const json& a, const json& b) {
    const json &p = a["worldBox"], &q = b["worldBox"];
    const float ax = p[0], ay = p[1], aw = p[2], ah = p[3];
    const float bx = q[0], by = q[1], bw = q[2], bh = q[3];
    // Uses <= where a plain area test would use <, so a box ending at x = 10 touches one that
    // starts at 10. The control must keep a real gap to the menu's nodes.
    return ax <= bx + bw && bx <= ax + aw && ay <= by + bh && by <= ay + ah;
}

TEST_F(GateTest, TheControlStaysClearOfEveryMenuNodeAtEveryWindowSizeAndMoment) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1136, 640}, {1024, 768},  {2048, 1536}, {1280, 720},  {1920, 1080},
                          {800, 480},  {2400, 1080}, {640, 960},   {1136, 1280}, {3000, 640}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        launchAt(s.w, s.h);
        // The entrance, a whole sway of the title and twinkle of every star (the longest lasts
        // 2 s); the big buttons' later pulses only shrink them.
        for (int step = 0; step <= 36; ++step) {
            const json d = dump();
            const json* control = headless_test::findNode(d["scene"], "parentsButton");
            ASSERT_NE(control, nullptr);
            const json& b = (*control)["worldBox"];
            ASSERT_GE(b[0].get<float>(), 0);
            ASSERT_GE(b[1].get<float>(), 0);
            ASSERT_LE(b[0].get<float>() + b[2].get<float>(), s.w);
            // Walks the menu layer's own children. The control is not among them, or it would be
            // found to overlap itself.
            for (const json& n : d["scene"]["children"].at(0)["children"]) {
                if (n["name"] == "menuBackground") continue;
                ASSERT_FALSE(overlaps(*control, n))
                    << n["name"] << " at " << step * 0.1 << " s: " << n["worldBox"].dump()
                    << " and the control " << b.dump();
            }
            wait(0.1);
        }
    }
}

// The menu's first frame waits for none of the gate's pictures: they are decoded when it first
// opens, and a second opening reuses them.
TEST_F(GateTest, TheGatesPicturesAreDecodedWhenItFirstOpensNotWithTheMenu) {
    const std::string gatePictures[] = {parents::kDimPicture, parents::kCardPicture,
                                        parents::kKeyPicture, parents::kDotPicture,
                                        parents::kClosePicture};
    // Lists those of the gate's pictures that are decoded at the moment of the call, so the same
    // helper serves before and after the opening.
    auto decodedGatePictures = [&] {
        const std::vector<std::string> names = eng::director().textures().decodedNames();
        std::vector<std::string> found;
        for (const std::string& p : gatePictures)
            if (std::find(names.begin(), names.end(), p) != names.end()) found.push_back(p);
        return found;
    };
    wait(1.2);
    EXPECT_EQ(decodedGatePictures(), std::vector<std::string>{});
    // The panel itself must not exist yet either, so the gate's nodes are built on opening and not
    // just its pictures.
    EXPECT_EQ(headless_test::findNode(dump()["scene"], "gatePanel"), nullptr);

    tapNode("parentsButton");
    wait(0.3);
    ASSERT_TRUE(gateShown());
    EXPECT_EQ(decodedGatePictures().size(), std::size(gatePictures));
    // Copied out of the dump, since the pointer from findNode is good only until the temporary is
    // destroyed at the end of this statement.
    const json firstKey = *headless_test::findNode(dump()["scene"], "gateKeys[1]");
    tapNode("gateClose");
    wait(0.3);
    tapNode("parentsButton");
    wait(0.3);
    ASSERT_TRUE(gateShown());
    // Opening again must not leave a second panel beside the first, and the first key must lie
    // where it was, whatever digit it now carries.
    EXPECT_EQ(headless_test::findNodes(dump()["scene"], "gatePanel").size(), 1u);
    EXPECT_EQ((*headless_test::findNode(dump()["scene"], "gateKeys[1]"))["worldBox"],
              firstKey["worldBox"]);
}

TEST_F(GateTest, TheGateFitsTheWindowAtEverySize) {
    for (const auto& [w, h] :
         {std::pair{1136, 640}, {1024, 768}, {800, 480}, {2400, 1080}, {640, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        launchAt(w, h);
        wait(1.2);
        tapNode("parentsButton");
        wait(0.3);
        const json d = dump();
        std::vector<const json*> parts = headless_test::findNodes(d["scene"], "gateKeys[");
        parts.push_back(headless_test::findNode(d["scene"], "gateClose"));
        parts.push_back(headless_test::findNode(d["scene"], "gatePrompt"));
        for (const json* p : parts) {
            // findNode gives null for a missing node, so this has to come before the box is read.
            ASSERT_NE(p, nullptr);
            const json& b = (*p)["worldBox"];
            EXPECT_GE(b[0].get<float>(), 0) << (*p)["name"];
            EXPECT_GE(b[1].get<float>(), 0) << (*p)["name"];
            EXPECT_LE(b[0].get<float>() + b[2].get<float>(), w) << (*p)["name"];
            EXPECT_LE(b[1].get<float>() + b[3].get<float>(), h) << (*p)["name"];
        }
        // Answering at each size shows that the keys can be hit where they are drawn, not just
        // that they fit.
        answerGate(*runner);
        // A short wait is enough: a pass switches to the corner within a tenth of a second.
        wait(0.1);
        EXPECT_EQ(runningLayerName(), "ParentsCorner");
    }
}

}  // namespace
}  // namespace parents_test
