/*
 * Puts a small button with the playing child's avatar on the menu. addTo decides whether the layer
 * is made at all, init draws the avatar, and a tap plays a short press before the chooser opens.
 */
#include "game/profiles/MenuAvatar.h"

#include "engine/actions/Actions.h"
#include "game/parents/ParentGate.h"
#include "game/profiles/Avatar.h"
#include "game/profiles/Profiles.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/SceneManager.h"

namespace {

constexpr float kDesignX = 376;
constexpr float kLift = 40;  // x minScale
constexpr float kSide = 64;  // x minScale
constexpr float kPressed = 0.9f;
constexpr float kPressSeconds = 0.12f;

}  // namespace

void MenuAvatar::addTo(eng::Scene* scene, const ParentGate* gate) {
    if (!scene || profiles::count() < 2) return;
    MenuAvatar* layer = create();
    if (!layer) return;
    // Set after create, which takes no arguments; init must therefore not rely on the gate.
    layer->gate = gate;
    scene->addChild(layer);
}

MenuAvatar* MenuAvatar::create() {
    return scene_base::create<MenuAvatar>();
}

eng::Vec2 MenuAvatar::avatarPosition(eng::Size window) {
    const scene_base::Layout l = scene_base::computeLayout(window);
    // The sideways place follows the window's width scale and the lift the smaller scale: with 1.5
    // and 1.2 the result is (564, 48).
    return {kDesignX * l.axisScale.x, kLift * l.minScale};
}

bool MenuAvatar::init() {
    if (!SceneShell::init()) return false;
    menuAvatar = profiles::addAvatar(this, "menuAvatar", profiles::chosen(), kSide * minScale,
                                     avatarPosition(winSize));
    return true;
}

void MenuAvatar::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (opening || (gate && gate->isOpen())) return;
    if (!scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    if (!scene_base::hits(menuAvatar, touchPoint)) return;
    // Never cleared in this class, so a second tap during the press cannot open the chooser twice.
    opening = true;
    scene_base::callSound(scene_base::kClickSound);
    // ScaleTo aims at an absolute scale and the card is not at 1, so its own scale is read before
    // the press starts and restored at the end.
    const float scale = menuAvatar->scaleX();
    menuAvatar->run(eng::Sequence::create({
        eng::ScaleTo::create(kPressSeconds, kPressed * scale),
        eng::ScaleTo::create(kPressSeconds, scale),
        eng::CallFunc::create([] { SceneManager::OnProfileChooser(); }),
    }));
}
