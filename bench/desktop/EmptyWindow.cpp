// The limit for the player's start: an empty SDL2 + OpenGL window that clears and swaps once,
// opened the way the player opens its window. Prints the milliseconds from main to that swap,
// as `abc-trail --verbose` prints them to its first drawn frame:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/default/bench/desktop/empty_window
// With --stay the window stays open until it is closed (or the process is sent SIGTERM), so
// that start_on_screen can see its frame on the screen.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/desktop/Window.h"

int main(int argc, char** argv) {
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    desktop::Window window;
    if (!desktop::Window::initVideo(&error) ||
        !window.create(1136, 640, false, eng::GLContextAttrs{}, &error)) {
        std::fprintf(stderr, "empty_window: %s\n", error.c_str());
        return 1;
    }
    window.show();
    window.gl().ClearColor(0, 0, 0, 1);
    window.gl().Clear(GL_COLOR_BUFFER_BIT);
    window.swap();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "first frame drawn %.0f ms after start\n", ms);
    SDL_Event e;
    while (stay && SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    return 0;
}
