// Presented frames of the game in the browser: one game frame and one WebGL drawing per
// requestAnimationFrame callback, as the web player makes them, counted over several seconds.
// The gaps between callbacks are the gaps between presented frames: a frame the browser could
// not show in time delays the next callback. Scenes: the limit (a view-sized texture copied
// texel for pixel with one quad, bench/support/CopyLimit.h, on the same context), one
// full-screen picture drawn by the renderer, the menu (of a fresh game), a learning card and the
// tracing scene at 0, 10,000 and 100,000 stamps, the same scenes and stamps as bench/desktop. The
// page's loading screen goes at the first drawn frame, as the game's does.
// Prints one JSON line a scene to the console:
//   {"bench":"frame","scene":S,"stamps":N,"frames":F,"fps":…,"mean_gap_ms":…,"p95_gap_ms":…,
//    "busy_ms":…,"calls":…,"quads":…,"kept":…,"redrawn_px":…,"region_px":…,"uploads":…}
// where calls, kept (the share of frames drawn through the kept frame), redrawn_px (pixels drawn
// again into it) and region_px (pixels of regions drawn over it) are means over the frames, and
// uploads counts the textures uploaded during them; and a last {"bench":"done"}.
// bench/web/frames.mjs loads it in headless chromium; the page's query "?seconds=S" sets the
// counting time of each scene (default 12).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/CopyLimit.h"
#include "bench/support/TracingStamps.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "platform/headless/Runner.h"
#include "platform/shared/GlApi.h"
#include "platform/shared/Renderer.h"

namespace {

constexpr int kW = 1136, kH = 640;
// Before counting: uploads, the first bake, the browser settling.
constexpr int kWarmFrames = 20;
constexpr double kWarmMs = 1500;

struct Bench;

struct Phase {
    std::string scene;
    std::function<void()> setUp;
    const eng::DrawList& (Bench::*frame)();
    bool copy = false;  // the limit: the frame is the copy, not the renderer's drawing
};

struct Bench {
    shared::GlApi gl;
    std::unique_ptr<shared::Renderer> renderer;
    std::unique_ptr<bench_support::CopyLimit> limit;
    std::unique_ptr<headless::Runner> game;
    bench_support::TracingStamps stamps;
    eng::DrawList quad;
    eng::Texture* quadTexture = nullptr;
    double countSeconds = 12;

    std::vector<Phase> phases;
    std::size_t phase = 0;
    int warm = 0;
    bool shown = false;  // the first frame is drawn
    double warmFrom = 0;
    double startedAt = 0, lastAt = 0, busyMs = 0;
    // Sums over the counted frames: draw calls, frames drawn through the kept frame, pixels
    // drawn again into it and pixels of regions drawn over it.
    double calls = 0, kept = 0, redrawn = 0, regions = 0;
    double uploads = 0, uploadsFrom = 0;
    std::vector<double> gaps;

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
        renderer = std::make_unique<shared::Renderer>(gl);
        std::string error;
        if (!renderer->init(&error)) return error;
        countSeconds = EM_ASM_DOUBLE({
            const s = Number(new URLSearchParams(location.search).get('seconds'));
            return s > 0 ? s : 12;
        });
        return "";
    }

    void launch() {
        if (quadTexture) quadTexture->release();
        quadTexture = nullptr;
        game.reset();
        headless::Options o;
        o.width = kW;
        o.height = kH;
        o.assets = "/assets";
        o.quiet = true;
        game = std::make_unique<headless::Runner>(o);
        game->launch();
        game->wait(2.0);
    }

    const eng::DrawList& gameFrame() {
        game->frame();
        return eng::director().drawList();
    }

    const eng::DrawList& quadFrame() {
        game->frame();  // the game runs on, unseen, so the figure is the drawing's alone
        if (!quadTexture) {
            quadTexture = eng::director().textures().get("PlayArea_BG.jpg");
            quadTexture->retain();  // the cache frees what no node holds
        }
        quad.clear();
        eng::DrawItem& item = quad.emplace_back();
        item.texture = quadTexture;
        item.width = float(quadTexture->width());
        item.height = float(quadTexture->height());
        item.world = eng::Affine::scaling(kW / item.width, kH / item.height);
        return quad;
    }

    void startLimit() {
        launch();
        std::string error;
        limit = std::make_unique<bench_support::CopyLimit>(gl);
        if (!limit->init(kW, kH, &error))
            std::printf("{\"bench\":\"error\",\"text\":\"%s\"}\n", error.c_str());
    }

