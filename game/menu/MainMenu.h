#pragma once
// The main menu: the first scene and the one every mode returns to. A full-screen picture with
// an open book, a swaying title, the tracing and learning buttons that fly out of the book, the
// like and more buttons in the corners and 21 twinkling stars.
#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/menu/MenuStars.h"
#include "game/parents/ParentGate.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class MainMenu : public scene_base::SceneShell {
public:
    static constexpr int kStarCount = static_cast<int>(kMenuStars.size());

    static MainMenu* create();
    // An engine scene holding a new menu as its only child (the launch's first scene); null
    // when the menu cannot be built.
    static eng::Scene* createScene();
    const char* typeName() const override { return "MainMenu"; }

    // Builds the menu, sets NEXT to 1 and hides the host's banner.
    bool init() override;

    // Only the first touch of touches-began acts; moved and ended do nothing (the engine
    // layer's handlers), and touchPoint stays the point where the touch began.
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // Tests touchPoint against more, like, tracing and learning; the first hit acts. More and
    // like pop and click at once; their host request waits for the parent gate.
    void TouchOnSprite();
    // Puts the parent gate layer (made by init) into `scene`, after the menu. Both ways of
    // building the menu's scene (createScene, SceneManager::OnMainMenu) call it.
    void addGateTo(eng::Scene* scene);
    // Tracing mode at letter A (Tool_Index 1).
    void BubbleAdd();
    // Learning mode.
    void BubbleAdd_2();

    // The 1136 x 640 design scaled by minScale and centred horizontally; on a tablet window the
    // design is raised by 80 pixels.
    eng::Vec2 GetPositionCompres(float x, float y) const;

private:
    friend MainMenu* scene_base::create<MainMenu>();
    MainMenu() = default;

    // The entrance of a big button: from the book to `target`, growing, bouncing, then pulsing.
    void runEntrance(eng::Sprite* button, eng::Vec2 target);

    // Owned by the scene graph.
    eng::Sprite* menuBackground = nullptr;
    eng::Sprite* moreButton = nullptr;
    eng::Sprite* likeButton = nullptr;
    eng::Sprite* tracingButton = nullptr;
    eng::Sprite* learningButton = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::Sprite* bookSprite = nullptr;
    eng::Sprite* starSprites[kStarCount] = {};

    // The parents' control and the gate, a layer beside this one, held from init until the
    // menu goes (addGateTo puts it into the menu's scene).
    eng::RefPtr<ParentGate> parentGate;
};
