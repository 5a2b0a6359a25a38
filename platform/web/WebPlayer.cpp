#include "platform/web/WebPlayer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/CountedKeys.h"
#include "game/app/StoredSettings.h"
#include "game/scene_base/SceneSwitch.h"
#include "game/tracing/TracingScene.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/Renderer.h"
#include "platform/shared/ScreenDensity.h"
#include "platform/shared/TouchInput.h"
#include "platform/web/CanvasView.h"
#include "platform/web/WebServices.h"
#include "platform/web/WebSheet.h"

// Implemented in js/page.js: the page hides its loading screen at the first drawn frame; the
// random seed comes from crypto.getRandomValues; abc_storage_listen calls abc_storage_changed
// for each storage event of another tab; the page tells whether a scene's files have all
// arrived, and shows a ring while a switch waits.
extern "C" {
void abc_first_frame_drawn();
uint32_t abc_random_seed();
void abc_storage_listen();
int abc_scene_files_ready(const char* scene);
void abc_scene_waiting(const char* scene);
}

// A phone or tablet: a touch screen whose main pointer is a finger.
EM_JS(int, abc_touch_device, (), {
    const coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    return coarse || navigator.maxTouchPoints > 0 ? 1 : 0;
});

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetRoot = "/assets";  // where the page's loader puts the asset files
// The longest step the game is given in one frame (a stall, a slow tab).
constexpr double kMaxFrameDt = 0.25;

class Session {
public:
    Session(const WebOptions& o, eng::Application& app) : options_(o), app_(app) {}
    std::string start();
    // Another tab saved `key` ("" when it cleared the storage): the store reads it again and
    // what shows it follows (volumes, the stand's stars).
    void storageChanged(const std::string& key);
    static inline Session* current = nullptr;

private:
    static void frame(void* self) { static_cast<Session*>(self)->frame(); }
    void frame();
    // Reads the canvas element's size and sizes its drawing buffer to match; true if changed.
    bool fitCanvas();
    void background();
    void foreground();
    void installInput();
    // A switch to a scene whose files are still arriving waits (the running scene goes on,
    // a ring over it) and is made at the first frame they are all here.
    void installSceneGate();
    void resumeWaitingSwitch();
    eng::Vec2 toView(long cssX, long cssY) const {
        return view_.canvasToView({float(cssX), float(cssY)});
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self);

    WebOptions options_;
    eng::Application& app_;
    std::unique_ptr<WebServices> services_;
    shared::GlApi gl_;
    std::unique_ptr<shared::Renderer> renderer_;
    shared::TouchInput input_;
    CanvasView view_;
    bool resized_ = false;
    bool backgrounded_ = false;
    bool firstFrameDrawn_ = false;
    std::string waitingScene_;
    std::function<void()> waitingSwitch_;
    double last_ = 0;  // ms, emscripten_get_now()
};

bool Session::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    const int w = std::max(1, int(std::lround(cssW * ratio)));
    const int h = std::max(1, int(std::lround(cssH * ratio)));
    view_.cssW = cssW;
    view_.cssH = cssH;
    eng::director().setPixelsPerMillimetre(
        shared::browserPixelsPerMillimetre(abc_touch_device() != 0, ratio));
    if (w == view_.bufferW && h == view_.bufferH) return false;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    view_.bufferW = w;
    view_.bufferH = h;
    return true;
}

std::string Session::start() {
    eng::Director::reset();
    eng::Director& d = eng::director();
    d.assets().setRoot(kAssetRoot);
    services_ = std::make_unique<WebServices>(options_.log);
    d.setServices(services_->services());
    // A child plays here, not a test script: the parent gate's questions (and the particles)
    // differ from visit to visit, so no question is learnt by heart.
    d.setRandomSeed(abc_random_seed());
    installSheetWriter();
    if (shared::EventLog* log = services_->log.get())
        d.setSceneEnteredHook([log](eng::Scene* s) { log->sceneEntered(s); });

    app_.setGLContextAttributes();
    const eng::GLContextAttrs attrs = eng::GLView::contextAttrs();
    EmscriptenWebGLContextAttributes ca;
    emscripten_webgl_init_context_attributes(&ca);
    ca.alpha = EM_FALSE;  // the page behind the canvas never shows through
    ca.depth = attrs.depth > 0;
    ca.stencil = attrs.stencil > 0;
    ca.antialias = attrs.multisampling > 0;
    ca.majorVersion = 1;
    ca.minorVersion = 0;
    // The renderer draws with WebGL 1 alone; turning on every extension the browser offers
    // (emscripten's default) costs a round trip to the GPU process for each.
    ca.enableExtensionsByDefault = EM_FALSE;
    // The canvas keeps its pixels between frames: a frame through the renderer's kept last
    // frame shows only what changed, not a copy of the whole view (in a software-drawn page
    // that copy is most of a frame's cost).
    ca.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &ca);
    if (ctx <= 0) return "this browser cannot draw the game (no WebGL)";
    emscripten_webgl_make_context_current(ctx);
    gl_.load(true, nullptr);
    renderer_ = std::make_unique<shared::Renderer>(gl_);
    std::string error;
    if (!renderer_->init(&error)) return error;
    // The context the page made early is the one used: what it keeps is what it was made with.
    EmscriptenWebGLContextAttributes made;
    if (emscripten_webgl_get_context_attributes(ctx, &made) == EMSCRIPTEN_RESULT_SUCCESS)
        renderer_->setDrawablePreserved(made.preserveDrawingBuffer);

    // The page sized the canvas before it made the context: fitCanvas leaves a size that fits.
    emscripten_get_canvas_element_size(kCanvas, &view_.bufferW, &view_.bufferH);
    fitCanvas();
    d.setWinSize({float(view_.bufferW), float(view_.bufferH)});
    view_.window = view_.scene = d.winSize();
    installInput();
    installSceneGate();
    if (!app_.onLaunch()) return "the game failed to launch";
    current = this;
    abc_storage_listen();

    last_ = emscripten_get_now();
    emscripten_set_main_loop_arg(&Session::frame, this, 0, EM_FALSE);
    // The menu is ready: its first frame is drawn now rather than in the browser's next
    // animation frame, so it is there for the next refresh. A page that is not shown draws
    // it once it is, as before.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        !visibility.hidden)
        frame();
    return {};
}