    void plan() {
        phases.push_back({"limit", [this] { startLimit(); }, &Bench::quadFrame, true});
        phases.push_back({"one picture", [] {}, &Bench::quadFrame});
        // A fresh game at its menu, so that every run counts the same stretch of the menu's
        // animation (the game ran on through the phases before, for as many frames as their
        // frame rates made, and the menu's wide moments fell into the count or not).
        phases.push_back({"menu", [this] { launch(); }, &Bench::gameFrame});
        phases.push_back({"card",
                          [this] {
                              game->tap({799, 440});  // the menu's learning button
                              game->wait(3.0);
                          },
                          &Bench::gameFrame});
        for (std::size_t n : {std::size_t(0), std::size_t(10000), std::size_t(100000)}) {
            phases.push_back({"tracing",
                              [this, n] {
                                  if (n == 0) {
                                      launch();
                                      stamps = bench_support::TracingStamps();
                                      stamps.enterTracing(*game);
                                  }
                                  stamps.setStamps(n);
                              },
                              &Bench::gameFrame});
        }
    }

    void report() {
        const Phase& p = phases[phase];
        const double total = lastAt - startedAt;
        std::vector<double> sorted = gaps;
        std::sort(sorted.begin(), sorted.end());
        const double p95 =
            sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        const shared::Renderer::Stats& st = renderer->lastFrame();
        const double n = double(gaps.size());
        std::printf(
            "{\"bench\":\"frame\",\"scene\":\"%s\",\"stamps\":%zu,\"frames\":%zu,\"fps\":%.2f,"
            "\"mean_gap_ms\":%.3f,\"p95_gap_ms\":%.3f,\"busy_ms\":%.3f,\"calls\":%.1f,"
            "\"quads\":%llu,\"kept\":%.2f,\"redrawn_px\":%.0f,\"region_px\":%.0f,\"uploads\":%.0f}"
            "\n",
            p.scene.c_str(), p.scene == "tracing" ? stamps.count() : std::size_t(0), gaps.size(),
            n / (total / 1000), total / n, p95, busyMs / n, calls / n,
            static_cast<unsigned long long>(st.quads), kept / n, redrawn / n, regions / n,
            uploads - uploadsFrom);
    }

    // One requestAnimationFrame callback; false when every scene is done.
    bool tick() {
        const double now = emscripten_get_now();
        if (phase >= phases.size()) return false;
        Phase& p = phases[phase];
        if (warm == 0) {
            p.setUp();
            // The page's context keeps its pixels, as the game's; the limit drew there before.
            EmscriptenWebGLContextAttributes made;
            renderer->setDrawablePreserved(emscripten_webgl_get_context_attributes(
                                               emscripten_webgl_get_current_context(), &made) ==
                                               EMSCRIPTEN_RESULT_SUCCESS &&
                                           made.preserveDrawingBuffer);
            warmFrom = now;
        }
        const double t0 = emscripten_get_now();
        const eng::DrawList& list = (this->*p.frame)();
        if (p.copy) {
            limit->draw();
        } else {
            renderer->drawFrame(list, {kW, kH}, {0, 0, kW, kH}, kW, kH);
        }
        const double busy = emscripten_get_now() - t0;
        if (!shown) {
            // The loading screen goes at the first drawn frame, as the game's page hides it
            // (without the rest of the page's first-frame work: no service worker filling its
            // cache during the counts). Left, it covered the canvas for the whole run, and the
            // browser drew it over every frame.
            shown = true;
            EM_ASM({
                const loading = document.getElementById('loading');
                if (loading) loading.classList.add('done');
            });
        }
        if (warm < kWarmFrames) {
            if (++warm == kWarmFrames && now - warmFrom < kWarmMs) --warm;
            if (warm == kWarmFrames) {
                gl.Finish();  // what the warm frames left the GPU to do is not counted
                startedAt = lastAt = emscripten_get_now();  // after the wait
                gaps.clear();
                busyMs = calls = kept = redrawn = regions = 0;
                uploadsFrom = uploads = double(renderer->textures().uploads());
            }
            return true;
        }
        gaps.push_back(now - lastAt);
        lastAt = now;
        busyMs += busy;
        if (!p.copy) {
            const shared::Renderer::Stats& st = renderer->lastFrame();
            calls += double(st.drawCalls);
            kept += st.keptFrame ? 1 : 0;
            redrawn += st.redrawnPixels < 0 ? double(kW) * kH : double(st.redrawnPixels);
            regions += double(st.regionPixels);
            uploads = double(renderer->textures().uploads());
        }
        if (now - startedAt >= countSeconds * 1000) {
            report();
            ++phase;
            warm = 0;
            if (phase == phases.size()) {
                std::printf("{\"bench\":\"done\"}\n");
                return false;
            }
        }
        return true;
    }
};

Bench bench;

EM_BOOL onFrame(double, void*) {
    return bench.tick() ? EM_TRUE : EM_FALSE;
}

}  // namespace

int main() {
    const std::string error = bench.open();
    if (!error.empty()) {
        std::printf("{\"bench\":\"error\",\"text\":\"%s\"}\n", error.c_str());
        return 1;
    }
    bench.plan();
    emscripten_request_animation_frame_loop(onFrame, nullptr);
    return 0;
}
