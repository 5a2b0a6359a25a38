// Whole frames of the tracing scene in the browser (the game's update, drawing with WebGL and
// waiting for the GPU to finish) with 0, 10,000 and 100,000 brush stamps on the board, the
// same scene and stamps as bench/desktop. Prints one JSON line a stamp count to the console:
//   {"bench":"frame","stamps":N,"frames":F,"ms":…,"game_ms":…,"draw_ms":…,"calls":…,"quads":…}
// and a last {"bench":"done"}. bench/web/run.mjs loads it in headless chromium.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/TracingStamps.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/Runner.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/Renderer.h"

namespace {

constexpr int kW = 1136, kH = 640;
constexpr int kFrames = 40;  // timed frames a stamp count

struct Bench {
    desktop::GlApi gl;
    std::unique_ptr<desktop::Renderer> renderer;
    std::unique_ptr<headless::Runner> game;
    bench_support::TracingStamps stamps;

    std::string open() {
        emscripten_set_canvas_element_size("#canvas", kW, kH);
        EmscriptenWebGLContextAttributes ca;
        emscripten_webgl_init_context_attributes(&ca);
        ca.alpha = EM_FALSE;
        ca.antialias = EM_FALSE;
        ca.majorVersion = 1;
        const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &ca);
        if (ctx <= 0) return "no WebGL";
        emscripten_webgl_make_context_current(ctx);
        gl.load(true, nullptr);
        renderer = std::make_unique<desktop::Renderer>(gl);
        std::string error;
        if (!renderer->init(&error)) return error;

        headless::Options o;
        o.width = kW;
        o.height = kH;
        o.assets = "/assets";
        o.quiet = true;
        game = std::make_unique<headless::Runner>(o);
        game->launch();
        return stamps.enterTracing(*game) ? "" : "no tracing board";
    }

    double gameMs = 0, drawMs = 0;
    void frame() {
        const double t0 = emscripten_get_now();
        game->frame();
        const double t1 = emscripten_get_now();
        renderer->drawFrame(eng::director().drawList(), {kW, kH}, {0, 0, kW, kH}, kW, kH);
        gl.Finish();  // the frame counts until the GPU has drawn it
        const double t2 = emscripten_get_now();
        gameMs += t1 - t0;
        drawMs += t2 - t1;
    }

    void measure(std::size_t n) {
        stamps.setStamps(n);
        for (int i = 0; i < 3; ++i) frame();  // uploads, and the first bake
        gameMs = drawMs = 0;
        const double start = emscripten_get_now();
        for (int i = 0; i < kFrames; ++i) frame();
        const double total = emscripten_get_now() - start;
        const desktop::Renderer::Stats& st = renderer->lastFrame();
        std::printf(
            "{\"bench\":\"frame\",\"stamps\":%zu,\"frames\":%d,\"ms\":%.3f,\"game_ms\":%.3f,"
            "\"draw_ms\":%.3f,\"calls\":%llu,\"quads\":%llu}\n",
            n, kFrames, total / kFrames, gameMs / kFrames, drawMs / kFrames,
            static_cast<unsigned long long>(st.drawCalls),
            static_cast<unsigned long long>(st.quads));
    }
};

}  // namespace

int main() {
    static Bench bench;
    const std::string error = bench.open();
    if (!error.empty()) {
        std::printf("{\"bench\":\"error\",\"text\":\"%s\"}\n", error.c_str());
        return 1;
    }
    for (std::size_t n : {std::size_t(0), std::size_t(10000), std::size_t(100000)})
        bench.measure(n);
    std::printf("{\"bench\":\"done\"}\n");
    return 0;
}
