/*
 * Supplies scene layers with scaling, touch handling and button feedback. Layout factors come from
 * the window size; touches reach the layer's handlers through the installed listener and are
 * turned into a node's space before the hit tests. The music functions share the stored kSoundOn
 * value: soundCheck() shows it, and musicSwitch() flips it along with the audio and the picture.
 */
#include "game/scene_base/ScenePattern.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/StoredSettings.h"
#include "game/scene_base/CommonFiles.h"

namespace scene_base {

namespace {

constexpr const char* kMusic = kMusicTrack;
constexpr const char* kMusicOnPicture = "BT_On_Music.png";
constexpr const char* kMusicOffPicture = "BT_Off_Music.png";
constexpr const char* kMusicClick = kClickSound;
constexpr float kPressSeconds = 0.15f;

}  // namespace

eng::Size windowSize() {
    return eng::director().winSize();
}

Layout computeLayout(eng::Size winSize) {
    Layout layout;
    // A 2272 x 640 window gives axis scales 2 and 1, so minScale is 1 and meanScale 1.5. A picture
    // scaled evenly by minScale outgrows neither axis.
    layout.axisScale = {winSize.width / kDesignWidth, winSize.height / kDesignHeight};
    layout.minScale = std::min(layout.axisScale.x, layout.axisScale.y);
    layout.meanScale = (layout.axisScale.x + layout.axisScale.y) * 0.5f;
    return layout;
}

eng::TouchListener* installTouchListener(eng::Layer* layer) {
    // The lambdas hold a bare layer pointer, so the listener must not outlive the layer;
    // registering it with the layer ties the two together.
    eng::TouchListener* listener = eng::TouchListener::create();
    // The handlers are virtual: each scene's own versions are called.
    listener->onBegan = [layer](const eng::TouchList& touches, eng::TouchEvent* event) {
        layer->onTouchesBegan(touches, event);
    };
    listener->onMoved = [layer](const eng::TouchList& touches, eng::TouchEvent* event) {
        layer->onTouchesMoved(touches, event);
    };
    listener->onEnded = [layer](const eng::TouchList& touches, eng::TouchEvent* event) {
        layer->onTouchesEnded(touches, event);
    };
    // The dispatcher retains the listener and drops it when the layer is cleaned up.
    eng::director().touches().addListener(listener, layer);
    return listener;
}

eng::Vec2 touchToNodeSpace(const eng::Node* node, const eng::Touch& touch) {
    return node->toNodeSpace(eng::director().viewToGL(touch.location));
}

bool firstTouchInNode(const eng::Node* node, const eng::TouchList& touches, eng::Vec2& point) {
    if (touches.empty()) return false;
    point = touchToNodeSpace(node, touches.front());
    return true;
}

eng::Sprite* addSprite(eng::Layer* layer, const char* file, const std::string& name) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setName(name);
    layer->addChild(sprite, 0);
    return sprite;
}

bool hits(const eng::Node* node, eng::Vec2 point) {
    // The point must be in the space of the node's parent, so convert the touch with the parent,
    // not with the node itself.
    return node && node->boundingBox().contains(point);
}

bool hitsVisible(const eng::Node* node, eng::Vec2 point) {
    // Only the node's own flag is read here; a hidden parent does not count.
    return node && node->visible() && hits(node, point);
}

void touchEnable(eng::TouchListener* listener, bool enabled) {
    if (listener) listener->setEnabled(enabled);
}

void callSound(const char* file) {
    if (!file || !*file) return;
    eng::director().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void soundCheck(eng::Sprite* musicButton) {
    if (!musicButton) return;
    // Music starts as on: a store without the key reads as on.
    const bool on = stored::get(stored::kSoundOn);
    musicButton->setTexture(on ? kMusicOnPicture : kMusicOffPicture);
}

void musicSwitch(eng::Sprite* musicButton, float minScale, float pressScale, float releaseScale) {
    if (!musicButton) return;
    eng::Director& director = eng::director();
    eng::AudioService& audio = director.audio();
    eng::SettingsStore& settings = director.settings();

    // Stopping comes first, so the click played at the end is not cut off with the older effects.
    audio.stopAllEffects();
    if (stored::get(settings, stored::kSoundOn)) {
        stored::set(settings, stored::kSoundOn, false);
        settings.flush();
        musicButton->setTexture(kMusicOffPicture);
        audio.pauseMusic();
    } else {
        stored::set(settings, stored::kSoundOn, true);
        settings.flush();
        audio.playMusic(kMusic, true);
        // Resumes a track that is still silent after playMusic, as a paused one may be.
        if (!audio.isMusicPlaying()) audio.resumeMusic();
        musicButton->setTexture(kMusicOnPicture);
    }
    pressPop(musicButton, minScale, pressScale, releaseScale);
    audio.playEffect(kMusicClick, false, 1.0f, 0.0f, 1.0f);
}

void pressPop(eng::Node* button, float minScale, float f1, float f2) {
    if (!button) return;
    // Both targets are absolute, so repeated taps do not build up: with minScale 0.5 and factors
    // 0.9 and 1 the button goes to 0.45 and ends at 0.5.
    button->run(eng::Sequence::create({eng::ScaleTo::create(kPressSeconds, f1 * minScale),
                                       eng::ScaleTo::create(kPressSeconds, f2 * minScale)}));
}

}  // namespace scene_base
