#pragma once
// The one application object: launch, background, foreground and surface attributes.
#include "engine/runtime/Application.h"

class GameApplication : public eng::Application {
public:
    // Launch steps: GL view "My Game" if none, game-wide state to launch values, frame
    // statistics off, 1/60 s frame interval, "SoundOn" forced true and flushed, the looping
    // music "MainSound.mp3", then the main menu as the first scene. False (with a message on
    // stderr) only when the main menu cannot be made.
    bool onLaunch() override;
    // Stops / restarts the engine's frame animation; nothing else.
    void onBackground() override;
    void onForeground() override;
    // 8-bit RGBA, 24-bit depth, 8-bit stencil, no multisampling.
    void setGLContextAttributes() override;
};
