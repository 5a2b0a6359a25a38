#pragma once
// The parents' page that types a child's name (from the children's page, behind the gate): the
// child's avatar, the name as typed so far, big letter keys A to Z, a space, a delete and a
// done key, all drawn by the game in its own font, so it works alike with a finger, a mouse
// and the headless runner. Letters come out as a name is written: a capital first and after a
// space, small letters after that; at most profiles::kMaxNameLength characters. Done stores
// the name (an empty one takes the name away) and returns to the children's page; back
// returns without storing. The name is stored only: it never reaches the log or the host.
#include <string>

#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/parents/ParentsPage.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class NamePage : public scene_base::SceneShell {
public:
    static constexpr int kLetters = 26;
    // The child the next page names (its slot).
    static void setChild(int slot);
    static NamePage* create();
    const char* typeName() const override { return "NamePage"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // What a key adds to `typed`: the letter in the case a name writes it, or a space (none at
    // the start or after another space); nothing past the longest name.
    static std::string typedAfter(const std::string& typed, char key);

private:
    friend NamePage* scene_base::create<NamePage>();

    void type(char key);
    void showTyped();

    parents::PageFrame frame;
    eng::Sprite* nameAvatar = nullptr;
    eng::Sprite* nameField = nullptr;
    eng::Sprite* letterKeys[kLetters] = {};
    eng::Sprite* spaceKey = nullptr;
    eng::Sprite* deleteKey = nullptr;
    eng::Sprite* doneKey = nullptr;
    std::string typed;
    int slot = 0;

    bool leaving = false;
};
