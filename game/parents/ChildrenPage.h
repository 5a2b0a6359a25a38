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
#include "engine/scene/Sprite.h"
#include "game/parents/ParentsPage.h"
#include "game/profiles/Family.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class ChildrenPage : public scene_base::SceneShell {
public:
    static ChildrenPage* create();
    const char* typeName() const override { return "ChildrenPage"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

private:
    friend ChildrenPage* scene_base::create<ChildrenPage>();
    ChildrenPage() = default;

    void build();
    void tapDelete(int k);
    void nextPicture(int k);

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

    bool leaving = false;
};
