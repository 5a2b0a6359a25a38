#pragma once
// The shell every scene layer is built in: the layout fields that map the 1136 x 640 design
// onto the window, the one all-at-once touch listener bound to the layer's three handlers, the
// point of the last touch that began, and the music button with the small operations that
// action sequences call back (the touch gate, a sound, the music button's picture).
//
// A scene derives from it, keeps its own static create (scene_base::create in ScenePattern.h)
// and typeName, starts its init() with SceneShell::init(), and overrides only the touch
// handlers it gives work to: the engine layer's handlers do nothing. Scenes without a music
// switch leave musicButton null, and SoundCheck() then does nothing.
#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/scene_base/ScenePattern.h"

namespace scene_base {

class SceneShell : public eng::Layer {
public:
    // The engine layer's init, then the touch listener (installTouchListener), then the
    // layout fields from winSize; false only when the engine layer fails.
    bool init() override;

    // Bound callbacks of the action sequences.
    // The touch gate: the enabled flag of touchListener.
    void TouchEnable(bool enabled);
    // Plays `file` once as an effect, whatever "SoundOn" says (scene_base::callSound).
    void CallSound(const char* file);
    // Gives musicButton the picture of the stored "SoundOn" (scene_base::soundCheck).
    void SoundCheck();

protected:
    // Reads the window size into winSize; the rest is set by init().
    SceneShell();

    // Design point (x, y) in window pixels: (x * ax, y * ay).
    eng::Vec2 placed(float x, float y) const;
    // Creates musicButton: "BT_On_Music.png", named "musicButton", on this layer at z-order 0,
    // at `position`, with scale minScale.
    void addMusicButton(eng::Vec2 position);
    // The music switch on musicButton (scene_base::musicSwitch): the press pops to 0.9 x
    // minScale and back.
    void switchMusic();

    // Layout fields: the window size when the scene was constructed; axisScale = (W / 1136,
    // H / 640); minScale the smaller factor; meanScale their mean.
    eng::Size winSize;
    eng::Vec2 axisScale;
    float minScale = 0;
    float meanScale = 0;

    // The scene's one touch listener (the dispatcher owns it; removed with the layer) and the
    // point of the last touch that began, in the layer's space.
    eng::TouchListener* touchListener = nullptr;
    eng::Vec2 touchPoint;
    // The music on/off button, owned by the scene graph; null in scenes without one.
    eng::Sprite* musicButton = nullptr;
};

}  // namespace scene_base
