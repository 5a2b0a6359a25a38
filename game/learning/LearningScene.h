#pragma once
// The learning mode's flash-card scene: one letter at a time (capital, small letter, "for",
// an object and its name, all spoken), arrows through A to Z, a back button to the menu and
// the music switch.
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener, touchPoint, musicButton and the card timetable's bound
// callbacks TouchEnable, CallSound and SoundCheck are the shell's (scene_base/SceneShell.h).
class Learn_Part1 : public scene_base::SceneShell {
public:
    static Learn_Part1* create();
    ~Learn_Part1() override = default;
    const char* typeName() const override { return "Learn_Part1"; }

    // Builds the fixed nodes, shows the card of A and asks the host for the footer banner.
    bool init() override;

    // Only the first touch of an event is used; only touches-began acts (moves and ends are
    // the engine layer's, which do nothing).
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // Tests touchPoint against back, music, object, next and previous, then the letters and
    // the word; the first hit acts. The object, the letters and the word say the card again.
    void TouchOnSprite();
    // Turns the fixed nodes into the card of Level_Index and plays its timetable.
    void CallNextLevel();
    // Says the shown card again (letter, "for", object, spaced as on the card) unless the card
    // is still speaking; a new card cuts off what is left of it.
    void SayCardAgain();

private:
    friend Learn_Part1* scene_base::create<Learn_Part1>();
    Learn_Part1() = default;

    // Fixed nodes, owned by the scene graph.
    eng::Sprite* currentBackground = nullptr;
    eng::Sprite* outgoingBackground = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* previousButton = nullptr;
    eng::Sprite* objectSprite = nullptr;
    eng::Sprite* capitalSprite = nullptr;
    eng::Sprite* smallSprite = nullptr;
    eng::Label* forLabel = nullptr;
    eng::Label* wordLabel = nullptr;
    eng::Label* nextLetterLabel = nullptr;
    eng::Label* previousLetterLabel = nullptr;
    eng::Sprite* backButton = nullptr;

    // The card's voices: which card is shown (a replay started for an earlier one stays
    // silent) and until when its last voice speaks, in the director's time.
    int cardRun = 0;
    double speakingUntil = 0;
};
