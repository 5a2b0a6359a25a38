#pragma once
// A small GL window on a virtual display of the test's own, for drawing draw lists in-process
// and reading the pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "engine/runtime/Director.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/Window.h"
#include "platform/shared/Renderer.h"

namespace desktop_test {

struct Rgba {
    int r, g, b, a;
};

class GlTestWindow {
public:
    static constexpr int kWidth = 240, kHeight = 160;

    GlTestWindow() {
        if (!display_.display().empty()) {
            setenv("DISPLAY", display_.display().c_str(), 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            unsetenv("WAYLAND_DISPLAY");
        }
    }
    ~GlTestWindow() {
        window_.reset();
        SDL_Quit();
    }

    // Empty when the window is ready, else why not.
    std::string open() {
        if (display_.display().empty()) return display_.error();
        std::string error;
        if (!desktop::Window::initVideo(&error)) return "no video: " + error;
        window_ = std::make_unique<desktop::Window>();
        if (!window_->create(kWidth, kHeight, false, eng::GLContextAttrs{}, &error))
            return "no GL window: " + error;
        window_->show();
        return {};
    }
    shared::GlApi& gl() { return window_->gl(); }

    // Draws with `r` and returns the frame's pixels (top row first).
    std::vector<uint8_t> draw(shared::Renderer& r, const eng::DrawList& list) {
        const shared::PixelRect vp{0, 0, kWidth, kHeight};
        r.drawFrame(list, {float(kWidth), float(kHeight)}, vp, kWidth, kHeight);
        return desktop::readPixels(gl(), vp);
    }

    // The pixel at window point (x, y), origin bottom left as in the draw list.
    static Rgba at(const std::vector<uint8_t>& pixels, int x, int y) {
        const std::size_t i = (std::size_t(kHeight - 1 - y) * kWidth + std::size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

private:
    VirtualDisplay display_;
    std::unique_ptr<desktop::Window> window_;
};

}  // namespace desktop_test
