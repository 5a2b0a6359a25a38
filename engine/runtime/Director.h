#pragma once
// The director: owns the frame loop, the running scene and the engine's shared parts.
//
// One frame (mainLoop(dt)), in this order:
//   1) deliver the queued touch events in order;
//   2) action update, then timers (and particle systems), with the frame's dt;
//   3) apply a pending scene replacement: the old scene leaves the stage (listeners removed,
//      actions and timers stopped) and is released; the new one enters;
//   4) draw: visit the running scene into the draw list;
//   5) drain the release pool; the texture cache then lets go of pictures no node holds
//      (keeping the latest up to kUnusedPictureBytes).
// While animation is stopped (the background hook) mainLoop processes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/DrawList.h"
#include "engine/services/MusicDucking.h"
#include "engine/services/Services.h"

namespace eng {

class Scene;

// The drawing surface as the game sees it: a name (the window title) and its attributes.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class GLView {
public:
    explicit GLView(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    static void setContextAttrs(const GLContextAttrs& a) { attrs_ = a; }
    static const GLContextAttrs& contextAttrs() { return attrs_; }

private:
    std::string name_;
    static inline GLContextAttrs attrs_{};
};

class Director {
public:
    // The one director, created on first use.
    static Director& instance();
    // Destroys the director and everything it holds (between tests; not during a frame).
    static void reset();
    // The director if one exists, else null (for code that must not create one).
    static Director* existing();

    // --- window ------------------------------------------------------------------------------
    void setWinSize(Size s) { winSize_ = s; }
    Size winSize() const { return winSize_; }
    // View space (origin top left) to GL space (origin bottom left): (x, H - y).
    Vec2 viewToGL(Vec2 view) const { return {view.x, winSize_.height - view.y}; }
    GLView* glView() const { return glView_.get(); }
    // Window pixels per millimetre of the real screen, as the platform measured it
    // (engine/services/ScreenDensity.h); 0 while unknown, and the game then keeps the sizes it
    // has in its own units.
    void setPixelsPerMillimetre(float pixels) { pixelsPerMillimetre_ = pixels > 0 ? pixels : 0; }
    float pixelsPerMillimetre() const { return pixelsPerMillimetre_; }
    void setGLView(std::unique_ptr<GLView> view) { glView_ = std::move(view); }

    // --- loop --------------------------------------------------------------------------------
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    // The on-screen frame statistics. No player draws any, whatever the flag says: it only
    // records the launch's request to keep them off (GameApplication::onLaunch), which the
    // launch test reads back.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    // One frame of dt seconds (see the top of this file).
    void mainLoop(float dt);
    // Virtual time: the sum of the dt of every processed frame, and their number.
    double time() const { return time_; }
    uint64_t frames() const { return frames_; }

    // --- scenes ------------------------------------------------------------------------------
    // The first scene: enters at once.
    void runWithScene(Scene* scene);
    // Takes effect at step 3 of the next frame (a later call in the same frame wins).
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_.get(); }
    Scene* pendingScene() const { return pending_.get(); }
    // Called after a scene has entered (the headless log's "scene" line).
    void setSceneEnteredHook(std::function<void(Scene*)> hook) { sceneEntered_ = std::move(hook); }
    // Removes the running scene and every engine object (shutdown and tests).
    void end();

    const DrawList& drawList() const { return drawList_; }

    // --- shared parts ------------------------------------------------------------------------
    ActionManager& actions() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    TouchDispatcher& touches() { return touches_; }
    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }
    AssetLocator& assets() { return assets_; }
    Diagnostics& diagnostics() { return diagnostics_; }
    // Seeded random source (particles), so headless runs repeat exactly.
    std::mt19937& random() { return random_; }
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    // Services; never null (silent defaults until the platform installs its own). Audio goes
    // through the engine's music ducking, which passes every call on to the platform's.
    AudioService& audio() { return ducking_; }
    DuckingAudio& ducking() { return ducking_; }
    SettingsStore& settings() { return *services_.settings; }
    HostService& host() { return *services_.host; }
    PlayRecorder& recorder() { return *services_.recorder; }
    // Installs the platform's services (null members keep the defaults). Not owned.
    void setServices(const Services& s);

    // Pixel bytes of pictures no node holds that the texture cache keeps for a quick return.
    static constexpr std::size_t kUnusedPictureBytes = 4u << 20;

private:
    Director();
    ~Director();
    void enter(Scene* scene);
    // The scene leaves the stage; the reference handed in is dropped on return.
    void leave(RefPtr<Scene> scene);

    Size winSize_{1136, 640};
    float pixelsPerMillimetre_ = 0;
    std::unique_ptr<GLView> glView_;
    double frameInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    double time_ = 0;
    uint64_t frames_ = 0;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    std::function<void(Scene*)> sceneEntered_;
    DrawList drawList_;
    ActionManager actions_;
    Scheduler scheduler_;
    TouchDispatcher touches_;
    TextureCache textures_;
    FontCache fonts_;
    AssetLocator assets_;
    Diagnostics diagnostics_;
    std::mt19937 random_{12345};
    Services services_;
    DuckingAudio ducking_;
    struct Defaults;
    std::unique_ptr<Defaults> defaults_;
};

// Shorthand used throughout engine and game code.
inline Director& director() {
    return Director::instance();
}

}  // namespace eng
