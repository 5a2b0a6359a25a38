/*
 * Turns a touch on the menu into one of its four actions. onTouchesBegan stores the point and
 * TouchOnSprite tests the buttons in a fixed order, stopping at the first hit. The corner buttons
 * hand their host request to the parent gate, while the big buttons change mode through BubbleAdd
 * and BubbleAdd_2 once their press animation has run.
 */
#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/host/InterfaceJNI.h"
#include "game/menu/MainMenu.h"
#include "game/scene_base/SceneManager.h"

namespace {

constexpr const char* kClick = "PlayButton.mp3";
constexpr float kPressed = 0.94f;
constexpr float kPressSeconds = 0.15f;

}  // namespace

using scene_base::hits;

void MainMenu::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (scene_base::firstTouchInNode(this, touches, touchPoint)) TouchOnSprite();
}

void MainMenu::TouchOnSprite() {
    using namespace eng;
    // Visibility plays no part; a big button's box follows its current scale and position.
    if (hits(moreButton, touchPoint)) {
        scene_base::pressPop(moreButton, minScale, kPressed, 1.0f);
        scene_base::callSound(kClick);
        // The host call travels as a callback, so opening the gate does not itself make the
        // request.
        if (parentGate) parentGate->open("MoreGame", [] { InterfaceJNI::MoreGame(); });
    } else if (hits(likeButton, touchPoint)) {
        scene_base::pressPop(likeButton, minScale, kPressed, 1.0f);
        scene_base::callSound(kClick);
        if (parentGate) parentGate->open("RateGame", [] { InterfaceJNI::RateGame(); });
    } else if (hits(tracingButton, touchPoint)) {
        scene_base::callSound(kClick);
        // The callback is the last step of the sequence, so the mode changes after both 0.15 s
        // scalings, 0.3 s after the touch.
        tracingButton->run(Sequence::create({
            ScaleTo::create(kPressSeconds, kPressed * minScale),
            ScaleTo::create(kPressSeconds, minScale),
            CallFunc::create([this] { BubbleAdd(); }),
        }));
    } else if (hits(learningButton, touchPoint)) {
        scene_base::callSound(kClick);
        learningButton->run(Sequence::create({
            ScaleTo::create(kPressSeconds, kPressed * minScale),
            ScaleTo::create(kPressSeconds, minScale),
            CallFunc::create([this] { BubbleAdd_2(); }),
        }));
    }
}

void MainMenu::BubbleAdd() {
    // Chosen before the scene call, so that tracing mode starts at the first letter.
    Tool_Index = 1;
    SceneManager::OnLearn_Part2_Trace();
}

void MainMenu::BubbleAdd_2() {
    SceneManager::OnLearn_Part1();
}
