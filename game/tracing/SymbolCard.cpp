// The completion card of a lower-case letter or a digit, on the frame and buttons the
// capitals' card has built.
#include <string>

#include "engine/actions/Actions.h"
#include "game/letters/LetterCatalogue.h"
#include "game/letters/Symbols.h"
#include "game/tracing/CompletionCard.h"

namespace tracing {
namespace {

constexpr const char* kCountedPicture = "Object_1.png";  // apples, as in "three apples"
constexpr float kCountedScale = 0.28f;
// Where the counted objects stand on the card: rows of three filling from the top, around
// the place of the capitals' object.
constexpr float kCountedX[3] = {255, 330, 405};
constexpr float kCountedY[3] = {305, 230, 155};
constexpr float kFirstCue = 0.8f;
constexpr float kCountGap = 0.6f;
constexpr float kPopSeconds = 0.25f;
// The number is said again this long after the last count.
constexpr float kNumberAfterCount = 0.3f;

std::string numberVoice(int digit) {
    return "Number_" + std::to_string(digit) + ".mp3";
}

}  // namespace

int CompletionCard::showSymbol(const Traced& traced) {
    const int n = traced.n;
    const int count = letters::symbolCount(traced.set);
    if (n < 1 || n > count) {
        outlinePaleLabels();
        return 0;
    }
    // With no symbol after this one, home and replay share the row.
    if (n == count) {
        homeButton_->setPosition(150, 80);
        replayButton_->setPosition(310, 80);
        nextButton_->setVisible(false);
    }
    const int page = letters::pageStartedBySymbol(traced.set, n);
    letterLabel_->setText(letters::symbolText(traced.symbol));

    if (traced.set == letters::SymbolSet::Digits) {
        showDigit(letters::digitOf(n));
        return page;
    }

    // A small letter: the capital's object and voices, at the capital's times.
    if (const letters::Letter* capital = letters::letter(n))
        letterLabel_->setScale(capital->cardLetterScale);
    object_->setTexture(letters::objectPicture(n));
    outlinePaleLabels();
    sayLetterAndObject(n);
    return page;
}

void CompletionCard::showDigit(int digit) {
    forLabel_->setText(letters::digitWord(digit));
    forLabel_->setPosition(120, 175);
    object_->setVisible(false);
    outlinePaleLabels();

    // The objects pop in one by one, each with its count; then the number once more.
    for (int i = 0; i < digit && i < kMaxCounted; ++i) {
        eng::Sprite* object = eng::Sprite::create(kCountedPicture);
        object->setName("countedObjects[" + std::to_string(i + 1) + "]");
        object->setPosition(kCountedX[i % 3], kCountedY[i / 3]);
        object->setScale(0);
        card_->addChild(object, 0);
        counted_[i] = object;
        const std::string countSound = numberVoice(i + 1);
        object->run(eng::Sequence::create({
            eng::DelayTime::create(kFirstCue + i * kCountGap),
            eng::CallFunc::create([this, countSound] { setup_.calls.sound(countSound.c_str()); }),
            eng::ScaleTo::create(kPopSeconds, kCountedScale),
        }));
    }
    const float numberAt =
        digit == 0 ? kFirstCue
                   : kFirstCue + (digit - 1) * kCountGap + kNumberAfterCount + kPopSeconds;
    const std::string number = numberVoice(digit);
    setup_.layer->run(eng::Sequence::create({
        eng::DelayTime::create(numberAt),
        eng::CallFunc::create([this, number] { setup_.calls.sound(number.c_str()); }),
        eng::CallFunc::create([this] { setup_.calls.touchEnable(true); }),
    }));
}

}  // namespace tracing
