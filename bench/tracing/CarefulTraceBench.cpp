// The careful tracing rule on its own: the work it adds to each move event while a finger
// follows a letter. One event = touchMoved (the move followed in 4-unit steps along the
// stroke) and a mayReach question for each of the letter's checkpoints, the most the scene's
// checkpoint scan can ask. The finger goes round the whole letter with a 15-unit wobble,
// 6 units a move; O (one closed curve of 241 points) and L (two straight strokes) at the
// loosest tolerance (60, the widest search along the stroke) and the strictest (25). Also the
// heap the rule holds for a letter (its measured strokes) and the size of the rule object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "game/tracing/CarefulTrace.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/LetterPaths.h"
#include "game/tracing/StrokeGeometry.h"

namespace {

struct Move {
    eng::Vec2 p;
    bool touchDown;
};

// Each stroke from its start in a new touch, 6 units a move, wobbling 15 units to the sides.
std::vector<Move> wobblyTrace(int letter) {
    std::vector<Move> out;
    const tracing::LetterPaths* paths = tracing::letterPaths(letter);
    for (int s = 0; s < paths->strokeCount; ++s) {
        const tracing::MeasuredStroke stroke(paths->strokes[s]);
        for (float along = 0; along <= stroke.length(); along += 6) {
            const eng::Vec2 p = stroke.pointAt(along), q = stroke.pointAt(along + 1);
            const float len = std::max(1e-3f, std::hypot(q.x - p.x, q.y - p.y));
            const float offset = 15 * std::sin(along / 48 * 6.2831853f);
            out.push_back(
                {{p.x - (q.y - p.y) / len * offset, p.y + (q.x - p.x) / len * offset}, along == 0});
        }
    }
    return out;
}

void BM_CarefulTrace_Move(benchmark::State& state) {
    const int letter = static_cast<int>(state.range(0));
    const int setting = static_cast<int>(state.range(1));
    const std::vector<Move> moves = wobblyTrace(letter);
    const int checkpoints = tracing::letterSlot(letter)->placedCount;
    tracing::CarefulTrace trace;
    long long events = 0, reachable = 0;
    for (auto _ : state) {
        trace.layOut(letter, tracing::CarefulTrace::toleranceFor(setting));
        int next = 1;
        for (const Move& m : moves) {
            if (m.touchDown) {
                trace.touchEnded();
                trace.touchBegan(m.p);
                continue;
            }
            trace.touchMoved(m.p);
            for (int k = 1; k <= checkpoints; ++k) {
                if (!trace.mayReach(k)) continue;
                ++reachable;
                // Reach the next checkpoint as soon as the rule allows it, to keep the chain
                // moving as it does in the scene.
                if (k == next) {
                    trace.reached(k);
                    ++next;
                }
            }
            ++events;
        }
        benchmark::DoNotOptimize(reachable);
    }
    // The heap the rule holds for the letter: its strokes, measured once per layout.
    const long long before = bench_alloc::liveBytes();
    tracing::CarefulTrace measured;
    measured.layOut(letter, tracing::CarefulTrace::toleranceFor(setting));
    state.counters["layout_heap_B"] = static_cast<double>(bench_alloc::liveBytes() - before);
    state.counters["per_event"] = benchmark::Counter(
        static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["moves"] = static_cast<double>(moves.size());
    state.counters["object_B"] = static_cast<double>(sizeof(tracing::CarefulTrace));
}

// Args: letter (12 = L, 15 = O), setting (1 = 60, 3 = 25).
BENCHMARK(BM_CarefulTrace_Move)->Args({15, 1})->Args({15, 3})->Args({12, 1})->Args({12, 3});

}  // namespace
