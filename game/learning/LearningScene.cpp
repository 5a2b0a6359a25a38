/*
 * Builds the flash-card scene once and then reuses its nodes for every letter. A tap goes through
 * onTouchesBegan to TouchOnSprite, which tests the targets in a fixed order and lets the first hit
 * act. The arrows change the shared Level_Index, DressUp_Index and Learn_Next_BG, and
 * CallNextLevel turns those into the next card. It also closes touches while the card builds up,
 * so a second step cannot start halfway through one.
 */
#include "game/learning/LearningScene.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/host/InterfaceJNI.h"
#include "game/learning/CardTable.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/HitAreas.h"
#include "game/scene_base/SceneManager.h"

namespace {

using scene_base::kFont;
constexpr const char* kClick = scene_base::kClickSound;
constexpr const char* kArrowSound = "next.mp3";

constexpr eng::Color3B kForColour{39, 40, 88};
constexpr eng::Color3B kWordColour{4, 94, 190};
constexpr eng::Color3B kArrowLabelColour{255, 255, 255};

}  // namespace

using scene_base::hits;
using scene_base::hitsVisible;

Learn_Part1* Learn_Part1::create() {
    return scene_base::create<Learn_Part1>();
}

bool Learn_Part1::init() {
    // Must come first: the layout below relies on the shell's winSize, axisScale, minScale and
    // placed().
    if (!SceneShell::init()) return false;

    const eng::Vec2 centre{winSize.width / 2, winSize.height / 2};
    auto makeLabel = [](const char* text, float size, eng::Color3B colour, const char* name) {
        eng::Label* label = eng::Label::create(text, kFont, size);
        label->setName(name);
        label->setColor(colour);
        return label;
    };

    // The backgrounds are added first so that the rest of the card lies over them, and the
    // outgoing one second so that it covers the current one until it slides away.
    currentBackground = scene_base::addSprite(this, "BG1.png", "currentBackground");
    outgoingBackground = scene_base::addSprite(this, "BG1.png", "outgoingBackground");
    for (eng::Sprite* background : {currentBackground, outgoingBackground}) {
        // Backgrounds stretch by a separate factor on each axis, while the other nodes use the
        // single minScale and keep their proportions.
        background->setScaleX(axisScale.x);
        background->setScaleY(axisScale.y);
        background->setPosition(centre);
    }

    forLabel = makeLabel("for", 90, kForColour, "forLabel");
    forLabel->setPosition(placed(504, 320));
    forLabel->setScale(minScale);
    addChild(forLabel, 0);

    // The first card replaces this text before the scene is first drawn.
    wordLabel = makeLabel("word", 120, kWordColour, "wordLabel");
    wordLabel->setPosition(placed(learning::kWordPlace.x, learning::kWordPlace.y));
    wordLabel->setScale(minScale);
    addChild(wordLabel, 0);

    // The arrow labels sit in their button's own, unscaled coordinates.
    nextButton = scene_base::addSprite(this, "BT.png", "nextButton");
    nextButton->setScale(minScale);
    nextButton->setPosition(placed(1100, 320));
    nextLetterLabel = makeLabel("B", 40, kArrowLabelColour, "nextLetterLabel");
    nextLetterLabel->setPosition(58, 75);
    nextButton->addChild(nextLetterLabel, 0);

    previousButton = scene_base::addSprite(this, "BT.png", "previousButton");
    previousButton->setScale(minScale);
    previousButton->setPosition(placed(36, 320));
    // Both arrows share one picture, mirrored here to point the other way.
    previousButton->setFlippedX(true);
    previousLetterLabel = makeLabel("", 40, kArrowLabelColour, "previousLetterLabel");
    previousLetterLabel->setPosition(65, 75);
    previousButton->addChild(previousLetterLabel, 0);

    // The pictures of letter 1 only give the sprites something to start with; CallNextLevel sets
    // them again for the card it shows.
    objectSprite = scene_base::addSprite(this, letters::objectPicture(1).c_str(), "objectSprite");
    objectSprite->setScale(minScale);
    objectSprite->setPosition(placed(learning::kObjectPlace.x, learning::kObjectPlace.y));

    capitalSprite =
        scene_base::addSprite(this, letters::capitalPicture(1).c_str(), "capitalSprite");
    capitalSprite->setScale(minScale);
    capitalSprite->setPosition(placed(240, 470));

    smallSprite = scene_base::addSprite(this, letters::smallPicture(1).c_str(), "smallSprite");
    smallSprite->setScale(minScale);
    smallSprite->setPosition(placed(240, 220));

    // Every visit starts at A; the background cycle carries on from the last visit.
    Level_Index = learning::kFirstLetter;
    // Has to follow the creation of the labels, arrows, pictures and backgrounds, since it uses
    // them without null checks.
    CallNextLevel();

    backButton = scene_base::addSprite(this, "BT_Back.png", "backButton");
    backButton->setPosition(placed(60, 580));
    backButton->setScale(minScale);

    addMusicButton(placed(1076, 580));
    SoundCheck();
    InterfaceJNI::BannerShow_Footer();
    return true;
}

