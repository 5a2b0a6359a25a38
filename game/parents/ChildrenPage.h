#pragma once
// The parents' page of the children who play on this device (behind the parent gate, from the
// corner): each child's avatar under its name (or "Name" when it has none: a tap opens the
// keyboard that types it, NamePage) with a report button, a button that gives the child the next
// picture, and a delete button that asks to be tapped twice (not shown for the last child);
// a button that adds a child (up to six); the line that says nothing leaves the device. Back
// returns to the corner.
#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/parents/ParentsPage.h"
#include "game/profiles/Family.h"
#include "game/scene_base/ScenePattern.h"

class ChildrenPage : public eng::Layer {
public:
    static ChildrenPage* create();
    const char* typeName() const override { return "ChildrenPage"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;
    void onTouchesMoved(const eng::TouchList&, eng::TouchEvent*) override {}
    void onTouchesEnded(const eng::TouchList&, eng::TouchEvent*) override {}

private:
    friend ChildrenPage* scene_base::create<ChildrenPage>();
    ChildrenPage();

    void build();
    void tapDelete(int k);
    void nextPicture(int k);

    eng::Size winSize;
    eng::Vec2 axisScale;
    float minScale = 0;
    float meanScale = 0;

    parents::PageFrame frame;
    eng::Sprite* childCards[profiles::kMaxChildren] = {};
    eng::Sprite* nameButtons[profiles::kMaxChildren] = {};
    eng::Sprite* reportButtons[profiles::kMaxChildren] = {};
    eng::Sprite* pictureButtons[profiles::kMaxChildren] = {};
    eng::Sprite* deleteButtons[profiles::kMaxChildren] = {};
    int slots[profiles::kMaxChildren] = {};
    int cardCount = 0;
    int askingDelete = 0;  // the slot whose delete was tapped once; 0 when none
    eng::Sprite* addButton = nullptr;
    eng::Label* privacyLine = nullptr;

    eng::TouchListener* touchListener = nullptr;
    eng::Vec2 touchPoint;
    bool leaving = false;
};
