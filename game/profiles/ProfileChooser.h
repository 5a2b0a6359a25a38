#pragma once
// Who is playing: every child's avatar in a row of big cards on the menu's background, shown
// at launch when two or more children play on the device, and from the avatar on the menu.
// One tap on a card chooses that child and opens the main menu; a tap elsewhere does nothing.
#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/profiles/Family.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class ProfileChooser : public scene_base::SceneShell {
public:
    static ProfileChooser* create();
    // An engine scene holding a new chooser (the launch's first scene); null on failure.
    static eng::Scene* createScene();
    const char* typeName() const override { return "ProfileChooser"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

private:
    friend ProfileChooser* scene_base::create<ProfileChooser>();
    ProfileChooser() = default;

    eng::Sprite* chooserBackground = nullptr;
    // chooserCards[k] holds the k-th child's card, chooserSlots[k] its slot.
    eng::Sprite* chooserCards[profiles::kMaxChildren] = {};
    int chooserSlots[profiles::kMaxChildren] = {};
    int cardCount = 0;
    bool chosen = false;  // a card was tapped; later taps wait for the menu
};
