// Memory per Sprite node: the object plus every heap byte it brings (counted by the replaced
// global allocation functions linked into this binary), reported as the bytes_per_sprite counter.
#include <benchmark/benchmark.h>

#include "bench/engine/BenchScene.h"
#include "bench/support/CountingAllocator.h"

namespace {

void BM_SpriteMemory(benchmark::State& state) {
    const int count = int(state.range(0));
    double perSprite = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::freshDirector();
        eng::Scene* scene = eng::Scene::create();
        eng::director().runWithScene(scene);
        eng::Node* board = eng::Node::create();
        scene->addChild(board);
        eng::ReleasePool::instance().drain();
        state.ResumeTiming();

        const long long before = bench_alloc::liveBytes();
        for (int i = 0; i < count; ++i) board->addChild(eng::Sprite::create("stamp.png"));
        eng::ReleasePool::instance().drain();  // as at the end of a frame
        perSprite = double(bench_alloc::liveBytes() - before) / count;

        state.PauseTiming();
        eng::Director::reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_sprite"] = perSprite;
    state.counters["sizeof_Sprite"] = double(sizeof(eng::Sprite));
}
BENCHMARK(BM_SpriteMemory)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
