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
    // The remainder deals the three kinds out in turn. With 10,000 sprites the indices 0 to 9999
    // give 3,334 rotations, 3,333 pulses and 3,333 moves.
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
        // RepeatForever keeps the finite action from ending, so the amount of work stays the same
        // however many iterations run.
        s->run(eng::RepeatForever::create(a));
    }
    // Emptied before the loop, so that clearing up after the set-up is not timed.
    eng::ReleasePool::instance().drain();
    eng::ActionManager& actions = eng::director().actions();
    actions.update(0);  // first steps
    for (auto _ : state) actions.update(1.0f / 60);
    // One action was started per sprite, so a smaller number means some ended and the rate per
    // item below would be too high.
    if (actions.size() != std::size_t(count)) state.SkipWithError("actions ended");
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    eng::Director::reset();
}
BENCHMARK(BM_ActionUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Removing `count` sprites with cleanup while 10,000 actions run on other nodes: nodes without
// actions or timers skip the managers, so the cost grows with `count` alone.
void BM_CleanupSpritesBesideRunningActions(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        // The clock runs only around removeAllChildren; building the scene and tearing it down are
        // left out. The scene is rebuilt in each iteration because the removal empties the board.
        state.PauseTiming();
        bench::freshDirector();
        eng::Node* busy = bench::spriteField(10000);
        for (eng::Node* s : busy->children()) s->run(eng::RotateBy::create(100, 360));
        eng::Node* board = eng::Node::create();
        eng::director().runningScene()->addChild(board);
        for (int i = 0; i < count; ++i) board->addChild(eng::Sprite::create("stamp.png"));
        eng::ReleasePool::instance().drain();
        state.ResumeTiming();
        board->removeAllChildren(true);
        state.PauseTiming();
        eng::Director::reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    // Gives the linear fit its N. The two sizes, 10,000 and 100,000, show whether the time grows
    // with the sprites removed.
    state.SetComplexityN(count);
}
BENCHMARK(BM_CleanupSpritesBesideRunningActions)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
