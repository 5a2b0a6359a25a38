/*
 * Handles the touches of the parents' corner. onTouchesBegan tests the controls in a fixed order
 * and stops at the first one hit. A setting is written to the store first and the screen is then
 * repainted from the store. Leaving the corner switches the touch listener off before anything
 * else, and the reset needs a second tap before its time-out.
 */
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/parents/ParentsCorner.h"
#include "game/parents/ParentsLook.h"
#include "game/scene_base/SceneManager.h"

namespace {

// A factor on a control's resting scale, not a scale by itself.
constexpr float kPressed = 0.9f;
constexpr float kResetAskSeconds = 3.0f;  // the second tap of the reset must come this soon
// Ten segments of this step make 100. refreshVolume has the same ten as a literal, so both must
// change together.
constexpr int kVolumeStep = 10;

}  // namespace

using scene_base::hits;

void ParentsCorner::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    // The hit tests below all work on touchPoint, so this has to come first.
    if (!scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    if (hits(backButton, touchPoint)) return goBack();
    // The effects row is tried only when the music row was missed.
    if (touchVolume(music) || touchVolume(effects)) return;
    for (int choice = 0; choice < 2; ++choice) {
        if (!hits(keepMusicOffChoices[choice], touchPoint)) continue;
        scene_base::pressPop(keepMusicOffChoices[choice], kChoiceScale * minScale, kPressed, 1.0f);
        stored::setKeepMusicOff(choice == 1);
        scene_base::callSound(parents::kClick);
        return refreshChoices();
    }
    if (hits(leftHandedChoice, touchPoint)) {
        scene_base::pressPop(leftHandedChoice, minScale, kPressed, 1.0f);
        eng::SettingsStore& settings = eng::director().settings();
        // One pill serves as an on and off switch, so the new value is the opposite of the stored
        // one.
        stored::set(settings, stored::kLeftHanded, !stored::get(settings, stored::kLeftHanded));
        settings.flush();
        scene_base::callSound(parents::kClick);
        return refreshChoices();
    }
    for (int mode = 0; mode < stored::kCarefulTracingModes; ++mode) {
        if (!hits(tracingChoices[mode], touchPoint)) continue;
        scene_base::pressPop(tracingChoices[mode], kChoiceScale * minScale, kPressed, 1.0f);
        stored::setCarefulTracing(mode);
        scene_base::callSound(parents::kClick);
        return refreshChoices();
    }
    for (int step = 0; step < stored::kWriteStepModes; ++step) {
        if (!hits(writeStepChoices[step], touchPoint)) continue;
        scene_base::pressPop(writeStepChoices[step], kChoiceScale * minScale, kPressed, 1.0f);
        stored::setWriteStep(step);
        scene_base::callSound(parents::kClick);
        return refreshChoices();
    }
    for (int choice = 0; choice < 2; ++choice) {
        if (!hits(strictOrderChoices[choice], touchPoint)) continue;
        scene_base::pressPop(strictOrderChoices[choice], kChoiceScale * minScale, kPressed, 1.0f);
        stored::setStrictOrder(choice == 1);
        scene_base::callSound(parents::kClick);
        return refreshChoices();
    }
    if (hits(resetButton, touchPoint)) return tapReset();
    if (hits(childrenButton, touchPoint)) {
        // Off before the page changes, so a second tap cannot ask for it again.
        scene_base::touchEnable(touchListener, false);
        scene_base::callSound(parents::kClick);
        return SceneManager::OnChildrenPage();
    }
}

// Works out the new level from the stored one, saves it and repaints the row. Returns false, with
// nothing changed, when the point missed the row.
bool ParentsCorner::touchVolume(const VolumeRow& row) {
    const int now = stored::volume(*row.volume);
    // -1 means no segment was hit. 0 could not serve, being a real level: - takes 10 to 0.
    int next = -1;
    eng::Node* pressed = nullptr;
    if (hits(row.minus, touchPoint)) {
        // Down to the step below, so a hand-edited 75 goes to 70.
        next = now % kVolumeStep ? now - now % kVolumeStep : now - kVolumeStep;
        pressed = row.minus;
    } else if (hits(row.plus, touchPoint)) {
        // Up to the next full step: 70 and 75 both go to 80.
        next = now - now % kVolumeStep + kVolumeStep;
        pressed = row.plus;
    } else {
        // The first segment gives 10, so silence is reached with the - key. Segments leave pressed
        // null and do not pop.
        for (int k = 0; k < kVolumeSteps; ++k)
            if (hits(row.bars[k], touchPoint)) next = (k + 1) * kVolumeStep;
        if (next < 0) return false;
    }
    if (pressed) scene_base::pressPop(pressed, 0.7f * minScale, kPressed, 1.0f);
    stored::setVolume(*row.volume, next);
    // Heard at the new effects volume, so the choice can be judged at once.
    scene_base::callSound(parents::kClick);
    refreshVolume(row);
    return true;
}

// The listener goes off first because the button's animation takes 0.3 seconds, during which
// another tap would start a second return. The menu is opened by the last action of the sequence.
void ParentsCorner::goBack() {
    scene_base::touchEnable(touchListener, false);
    scene_base::callSound(parents::kClick);
    backButton->run(eng::Sequence::create({
        eng::ScaleTo::create(0.15f, kPressed * 0.8f * minScale),
        eng::ScaleTo::create(0.15f, 0.8f * minScale),
        eng::CallFunc::create([] { SceneManager::OnMainMenu(); }),
    }));
}

void ParentsCorner::tapReset() {
    scene_base::pressPop(resetButton, minScale, kPressed, 1.0f);
    scene_base::callSound(parents::kClick);
    if (resetAsking) {
        resetAsking = false;
        stored::resetTracedCounts();
    } else {
        resetAsking = true;
        // Each ask gets its own number, which its time-out keeps. Ask at 0 s (1), confirm at 1 s,
        // ask again at 2 s (2): the first time-out, at 3 s, finds 2 instead of 1 and leaves the
        // newer question standing until 5 s.
        const int serial = ++resetAskSerial;
        run(eng::Sequence::create({
            eng::DelayTime::create(kResetAskSeconds),
            eng::CallFunc::create([this, serial] {
                if (serial != resetAskSerial || !resetAsking) return;
                resetAsking = false;
                refreshProgress();
            }),
        }));
    }
    // Serves both branches: it shows "Sure?" after the first tap, and the cleared counts with
    // "Reset" after the second.
    refreshProgress();
}