void Session::storageChanged(const std::string& key) {
    services_->stored.changedElsewhere(key);
    if (key.empty() || stored::isVolumeKey(key)) stored::applyVolumes();
    if (key.empty() || eng::isCountKey(key)) Learn_Part2_Trace::showStoredProgress();
}

void Session::installSceneGate() {
    scene_base::setSwitchGate([this](const char* scene, std::function<void()> resume) {
        const std::string name = scene ? scene : "";
        if (abc_scene_files_ready(name.c_str())) {
            // This one goes ahead: one still waiting is dropped (the game ignores its resume).
            if (waitingSwitch_) {
                waitingSwitch_ = nullptr;
                abc_scene_waiting("");
            }
            return true;
        }
        waitingScene_ = name;
        waitingSwitch_ = std::move(resume);
        abc_scene_waiting(name.c_str());
        return false;
    });
}

void Session::resumeWaitingSwitch() {
    if (!waitingSwitch_ || !abc_scene_files_ready(waitingScene_.c_str())) return;
    std::function<void()> resume = std::move(waitingSwitch_);
    waitingSwitch_ = nullptr;
    abc_scene_waiting("");
    resume();
}

void Session::installInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &Session::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &Session::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &Session::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &Session::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &Session::onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &Session::onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, &Session::onMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, &Session::onMouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Session::onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   &Session::onResize);
}

void Session::frame() {
    eng::Director& d = eng::director();
    const double now = emscripten_get_now();
    if (backgrounded_ || !d.isAnimating()) {
        last_ = now;  // the clock stands still
        return;
    }
    if (resized_ || !firstFrameDrawn_) {
        resized_ = false;
        if (fitCanvas()) d.setWinSize({float(view_.bufferW), float(view_.bufferH)});
    }
    resumeWaitingSwitch();
    services_->sound.startArrivedMusic();
    input_.flush(d.touches());
    const double dt = std::clamp((now - last_) / 1000.0, 0.0, kMaxFrameDt);
    last_ = now;
    d.mainLoop(float(dt));

    // The running scene is drawn at the size it was laid out at, fitted into the canvas.
    view_.window = d.winSize();
    view_.scene = d.runningScene() ? d.runningScene()->contentSize() : d.winSize();
    const shared::ViewMapping m = view_.mapping();
    renderer_->drawFrame(d.drawList(), view_.scene, m.viewport(), m.drawableW, m.drawableH);
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        abc_first_frame_drawn();
    }
}

void Session::background() {
    if (backgrounded_) return;
    backgrounded_ = true;
    // A finger held while the page goes away is lifted where it was.
    input_.liftAll();
    input_.flush(eng::director().touches());
    services_->sound.setPageVisible(false);
    app_.onBackground();
}

void Session::foreground() {
    if (!backgrounded_) return;
    backgrounded_ = false;
    last_ = emscripten_get_now();
    services_->sound.setPageVisible(true);
    app_.onForeground();
}

EM_BOOL Session::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    Session& s = *static_cast<Session*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const eng::Vec2 p = s.toView(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                s.input_.fingerDown(t.identifier, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                s.input_.fingerMove(t.identifier, p);
                break;
            default:  // end and cancel
                s.input_.fingerUp(t.identifier, p);
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse copies of the touch
}

EM_BOOL Session::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    Session& s = *static_cast<Session*>(self);
    const eng::Vec2 p = s.toView(e->targetX, e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button == 0) s.input_.mouseDown(p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            s.input_.mouseMove(p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            if (type == EMSCRIPTEN_EVENT_MOUSELEAVE || e->button == 0) s.input_.mouseUp(p);
            break;
        default:
            break;
    }
    return EM_TRUE;
}

EM_BOOL Session::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    Session& s = *static_cast<Session*>(self);
    if (e->hidden) {
        s.background();
    } else {
        s.foreground();
    }
    return EM_FALSE;
}

EM_BOOL Session::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<Session*>(self)->resized_ = true;
    return EM_FALSE;
}

}  // namespace

std::string runPlayer(const WebOptions& options, eng::Application& app) {
    // Lives as long as the page: the browser calls its frames after main has returned.
    static Session* session = nullptr;
    if (!session) session = new Session(options, app);
    return session->start();
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void abc_storage_changed(const char* key) {
    if (web::Session::current) web::Session::current->storageChanged(key ? key : "");
}
