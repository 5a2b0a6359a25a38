/*
 * Owns one SDL window and the OpenGL context that draws into it. initVideo has to succeed before
 * create, which tries desktop OpenGL and then OpenGL ES, making a new window for each attempt
 * because the surface format is fixed when a window is made. The other instance methods hand the
 * stored handles to SDL and rely on create having succeeded. The destructor frees the context
 * before its window and leaves SDL's video running.
 */
#include "platform/desktop/Window.h"

#include <cstdlib>
#include <cstring>

#include "platform/desktop/DriverPin.h"

namespace desktop {

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::setVideoEnvironment() {
#if defined(__linux__)
    // SDL reads the window class from these (else it uses the executable's name, which a
    // renamed or wrapped binary would change).
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    // The last argument, 0, keeps a value that is already in the environment, so the user's choice
    // wins and a second call changes nothing.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
#endif
}

bool Window::initVideo(std::string* error) {
    // A variable that is set but empty counts as not set.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // Unless a video driver is asked for by name, SDL falls back to drawing nowhere (its
    // offscreen and dummy drivers) when there is no display: that is no window for a child.
    const bool chosen = set("SDL_VIDEODRIVER");
#if defined(__linux__)
    if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        if (error) *error = "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    // Only X11 then: probing Wayland without a compositor prints libwayland's own errors.
    if (!chosen && !set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Has to come before SDL_InitSubSystem, because SDL picks the class up while its video driver
    // starts.
    setVideoEnvironment();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) {
            *error = SDL_GetError();
            if (const char* d = std::getenv("DISPLAY"); d && *d)
                *error = std::string("cannot connect to display ") + d + ": " + *error;
        }
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Starting can succeed and still give no visible window, so the driver's name is checked
    // afterwards. The subsystems are shut again before failing, to balance the init above.
    if (!chosen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = std::string("only SDL's ") + driver + " video driver is available";
        return false;
    }
    return true;
}

bool Window::makeContext(bool es, const eng::GLContextAttrs& a, int width, int height,
                         uint32_t flags, std::string* error) {
    // These attributes are global to SDL and outlive a failed attempt, so the second attempt
    // starts from the defaults again. They must be set before SDL_CreateWindow, which chooses the
    // pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisampling > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisampling);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // OpenGL 2.1 is older than context profiles, so desktop contexts ask for none (0).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);

    window_ =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    std::string missing;
    // SDL_GL_CreateContext also makes the context current, which loading the functions depends on.
    // A context lacking a needed function counts as a failed attempt.
    if (context_ && gl_.load(es, &missing)) return true;
    // The message is built before the cleanup, while context_ still tells which step failed and
    // SDL's error text has not been replaced.
    if (error) *error = context_ ? "the OpenGL driver lacks " + missing : SDL_GetError();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    // Both handles are null again, so create can make its next attempt and the destructor has
    // nothing to free twice.
    window_ = nullptr;
    return false;
}

bool Window::create(int width, int height, bool fullscreen, const eng::GLContextAttrs& attrs,
                    std::string* error) {
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // The screen's size from the start, so the game lays out for it at launch (a hidden
        // window only takes the screen's size once shown).
        SDL_DisplayMode mode;
        // Display 0 is asked, as there is no window yet to tell which one it will be on. If the
        // query fails, the caller's size stays.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            width = mode.w;
            height = mode.h;
        }
    }
    // Taken before the attempts, so that libraries they bring in are missing from this set and can
    // be told apart afterwards.
    const std::set<std::string> before = loadedLibraries();
    std::string desktopError, esError;
    // The ES attempt runs only when the desktop one failed; when both fail, the two reasons are
    // joined into one message.
    if (makeContext(false, attrs, width, height, flags, &desktopError) ||
        makeContext(true, attrs, width, height, flags, &esError)) {
        pinLibrariesLoadedSince(before);
        return true;
    }
    if (error) *error = "no OpenGL 2.1 or OpenGL ES 2.0 context: " + desktopError + "; " + esError;
    return false;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::show() {
    SDL_ShowWindow(window_);
}

bool Window::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so the test is true
    // for either kind of fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on, int width, int height) {
    if (on == isFullscreen()) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The size is set after leaving fullscreen, because a window created fullscreen was made at
    // the screen's size and has no smaller one to return to.
    if (!on) SDL_SetWindowSize(window_, width, height);
}

void Window::setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

bool Window::displayDpi(float& dpi) const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    float horizontal = 0;
    // On failure `dpi` is left as the caller had it.
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0) return false;
    dpi = horizontal;
    return true;
}

// Window units and pixels are both asked for because they differ on a dense display: at a scale of
// 2, a window of 800 x 600 has a drawable of 1600 x 1200.
shared::ViewMapping Window::mapping(eng::Size view) const {
    shared::ViewMapping m;
    m.view = view;
    SDL_GetWindowSize(window_, &m.windowW, &m.windowH);
    SDL_GL_GetDrawableSize(window_, &m.drawableW, &m.drawableH);
    return m;
}

}  // namespace desktop
