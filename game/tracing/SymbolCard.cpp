// The completion card of a lower-case letter or a digit, on the frame and buttons the
// capitals' card has built.
#include <string>

#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/letters/Symbols.h"
#include "game/tracing/TracingScene.h"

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

void Learn_Part2_Trace::showSymbolCard(int n) {
    const int count = letters::symbolCount(tracingSet);
    if (n < 1 || n > count) {
        outlinePaleLabels();
        return;
    }
    // With no symbol after this one, home and replay share the row.
    if (n == count) {
        alertHomeButton->setPosition(150, 80);
        alertReplayButton->setPosition(310, 80);
        alertNextButton->setVisible(false);
    }
    if (int page = letters::pageStartedBySymbol(tracingSet, n)) NEXT = page;
    alertLetterLabel->setText(letters::symbolText(symbol()));

    if (tracingSet == letters::SymbolSet::Digits) {
        showDigitCard(letters::digitOf(n));
        return;
    }

    // A small letter: the capital's object and voices, at the capital's times.
    if (const letters::Letter* capital = letters::letter(n))
        alertLetterLabel->setScale(capital->cardLetterScale);
    alertObject->setTexture(letters::objectPicture(n));
    outlinePaleLabels();
    sayLetterAndObject(n);
}

void Learn_Part2_Trace::showDigitCard(int digit) {
    alertForLabel->setText(letters::digitWord(digit));
    alertForLabel->setPosition(120, 175);
    alertObject->setVisible(false);
    outlinePaleLabels();

    // The objects pop in one by one, each with its count; then the number once more.
    for (int i = 0; i < digit && i < kMaxCounted; ++i) {
        eng::Sprite* object = eng::Sprite::create(kCountedPicture);
        object->setName("countedObjects[" + std::to_string(i + 1) + "]");
        object->setPosition(kCountedX[i % 3], kCountedY[i / 3]);
        object->setScale(0);
        alertCard->addChild(object, 0);
        countedObjects[i] = object;
        const std::string countSound = numberVoice(i + 1);
        object->run(eng::Sequence::create({
            eng::DelayTime::create(kFirstCue + i * kCountGap),
            eng::CallFunc::create([this, countSound] { CallSound(countSound.c_str()); }),
            eng::ScaleTo::create(kPopSeconds, kCountedScale),
        }));
    }
    const float numberAt =
        digit == 0 ? kFirstCue
                   : kFirstCue + (digit - 1) * kCountGap + kNumberAfterCount + kPopSeconds;
    const std::string number = numberVoice(digit);
    run(eng::Sequence::create({
        eng::DelayTime::create(numberAt),
        eng::CallFunc::create([this, number] { CallSound(number.c_str()); }),
        eng::CallFunc::create([this] { TouchEnable(true); }),
    }));
}
