// Memory per Sprite node: the object plus every heap byte it brings (counted by replacing the
// global allocation functions in this binary), reported as the bytes_per_sprite counter.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/engine/BenchScene.h"

namespace {
std::atomic<long long> liveBytes{0};

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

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

        const long long before = liveBytes.load();
        for (int i = 0; i < count; ++i) board->addChild(eng::Sprite::create("stamp.png"));
        eng::ReleasePool::instance().drain();  // as at the end of a frame
        perSprite = double(liveBytes.load() - before) / count;

        state.PauseTiming();
        eng::Director::reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_sprite"] = perSprite;
    state.counters["sizeof_Sprite"] = double(sizeof(eng::Sprite));
}
BENCHMARK(BM_SpriteMemory)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
