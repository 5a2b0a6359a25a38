#include "platform/desktop/Player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/DriverPin.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SettingsPath.h"
#include "platform/desktop/StartLibraries.h"
#include "platform/desktop/StartPictures.h"
#include "platform/desktop/Window.h"
#include "platform/shared/AssetFolder.h"
#include "platform/shared/HeapTuning.h"
#include "platform/shared/Renderer.h"
#include "platform/shared/ScreenDensity.h"
#include "platform/shared/TouchInput.h"
#include "platform/shared/WindowLimits.h"
#include "platform/sheet/PdfSheet.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// The longest step the game is given in one frame: after a stall (a slow disk, a debugger)
// the game jumps at most this far.
constexpr double kMaxFrameDt = 0.25;

// About once a second at 60 frames a second.
constexpr uint64_t kFramesBetweenHeapTrims = 60;

int fail(const std::string& message) {
    std::fprintf(stderr, "abc-trail: %s\n", message.c_str());
    return 1;
}

class Session {
public:
    Session(const Options& o, eng::Application& app) : options_(o), app_(app) {}
    ~Session();
    int run();

private:
    bool handle(const SDL_Event& e);               // false: quit
    bool handleKey(const SDL_KeyboardEvent& key);  // false: quit
    void background();
    void foreground();
    void drawFrame();

    const Options& options_;
    eng::Application& app_;
    DesktopServices services_;
    Window window_;
    std::unique_ptr<shared::Renderer> renderer_;
    shared::TouchInput input_;
    bool backgrounded_ = false;
    bool shotTaken_ = false;
    bool firstFrameDrawn_ = false;
    bool startPicturesKept_ = false;
    std::string startPictures_ = startPicturesPath();
    std::string startLibrariesFile_ = startLibrariesPath();
    std::vector<std::string> startLibraries_;  // what this start loaded up to its window
    LibraryPreload preload_;
    std::string shotError_;
    Clock::time_point start_ = Clock::now();
};

Session::~Session() {
    // Scenes may still call the services while they are freed, and the GL objects must go
    // while the context exists.
    eng::Director::reset();
    renderer_.reset();
}

int Session::run() {
    // The libraries the last start loaded for its window are loaded meanwhile on a thread:
    // connecting to the display takes longer. The environment is set before the thread starts.
    Window::setVideoEnvironment();
    const std::set<std::string> atStart = loadedLibraries();
    preload_.start(startLibrariesFile_);
    std::string error;
    if (!Window::initVideo(&error)) return fail("no display to open a window on (" + error + ")");

    eng::Director::reset();
    eng::Director& d = eng::director();
    d.assets().setRoot(options_.assets.empty() ? shared::defaultAssetFolder() : options_.assets);
    // The pictures the last start drew first are decoded on two threads meanwhile: opening the
    // sound device, the window and its GL context takes longer than that.
    d.textures().decodeAhead(readStartPictures(startPictures_), 2);
    const std::string settingsPath = settingsFilePath();
    if (!services_.open(options_.logPath, settingsPath, options_.verbose, &error))
        return fail(error);
    if (options_.verbose) std::fprintf(stderr, "settings: %s\n", settingsPath.c_str());
    d.setServices(services_.services());
    // The practice sheet goes to the documents folder as a PDF; its path is printed too.
    sheet::setWriter([](const sheet::Request& request) {
        sheet::Result r = sheet_pdf::saveToDocuments(request, eng::director().assets().root());
        if (r.ok) std::printf("practice sheet saved: %s\n", r.path.c_str());
        return r;
    });
    // A person plays here, not a test script: the parent gate's questions (and the particles)
    // differ from launch to launch, so the gate's first question is never learnt by heart.
    d.setRandomSeed(std::random_device{}());
    if (services_.log) {
        shared::EventLog* log = services_.log.get();
        d.setSceneEnteredHook([log](eng::Scene* s) { log->sceneEntered(s); });
    }

    app_.setGLContextAttributes();
    if (!window_.create(options_.width, options_.height, options_.fullscreen,
                        eng::GLView::contextAttrs(), &error))
        return fail("cannot open a window: " + error);
    // What the window did not need of the last start's list is unloaded; what it did stays
    // loaded until the process ends, as the GL driver's own libraries do (Window::create).
    preload_.finish();
    pinLibrariesLoadedSince(atStart);
    startLibraries_ = librariesLoadedSince(atStart);
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    d.setWinSize({float(dw), float(dh)});
    {
        // The display's own dots per inch, or 96, in drawable pixels.
        float dpi = 0;
        const bool known = window_.displayDpi(dpi);
        const shared::ViewMapping m = window_.mapping(d.winSize());
        const float drawablePerUnit = m.windowW > 0 ? float(dw) / float(m.windowW) : 1.0f;
        d.setPixelsPerMillimetre(shared::desktopPixelsPerMillimetre(known, dpi, drawablePerUnit));
    }
    renderer_ = std::make_unique<shared::Renderer>(window_.gl());
    if (!renderer_->init(&error)) return fail(error);
    // The frame (and a screenshot of it) must fit the driver's textures and viewport.
    GLint maxTexture = 0;
    GLint maxViewport[2] = {0, 0};
    window_.gl().GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    window_.gl().GetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    const int maxSide = std::min({maxTexture > 0 ? int(maxTexture) : shared::kMaxWindowSide,
                                  maxViewport[0] > 0 ? int(maxViewport[0]) : maxTexture,
                                  maxViewport[1] > 0 ? int(maxViewport[1]) : maxTexture});
    if (maxSide > 0 && (dw > maxSide || dh > maxSide))
        return fail("the window's drawing area " + std::to_string(dw) + "x" + std::to_string(dh) +
                    " is larger than this GL driver's " + std::to_string(maxSide) +
                    " pixels a side (GL_MAX_TEXTURE_SIZE)");

    if (!app_.onLaunch()) return fail("the game failed to launch");
    // The game's GL view keeps its own name; the window carries the game's.
    window_.setTitle(kWindowTitle);
    window_.show();
    window_.setVsync(true);
    if (options_.verbose) {
        const shared::ViewMapping m = window_.mapping(d.winSize());
        std::fprintf(stderr, "window \"%s\" (GL view \"%s\") %dx%d, drawable %dx%d, %s\n",
                     kWindowTitle, d.glView() ? d.glView()->name().c_str() : "", m.windowW,
                     m.windowH, dw, dh,
                     reinterpret_cast<const char*>(window_.gl().GetString(GL_VERSION)));
    }

    Clock::time_point last = Clock::now();
    for (;;) {
        SDL_Event e;
        bool quit = false;
        while (!quit && SDL_PollEvent(&e)) quit = !handle(e);
        if (quit) {
            // Whatever the game has stored is on disk before the window goes.
            d.settings().flush();
            break;
        }
        if (!d.isAnimating()) {
            // In the background: no frames; wake for window events.
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            continue;
        }
        input_.flush(d.touches());
        const Clock::time_point now = Clock::now();
        const double dt =
            std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameDt);
        last = now;
        d.mainLoop(float(dt));
        drawFrame();
        if (shotTaken_) break;
        window_.swap();
        if (!startPicturesKept_) {
            // The first frame is on the screen: what it drew is the next start's list.
            startPicturesKept_ = true;
            d.textures().endDecodeAhead();
            writeStartPictures(startPictures_, d.textures().decodedNames());
            writeStartLibraries(startLibrariesFile_, preload_.key(), startLibraries_);
        }

        // Vsync paces the loop on a 60 Hz display. Where it does not (a virtual display, a
        // driver without vsync, a faster screen) the rest of the frame interval is slept, so
        // the game runs at the rate it asks for; the game itself follows the measured dt.
        const double interval = std::max(0.001, d.frameInterval());
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < 0.9 * interval)
            std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
    }
    if (options_.verbose) {
        std::fprintf(stderr, "%llu frames in %.2f s of game time\n",
                     static_cast<unsigned long long>(d.frames()), d.time());
    }
    if (services_.log && !services_.log->fileError().empty()) {
        const std::string why = "cannot write the log file " + options_.logPath + " (" +
                                services_.log->fileError() + "): the log is incomplete";
        if (!shotError_.empty()) fail(shotError_);
        return fail(why);
    }
    return shotError_.empty() ? 0 : fail(shotError_);
}

