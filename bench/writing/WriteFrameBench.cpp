// The game's share of a frame (update and the draw list, as the headless runner makes them)
// on the tracing board and on the write board laid over it, each with N brush stamps on its
// board: the write board adds its own background, board and model to what the scene draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/support/TracingStamps.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/writing/SymbolModel.h"
#include "game/writing/WriteBoard.h"
#include "platform/headless/Runner.h"

namespace {

std::unique_ptr<headless::Runner> launched() {
    headless::Options o;
    o.width = 1136;
    o.height = 640;
    o.quiet = true;
    o.assets = ABC_ASSET_DIR;
    auto game = std::make_unique<headless::Runner>(o);
    game->launch();
    return game;
}

void BM_Frame_TracingBoard(benchmark::State& state) {
    auto game = launched();
    bench_support::TracingStamps stamps;
    if (!stamps.enterTracing(*game)) return state.SkipWithError("no tracing board");
    stamps.setStamps(std::size_t(state.range(0)));
    for (auto _ : state) game->frame();
}

void BM_Frame_WriteBoard(benchmark::State& state) {
    auto game = launched();
    bench_support::TracingStamps stamps;
    if (!stamps.enterTracing(*game)) return state.SkipWithError("no tracing board");
    eng::Node* layer = eng::director().runningScene()->children().front();
    writing::WriteBoardSetup setup;
    setup.model = writing::capitalModel(1);
    setup.boardPosition = {435, 315};
    setup.boardScale = 0.95f;
    setup.winSize = {1136, 640};
    writing::WriteBoard* board = writing::WriteBoard::create(setup, {});
    layer->addChild(board, 6000);
    eng::Node* surface = nullptr;
    for (eng::Node* c : board->children())
        if (c->name() == "writeSurface") surface = c;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(151, 551), y(43, 443);
    for (long i = 0; i < state.range(0); ++i) {
        eng::Sprite* s = eng::Sprite::create("Nail_brush_partDummy_22.png");
        s->setPosition(x(rng), y(rng));
        s->setColor({0, 24, 255});
        surface->addChild(s, 1);
    }
    for (auto _ : state) game->frame();
}

BENCHMARK(BM_Frame_TracingBoard)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_WriteBoard)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
