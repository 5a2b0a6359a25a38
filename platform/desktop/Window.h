#pragma once
// The SDL window and its OpenGL context.
#include <SDL2/SDL.h>

#include <string>

#include "engine/runtime/Director.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/ViewMapping.h"

namespace desktop {

// The window's class (X11 WM_CLASS, Wayland app id): the installed .desktop entry's
// StartupWMClass names it, so the dock shows the game's icon for its window.
inline constexpr char kWindowClass[] = "abc-trail";
// The window's title, as the taskbar and the desktop entry name the game.
inline constexpr char kWindowTitle[] = "ABC Trail";

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video with windows of class kWindowClass (unless SDL_VIDEO_X11_WMCLASS or
    // SDL_VIDEO_WAYLAND_WMCLASS says otherwise); false when there is no display (with SDL's
    // reason in *error).
    static bool initVideo(std::string* error);
    // The environment settings initVideo makes (the window class), made at once: for a caller
    // that starts threads before initVideo, as changing the environment while another thread
    // reads it is a race.
    static void setVideoEnvironment();

    // Creates the window, still hidden, and its context with the surface attributes `attrs`:
    // an OpenGL 2.1 context, or OpenGL ES 2.0 when that is all the driver offers. The size is
    // in window units; `fullscreen` takes the screen's size instead.
    bool create(int width, int height, bool fullscreen, const eng::GLContextAttrs& attrs,
                std::string* error);
    void setTitle(const std::string& title);
    void show();
    // Fullscreen at the desktop's size, or back to a window of `width` x `height`.
    bool isFullscreen() const;
    void setFullscreen(bool on, int width, int height);
    // Vsync when the driver offers it.
    void setVsync(bool on);
    void swap();
    // Makes this window's context current again (after drawing elsewhere).
    void makeCurrent();

    shared::ViewMapping mapping(eng::Size view) const;
    // The drawable's size in pixels.
    void drawableSize(int& w, int& h) const;
    // The horizontal dots per inch SDL reports for the window's display; false when it cannot
    // tell.
    bool displayDpi(float& dpi) const;
    uint32_t id() const { return SDL_GetWindowID(window_); }
    SDL_Window* sdl() const { return window_; }
    shared::GlApi& gl() { return gl_; }

private:
    bool makeContext(bool es, const eng::GLContextAttrs& attrs, int width, int height,
                     uint32_t flags, std::string* error);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    shared::GlApi gl_;
};

}  // namespace desktop
