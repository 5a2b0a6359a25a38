// Visiting a scene and building its draw list, for many sprites under one parent.
#include <benchmark/benchmark.h>

#include "bench/engine/BenchScene.h"

namespace {

void BM_VisitSprites(benchmark::State& state) {
    bench::freshDirector();
    const int count = int(state.range(0));
    bench::spriteField(count);
    eng::Scene* scene = eng::director().runningScene();
    eng::DrawList list;
    list.reserve(std::size_t(count) + 16);
    for (auto _ : state) {
        list.clear();
        scene->visit(list, eng::Affine::identity());
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
    if (list.size() != std::size_t(count)) state.SkipWithError("wrong number of draw items");
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    state.SetComplexityN(count);
    eng::Director::reset();
}
BENCHMARK(BM_VisitSprites)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// A board that keeps its sprites' drawing, unchanged since the last frame: the visit hands on
// the kept list instead of visiting 100,000 nodes. `grow`: one sprite more every frame, as
// while tracing.
void visitKept(benchmark::State& state, bool grow) {
    bench::freshDirector();
    const int count = int(state.range(0));
    eng::Node* board = bench::spriteField(count, true);
    eng::Scene* scene = eng::director().runningScene();
    eng::DrawList list;
    scene->visit(list, eng::Affine::identity());
    int added = 0;
    for (auto _ : state) {
        if (grow) {
            state.PauseTiming();
            eng::Sprite* s = eng::Sprite::create("stamp.png");
            s->setPosition(float(added % 1000), 500);
            board->addChild(s);
            ++added;
            state.ResumeTiming();
        }
        list.clear();
        scene->visit(list, eng::Affine::identity());
        benchmark::DoNotOptimize(list.retained().data());
        benchmark::ClobberMemory();
    }
    if (list.flattened().size() != std::size_t(count + added))
        state.SkipWithError("wrong number of draw items");
    state.counters["nodes"] = double(count + added);
    eng::ReleasePool::instance().drain();
    eng::Director::reset();
}
void BM_VisitKeptSpritesUnchanged(benchmark::State& state) {
    visitKept(state, false);
}
void BM_VisitKeptSpritesGrowing(benchmark::State& state) {
    visitKept(state, true);
}
BENCHMARK(BM_VisitKeptSpritesUnchanged)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisitKeptSpritesGrowing)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same through the director's frame (input, actions, timers, visit into its own list,
// pool drain), with every sprite moved each frame so that no cached transform is reused.
void BM_FrameMovingSprites(benchmark::State& state) {
    bench::freshDirector();
    const int count = int(state.range(0));
    eng::Node* board = bench::spriteField(count);
    eng::director().mainLoop(1.0f / 60);
    float shift = 0;
    for (auto _ : state) {
        shift += 0.5f;
        for (eng::Node* s : board->children()) s->setPosition(s->position().x, shift);
        eng::director().mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(eng::director().drawList().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    eng::Director::reset();
}
BENCHMARK(BM_FrameMovingSprites)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
