/*
 * Turns the window size read at construction into layout scales during init(), then passes touch,
 * sound and music calls to shared helpers.
 */
#include "game/scene_base/SceneShell.h"

namespace scene_base {

namespace {

constexpr const char* kMusicButtonPicture = "BT_On_Music.png";

}  // namespace

SceneShell::SceneShell() : winSize(windowSize()) {}

bool SceneShell::init() {
    if (!Layer::init()) return false;
    touchListener = installTouchListener(this);
    const Layout layout = computeLayout(winSize);
    axisScale = layout.axisScale;
    minScale = layout.minScale;
    meanScale = layout.meanScale;
    return true;
}

void SceneShell::TouchEnable(bool enabled) {
    touchEnable(touchListener, enabled);
}

void SceneShell::CallSound(const char* file) {
    callSound(file);
}

void SceneShell::SoundCheck() {
    soundCheck(musicButton);
}

// In a 2272 x 640 window axisScale is (2, 1), so (100, 50) lands on (200, 50).
eng::Vec2 SceneShell::placed(float x, float y) const {
    return {x * axisScale.x, y * axisScale.y};
}

void SceneShell::addMusicButton(eng::Vec2 position) {
    musicButton = addSprite(this, kMusicButtonPicture, "musicButton");
    musicButton->setPosition(position);
    // minScale is 0 until init() has run, so a button added earlier would have no size.
    musicButton->setScale(minScale);
}

void SceneShell::switchMusic() {
    musicSwitch(musicButton, minScale);
}

}  // namespace scene_base
