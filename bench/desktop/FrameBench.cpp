// Whole frames of the tracing scene (game update, drawing, swap) with 0 to 100,000 brush
// stamps on the board: our renderer, with paint layers and without, against SDL's renderer
// with one SDL_RenderCopyEx call per item.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "SdlRendererBaseline.h"
#include "bench/support/TracingStamps.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/desktop/Window.h"
#include "platform/headless/Runner.h"
#include "platform/shared/Renderer.h"

namespace {

constexpr int kW = 1136, kH = 640;

// The game in its tracing scene, on the headless runner's fixed clock, plus both renderers.
struct Bench {
    desktop::Window window;
    std::unique_ptr<shared::Renderer> ours;
    desktop_bench::SdlRendererBaseline sdl;
    std::unique_ptr<headless::Runner> game;
    bench_support::TracingStamps stamps;

    bool open() {
        std::string error;
        if (!desktop::Window::initVideo(&error) ||
            !window.create(kW, kH, false, eng::GLContextAttrs{}, &error)) {
            std::fprintf(stderr, "desktop_bench: %s\n", error.c_str());
            return false;
        }
        window.show();
        window.setVsync(false);
        ours = std::make_unique<shared::Renderer>(window.gl());
        if (!ours->init(&error) || !sdl.open(kW, kH)) {
            std::fprintf(stderr, "desktop_bench: no renderer: %s %s\n", error.c_str(),
                         SDL_GetError());
            return false;
        }
        headless::Options o;
        o.width = kW;
        o.height = kH;
        o.quiet = true;
        game = std::make_unique<headless::Runner>(o);
        game->launch();
        if (stamps.enterTracing(*game)) return true;
        std::fprintf(stderr, "desktop_bench: no tracing board\n");
        return false;
    }

    // Seconds spent in the game's update and in our renderer's own work, over the timed frames.
    double gameSeconds = 0, drawSeconds = 0;

    void oursFrame() {
        using Clock = std::chrono::steady_clock;
        window.makeCurrent();
        const auto t0 = Clock::now();
        game->frame();
        const auto t1 = Clock::now();
        ours->drawFrame(eng::director().drawList(), {kW, kH}, {0, 0, kW, kH}, kW, kH);
        const auto t2 = Clock::now();
        window.swap();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        drawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    void sdlFrame() {
        game->frame();
        sdl.drawFrame(eng::director().drawList());
    }
};

Bench* bench = nullptr;

// The game's own share of a frame (update and building the draw list), drawing nothing.
void BM_Frame_GameOnly(benchmark::State& state) {
    bench->stamps.setStamps(std::size_t(state.range(0)));
    for (auto _ : state) bench->game->frame();
    bench->stamps.setStamps(0);
}

void run(benchmark::State& state, bool baking, bool growing, bool viaSdl) {
    bench->stamps.setStamps(std::size_t(state.range(0)));
    bench->ours->setBaking(baking);
    const std::function<void()> frame = [&] { viaSdl ? bench->sdlFrame() : bench->oursFrame(); };
    for (int i = 0; i < 3; ++i) frame();  // uploads, and the first bake
    bench->gameSeconds = bench->drawSeconds = 0;
    for (auto _ : state) {
        if (growing) bench->stamps.addStamp();
        frame();
    }
    state.counters["stamps"] = double(bench->stamps.count());
    if (!viaSdl) {
        const shared::Renderer::Stats& st = bench->ours->lastFrame();
        state.counters["calls"] = double(st.drawCalls);
        state.counters["quads"] = double(st.quads);
        state.counters["baked"] = double(st.bakedItems);
        // Milliseconds per frame in the game's update and in issuing our draw calls; the rest
        // of a frame is the rasteriser finishing and the swap.
        const double n = double(state.iterations());
        state.counters["game_ms"] = bench->gameSeconds * 1000 / n;
        state.counters["draw_ms"] = bench->drawSeconds * 1000 / n;
    }
    bench->stamps.setStamps(0);
}

void BM_Frame_Ours(benchmark::State& s) {
    run(s, true, false, false);
}
void BM_Frame_OursWhileTracing(benchmark::State& s) {
    run(s, true, true, false);
}
void BM_Frame_OursWithoutPaintLayers(benchmark::State& s) {
    run(s, false, false, false);
}
void BM_Frame_SdlRenderCopyEx(benchmark::State& s) {
    run(s, true, false, true);
}

const std::vector<int64_t> kCounts{0, 1000, 10000, 100000};

}  // namespace

BENCHMARK(BM_Frame_GameOnly)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Ours)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_OursWhileTracing)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_OursWithoutPaintLayers)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_SdlRenderCopyEx)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "desktop_bench draws in real windows and needs a display, e.g.\n"
                     "  xvfb-run -a -s \"-screen 0 1280x800x24\" %s\n",
                     argv[0]);
        return 1;
    }
    Bench b;
    bench = &b;
    if (!b.open()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    b.game.reset();
    b.ours.reset();
    return 0;
}
