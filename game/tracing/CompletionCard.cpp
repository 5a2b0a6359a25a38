#include "game/tracing/CompletionCard.h"

#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "game/letters/LetterCatalogue.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/ScenePattern.h"
#include "game/tracing/LabelOutline.h"

namespace tracing {
namespace {

constexpr int kCardZ = 5000;
constexpr float kButtonScale = 0.7f;
constexpr float kButtonPressed = 0.6f;
// The card's cream behind the letter and behind "for" (it darkens down the card).
constexpr eng::Color3B kCreamBehindLetter{255, 247, 225};
constexpr eng::Color3B kCreamBehindFor{255, 240, 207};
// Outline widths, in label pixels, for the letter (size 200) and "for" (size 60).
constexpr float kLetterOutline = 5.0f;
constexpr float kForOutline = 2.5f;
// The pencil that opens the write board: right of the row of buttons.
constexpr const char* kWriteButtonPicture = "BT_Write.png";
constexpr eng::Vec2 kWriteButtonAt{425, 70};
constexpr eng::Vec2 kWriteButtonLastAt{425, 80};
constexpr float kWriteButtonScale = 0.7f;
// After the object's name (spoken at 2.0 s).
constexpr float kWriteBoardDelay = 3.2f;

eng::Sprite* cardButton(const char* file, const char* name, eng::Vec2 at) {
    eng::Sprite* button = eng::Sprite::create(file);
    button->setName(name);
    button->setPosition(at);
    button->setScale(kButtonScale);
    return button;
}

}  // namespace

void CompletionCard::attach(Setup setup) {
    setup_ = std::move(setup);
}

int CompletionCard::open(const Traced& traced) {
    eng::Node* layer = setup_.layer;

    backdrop_ = eng::Sprite::create("BG_CompleteQuestion.png");
    backdrop_->setName("alertBackdrop");
    backdrop_->setScaleX(setup_.axisScale.x);
    backdrop_->setScaleY(setup_.axisScale.y);
    backdrop_->setPosition(setup_.winSize.width / 2, setup_.winSize.height / 2);
    layer->addChild(backdrop_, kCardZ);

    card_ = eng::Sprite::create("BG_Alert.png");
    card_->setName("alertCard");
    card_->setScale(0);
    card_->setPosition(setup_.place(568, 320));
    layer->addChild(card_, kCardZ);

    letterLabel_ = eng::Label::create("A", scene_base::kFont, 200);
    letterLabel_->setName("alertLetterLabel");
    letterLabel_->setPosition(120, 305);
    letterLabel_->setScale(1.0f);
    card_->addChild(letterLabel_, kCardZ);

    forLabel_ = eng::Label::create("for", scene_base::kFont, 60);
    forLabel_->setName("alertForLabel");
    forLabel_->setPosition(160, 180);
    card_->addChild(forLabel_, kCardZ);

    object_ = eng::Sprite::create(letters::objectPicture(1));
    object_->setName("alertObject");
    object_->setPosition(330, 230);
    object_->setScale(1.0f);
    card_->addChild(object_, 0);

    homeButton_ = cardButton("BT_Home.png", "alertHomeButton", {110, 70});
    replayButton_ = cardButton("BT_Refresh.png", "alertReplayButton", {230, 70});
    nextButton_ = cardButton("BT_Next1.png", "alertNextButton", {350, 70});
    card_->addChild(homeButton_, 0);
    card_->addChild(replayButton_, 0);
    card_->addChild(nextButton_, 0);
    if (traced.writeStep > 0) {
        writeButton_ = cardButton(kWriteButtonPicture, "writeButton", kWriteButtonAt);
        card_->addChild(writeButton_, 0);
    }

    // Both labels share the letter's colour.
    if (traced.colour) letterLabel_->setColor(traced.colour->colour);
    forLabel_->setColor(letterLabel_->color());

    const SceneCalls& calls = setup_.calls;
    calls.touchEnable(false);

    // Pop-in: from nothing to full size in 0.3 s.
    pop();
    layer->run(eng::Sequence::create({eng::DelayTime::create(1.7f), eng::CallFunc::create([this] {
                                          setup_.calls.touchEnable(true);
                                      })}));

    // Stars and a pop as the card opens, on the layer so the pop-in keeps its own scale.
    const eng::Vec2 starA = setup_.place(kStarA.x, kStarA.y);
    const eng::Vec2 starB = setup_.place(kStarB.x, kStarB.y);
    layer->run(eng::Spawn::create({
        eng::CallFunc::create([this, starA] { setup_.calls.particle(starA.x, starA.y, kStars); }),
        eng::CallFunc::create([this, starB] { setup_.calls.particle(starB.x, starB.y, kStars); }),
        eng::CallFunc::create([this] { setup_.calls.sound("ZoomInOut.mp3"); }),
    }));

    // The write board by itself, once the card has said its words.
    if (traced.writeStep == 2)
        layer->run(eng::Sequence::create(
            {eng::DelayTime::create(kWriteBoardDelay), eng::CallFunc::create([this] {
                 if (setup_.openWriteBoard) setup_.openWriteBoard();
             })}));

    const int n = traced.n;
    // The lower case and the digits have a card of their own (SymbolCard.cpp).
    if (traced.set != letters::SymbolSet::Capitals) return showSymbol(traced);
    const letters::Letter* entry = letters::letter(n);
    if (!entry) {
        outlinePaleLabels();
        return 0;
    }

    // With no letter after this one, home and replay share the row.
    if (!entry->hasNext) {
        homeButton_->setPosition(150, 80);
        replayButton_->setPosition(310, 80);
        nextButton_->setVisible(false);
        if (writeButton_) writeButton_->setPosition(kWriteButtonLastAt);
    }
    const int page = letters::pageStartedBy(n);

    letterLabel_->setScale(entry->cardLetterScale);
    letterLabel_->setPosition(120, 305);
    forLabel_->setPosition(160, 180);
    object_->setPosition(330, 230);
    object_->setScale(1.0f);

    letterLabel_->setText(letters::letterText(n));
    object_->setTexture(letters::objectPicture(n));
    outlinePaleLabels();

    sayLetterAndObject(n);
    return page;
}

void CompletionCard::pop() {
    const float minScale = setup_.minScale;
    card_->run(eng::Sequence::create(
        {eng::ScaleTo::create(0.15f, 0.85f * minScale), eng::ScaleTo::create(0.15f, minScale)}));
}

// Both labels share one colour and one look: outlined when either reads poorly.
void CompletionCard::outlinePaleLabels() {
    const eng::Color3B colour = letterLabel_->color();
    if (contrastRatio(colour, kCreamBehindLetter) >= kReadableContrast &&
        contrastRatio(colour, kCreamBehindFor) >= kReadableContrast)
        return;
    outline(letterLabel_, kLetterOutline);
    outline(forLabel_, kForOutline);
}

void CompletionCard::sayLetterAndObject(int n) {
    eng::Node* layer = setup_.layer;
    // Three cues, each timed from the card's opening.
    const std::string letterSound = letters::letterVoice(n);
    const std::string nameSound = letters::wordVoice(n);
    layer->run(eng::Sequence::create(
        {eng::DelayTime::create(0.8f),
         eng::CallFunc::create([this, letterSound] { setup_.calls.sound(letterSound.c_str()); })}));
    layer->run(eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this] {
                                          setup_.calls.sound("Four.mp3");
                                      })}));
    layer->run(eng::Sequence::create({
        eng::DelayTime::create(2.0f),
        eng::CallFunc::create([this, nameSound] { setup_.calls.sound(nameSound.c_str()); }),
        eng::CallFunc::create([this] { setup_.calls.touchEnable(true); }),
    }));
}

CompletionCard::Button CompletionCard::press(eng::Vec2 glPoint, const scene_base::HitAreas& areas) {
    if (!card_) return Button::None;
    const eng::Vec2 p = card_->toNodeSpace(glPoint);
    // The card's buttons are tested in the card's space, their grown areas in the window's.
    auto pressed = [&](eng::Sprite* button) {
        return scene_base::hitsVisible(button, p) || areas.hits(button, glPoint);
    };
    if (pressed(homeButton_)) {
        homeButton_->setScale(kButtonPressed);
        return Button::Home;
    }
    if (pressed(replayButton_)) {
        replayButton_->setScale(kButtonPressed);
        return Button::Replay;
    }
    if (pressed(nextButton_)) {
        nextButton_->setScale(kButtonPressed);
        return Button::Next;
    }
    if (scene_base::hitsVisible(writeButton_, p)) {
        scene_base::pressPop(writeButton_, kWriteButtonScale, 0.85f, 1.0f);
        return Button::Write;
    }
    return Button::None;
}

}  // namespace tracing
