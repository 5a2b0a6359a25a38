#pragma once
// The parents' door on the main menu: a small control in the bottom strip, clear of every
// menu node at every window size, and the parent gate that stands before anything leaving the
// game (the host's RateGame and MoreGame) and before the parents' corner.
//
// It is a layer of its own beside the menu's layer in the menu's engine scene, so the menu's
// nodes, their order and hit tests are untouched. While the gate is shown the menu's touch
// listener is switched off and the gate takes every touch: tapping the three asked digits in
// order passes (the waiting request runs at once); a wrong digit fails, and the close button
// or a tap outside the card closes it; both return to the menu with nothing sent. The touch
// that opens the gate never reaches its keys: they listen from the next event on.
//
// Recorded: {"kind":"gateOpen","for":PURPOSE} when it opens, and
// {"kind":"gateResult","for":PURPOSE,"result":"passed"|"failed"|"closed"} when it ends, where
// PURPOSE is "RateGame", "MoreGame" or "ParentsCorner".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/parents/GateChallenge.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class ParentGate : public scene_base::SceneShell {
public:
    // `menuListener` is switched off while the gate is shown (may be null).
    static ParentGate* create(eng::TouchListener* menuListener);
    ~ParentGate() override;
    const char* typeName() const override { return "ParentGate"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // Shows a new question for `purpose`; `onPass` runs once if it is answered. Ignored while
    // the gate is already shown.
    void open(const std::string& purpose, std::function<void()> onPass);
    bool isOpen() const { return open_; }

    // Where the parents' control sits: design x 760 (times ax), 36 x minScale above the
    // window's bottom edge: below the book, the big buttons and every star at every size.
    static eng::Vec2 controlPosition(eng::Size window);

private:
    friend ParentGate* scene_base::create<ParentGate>();
    ParentGate() = default;

    enum class Result { Passed, Failed, Closed };
    void buildControl();
    void buildGate();
    void showQuestion();
    // A touch beside the padlock's picture, within its grown area (HitAreas).
    bool padlockAreaHits(eng::Vec2 point) const;
    void tapKey(int key);
    void finish(Result result);

    // Owned by the scene graph.
    eng::Sprite* parentsButton = nullptr;  // the small control that opens the corner
    eng::Node* gatePanel = nullptr;        // everything of the gate; hidden while closed,
                                           // null until it first opens
    eng::Sprite* gateDim = nullptr;        // dims the menu behind the card
    eng::Sprite* gateCard = nullptr;
    eng::Label* gateTitle = nullptr;   // "For grown-ups"
    eng::Label* gatePrompt = nullptr;  // "Tap four, one, eight"
    eng::Sprite* gateKeys[parents::GateChallenge::kKeys] = {};
    eng::Label* gateKeyLabels[parents::GateChallenge::kKeys] = {};
    eng::Sprite* gateDots[parents::GateChallenge::kAsked] = {};  // digits tapped so far
    eng::Sprite* gateClose = nullptr;

    eng::TouchListener* menuListener = nullptr;  // not owned; the menu's, off while shown

    std::unique_ptr<parents::GateChallenge> challenge;
    std::string purpose;           // what the open gate stands before
    std::function<void()> onPass;  // run when it is answered
    bool open_ = false;
    bool armed = false;  // false until the event after the one that opened it
};
