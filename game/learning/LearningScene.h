#pragma once
// The learning mode's flash-card scene: one letter at a time (capital, small letter, "for",
// an object and its name, all spoken), arrows through A to Z, a back button to the menu and
// the music switch.
#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/scene_base/ScenePattern.h"

class Learn_Part1 : public eng::Layer {
public:
    static Learn_Part1* create();
    ~Learn_Part1() override = default;
    const char* typeName() const override { return "Learn_Part1"; }

    // Builds the fixed nodes, shows the card of A and asks the host for the footer banner.
    bool init() override;

    // Only the first touch of an event is used; only touches-began acts.
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;
    void onTouchesMoved(const eng::TouchList& touches, eng::TouchEvent* event) override;
    void onTouchesEnded(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // Tests touchPoint against back, music, object, next and previous, then the letters and
    // the word; the first hit acts. The object, the letters and the word say the card again.
    void TouchOnSprite();
    // Turns the fixed nodes into the card of Level_Index and plays its timetable.
    void CallNextLevel();
    // Says the shown card again (letter, "for", object, spaced as on the card) unless the card
    // is still speaking; a new card cuts off what is left of it.
    void SayCardAgain();

    // Bound callbacks of the card timetable.
    void TouchEnable(bool enabled);
    void CallSound(const char* file);
    void SoundCheck();

private:
    friend Learn_Part1* scene_base::create<Learn_Part1>();
    Learn_Part1();

    // Design point (x, y) in window pixels: (x * ax, y * ay).
    eng::Vec2 placed(float x, float y) const;

    // Layout fields.
    eng::Size winSize;
    eng::Vec2 axisScale;
    float minScale = 0;
    float meanScale = 0;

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
    eng::Sprite* musicButton = nullptr;

    eng::TouchListener* touchListener = nullptr;
    eng::Vec2 touchPoint;

    // The card's voices: which card is shown (a replay started for an earlier one stays
    // silent) and until when its last voice speaks, in the director's time.
    int cardRun = 0;
    double speakingUntil = 0;
};
