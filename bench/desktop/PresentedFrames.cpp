// Presented frames of the game in a desktop window, as the player makes them: poll events, the
// game's update, drawing, swap, and the rest of the frame interval slept (vsync on where the
// driver has it). For the menu, a learning card and the tracing scene at 0, 10,000 and 100,000
// stamps, for one full-screen picture drawn by the same renderer, and for the limit: one
// view-sized texture copied texel for pixel with one quad (bench/support/CopyLimit.h), the
// cheapest frame that shows a whole picture, on the same context.
//
// Two figures a scene:
// - paced: frames per second and the 95th-percentile gap between presented frames over
//   --seconds (default 12), the player's own pacing: what a child sees;
// - cost: milliseconds per presented frame with vsync off and no sleep (swap included, so the
//   rasteriser has finished the frame), in turns of 15 frames with the limit (the limit's ms
//   and the ratio are printed beside it: load from elsewhere hits both alike).
//
//   xvfb-run -a -s "-screen 0 1280x800x24" taskset -c 0,1
//       build/default/bench/desktop/presented_frames [--seconds S] [--only NAME]
// (one line; --only NAME measures the scenes whose name holds NAME, beside the limit)
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/CopyLimit.h"
#include "bench/support/TracingStamps.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "platform/desktop/Window.h"
#include "platform/headless/Runner.h"
#include "platform/shared/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1136, kH = 640;

struct Figures {
    double fps = 0, p95GapMs = 0, costMs = 0, limitMs = 0;
    // Means over the frames timed flat out: draw calls, the share drawn through the kept
    // frame, pixels drawn again into it and pixels of regions drawn over it.
    double calls = 0, kept = 0, redrawn = 0, regions = 0;
};

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

class Bench {
public:
    bool open() {
        std::string error;
        if (!desktop::Window::initVideo(&error) ||
            !window_.create(kW, kH, false, eng::GLContextAttrs{}, &error)) {
            std::fprintf(stderr, "presented_frames: %s\n", error.c_str());
            return false;
        }
        window_.show();
        renderer_ = std::make_unique<shared::Renderer>(window_.gl());
        limitRenderer_ = std::make_unique<shared::Renderer>(window_.gl());
        limit_ = std::make_unique<bench_support::CopyLimit>(window_.gl());
        if (!renderer_->init(&error) || !limitRenderer_->init(&error)) {
            std::fprintf(stderr, "presented_frames: %s\n", error.c_str());
            return false;
        }
        return true;
    }

    // A fresh game at its menu.
    void launch() {
        headless::Options o;
        o.width = kW;
        o.height = kH;
        o.quiet = true;
        game_.reset();
        game_ = std::make_unique<headless::Runner>(o);
        game_->launch();
        game_->wait(2.0);
    }
    headless::Runner& game() { return *game_; }

    // `show` makes one frame, draws and swaps it.
    Figures measure(double paced, const std::function<void()>& show) {
        Figures f;
        // Cost: flat out, in short turns with the limit, so that both see the same machine
        // (other work on it comes and goes); the limit draws with its own program and texture
        // on the same context, so neither disturbs what the other keeps between frames.
        window_.setVsync(false);
        for (int i = 0; i < 15; ++i) show();  // uploads, the first bake
        for (int i = 0; i < 5; ++i) showLimit();
        double sceneS = 0, limitS = 0;
        int sceneN = 0, limitN = 0;
        sums_ = {};
        while (sceneS + limitS < 4.0 || sceneN < 60) {
            Clock::time_point t = Clock::now();
            counting_ = true;
            for (int i = 0; i < 15; ++i) show();
            counting_ = false;
            sceneS += seconds(t, Clock::now());
            sceneN += 15;
            t = Clock::now();
            for (int i = 0; i < 15; ++i) showLimit();
            limitS += seconds(t, Clock::now());
            limitN += 15;
        }
        f.costMs = sceneS * 1000 / sceneN;
        if (sums_.frames > 0) {
            f.calls = sums_.calls / sums_.frames;
            f.kept = sums_.kept / sums_.frames;
            f.redrawn = sums_.redrawn / sums_.frames;
            f.regions = sums_.regions / sums_.frames;
        }
        f.limitMs = limitS * 1000 / limitN;
        for (int i = 0; i < 15; ++i) show();  // settled again

        // Paced, as the player paces.
        window_.setVsync(true);
        std::vector<double> gaps;
        const double interval = 1.0 / 60;
        const Clock::time_point p0 = Clock::now();
        Clock::time_point last = p0;
        while (seconds(p0, last) < paced) {
            const Clock::time_point begin = Clock::now();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            show();
            const Clock::time_point shown = Clock::now();
            gaps.push_back(seconds(last, shown) * 1000);
            last = shown;
            const double spent = seconds(begin, shown);
            if (spent < 0.9 * interval)
                std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
        }
        gaps.erase(gaps.begin());  // from the start mark, not a frame
        f.fps = double(gaps.size()) / seconds(p0, last);
        std::sort(gaps.begin(), gaps.end());
        f.p95GapMs = gaps.empty() ? 0 : gaps[std::min(gaps.size() - 1, gaps.size() * 95 / 100)];
        return f;
    }

