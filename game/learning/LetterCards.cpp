// The letter card: slide the old background away, shrink the card to nothing, load the
// letter's pictures and words and grow them back on a fixed timetable while the letter, "for"
// and the object's name are spoken. Touches stay off until the card is done.
//
// Timetable, seconds after the card starts: capital and small letter grow 0-0.35, letter
// spoken 0.35; "for" grows 0.5-0.85, spoken 0.85; object grows and hops 0.6-1.1, hops again
// 1.1-1.45, name spoken 1.45; word grows 1.0-1.35; touches accepted again at 2.6. Once the
// card is done, a tap on its letters, word or picture says it again with the same spacing.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/services/MusicDucking.h"
#include "game/app/GameState.h"
#include "game/learning/CardTable.h"
#include "game/learning/LearningScene.h"

namespace {

constexpr float kBackgroundDrop = 400;  // window pixels
constexpr float kBackgroundSlide = 0.5f;
constexpr float kGrow = 0.35f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseScale = 0.9f;
constexpr float kForDelay = 0.5f;
constexpr float kObjectDelay = 0.6f;
constexpr float kBigHop = 0.5f, kBigHopHeight = 130;
constexpr float kSmallHop = 0.35f, kSmallHopHeight = 30;
constexpr float kWordDelay = 1.0f;
constexpr float kGateClosed = 2.6f;
// When the card speaks: the letter as it has grown, "for" after its delay and growth, the
// object's name after its delay, the longer of its growth and big hop, and the small hop.
constexpr float kLetterSpoken = kGrow;
constexpr float kForSpoken = kForDelay + kGrow;
constexpr float kNameSpoken = kObjectDelay + (kBigHop > kGrow ? kBigHop : kGrow) + kSmallHop;
// A replay keeps the card's spacing: "for" 0.5 s after the letter, the name 0.6 s after "for".
constexpr float kReplayFor = kForSpoken - kLetterSpoken;
constexpr float kReplayName = kNameSpoken - kForSpoken;

// How long a voice speaks, as the platform measures it.
double voiceSeconds(const std::string& file) {
    const double s = eng::director().audio().soundSeconds(file);
    return s > 0 ? s : eng::DuckingAudio::kUnknownVoiceSeconds;
}

}  // namespace

void Learn_Part1::CallNextLevel() {
    using namespace eng;
    const Vec2 wordPlace = placed(learning::kWordPlace.x, learning::kWordPlace.y);
    wordLabel->setPosition(wordPlace);

    DressUp_Index = learning::wrapBackgroundSlot(DressUp_Index);
    currentBackground->setTexture(learning::backgroundPicture(DressUp_Index));
    outgoingBackground->setTexture(
        learning::outgoingBackgroundPicture(DressUp_Index, Learn_Next_BG == 1));

    const Vec2 centre{winSize.width / 2, winSize.height / 2};
    for (Sprite* background : {currentBackground, outgoingBackground}) {
        background->setPosition(centre);
        background->setOpacity(255);
    }
    // The old picture lies above the new one: it drops and fades, uncovering the new one.
    outgoingBackground->run(Spawn::create({
        MoveTo::create(kBackgroundSlide, {centre.x, centre.y - kBackgroundDrop}),
        FadeTo::create(kBackgroundSlide, 0),
    }));

    for (Node* node : std::initializer_list<Node*>{capitalSprite, smallSprite, forLabel,
                                                   objectSprite, wordLabel}) {
        node->setScale(0);
    }

    TouchEnable(false);
    run(Sequence::create({
        DelayTime::create(kGateClosed),
        CallFunc::create([this] { TouchEnable(true); }),
    }));

    ++cardRun;  // a replay still under way for the card before says no more
    const int32_t n = Level_Index;
    const learning::LetterCard* card = learning::letterCard(n);
    if (!card) return;  // no such letter: the card stays empty
    speakingUntil = director().time() + kNameSpoken + voiceSeconds(letters::wordVoice(n));

    // A slow pulse that lasts until the next card stops it.
    objectSprite->stopAllActions();
    objectSprite->run(RepeatForever::create(Sequence::create({
        ScaleTo::create(kPulseHalf, kPulseScale * minScale),
        ScaleTo::create(kPulseHalf, minScale),
    })));

    forLabel->setText("for");
    wordLabel->setText(card->word);
    // The arrows name the neighbours ("" where there is none).
    previousLetterLabel->setText(letters::letterText(n - 1));
    nextLetterLabel->setText(letters::letterText(n + 1));
    const letters::Letter* entry = letters::letter(n);
    if (entry->wordShiftX != 0) {
        wordLabel->setPosition(
            placed(learning::kWordPlace.x + entry->wordShiftX, learning::kWordPlace.y));
    }

    previousButton->setVisible(entry->hasPrevious);
    nextButton->setVisible(entry->hasNext);

    objectSprite->setTexture(letters::objectPicture(n));
    capitalSprite->setTexture(letters::capitalPicture(n));
    smallSprite->setTexture(letters::smallPicture(n));

    // Bound sounds keep their own copy of the file name.
    auto say = [this](std::string file) {
        return CallFunc::create([this, file = std::move(file)] { CallSound(file.c_str()); });
    };

    capitalSprite->run(Sequence::create({
        ScaleTo::create(kGrow, minScale),
        say(letters::letterVoice(n)),
    }));
    smallSprite->run(ScaleTo::create(kGrow, minScale));
    forLabel->run(Sequence::create({
        DelayTime::create(kForDelay),
        ScaleTo::create(kGrow, minScale),
        say(learning::kForVoice),
    }));

    const Vec2 objectPlace = placed(learning::kObjectPlace.x, learning::kObjectPlace.y);
    objectSprite->run(Sequence::create({
        DelayTime::create(kObjectDelay),
        Spawn::create({
            ScaleTo::create(kGrow, minScale),
            JumpTo::create(kBigHop, objectPlace, kBigHopHeight, 1),
        }),
        JumpTo::create(kSmallHop, objectPlace, kSmallHopHeight, 1),
        say(letters::wordVoice(n)),
    }));

    wordLabel->run(Sequence::create({
        DelayTime::create(kWordDelay),
        ScaleTo::create(kGrow, minScale),
    }));
}

void Learn_Part1::SayCardAgain() {
    using namespace eng;
    const int32_t n = Level_Index;
    const double now = director().time();
    if (!learning::letterCard(n) || now < speakingUntil) return;
    speakingUntil = now + kReplayFor + kReplayName + voiceSeconds(letters::wordVoice(n));
    const int forCard = cardRun;
    auto say = [this, forCard](std::string file) {
        return CallFunc::create([this, forCard, file = std::move(file)] {
            if (forCard == cardRun) CallSound(file.c_str());
        });
    };
    run(Sequence::create({
        say(letters::letterVoice(n)),
        DelayTime::create(kReplayFor),
        say(learning::kForVoice),
        DelayTime::create(kReplayName),
        say(letters::wordVoice(n)),
    }));
}
