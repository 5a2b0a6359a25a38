// One action update with many running actions.
#include <benchmark/benchmark.h>

#include "bench/engine/BenchScene.h"
#include "engine/actions/Actions.h"

namespace {

void BM_ActionUpdate(benchmark::State& state) {
    bench::freshDirector();
    const int count = int(state.range(0));
    eng::Node* board = bench::spriteField(count);
    int i = 0;
    for (eng::Node* s : board->children()) {
        // A mix of what the game runs: turning, pulsing and moving, forever.
        eng::Action* a = nullptr;
        switch (i++ % 3) {
            case 0:
                a = eng::RotateBy::create(1, 360);
                break;
            case 1:
                a = eng::Sequence::create(
                    {eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1)});
                break;
            default:
                a = eng::Sequence::create({eng::MoveTo::create(0.5f, {10, 10}),
                                           eng::DelayTime::create(0.2f),
                                           eng::MoveTo::create(0.5f, {0, 0})});
                break;
        }
        s->run(eng::RepeatForever::create(a));
    }
    eng::ReleasePool::instance().drain();
    eng::ActionManager& actions = eng::director().actions();
    actions.update(0);  // first steps
    for (auto _ : state) actions.update(1.0f / 60);
    if (actions.size() != std::size_t(count)) state.SkipWithError("actions ended");
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    eng::Director::reset();
}
BENCHMARK(BM_ActionUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