    void showLimit() {
        if (!limitReady_) {  // its picture comes from the game's assets
            std::string error;
            if (!limit_->init(kW, kH, &error)) {
                std::fprintf(stderr, "presented_frames: %s\n", error.c_str());
                std::exit(1);
            }
            limitReady_ = true;
        }
        limit_->draw();
        window_.swap();
    }
    // A frame of the game drawn by the renderer.
    void showGame(const eng::DrawList& list) { present(*renderer_, list); }
    // One full-screen picture drawn by a renderer of its own.
    void showQuad() { present(*limitRenderer_, quadFrame()); }

    // One full-screen textured quad.
    const eng::DrawList& quadFrame() {
        if (!quadTexture_) quadTexture_ = eng::director().textures().get("PlayArea_BG.jpg");
        if (quadTexture_) quadTexture_->retain();  // the cache frees what no node holds
        quad_.clear();
        eng::DrawItem& item = quad_.emplace_back();
        item.texture = quadTexture_;
        item.width = float(quadTexture_->width());
        item.height = float(quadTexture_->height());
        item.world = eng::Affine::scaling(kW / item.width, kH / item.height);
        return quad_;
    }

    void close() {
        if (quadTexture_) quadTexture_->release();
        quadTexture_ = nullptr;
        game_.reset();
        renderer_.reset();
        limitRenderer_.reset();
        limit_.reset();
    }

private:
    void present(shared::Renderer& renderer, const eng::DrawList& list) {
        renderer.drawFrame(list, {kW, kH}, {0, 0, kW, kH}, kW, kH);
        window_.swap();
        if (!counting_) return;
        const shared::Renderer::Stats& st = renderer.lastFrame();
        sums_.frames += 1;
        sums_.calls += double(st.drawCalls);
        sums_.kept += st.keptFrame ? 1 : 0;
        sums_.redrawn += st.redrawnPixels < 0 ? double(kW) * kH : double(st.redrawnPixels);
        sums_.regions += double(st.regionPixels);
    }
    struct Sums {
        double frames = 0, calls = 0, kept = 0, redrawn = 0, regions = 0;
    } sums_;
    bool counting_ = false;

    desktop::Window window_;
    std::unique_ptr<shared::Renderer> renderer_, limitRenderer_;
    std::unique_ptr<bench_support::CopyLimit> limit_;
    bool limitReady_ = false;
    std::unique_ptr<headless::Runner> game_;
    eng::DrawList quad_;
    eng::Texture* quadTexture_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    double paced = 12;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seconds")) paced = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "presented_frames draws in a real window and needs a display, e.g.\n"
                     "  xvfb-run -a -s \"-screen 0 1280x800x24\" %s\n",
                     argv[0]);
        return 1;
    }
    Bench b;
    if (!b.open()) return 1;
    b.launch();

    auto gameFrame = [&] {
        b.game().frame();
        b.showGame(eng::director().drawList());
    };
    struct Row {
        std::string name;
        Figures f;
    };
    std::vector<Row> rows;
    auto run = [&](const std::string& name, const std::function<void()>& show) {
        if (!only.empty() && name.find(only) == std::string::npos && name != "limit") return;
        const Figures f = b.measure(paced, show);
        rows.push_back({name, f});
        std::fprintf(stderr,
                     "%s: %.1f fps, p95 gap %.1f ms, %.2f ms a frame flat out (limit %.2f)\n",
                     name.c_str(), f.fps, f.p95GapMs, f.costMs, f.limitMs);
    };

    run("limit", [&] { b.showLimit(); });
    run("one picture", [&] { b.showQuad(); });
    run("menu", gameFrame);
    b.game().tap({799, 440});  // the menu's learning button
    b.game().wait(3.0);
    run("card", gameFrame);

    b.launch();
    bench_support::TracingStamps stamps;
    if (!stamps.enterTracing(b.game())) {
        std::fprintf(stderr, "presented_frames: no tracing board\n");
        return 1;
    }
    for (std::size_t n : {std::size_t(0), std::size_t(10000), std::size_t(100000)}) {
        stamps.setStamps(n);
        run("tracing/" + std::to_string(n), gameFrame);
    }
    run("tracing/100000+1 a frame", [&] {
        stamps.addStamp();
        gameFrame();
    });
    stamps.setStamps(0);

    std::printf("%-26s %6s %11s %12s %9s %8s %6s %6s %11s %10s\n", "scene", "fps", "p95 gap ms",
                "ms flat out", "limit ms", "x limit", "calls", "kept %", "redrawn px", "region px");
    for (const Row& r : rows)
        std::printf("%-26s %6.1f %11.1f %12.2f %9.2f %8.2f %6.1f %6.0f %11.0f %10.0f\n",
                    r.name.c_str(), r.f.fps, r.f.p95GapMs, r.f.costMs, r.f.limitMs,
                    r.f.costMs / r.f.limitMs, r.f.calls, 100 * r.f.kept, r.f.redrawn, r.f.regions);
    b.close();
    SDL_Quit();
    return 0;
}
