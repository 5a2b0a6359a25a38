#pragma once
// Who is playing, on the main menu: the chosen child's avatar, small, in the bottom strip
// beside the parents' control. It is only there when two or more children play on the
// device; a tap opens the chooser. It is a layer of its own beside the menu's, so the menu's
// nodes, their order and hit tests are untouched; it does nothing while the parent gate is
// shown.
#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/scene_base/SceneShell.h"

class ParentGate;

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class MenuAvatar : public scene_base::SceneShell {
public:
    // Adds the avatar to the menu's scene when two or more children play; `gate` (may be null)
    // is the menu's parent gate.
    static void addTo(eng::Scene* scene, const ParentGate* gate);
    static MenuAvatar* create();
    const char* typeName() const override { return "MenuAvatar"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // Design x 376 (times ax), 40 x minScale above the window's bottom edge.
    static eng::Vec2 avatarPosition(eng::Size window);

private:
    friend MenuAvatar* scene_base::create<MenuAvatar>();
    MenuAvatar() = default;

    eng::Sprite* menuAvatar = nullptr;
    const ParentGate* gate = nullptr;
    bool opening = false;
};
