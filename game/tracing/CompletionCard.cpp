// The completion card: the traced letter in the chosen colour, "for", the object, spoken one
// after another, with home, replay and next buttons.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/scene_base/SceneManager.h"
#include "game/tracing/LabelOutline.h"
#include "game/tracing/Palette.h"
#include "game/tracing/TracingScene.h"
#include "game/writing/SymbolModel.h"

namespace {

constexpr int kCardZ = 5000;
constexpr int kWriteBoardZ = 6000;
constexpr float kButtonScale = 0.7f;
constexpr const char* kStars = "comp_star.plist";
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

void Learn_Part2_Trace::AlertScreen() {
    alertShown = 1;

    alertBackdrop = eng::Sprite::create("BG_CompleteQuestion.png");
    alertBackdrop->setName("alertBackdrop");
    alertBackdrop->setScaleX(axisScale.x);
    alertBackdrop->setScaleY(axisScale.y);
    alertBackdrop->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(alertBackdrop, kCardZ);

    alertCard = eng::Sprite::create("BG_Alert.png");
    alertCard->setName("alertCard");
    alertCard->setScale(0);
    alertCard->setPosition(GetPositionMinLetter(568, 320));
    addChild(alertCard, kCardZ);

    alertLetterLabel = eng::Label::create("A", kFont, 200);
    alertLetterLabel->setName("alertLetterLabel");
    alertLetterLabel->setPosition(120, 305);
    alertLetterLabel->setScale(1.0f);
    alertCard->addChild(alertLetterLabel, kCardZ);

    alertForLabel = eng::Label::create("for", kFont, 60);
    alertForLabel->setName("alertForLabel");
    alertForLabel->setPosition(160, 180);
    alertCard->addChild(alertForLabel, kCardZ);

    alertObject = eng::Sprite::create(letters::objectPicture(1));
    alertObject->setName("alertObject");
    alertObject->setPosition(330, 230);
    alertObject->setScale(1.0f);
    alertCard->addChild(alertObject, 0);

    alertHomeButton = cardButton("BT_Home.png", "alertHomeButton", {110, 70});
    alertReplayButton = cardButton("BT_Refresh.png", "alertReplayButton", {230, 70});
    alertNextButton = cardButton("BT_Next1.png", "alertNextButton", {350, 70});
    alertCard->addChild(alertHomeButton, 0);
    alertCard->addChild(alertReplayButton, 0);
    alertCard->addChild(alertNextButton, 0);
    const int writeStep = stored::writeStep();
    if (writeStep > 0) {
        alertWriteButton = cardButton(kWriteButtonPicture, "writeButton", kWriteButtonAt);
        alertCard->addChild(alertWriteButton, 0);
    }

    // Both labels share the letter's colour.
    if (const tracing::PaletteColour* colour = tracing::paletteColour(selectedColour))
        alertLetterLabel->setColor(colour->colour);
    alertForLabel->setColor(alertLetterLabel->color());

    TouchEnable(false);

    // Pop-in: from nothing to full size in 0.3 s.
    alertCard->run(eng::Sequence::create(
        {eng::ScaleTo::create(0.15f, 0.85f * minScale), eng::ScaleTo::create(0.15f, minScale)}));
    run(eng::Sequence::create(
        {eng::DelayTime::create(1.7f), eng::CallFunc::create([this] { TouchEnable(true); })}));

    // Stars and a pop as the card opens, on the layer so the pop-in keeps its own scale.
    const eng::Vec2 starA = GetPositionMinLetter(468, 420);
    const eng::Vec2 starB = GetPositionMinLetter(668, 220);
    run(eng::Spawn::create({
        eng::CallFunc::create([this, starA] { CallPartical(starA.x, starA.y, kStars); }),
        eng::CallFunc::create([this, starB] { CallPartical(starB.x, starB.y, kStars); }),
        eng::CallFunc::create([this] { CallSound("ZoomInOut.mp3"); }),
    }));

    // The write board by itself, once the card has said its words.
    if (writeStep == 2)
        run(eng::Sequence::create({eng::DelayTime::create(kWriteBoardDelay),
                                   eng::CallFunc::create([this] { openWriteBoard(); })}));

    const int n = Tool_Index;
    // The lower case and the digits have a card of their own (SymbolCard.cpp).
    if (tracingSet != letters::SymbolSet::Capitals) {
        showSymbolCard(n);
        return;
    }
    const letters::Letter* entry = letters::letter(n);
    if (!entry) {
        outlinePaleLabels();
        return;
    }

    // With no letter after this one, home and replay share the row.
    if (!entry->hasNext) {
        alertHomeButton->setPosition(150, 80);
        alertReplayButton->setPosition(310, 80);
        alertNextButton->setVisible(false);
        if (alertWriteButton) alertWriteButton->setPosition(kWriteButtonLastAt);
    }
    if (int page = letters::pageStartedBy(n)) NEXT = page;

    alertLetterLabel->setScale(entry->cardLetterScale);
    alertLetterLabel->setPosition(120, 305);
    alertForLabel->setPosition(160, 180);
    alertObject->setPosition(330, 230);
    alertObject->setScale(1.0f);

    alertLetterLabel->setText(letters::letterText(n));
    alertObject->setTexture(letters::objectPicture(n));
    outlinePaleLabels();

    sayLetterAndObject(n);
}

// A pale letter colour (yellow, green, cyan, orange, pink) on the cream card gets a dark
// outline so that the letter and "for" still read.
// Both labels share one colour and one look: outlined when either reads poorly.
void Learn_Part2_Trace::outlinePaleLabels() {
    const eng::Color3B colour = alertLetterLabel->color();
    if (tracing::contrastRatio(colour, kCreamBehindLetter) >= tracing::kReadableContrast &&
        tracing::contrastRatio(colour, kCreamBehindFor) >= tracing::kReadableContrast)
        return;
    tracing::outline(alertLetterLabel, kLetterOutline);
    tracing::outline(alertForLabel, kForOutline);
}

void Learn_Part2_Trace::openWriteBoard() {
    if (writeBoard || !alertCard) return;
    writing::WriteBoardSetup setup;
    setup.model = writing::symbolModel(symbol());
    if (setup.model.strokes.empty()) return;
    setup.boardPosition = traceBoard->position();
    setup.boardScale = traceBoard->scaleX();
    setup.boardColour = kBoardGrey;
    if (const tracing::PaletteColour* colour = tracing::paletteColour(selectedColour))
        setup.inkColour = colour->colour;
    setup.winSize = winSize;
    setup.axisScale = axisScale;
    setup.minScale = minScale;
    setup.strictOrder = stored::strictOrder();
    writeBoard = writing::WriteBoard::create(
        std::move(setup), [this](writing::WriteOutcome outcome) { closeWriteBoard(outcome); });
    if (!writeBoard) return;
    addChild(writeBoard, kWriteBoardZ);
}

void Learn_Part2_Trace::closeWriteBoard(writing::WriteOutcome outcome) {
    if (!writeBoard) return;
    if (outcome == writing::WriteOutcome::backToTracing) {
        SceneManager::OnLearn_Part2_Trace();
        return;
    }
    // Taken off after this frame's steps: the board is still running the call that ends it.
    writing::WriteBoard* board = writeBoard;
    run(eng::Sequence::create({eng::DelayTime::create(0), eng::CallFunc::create([this, board] {
                                   board->removeFromParent();
                                   if (writeBoard == board) writeBoard = nullptr;
                               })}));
    if (outcome == writing::WriteOutcome::written) {
        markTracedTiles(NEXT);
        // The card again, with its stars.
        alertCard->run(eng::Sequence::create({eng::ScaleTo::create(0.15f, 0.85f * minScale),
                                              eng::ScaleTo::create(0.15f, minScale)}));
        const eng::Vec2 starA = GetPositionMinLetter(468, 420);
        const eng::Vec2 starB = GetPositionMinLetter(668, 220);
        CallPartical(starA.x, starA.y, kStars);
        CallPartical(starB.x, starB.y, kStars);
    }
}

void Learn_Part2_Trace::sayLetterAndObject(int n) {
    // Three cues, each timed from the card's opening.
    const std::string letterSound = letters::letterVoice(n);
    const std::string nameSound = letters::wordVoice(n);
    run(eng::Sequence::create(
        {eng::DelayTime::create(0.8f),
         eng::CallFunc::create([this, letterSound] { CallSound(letterSound.c_str()); })}));
    run(eng::Sequence::create(
        {eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { CallSound("Four.mp3"); })}));
    run(eng::Sequence::create({
        eng::DelayTime::create(2.0f),
        eng::CallFunc::create([this, nameSound] { CallSound(nameSound.c_str()); }),
        eng::CallFunc::create([this] { TouchEnable(true); }),
    }));
}