void Session::drawFrame() {
    eng::Director& d = eng::director();
    const shared::ViewMapping m = window_.mapping(d.winSize());
    const shared::PixelRect vp = m.viewport();
    renderer_->drawFrame(d.drawList(), d.winSize(), vp, m.drawableW, m.drawableH);
    if (d.frames() % kFramesBetweenHeapTrims == 0) shared::returnFreeHeapPages();
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        if (options_.verbose) {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
            std::fprintf(stderr, "first frame drawn %.0f ms after start\n", ms);
        }
    }
    if (!options_.screenshotPath.empty() && !shotTaken_ && d.time() >= options_.screenshotAt) {
        shotTaken_ = true;
        std::string error;
        if (!writePng(options_.screenshotPath, vp.w, vp.h, readPixels(window_.gl(), vp), &error))
            shotError_ = error;
    }
}

void Session::background() {
    if (backgrounded_) return;
    backgrounded_ = true;
    // A finger or button held while the window goes away is lifted where it was.
    input_.liftAll();
    input_.flush(eng::director().touches());
    app_.onBackground();
}

void Session::foreground() {
    if (!backgrounded_) return;
    backgrounded_ = false;
    app_.onForeground();
}

bool Session::handle(const SDL_Event& e) {
    const eng::Size view = eng::director().winSize();
    switch (e.type) {
        case SDL_QUIT:  // the window's close button, or the session ending
            return false;
        case SDL_KEYDOWN:
            return handleKey(e.key);
        case SDL_APP_WILLENTERBACKGROUND:
            background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            foreground();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != window_.id()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    background();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    foreground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches reach us as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                const eng::Vec2 p =
                    window_.mapping(view).windowToView({float(e.button.x), float(e.button.y)});
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input_.mouseDown(p);
                } else {
                    input_.mouseUp(p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.mouseMove(
                window_.mapping(view).windowToView({float(e.motion.x), float(e.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const eng::Vec2 p = window_.mapping(view).normalizedToView({e.tfinger.x, e.tfinger.y});
            const int64_t f = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                input_.fingerDown(f, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input_.fingerMove(f, p);
            } else {
                input_.fingerUp(f, p);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

// F11 toggles fullscreen and Escape leaves it; Ctrl+Q quits. Nothing else: a child's stray
// key neither quits nor leaves the game.
bool Session::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat || key.windowID != window_.id()) return true;
    const SDL_Keycode k = key.keysym.sym;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (k == SDLK_q && ctrl) return false;
    if (k == SDLK_F11) {
        window_.setFullscreen(!window_.isFullscreen(), options_.width, options_.height);
    } else if (k == SDLK_ESCAPE) {
        window_.setFullscreen(false, options_.width, options_.height);
    }
    return true;
}

}  // namespace

int runPlayer(const Options& options, eng::Application& app) {
    int code = 0;
    {
        Session session(options, app);
        code = session.run();
    }
    SDL_Quit();
    return code;
}

}  // namespace desktop