void Learn_Part1::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (scene_base::firstTouchInNode(this, touches, touchPoint)) TouchOnSprite();
}

void Learn_Part1::TouchOnSprite() {
    // The buttons answer within an area grown to a finger's size, kept off the object picture
    // (which shields what lies under it) and the letters.
    scene_base::HitAreas areas;
    // The areas are built anew for each tap, because the arrows come and go with the letter and
    // the object picture pulses, so an earlier layout might no longer fit.
    for (const eng::Node* button : {backButton, musicButton, nextButton, previousButton})
        areas.add(button);
    for (const eng::Node* picture : {objectSprite, capitalSprite, smallSprite})
        areas.addObstacle(picture);
    areas.layOut();
    // The grown areas are tested in window coordinates, the nodes themselves in this layer's, so
    // both forms of the point are needed.
    const eng::Vec2 window = toWorldSpace(touchPoint);
    // Hides the shared function of the same name within this method: a tap counts if it meets the
    // visible node itself or its grown area.
    auto hitsVisible = [&](const eng::Node* button, eng::Vec2 point) {
        return scene_base::hitsVisible(button, point) || areas.hits(button, window);
    };

    if (hitsVisible(backButton, touchPoint)) {
        // Voices are silenced before the click is played; the other way round, the click would be
        // cut off too.
        eng::director().audio().stopAllEffects();
        CallSound(kClick);
        InterfaceJNI::IntertialCall();
        SceneManager::OnMainMenu();
        return;
    }
    if (hitsVisible(musicButton, touchPoint)) {
        switchMusic();
        return;
    }
    // The object picture shields whatever lies under it, shown or not; shown, it says the
    // card again.
    if (hits(objectSprite, touchPoint)) {
        // A hidden object still ends the search here, so the tap does not reach an arrow or letter
        // beneath it.
        if (objectSprite->visible()) SayCardAgain();
        return;
    }
    if (hitsVisible(nextButton, touchPoint)) {
        CallSound(kArrowSound);
        // Tells CallNextLevel which neighbour slides away. From slot 4, the index becomes 5 and
        // wraps to 1, and the outgoing picture is that of slot 4.
        Learn_Next_BG = 1;
        DressUp_Index += 1;
        // Not limited here: CallNextLevel sets the button's visibility from the letter's hasNext
        // and leaves the card empty for a number that has no letter.
        Level_Index += 1;
        CallNextLevel();
        return;
    }
    if (hitsVisible(previousButton, touchPoint)) {
        Learn_Next_BG = 0;
        // From slot 1 this gives 0, which CallNextLevel wraps to 4, with slot 1 as the outgoing
        // picture.
        DressUp_Index -= 1;
        CallSound(kArrowSound);
        // Held at the first letter, so a step back from there would show the same card again over
        // a new background.
        Level_Index = std::max(Level_Index - 1, learning::kFirstLetter);
        CallNextLevel();
        return;
    }
    // Last, so the arrows keep every tap they had.
    for (const eng::Node* part :
         std::initializer_list<const eng::Node*>{capitalSprite, smallSprite, wordLabel}) {
        if (hitsVisible(part, touchPoint)) {
            SayCardAgain();
            return;
        }
    }
}
