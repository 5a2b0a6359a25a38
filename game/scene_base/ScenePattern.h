#pragma once
// The pieces of the pattern every scene layer follows: a non-throwing create, the layout
// factors that map the 1136 x 640 design space onto the window, one all-at-once touch listener
// bound to the layer's three handlers, and the small operations that action sequences call
// back. SceneShell.h puts them together into the base class of every scene; layers that are
// no scene (the write board) use them one by one.
#include <new>
#include <string>

#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace scene_base {

constexpr float kDesignWidth = 1136.0f;
constexpr float kDesignHeight = 640.0f;

// Allocates without throwing, runs init(), and hands the object to the release pool; null when
// allocation or init() fails.
template <class T>
T* create() {
    T* scene = new (std::nothrow) T();
    if (!scene) return nullptr;
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The window size as the engine reports it (read when a scene object is constructed).
eng::Size windowSize();

// axisScale = (W / 1136, H / 640); minScale = the smaller; meanScale = their mean.
struct Layout {
    eng::Vec2 axisScale;
    float minScale = 0;
    float meanScale = 0;
};
Layout computeLayout(eng::Size winSize);

// Creates the scene's touch listener, binds began/moved/ended to the layer's handlers and
// registers it with the layer's place in the scene graph (removed with the layer).
eng::TouchListener* installTouchListener(eng::Layer* layer);

// First touch of an event, view space -> GL space -> `node`'s space.
eng::Vec2 touchToNodeSpace(const eng::Node* node, const eng::Touch& touch);

// Stores the event's first touch in `node`'s space into `point`; false (and `point` left as
// it was) for an empty touch list.
bool firstTouchInNode(const eng::Node* node, const eng::TouchList& touches, eng::Vec2& point);

// A sprite of `file`, named for its member (the name shows in dumps), added to `layer` at
// z-order 0 with no tag.
eng::Sprite* addSprite(eng::Layer* layer, const char* file, const std::string& name);

// Hit tests against a node's bounding box in its parent's space (edges count as inside);
// the visible-only form also needs the node to be shown.
bool hits(const eng::Node* node, eng::Vec2 point);
bool hitsVisible(const eng::Node* node, eng::Vec2 point);

// The touch gate: the listener's enabled flag.
void touchEnable(eng::TouchListener* listener, bool enabled);

// Plays a file once as an effect (no loop, pitch 1, pan 0, gain 1), whatever "SoundOn" says.
void callSound(const char* file);

// Gives the music button its picture from the stored "SoundOn" value.
void soundCheck(eng::Sprite* musicButton);

// The music switch: stop effects; flip "SoundOn" (store, flush, pause or restart the music,
// swap the picture); press pop to pressScale x minScale and back to releaseScale x minScale
// over 0.15 s each; click "Button_Effect.mp3".
void musicSwitch(eng::Sprite* musicButton, float minScale, float pressScale = 0.9f,
                 float releaseScale = 1.0f);

// Press pop: scale-to f1 x minScale then f2 x minScale, 0.15 s each.
void pressPop(eng::Node* button, float minScale, float f1, float f2);

}  // namespace scene_base
