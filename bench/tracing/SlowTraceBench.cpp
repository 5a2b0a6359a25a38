// A long, slow trace: 10,000 move events over the paint area, each leaving a stamp, then a
// pick on the letter stand that lays the letter out again and removes every stamp.
//
// BM_SlowTrace_Handler times the move handler alone; BM_SlowTrace_Frames times each event
// with the frame that follows it (actions, timers and drawing every stamp), as the game runs.
// BM_JumpTrace_Handler times 550 quick moves, each 200 window pixels (210 board units) from
// the last, which the brush walks in 18 steps with a stamp each.
// All report the heap before the trace, at its peak and after the pick.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/CountingAllocator.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr int kMoves = 10000;
// As many stamps as the slow trace leaves (550 x 18 = 9,900), so that the vectors primed by
// the first trace hold them and the heap figures compare.
constexpr int kJumps = 550;
// 200 window pixels at 1136 x 640, where the board is drawn at 0.95.
constexpr float kJumpUnits = 200 / 0.95f;
constexpr int kStepsPerJump = 18;  // ceil(210.5 / 12)
constexpr float kFrame = 1.0f / 60;

struct Bench {
    Learn_Part2_Trace* layer = nullptr;
    eng::Node* board = nullptr;

    // Board point to a view-space touch.
    eng::TouchList at(eng::Vec2 boardPoint) const {
        const eng::Vec2 world = board->toWorldSpace(boardPoint);
        return {{0, eng::director().viewToGL(world)}};  // (x, H - y) both ways
    }
    void frames(int n) const {
        for (int i = 0; i < n; ++i) eng::director().mainLoop(kFrame);
    }
    // A slow scribble to and fro over the paint area (board 151..551 x 43..443), 1.5 px a
    // move, in rows 6.5 px apart below checkpoint 1, so the letter never completes.
    static eng::Vec2 pathPoint(int i) {
        const int row = i / 240, col = i % 240;
        const float x = 170 + 1.5f * static_cast<float>(row % 2 ? 239 - col : col);
        return {x, 60 + 6.5f * static_cast<float>(row)};
    }
    // To and fro across the paint area, 200 window pixels a move, creeping upwards but staying
    // below checkpoint 1.
    static eng::Vec2 jumpPoint(int i) {
        const float x = i % 2 ? 200 + kJumpUnits : 200;
        return {x, 60 + 0.1f * static_cast<float>(i)};
    }
    void startTrace() const { layer->onTouchesBegan(at({351.5f, 403.25f}), nullptr); }
    void move(int i) const { layer->onTouchesMoved(at(pathPoint(i)), nullptr); }
    void jump(int i) const { layer->onTouchesMoved(at(jumpPoint(i)), nullptr); }
    // Tile 1 of page 1 lays out A again.
    void pickTile() const {
        layer->onTouchesBegan(at({95, -30}), nullptr);
        layer->onTouchesEnded(at({95, -30}), nullptr);
    }
    std::size_t stamps() const {
        std::size_t n = 0;
        for (const eng::Node* c : board->children()) n += c->name() == "stamp";
        return n;
    }
};

// Heap growth that the first long trace leaves in the engine's reusable vectors (the draw
// list, the board's child list, the release pool): kept for the next trace, not lost.
long long capacityKept = 0;

Bench freshScene() {
    eng::Director::reset();
    eng::Director& d = eng::director();
    d.diagnostics().setQuiet(true);
    d.assets().setRoot(ABC_ASSET_DIR);
    d.setWinSize({1136, 640});
    Tool_Index = 1;
    NEXT = 1;
    Bench b;
    b.layer = Learn_Part2_Trace::create();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(b.layer);
    d.runWithScene(scene);
    for (eng::Node* c : b.layer->children())
        if (c->name() == "traceBoard") b.board = c;
    // A second: every tile swings, the first checks have run.
    b.frames(60);
    // One long trace and pick first, drawn once at full size, so that the stamp picture is
    // cached and every vector the trace uses has grown to its size.
    const long long start = bench_alloc::liveBytes();
    b.startTrace();
    for (int i = 1; i <= kMoves; ++i) b.move(i);
    b.frames(1);
    b.pickTile();
    b.frames(2);
    capacityKept = bench_alloc::liveBytes() - start;
    return b;
}

struct Measure {
    long long before = 0, blocksBefore = 0, peak = 0, after = 0, blocksAfter = 0;
    double traceSeconds = 0, pickMs = 0;
    long long events = 0;
};

void runTrace(benchmark::State& state, bool withFrames, bool jumps = false) {
    const int moves = jumps ? kJumps : kMoves;
    Measure m;
    for (auto _ : state) {
        state.PauseTiming();
        Bench b = freshScene();
        b.startTrace();
        b.frames(1);
        m.before = bench_alloc::liveBytes();
        m.blocksBefore = bench_alloc::liveBlocks();
        bench_alloc::resetPeak();
        // From the press to the start of the path (walked all the way): in the heap figures,
        // not in the times.
        if (jumps)
            b.jump(0);
        else
            b.move(0);
        const std::size_t first = b.stamps();
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 1; i <= moves; ++i) {
            if (jumps)
                b.jump(i);
            else
                b.move(i);
            if (withFrames) b.frames(1);
        }
        const auto t1 = std::chrono::steady_clock::now();

        state.PauseTiming();
        m.traceSeconds += std::chrono::duration<double>(t1 - t0).count();
        m.events += moves;
        b.frames(1);
        m.peak = bench_alloc::peakBytes();
        const std::size_t painted = b.stamps() - first;
        const auto p0 = std::chrono::steady_clock::now();
        b.pickTile();
        b.frames(1);  // the removed stamps are released by the end of the frame
        m.pickMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p0)
                       .count();
        m.after = bench_alloc::liveBytes();
        m.blocksAfter = bench_alloc::liveBlocks();
        const std::size_t left = b.stamps();
        eng::Director::reset();
        state.ResumeTiming();
        const std::size_t perMove = jumps ? kStepsPerJump : 1;
        if (painted != static_cast<std::size_t>(moves) * perMove) {
            state.SkipWithError("a move left the wrong number of stamps");
            break;
        }
        if (left != 0) {
            state.SkipWithError("stamps left after the pick");
            break;
        }
    }
    state.counters["per_event_us"] = m.events ? m.traceSeconds / m.events * 1e6 : 0;
    state.counters["pick_ms"] = m.pickMs;
    state.counters["heap_before_KiB"] = static_cast<double>(m.before) / 1024;
    state.counters["heap_peak_KiB"] = static_cast<double>(m.peak) / 1024;
    state.counters["heap_after_KiB"] = static_cast<double>(m.after) / 1024;
    state.counters["left_behind_B"] = static_cast<double>(m.after - m.before);
    state.counters["left_blocks"] = static_cast<double>(m.blocksAfter - m.blocksBefore);
    state.counters["capacity_kept_KiB"] = static_cast<double>(capacityKept) / 1024;
}

void BM_SlowTrace_Handler(benchmark::State& state) {
    runTrace(state, false);
}
void BM_SlowTrace_Frames(benchmark::State& state) {
    runTrace(state, true);
}

void BM_JumpTrace_Handler(benchmark::State& state) {
    runTrace(state, false, true);
}

BENCHMARK(BM_SlowTrace_Handler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JumpTrace_Handler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SlowTrace_Frames)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
